// Whether a window manager looks after the window. Without one nobody carries out a
// request for full screen, so the window does it itself.
#pragma once

#include <SDL.h>

namespace platform {

// True on X11 when a window manager has announced itself on the root window, and on
// every other video driver (their compositors and KMS make full screen themselves).
bool has_window_manager(SDL_Window* window);

}  // namespace platform
