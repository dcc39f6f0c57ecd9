#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/web/report_name.h"
#include "platform/web/web_keys.h"

// The page's side of each device: page.js defines ShelfdexPage.
// The macros hold JavaScript, which the C++ layout would break.
// clang-format off
EM_JS(void, page_show_mode, (int graphics), { ShelfdexPage.showMode(graphics !== 0); });
EM_JS(void, page_present, (const uint8_t* rgba), { ShelfdexPage.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });
EM_ASYNC_JS(void, page_painted, (), { await ShelfdexPage.painted(); });
EM_JS(void, page_key_wait_begins, (), { ShelfdexPage.keyWaitBegins(); });
EM_ASYNC_JS(void, page_next_key_event, (), { await ShelfdexPage.nextKeyEvent(); });
// The oldest queued key event: its code and key into the buffers, the modifiers as the
// result (bit 0 Shift, 1 Ctrl, 2 Alt, 3 AltGr, 4 Num Lock, 5 Caps Lock); -1 when none.
EM_JS(int, page_take_key_event, (char* code, char* key, int size), {
  const e = ShelfdexPage.takeKeyEvent();
  if (!e) return -1;
  stringToUTF8(e.code, code, size);
  stringToUTF8(e.key, key, size);
  return e.mods;
});
EM_JS(int, page_modifiers, (), { return ShelfdexPage.modifiers(); });
EM_ASYNC_JS(void, page_sleep, (double ms), { await ShelfdexPage.sleep(ms); });
EM_JS(double, page_now_ms, (), { return performance.now(); });
EM_JS(int, page_date, (), { return ShelfdexPage.date(); });
EM_JS(void, page_tone, (double hertz), { ShelfdexPage.tone(hertz); });
EM_JS(int, page_deliver_report, (const char* name, const uint8_t* cp437, int cp437_size, const char* utf8,
                                 int utf8_size), {
  return ShelfdexPage.deliverReport(UTF8ToString(name), HEAPU8.slice(cp437, cp437 + cp437_size),
                                    HEAPU8.slice(utf8, utf8 + utf8_size)) ? 1 : 0;
});
EM_JS(void, page_console, (const char* utf8, int size), {
  ShelfdexPage.console(UTF8ToString(utf8, size));
});
EM_JS(void, page_ended, (int exit_code), { ShelfdexPage.ended(exit_code); });
// The page has nothing to resume: the program stays suspended here for good.
EM_ASYNC_JS(void, page_park, (), { await new Promise(() => {}); });
// clang-format on

namespace platform {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

class WebDisplay : public Display {
 public:
  bool has_vga() override { return true; }
  void set_video_mode(uint8_t mode) override {
    mode_ = mode;
    present();
    page_show_mode(mode != kTextMode);
  }
  void wait_retrace() override {
    // The next 60 Hz frame: the browser shows what was drawn meanwhile.
    present();
    double next = last_retrace_ + kFrameMs;
    double now = page_now_ms();
    page_sleep(next > now ? next - now : 0.0);
    last_retrace_ = page_now_ms();
  }
  // Draws the frame on the canvas when any pixel's colour changed.
  void present() {
    std::array<std::array<uint8_t, 3>, 16> colours;
    for (int c = 0; c < 16; ++c) colours[c] = shown_rgb(c);
    const uint8_t* in = pixels();
    uint8_t* out = frame_.data();
    bool changed = false;
    for (size_t i = 0; i < static_cast<size_t>(kScreenWidth) * kScreenHeight; ++i, out += 4) {
      const auto& rgb = colours[in[i] & 15];
      if (out[0] != rgb[0] || out[1] != rgb[1] || out[2] != rgb[2] || out[3] != 255) {
        out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2], out[3] = 255;
        changed = true;
      }
    }
    if (changed) {
      page_present(frame_.data());
      unpainted_ = true;
    }
  }
  // Draws the frame and lets the browser paint it, which it does only while the program
  // yields; waits only when the canvas changed since the last paint.
  void paint() {
    present();
    if (!unpainted_) return;
    unpainted_ = false;
    page_painted();
  }

 private:
  std::vector<uint8_t> frame_ = std::vector<uint8_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
  double last_retrace_ = 0.0;
  bool unpainted_ = false;
};

