// SDL and the libraries it loads (D-Bus, X11 extensions, GL drivers) keep allocations
// for the life of the process and unload modules at SDL_Quit; under the leak checker
// their one-time setup is not counted as ours.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

struct IgnoreLibraryLeaks {
#if defined(__SANITIZE_ADDRESS__)
  IgnoreLibraryLeaks() { __lsan_disable(); }
  ~IgnoreLibraryLeaks() { __lsan_enable(); }
#else
  IgnoreLibraryLeaks() {}
  ~IgnoreLibraryLeaks() {}
#endif
  IgnoreLibraryLeaks(const IgnoreLibraryLeaks&) = delete;
  IgnoreLibraryLeaks& operator=(const IgnoreLibraryLeaks&) = delete;
};

}  // namespace platform
