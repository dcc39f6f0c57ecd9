// A machine with no window: a memory framebuffer, keys from a queue, a virtual clock
// on which waits cost no real time, and captured printer bytes and tones.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/machine.h"

namespace platform {

class HeadlessDisplay : public Display {
 public:
  bool has_vga() override { return vga; }
  void set_video_mode(uint8_t mode) override { mode_ = mode; }
  void wait_retrace() override;
  bool vga = true;
  std::function<void()> on_retrace;  // the clock advances one frame here
};

class HeadlessKeyboard : public Keyboard {
 public:
  bool key_waiting() override;
  uint8_t read_byte() override;
  uint8_t shift_flags() override { return flags; }
  void set_shift_flags(uint8_t f) override { flags = f; }

  // Queues a key code as the console would deliver it (>= 1000: extended key). Ins
  // toggles the Insert lock as it is pressed, as the PC keyboard does.
  void push_key(int key_code);
  void push_text(std::string_view cp437_text);

  std::deque<uint8_t> queue;
  uint8_t flags = 0;
  // Asked for more bytes when the program waits for a key and the queue is empty (a
  // key script); may push keys. key_waiting() does not ask.
  std::function<void()> refill;
  // Called when a key is wanted and none will come; must not return.
  std::function<void()> on_exhausted;
};

class VirtualClock : public Clock {
 public:
  uint32_t ticks() override;
  void idle() override;
  void sleep(double seconds) override { now += seconds; }
  Date today() override { return date; }

  double now = 0.0;  // seconds since the run began
  // Each read of the tick count costs this much virtual time, so a busy loop that
  // waits for a tick change (the calibration) ends and counts the same every run.
  double read_cost = 10e-6;
  Date date{1994, 6, 22};
};

struct ToneEvent {
  double at;     // virtual seconds
  double hertz;  // 0 = speaker off
};

class ToneLog : public Speaker {
 public:
  explicit ToneLog(const VirtualClock& c) : clock_(c) {}
  void tone_on(double hertz) override { events.push_back({clock_.now, hertz}); }
  void tone_off() override { events.push_back({clock_.now, 0.0}); }
  std::vector<ToneEvent> events;

 private:
  const VirtualClock& clock_;
};

class CapturePrinter : public Printer {
 public:
  uint8_t send(uint8_t byte) override;
  uint8_t end_report() override {
    ++reports;
    return end_status;
  }
  std::vector<uint8_t> bytes;
  int reports = 0;
  // The status the next bytes get; fail_after >= 0 makes byte number fail_after (and
  // every later one) answer fail_status without being taken.
  uint8_t fail_status = kPrinterTimeout;
  long fail_after = -1;
  // The answer to the end of a report (a queue that refuses the finished job).
  uint8_t end_status = kPrinterReady;
};

class CaptureConsole : public Console {
 public:
  void write(std::string_view text) override;
  std::string text;
  bool echo = true;  // also to standard output
};

class HeadlessMachine : public Machine {
 public:
  HeadlessMachine();
  Display& display() override { return display_; }
  Keyboard& keyboard() override { return keyboard_; }
  Clock& clock() override { return clock_; }
  Speaker& speaker() override { return speaker_; }
  Printer& printer() override { return *printer_; }
  Console& console() override { return console_; }
  void shutdown(int exit_code) override;

  HeadlessDisplay& headless_display() { return display_; }
  HeadlessKeyboard& headless_keyboard() { return keyboard_; }
  VirtualClock& virtual_clock() { return clock_; }
  ToneLog& tones() { return speaker_; }
  CapturePrinter& captured_printer() { return capture_printer_; }
  CaptureConsole& captured_console() { return console_; }
  // Replaces the printer (a sink of the launcher); the capture printer stays unused.
  void set_printer(std::unique_ptr<Printer> p) {
    own_printer_ = std::move(p);
    printer_ = own_printer_.get();
  }
  // Runs at shutdown, before the process ends (final snapshot, printer flush).
  std::function<void(int)> on_shutdown;

 private:
  HeadlessDisplay display_;
  HeadlessKeyboard keyboard_;
  VirtualClock clock_;
  ToneLog speaker_{clock_};
  CapturePrinter capture_printer_;
  std::unique_ptr<Printer> own_printer_;
  Printer* printer_ = &capture_printer_;
  CaptureConsole console_;
};

// Installs a fresh HeadlessMachine and returns it (for tests).
HeadlessMachine& install_headless();

}  // namespace platform