class WebKeyboard : public Keyboard {
 public:
  explicit WebKeyboard(WebDisplay& display) : display_(display) {}
  bool key_waiting() override {
    take_events();
    return !bytes_.empty();
  }
  uint8_t read_byte() override {
    take_events();
    if (bytes_.empty()) {
      // What the program asks the key for is on the canvas before anyone is told.
      display_.present();
      page_key_wait_begins();
      while (bytes_.empty()) {
        page_next_key_event();
        take_events();
      }
    }
    uint8_t b = bytes_.front();
    bytes_.pop_front();
    return b;
  }
  void hand_over_frame() override { display_.paint(); }
  uint8_t shift_flags() override {
    int m = page_modifiers();
    uint8_t f = lock_flags_ & (0x10 | kInsertLockBit);
    if (m & 1) f |= 0x02;  // the page cannot tell the two Shift keys apart
    if (m & 2) f |= 0x04;
    if (m & 4) f |= 0x08;
    if (m & 16) f |= 0x20;
    if (m & 32) f |= 0x40;
    return f;
  }
  void set_shift_flags(uint8_t flags) override { lock_flags_ = flags & 0xF0; }

 private:
  void take_events() {
    char code[64], key[64];
    for (int mods; (mods = page_take_key_event(code, key, sizeof code)) >= 0;) {
      WebKeyEvent e{code, key, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0, (mods & 8) != 0};
      WebKeyResult r = map_web_key_event(e);
      if (r.toggle_insert_lock) lock_flags_ ^= kInsertLockBit;
      for (int code : r.key_codes) {
        const KeyBytes k = key_bytes(code);
        bytes_.insert(bytes_.end(), k.bytes, k.bytes + k.count);
      }
    }
  }
  WebDisplay& display_;
  std::deque<uint8_t> bytes_;
  uint8_t lock_flags_ = 0;
};

class BrowserClock : public Clock {
 public:
  explicit BrowserClock(WebDisplay& display) : display_(display) {}
  uint32_t ticks() override { return static_cast<uint32_t>((page_now_ms() - start_) / 1000.0 * kTicksPerSecond); }
  void idle() override {
    // A loop polling the ticks lets the page run and shows what it drew.
    display_.present();
    page_sleep(1.0);
  }
  void sleep(double seconds) override {
    display_.present();
    page_sleep(seconds * 1000.0);
  }
  Date today() override {
    // The page's ?date=YYYYMMDD when given.
    int d = page_date();
    if (d <= 0) return local_today();
    return {d / 10000, d / 100 % 100, d % 100};
  }

 private:
  WebDisplay& display_;
  double start_ = page_now_ms();
};

class WebAudioSpeaker : public Speaker {
 public:
  void tone_on(double hertz) override { page_tone(hertz); }
  void tone_off() override { page_tone(0.0); }
};

// A report is collected and handed to the page as a download when it ends.
class DownloadPrinter : public Printer {
 public:
  uint8_t send(uint8_t byte) override {
    report_.push_back(static_cast<char>(byte));
    return kPrinterReady;
  }
  uint8_t end_report() override {
    std::string report = std::move(report_);
    report_.clear();
    if (report.empty()) return kPrinterReady;
    std::string name = report_file_name(report);
    std::string utf8 = cp437_to_utf8(report);
    bool started = page_deliver_report(name.c_str(), reinterpret_cast<const uint8_t*>(report.data()),
                                       static_cast<int>(report.size()), utf8.data(), static_cast<int>(utf8.size()));
    return started ? kPrinterReady : static_cast<uint8_t>(kPrinterSelected | kPrinterIoError);
  }

 private:
  std::string report_;
};

class PageConsole : public Console {
 public:
  void write(std::string_view text) override {
    std::string utf8 = cp437_to_utf8(text);
    page_console(utf8.data(), static_cast<int>(utf8.size()));
  }
};

class WebMachine : public Machine {
 public:
  Display& display() override { return display_; }
  Keyboard& keyboard() override { return keyboard_; }
  Clock& clock() override { return clock_; }
  Speaker& speaker() override { return speaker_; }
  Printer& printer() override { return printer_; }
  Console& console() override { return console_; }
  void shutdown(int exit_code) override {
    // A page has no process to end: it shows the end and waits for a new start.
    page_tone(0.0);
    display_.present();
    page_ended(exit_code);
    page_park();
  }

 private:
  WebDisplay display_;
  WebKeyboard keyboard_{display_};
  BrowserClock clock_{display_};
  WebAudioSpeaker speaker_;
  DownloadPrinter printer_;
  PageConsole console_;
};

}  // namespace

std::unique_ptr<Machine> make_web_machine() { return std::make_unique<WebMachine>(); }

}  // namespace platform
