#pragma once
// Hands an address to the desktop's URL opener (the user's browser, or its viewer for local
// files). The program does not wait for it.

#include <string>

namespace nebulo::support {

// False when no opener could be started; callers that have nothing better to do ignore it.
bool OpenWebAddress(const std::string& address);
bool OpenLocalFile(const std::string& path);

}  // namespace nebulo::support
