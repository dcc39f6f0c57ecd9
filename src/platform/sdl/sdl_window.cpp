#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/library_leaks.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

constexpr Uint64 kFrameMs = 16;

// A display nobody can see is no display.
bool visible_driver(const char* name) {
  return name && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0 &&
         std::strcmp(name, "evdev") != 0;
}

}  // namespace

SdlWindow::SdlWindow(Display& display, int scale, bool fullscreen)
    : display_(display), scale_(scale), fullscreen_(fullscreen) {
  IgnoreLibraryLeaks setup;
  // Without a Wayland session the Wayland library only complains on the terminal
  // before SDL moves on; leave it out unless the user chose the drivers.
  if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  if (!visible_driver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  video_ = create();
  if (!video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::create() {
  if (scale_ <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    bool fits = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kScreenWidth &&
                usable.h >= 2 * kScreenHeight;
    scale_ = fits ? 2 : 1;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Velkenbrook Shelfdex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale_, kScreenHeight * scale_, flags);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (!texture_) return false;
  SDL_StartTextInput();
  return true;
}

void SdlWindow::show(bool graphics) {
  if (!video_ || graphics == shown_) return;
  IgnoreLibraryLeaks mapping;
  shown_ = graphics;
  if (graphics) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    present(true);
  } else {
    SDL_HideWindow(window_);
  }
}

void SdlWindow::present(bool force) {
  if (!shown_) return;
  Uint64 now = SDL_GetTicks64();
  if (!force && now - last_present_ < kFrameMs) return;
  std::array<std::array<uint8_t, 3>, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = display_.shown_rgb(i);
  const uint8_t* px = display_.pixels();
  const size_t n = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  bool same = last_pixels_.size() == n && colours == last_colours_ && std::memcmp(px, last_pixels_.data(), n) == 0;
  if (same && !force) return;
  last_present_ = now;
  last_pixels_.assign(px, px + n);
  last_colours_ = colours;
  // The palette lookup by hand: 8-bit indexed pixels cannot be converted by SDL.
  Uint32 argb[16];
  for (int i = 0; i < 16; ++i)
    argb[i] = 0xFF000000u | (Uint32(colours[i][0]) << 16) | (Uint32(colours[i][1]) << 8) | colours[i][2];
  void* dst = nullptr;
  int pitch = 0;
  IgnoreLibraryLeaks drawing;
  if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch);
    const uint8_t* src = px + static_cast<size_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[src[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  present(true);
}

void SdlWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      exit_process(0);
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) exit_process(0);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        last_pixels_.clear();  // shown afresh at the next present
      }
      return;
    case SDL_KEYUP:
      held_mods_ = e.key.keysym.mod;
      return;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      if (e.type == SDL_KEYDOWN) held_mods_ = e.key.keysym.mod;
      SdlKeyResult r = map_sdl_key_event(e, held_mods_);
      if (r.toggle_fullscreen) toggle_fullscreen();
      if (r.toggle_insert_lock) lock_flags ^= kInsertLockBit;
      for (int code : r.key_codes) {
        if (code >= 1000) {
          keys_.push_back(0);
          keys_.push_back(static_cast<uint8_t>(code - 1000));
        } else {
          keys_.push_back(static_cast<uint8_t>(code));
        }
      }
      return;
    }
    default:
      return;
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
  present();
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, milliseconds)) handle(e);
  pump();
  present();
}

}  // namespace platform
