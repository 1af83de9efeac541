#pragma once
// The program's own folder for the downloaded ticker file: readable by the user alone, owned by
// the user, and not a symbolic link, so nobody else can read, swap or plant the file.

#include <string>

#include "settings/UniqueFd.h"

namespace nebulo {

// "<runtime folder>/nebulo" when the session has a per-user runtime folder (an absolute
// XDG_RUNTIME_DIR), else "/tmp/nebulo-<user id>".
std::string DefaultTickerDirectory();

// Creates the folder with mode 0700 when it is missing and opens it. Closed (not IsOpen())
// when it cannot be made or opened, or is a symbolic link, not a folder, not the user's own,
// or open to group or others.
UniqueFd OpenPrivateDirectory(const std::string& path);

}  // namespace nebulo
