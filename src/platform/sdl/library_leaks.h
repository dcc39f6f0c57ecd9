// SDL and the libraries it loads (D-Bus, X11 extensions, GL drivers) keep allocations
// for the life of the process and unload modules at SDL_Quit; under the leak checker
// their one-time setup is not counted as ours.
#pragma once

// gcc says so with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SHELFDEX_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHELFDEX_LEAK_CHECKER 1
#endif
#endif

#if defined(SHELFDEX_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

struct IgnoreLibraryLeaks {
#if defined(SHELFDEX_LEAK_CHECKER)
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
