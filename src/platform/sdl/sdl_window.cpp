/*
 * Shows the display's colour indexes in an SDL window and turns window and key events into key
 * bytes for the program. The constructor opens the video driver and builds a hidden window; the
 * first switch to graphics mode settles its size, once the frame can be measured. wait() ties both
 * directions together: it presents, sleeps until an event comes, handles what is queued and
 * presents again. present() compares the display with a saved copy of the last frame, and handle()
 * empties that copy to force a redraw. When video cannot be opened, video_ stays false: show() and
 * pump() do nothing and wait() only sleeps.
 */
#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/key_codes.h"
#include "platform/sdl/library_leaks.h"
#include "platform/sdl/quit_request.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_manager.h"

namespace platform {

namespace {

// 1000 / 16 allows about 62 frames a second for WHEN_DUE calls.
constexpr Uint64 kFrameMs = 16;
constexpr const char* kTitle = "Velkenbrook Shelfdex";
constexpr int kIconSize = 128;
// How long a window manager may take to put its frame round the window.
constexpr Uint64 kFrameWaitMs = 200;

// A display nobody can see is no display.
bool visible_driver(const char* name) {
  return name && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0 &&
         std::strcmp(name, "evdev") != 0;
}

PixelRect usable_bounds(int display_index) {
  SDL_Rect r{0, 0, kScreenWidth, kScreenHeight};
  // The usable area leaves out panels and docks; the whole display stands in when the driver
  // cannot tell.
  if (SDL_GetDisplayUsableBounds(display_index, &r) != 0) SDL_GetDisplayBounds(display_index, &r);
  return {r.x, r.y, r.w, r.h};
}

// The first of shelfdex-001.png, shelfdex-002.png ... not yet in the working folder.
std::string next_screenshot_name() {
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "shelfdex-%03d.png", n);
    std::error_code ec;
    // With an error code exists() does not throw: a failed lookup counts as a free name, so the
    // loop ends and trouble with the folder shows up when the file is written. After 999 the
    // number grows to four digits.
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

}  // namespace

SdlWindow::SdlWindow(Display& display, int scale, bool fullscreen, const IndexedPicture& icon)
    : display_(display), asked_scale_(scale), fullscreen_(fullscreen) {
  IgnoreLibraryLeaks setup;
  // Without a Wayland session the Wayland library only complains on the terminal
  // before SDL moves on; leave it out unless the user chose the drivers.
  if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  // The program's own message says only that there is no VGA; the cause goes to
  // standard error, so that a display that cannot be opened is not taken for a missing one.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "shelfdex: window: %s\n", SDL_GetError());
    return;
  }
  // Which driver SDL picked is known only after initialisation, so a successful start is undone
  // here when nobody could see its windows.
  if (const char* driver = SDL_GetCurrentVideoDriver(); !visible_driver(driver)) {
    std::fprintf(stderr, "shelfdex: window: the video driver %s shows no window\n", driver ? driver : "(none)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  video_ = create(icon);
  if (!video_) {
    std::fprintf(stderr, "shelfdex: window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::create(const IndexedPicture& icon) {
  usable_ = usable_bounds(0);
  // Until the window manager's frame is known, as if there were none.
  scale_ = asked_scale_ > 0 ? asked_scale_ : default_window_scale(usable_, {});
  PixelRect place = placed_window(usable_, {}, kScreenWidth * scale_, kScreenHeight * scale_);
  window_ =
      SDL_CreateWindow(kTitle, place.x, place.y, place.width, place.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  windowed_ = place;
  // Asked only now because the answer is read through the window's native handle;
  // toggle_fullscreen() chooses its way by it.
  managed_ = has_window_manager(window_);
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  set_icon(icon);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  // SDL reads this hint when a texture is created, so it has to be set before the next call.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!texture_) return false;
  // Turns on the SDL_TEXTINPUT events, which handle() maps to key codes beside the key presses.
  SDL_StartTextInput();
  return true;
}

void SdlWindow::set_icon(const IndexedPicture& picture) {
  RgbaImage icon = icon_from_picture(picture, kIconSize);
  if (icon.rgba.empty()) return;
  // The surface borrows the pixels of icon instead of copying them, so icon must outlive it. A row
  // is width * 4 bytes, 512 for 128 pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);  // copied by the video driver
  SDL_FreeSurface(s);
}

// Polls at least once, then about every 5 ms, until some border is non-zero, which is how a frame
// is recognised. A window that gets none costs the full 200 ms and yields zeros, so it is laid out
// as frameless.
FrameBorders SdlWindow::wait_for_frame() {
  // A window manager frames the window once it is mapped; without one no frame comes.
  FrameBorders f;
  const Uint64 end = SDL_GetTicks64() + kFrameWaitMs;
  do {
    // Takes in the window system's messages without removing events from SDL's queue, so keys
    // pressed meanwhile still reach handle().
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) == 0 &&
        (f.top | f.left | f.bottom | f.right) != 0)
      return f;
    SDL_Delay(5);
  } while (SDL_GetTicks64() < end);
  return {};
}

// Runs once, from show(), after the window is mapped. The frame can cost a whole factor: a usable
// area of 1920x1440 fits scale 3 without one, but a title bar of 30 pixels leaves 1410 lines, and
// 1410 / 480 gives 2. A scale the user asked for is kept even when it is too large.
void SdlWindow::first_show() {
  placed_ = true;
  const FrameBorders frame = wait_for_frame();
  const int fits = default_window_scale(usable_, frame);
  if (asked_scale_ == 0) {
    scale_ = fits;
  } else if (asked_scale_ > fits) {
    std::fprintf(stderr,
                 "shelfdex: --scale %d makes a window of %dx%d, more than the %dx%d of the desktop; "
                 "it is opened as asked, partly off the screen (without --scale: %d)\n",
                 asked_scale_, kScreenWidth * asked_scale_, kScreenHeight * asked_scale_, usable_.width, usable_.height,
                 fits);
  }
  windowed_ = placed_window(usable_, frame, kScreenWidth * scale_, kScreenHeight * scale_);
  SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  if (fullscreen_) {
    // Until now the flag held only the wish from the options. It is cleared so that the toggle
    // turns full screen on, not off, and saves the size and place just set.
    fullscreen_ = false;
    toggle_fullscreen();
  }
}

void SdlWindow::show(bool graphics) {
  if (!video_ || graphics == shown_) return;
  IgnoreLibraryLeaks mapping;
  // Set before first_show(), whose switch to full screen calls present(), and that draws nothing
  // while shown_ is false.
  shown_ = graphics;
  if (graphics) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    if (!placed_) first_show();
    present(Present::ALWAYS);
  } else {
    SDL_HideWindow(window_);
  }
}

void SdlWindow::present(Present when) {
  if (!shown_) return;
  Uint64 now = SDL_GetTicks64();
  // Leaving before anything is recorded keeps a change pending: a later call still finds the
  // difference from the saved copy.
  if (when == Present::WHEN_DUE && now - last_present_ < kFrameMs) return;
  std::array<std::array<uint8_t, 3>, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = display_.shown_rgb(i);
  const uint8_t* px = display_.pixels();
  const size_t n = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  // The size test covers the first frame and a copy emptied by handle(), neither of which counts
  // as the same. Colours are compared too, because a palette change alters the picture while the
  // indexes stay equal.
  bool same = last_pixels_.size() == n && colours == last_colours_ && std::memcmp(px, last_pixels_.data(), n) == 0;
  if (same && when != Present::ALWAYS) return;
  last_present_ = now;
  last_pixels_.assign(px, px + n);
  last_colours_ = colours;
  // The palette lookup by hand: 8-bit indexed pixels cannot be converted by SDL.
  Uint32 argb[16];
  // Opaque alpha on top, then red, green and blue: {170, 85, 0} becomes 0xFFAA5500.
  for (int i = 0; i < 16; ++i)
    argb[i] = 0xFF000000u | (Uint32(colours[i][0]) << 16) | (Uint32(colours[i][1]) << 8) | colours[i][2];
  void* dst = nullptr;
  int pitch = 0;
  IgnoreLibraryLeaks drawing;
  if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    // Rows lie pitch bytes apart, which may be more than kScreenWidth * 4, so each row's start is
    // worked out in bytes.
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch);
    const uint8_t* src = px + static_cast<size_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[src[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  // The whole window every frame: the picture at its whole factor, black round it.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const PixelRect p = centred_picture(out_w, out_h);
  const SDL_Rect to{p.x, p.y, p.width, p.height};
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::toggle_fullscreen() {
  IgnoreLibraryLeaks resizing;
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    // Saved before anything changes, since leaving full screen restores the window from these
    // values.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    if (managed_) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Nothing else is on the screen: the window covers it.
      SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
    }
  } else {
    if (managed_) SDL_SetWindowFullscreen(window_, 0);
    // Back to the earlier size and place, which only a window manager would remember.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  present(Present::ALWAYS);
}

void SdlWindow::take_screenshot() {
  // The file is made from the display's own pixels, so neither the window's scale nor full screen
  // affects its size.
  const std::string name = next_screenshot_name();
  std::string error;
  if (write_snapshot_png(display_, name, &error))
    std::fprintf(stderr, "shelfdex: the screen is in %s\n", name.c_str());
  else
    std::fprintf(stderr, "shelfdex: no screenshot: %s\n", error.c_str());
}

void SdlWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: request_quit(); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) request_quit();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        last_pixels_.clear();  // shown afresh at the next present
      }
      return;
    case SDL_KEYUP: held_mods_ = e.key.keysym.mod; return;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      // Text events carry no modifiers of their own, so the state from the latest key event is
      // kept for them.
      if (e.type == SDL_KEYDOWN) held_mods_ = e.key.keysym.mod;
      SdlKeyResult r = map_sdl_key_event(e, held_mods_);
      // The event is a union, so e.key may be read only for a key event. A held key repeats;
      // without this test it would flip full screen back and forth and write one screenshot after
      // another.
      const bool repeat = e.type == SDL_KEYDOWN && e.key.repeat != 0;
      if (r.toggle_fullscreen && !repeat) toggle_fullscreen();
      if (r.toggle_insert_lock) lock_flags ^= kInsertLockBit;
      if (r.screenshot && !repeat) take_screenshot();
      if (r.quit) request_quit();
      for (int code : r.key_codes) {
        const KeyBytes k = key_bytes(code);
        keys_.insert(keys_.end(), k.bytes, k.bytes + k.count);
      }
      return;
    }
    default: return;
  }
}

void SdlWindow::pump() {
  if (!video_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlWindow::wait(int milliseconds) {
  if (!video_) {
    SDL_Delay(static_cast<Uint32>(milliseconds));
    return;
  }
  // What the program drew before it began to wait should be seen during the wait, not after it.
  present();
  SDL_Event e;
  // This call takes one event off the queue, so it has to be handled here; pump() then drains the
  // rest without blocking.
  if (SDL_WaitEventTimeout(&e, milliseconds)) handle(e);
  pump();
  present();
}

}  // namespace platform
