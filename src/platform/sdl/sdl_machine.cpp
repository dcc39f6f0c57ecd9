#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/printer/printer_sinks.h"
#include "platform/key_codes.h"
#include "platform/sdl/library_leaks.h"
#include "platform/sdl/quit_request.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/square_wave.h"
#include "platform/stdout_console.h"

namespace platform {

namespace {

class SdlDisplay : public Display {
 public:
  SdlWindow* window = nullptr;
  Uint64 last_retrace = 0;
  bool has_vga() override { return window->video_available(); }
  void set_video_mode(uint8_t mode) override {
    mode_ = mode;
    window->show(mode != kTextMode);
  }
  void wait_retrace() override {
    // The next 60 Hz frame; the window shows what changed meanwhile.
    Uint64 now = SDL_GetTicks64();
    Uint64 next = last_retrace + 16;
    if (now < next) window->wait(static_cast<int>(next - now));
    last_retrace = SDL_GetTicks64();
    window->pump();
    window->present(SdlWindow::Present::ALWAYS);
  }
};

class SdlKeyboard : public Keyboard {
 public:
  SdlWindow* window = nullptr;
  std::function<void()> on_quit;
  bool key_waiting() override {
    window->pump();
    window->present();
    end_if_asked();
    return !window->keys().empty();
  }
  // key_waiting() presents only a frame apart; the frame before the idle task goes now,
  // if it changed (the task is asked at every wait with nothing typed).
  void hand_over_frame() override { window->present(SdlWindow::Present::CHANGED_NOW); }
  uint8_t read_byte() override {
    // The second byte of an extended key belongs to the first.
    if (!in_pair_) end_if_asked();
    uint8_t b = next_byte();
    in_pair_ = !in_pair_ && is_extended_lead(b);
    return b;
  }
  uint8_t shift_flags() override {
    SDL_Keymod m = SDL_GetModState();
    uint8_t f = window->lock_flags & (0x10 | kInsertLockBit);
    if (m & KMOD_RSHIFT) f |= 0x01;
    if (m & KMOD_LSHIFT) f |= 0x02;
    if (m & KMOD_CTRL) f |= 0x04;
    if (m & KMOD_ALT) f |= 0x08;
    if (m & KMOD_NUM) f |= 0x20;
    if (m & KMOD_CAPS) f |= 0x40;
    return f;
  }
  void set_shift_flags(uint8_t flags) override { window->lock_flags = flags & 0xF0; }

 private:
  uint8_t next_byte() {
    if (!window->video_available()) return read_stdin();
    while (window->keys().empty()) {
      window->wait(16);
      if (!in_pair_) end_if_asked();
    }
    uint8_t b = window->keys().front();
    window->keys().pop_front();
    return b;
  }
  // Only here, where the program waits for a key, is an end asked from outside carried
  // out: what the program was doing meanwhile is complete.
  void end_if_asked() {
    if (!quit_requested()) return;
    clear_quit_request();
    if (on_quit) on_quit();
    exit_process(0);
  }
  // Without a window the terminal is the keyboard; its end ends the program.
  static uint8_t read_stdin() {
    int c = std::getchar();
    if (c == EOF) exit_process(0);
    return static_cast<uint8_t>(c);
  }
  bool in_pair_ = false;
};

class SdlClock : public Clock {
 public:
  SdlWindow* window = nullptr;
  uint32_t ticks() override {
    // A loop that only reads the ticks still keeps the window alive.
    Uint64 now = SDL_GetTicks64();
    if (now - last_pump_ >= 10) {
      last_pump_ = now;
      window->pump();
      window->present();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return static_cast<uint32_t>(seconds * kTicksPerSecond);
  }
  void idle() override {
    window->pump();
    window->present();
    SDL_Delay(1);
  }
  void sleep(double seconds) override {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      window->wait(static_cast<int>(left < 16 ? left : 16));
    }
  }
  Date today() override { return local_today(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Uint64 last_pump_ = 0;
};

// A square wave on the sound device, opened at the first tone; without one the tones
// are silent.
class SquareWaveSpeaker : public Speaker {
 public:
  ~SquareWaveSpeaker() override { close(); }
  void close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }
  void tone_on(double hertz) override {
    if (!tried_) open();
    hertz_ = hertz;
  }
  void tone_off() override { hertz_ = 0.0; }

 private:
  void open() {
    tried_ = true;
    IgnoreLibraryLeaks setup;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SquareWaveSpeaker::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
  }
  static void fill(void* self_ptr, Uint8* stream, int len) {
    auto* self = static_cast<SquareWaveSpeaker*>(self_ptr);
    fill_square_wave(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 2, self->hertz_, self->rate_,
                     self->phase_);
  }
  bool tried_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  double phase_ = 0.0;
  std::atomic<double> hertz_{0.0};
};

// SDL itself, started before and ended after everything that uses it.
struct SdlLibrary {
  SdlLibrary() {
    IgnoreLibraryLeaks setup;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask for the end instead
    SDL_Init(SDL_INIT_EVENTS);
  }
  ~SdlLibrary() { SDL_Quit(); }
};

class SdlMachine : public Machine {
 public:
  SdlMachine(const SdlOptions& o, std::unique_ptr<Printer> printer)
      : window_(display_, o.scale, o.fullscreen, o.icon),
        printer_(printer ? std::move(printer) : make_printer({PrinterDest::kFile, kDefaultPrinterFile})) {
    display_.window = &window_;
    keyboard_.window = &window_;
    keyboard_.on_quit = o.on_quit;
    clear_quit_request();
    install_quit_signals();
    clock_.window = &window_;
  }
  Display& display() override { return display_; }
  Keyboard& keyboard() override { return keyboard_; }
  Clock& clock() override { return clock_; }
  Speaker& speaker() override { return speaker_; }
  Printer& printer() override { return *printer_; }
  Console& console() override { return console_; }
  void shutdown(int) override {
    speaker_.close();
    window_.show(false);
  }
  void keep_alive() override {
    window_.pump();
    window_.present();
  }

 private:
  SdlLibrary sdl_;
  SdlDisplay display_;
  SdlWindow window_;
  SdlKeyboard keyboard_;
  SdlClock clock_;
  SquareWaveSpeaker speaker_;
  std::unique_ptr<Printer> printer_;
  StdoutConsole console_;
};

}  // namespace

std::unique_ptr<Machine> make_sdl_machine(const SdlOptions& options, std::unique_ptr<Printer> printer) {
  return std::make_unique<SdlMachine>(options, std::move(printer));
}

}  // namespace platform
