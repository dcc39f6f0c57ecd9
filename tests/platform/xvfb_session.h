// A private X server for tests of the real window: Xvfb as a child of the test, real
// key events through xdotool, screenshots through ImageMagick, and, when asked, a
// window manager (openbox) of its own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/snapshot.h"

namespace testsupport {

// The xdotool key name that types a key code of the program ("F1", "shift+Tab",
// "alt+u", "sterling"), or empty when there is none.
std::string xdotool_key_for(int key_code);

class XvfbSession {
 public:
  // Why the tools are missing, or empty when Xvfb, xdotool, xdpyinfo, import and
  // convert are all there.
  static std::string missing_tools();

  // Where the window sits on the screen: its inside, in screen pixels.
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The frame a window manager put round a window (its _NET_FRAME_EXTENTS).
  struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
  };

  // Starts the server with one screen of that size; started() says whether it answers.
  explicit XvfbSession(int width = 1600, int height = 1200);
  ~XvfbSession();  // ends the window manager and the server by their PIDs

  // Why no window manager can be started, or empty.
  static std::string missing_window_manager();
  // Starts openbox on the server and waits until it manages windows.
  bool start_window_manager();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& display() const { return display_; }

  // Runs a command with DISPLAY set to this server; its exit status and output.
  int run(const std::string& command, std::string* output = nullptr) const;
  // The id of the first mapped window with this name, polling up to the time-out; 0 when none.
  unsigned long find_window(const std::string& name, double timeout_seconds) const;
  bool focus(unsigned long window) const;
  // Puts keysyms the default keymap lacks (sterling, eacute) on spare key codes, so that
  // the key and the text it types are there for good.
  bool map_keysyms(const std::vector<std::string>& names) const;
  bool key(const std::vector<std::string>& keysyms) const;
  // The window's contents, shrunk by an integer factor back to 640x480 pixel for pixel.
  bool screenshot(unsigned long window, int scale, const std::string& png_path, platform::RgbImage& out) const;
  // Asks the window to close, as a window manager's close button does.
  bool request_close(unsigned long window) const;

  bool geometry(unsigned long window, Geometry& out) const;
  Frame frame(unsigned long window) const;  // all 0 without a window manager
  // Resizes the window as a user dragging its corner would (through the window manager
  // when there is one).
  bool resize(unsigned long window, int width, int height) const;
  // The whole screen as it shows now.
  bool screen_image(const std::string& png_path, platform::RgbImage& out) const;
  // The window's icon as width, height, then ARGB pixels (_NET_WM_ICON); empty when none.
  std::vector<unsigned long> icon(unsigned long window) const;

 private:
  pid_t pid_ = -1;
  pid_t wm_pid_ = -1;
  std::string display_;
};

}  // namespace testsupport
