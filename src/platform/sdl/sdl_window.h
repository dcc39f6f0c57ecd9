// The window that shows page 0, and the event pump every wait of the program runs.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/window_fit.h"
#include "platform/snapshot.h"

namespace platform {

class SdlWindow {
 public:
  // scale 0: the largest that fits the desktop. The icon may be empty (no icon).
  SdlWindow(Display& display, int scale, bool fullscreen, const IndexedPicture& icon);
  ~SdlWindow();

  bool video_available() const { return video_; }
  void show(bool graphics);  // graphics mode: the window is shown; text mode: hidden
  // When a frame is shown: what changed, at most once per frame time; what changed, now;
  // the whole frame, now (the window was shown, resized or a retrace waited for).
  enum class Present { WHEN_DUE, CHANGED_NOW, ALWAYS };
  void present(Present when = Present::WHEN_DUE);
  // Handles waiting events: keys into the queue; the window's close asks to end.
  void pump();
  // Waits up to the given time for an event, keeping the window alive.
  void wait(int milliseconds);

  std::deque<uint8_t>& keys() { return keys_; }
  uint8_t lock_flags = 0;  // Scroll/Num/Caps/Insert lock bits the program set or Ins toggled

 private:
  bool create(const IndexedPicture& icon);
  void set_icon(const IndexedPicture& icon);
  void first_show();
  FrameBorders wait_for_frame();
  void handle(const SDL_Event& e);
  void toggle_fullscreen();
  void take_screenshot();
  Display& display_;
  int asked_scale_;  // --scale, or 0
  int scale_ = 1;
  bool fullscreen_;
  bool video_ = false;
  bool shown_ = false;
  bool placed_ = false;  // sized and placed once its frame was known
  bool managed_ = true;  // a window manager carries out full screen
  PixelRect usable_;
  PixelRect windowed_;  // the window's inside before full screen
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint8_t> last_pixels_;
  std::array<std::array<uint8_t, 3>, 16> last_colours_{};
  Uint64 last_present_ = 0;
  // Modifiers as the key events tell them, so that text is judged by the keys held
  // when it was typed, not when it is handled.
  Uint16 held_mods_ = 0;
  std::deque<uint8_t> keys_;
};

}  // namespace platform
