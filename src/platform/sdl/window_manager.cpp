/*
 * Asks the X server whether a window manager has announced itself, and answers true wherever that
 * question does not apply.
 */
#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

namespace platform {

bool has_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills in the rest, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  ::Display* d = info.info.x11.display;
  // True looks the atom up without creating it; if no client ever made it, no window manager has
  // announced itself.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool announced = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                            &count, &after, &data) == Success &&
                         count == 1;
  if (data) XFree(data);
  return announced;
#else
  return true;
#endif
}

}  // namespace platform
