// The machine beneath the program: one small interface per device of the PC the
// program was made for. A backend (SDL window or headless) installs one Machine; the
// program reaches the devices only through platform::machine().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kGraphicsMode = 0x12;

// Page 0 of a 640x480 16-colour adapter: one colour index (0..15) per pixel, 16
// palette registers choosing a colour-table register each, and a 256-entry colour
// table of 6-bit red, green and blue levels. The visible colour of a pixel c is
// colour_table[palette[c]].
class Display {
 public:
  Display();
  virtual ~Display() = default;

  // Is a 640x480 16-colour display there at all (the VGA test)?
  virtual bool has_vga() = 0;
  // Switch the adapter: kTextMode (the console shows) or kGraphicsMode.
  virtual void set_video_mode(uint8_t mode) = 0;
  uint8_t video_mode() const { return mode_; }
  // Wait for the start of the next vertical retrace; the backend shows the frame.
  virtual void wait_retrace() = 0;

  uint8_t* pixels() { return pixels_.data(); }
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t& pixel(int x, int y) { return pixels_[static_cast<size_t>(y) * kScreenWidth + x]; }

  void set_palette_register(int index, uint8_t colour_register);
  uint8_t palette_register(int index) const { return palette_[index & 15]; }
  void set_colour(int colour_register, uint8_t red, uint8_t green, uint8_t blue);
  std::array<uint8_t, 3> colour(int colour_register) const { return colour_table_[colour_register & 255]; }
  // The 8-bit RGB a colour index shows as now: level * 255 / 63 per component.
  std::array<uint8_t, 3> shown_rgb(int index) const;

 protected:
  uint8_t mode_ = kTextMode;

 private:
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<uint8_t, 16> palette_{};
  std::array<std::array<uint8_t, 3>, 256> colour_table_{};
};

// The Insert lock that Ins toggles in the shift flags.
constexpr uint8_t kInsertLockBit = 0x80;

// The keyboard as the console delivered it: bytes, an extended key being a lead byte
// followed by its PC scan code (platform/key_codes.h); and the BIOS shift/lock flag byte.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool key_waiting() = 0;
  // Waits for a byte; the backend keeps the display alive meanwhile.
  virtual uint8_t read_byte() = 0;
  // Before the program works while it waits for a key (its idle task): what it drew is
  // put on the screen first, so that the work does not hold back what the key is asked
  // for. A backend whose frames reach the screen only when the program yields yields here.
  virtual void hand_over_frame() {}
  // Bits as at 0040:0017: 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll Lock,
  // 5 Num Lock, 6 Caps Lock, 7 Insert lock.
  virtual uint8_t shift_flags() = 0;
  virtual void set_shift_flags(uint8_t flags) = 0;
};

constexpr double kTicksPerSecond = 18.2065;

struct Date {
  int year, month, day;
};

// The host's local date.
Date local_today();

class Clock {
 public:
  virtual ~Clock() = default;
  // The time-of-day tick count, advancing 18.2065 times a second.
  virtual uint32_t ticks() = 0;
  // Called by loops that poll ticks(): lets time pass (a virtual clock moves to its next
  // tick, a real one yields briefly and keeps the window alive).
  virtual void idle() = 0;
  virtual void sleep(double seconds) = 0;
  virtual Date today() = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone_on(double hertz) = 0;
  virtual void tone_off() = 0;
};

// BIOS printer status bits.
constexpr uint8_t kPrinterTimeout = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
constexpr uint8_t kPrinterReady = kPrinterSelected | kPrinterNotBusy;

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one byte; returns the BIOS status byte after it.
  virtual uint8_t send(uint8_t byte) = 0;
  // A report is over: complete (its form feed sent) or abandoned after an error. The
  // sink hands on what it took and answers with the BIOS status of doing so; a sink
  // that delivers only here (a print queue) answers for the whole report.
  virtual uint8_t end_report() = 0;
};

class Console {
 public:
  virtual ~Console() = default;
  virtual void write(std::string_view text) = 0;
};

class Machine {
 public:
  virtual ~Machine() = default;
  virtual Display& display() = 0;
  virtual Keyboard& keyboard() = 0;
  virtual Clock& clock() = 0;
  virtual Speaker& speaker() = 0;
  virtual Printer& printer() = 0;
  virtual Console& console() = 0;
  // Last words before the process ends: flush, close the window.
  virtual void shutdown(int exit_code) = 0;
  // Called often while a printer sink waits on the outside world (a print scheduler, a
  // device that takes no byte): the window shows what the program drew (the printing
  // box) and answers (redraws, takes a close, which ends the program at its next wait
  // for a key).
  virtual void keep_alive() {}
};

// The installed machine; aborts with a message when none is installed.
Machine& machine();
// Installs a machine (replacing and destroying any earlier one).
void install(std::unique_ptr<Machine> m);
bool installed();

// The folder the data files of the disc are read from (the launcher's --disc); empty
// means the current directory. Files the program writes stay in the current directory.
void set_data_directory(std::string dir);
const std::string& data_directory();

// Ends the process with the exit code after the machine's shutdown.
[[noreturn]] void exit_process(int exit_code);

}  // namespace platform
