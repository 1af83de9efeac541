#pragma once
// The pause of a pumping wait on Qt's event loop: it sleeps until an event comes or the time
// is up, instead of waking every millisecond to look for events.

#include <cstdint>

namespace nebulo {

// Dispatches the application's events as they come, for up to ms milliseconds: returns after
// a round of events has been dispatched, or once ms milliseconds have passed without one.
// User-interface thread only; handlers run inside it.
void DispatchEventsFor(std::uint32_t ms);

}  // namespace nebulo
