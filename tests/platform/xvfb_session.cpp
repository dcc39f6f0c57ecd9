/*
 * Runs a private X server for a test and drives it from outside the program under test. The
 * constructor starts Xvfb and waits until it answers; the other calls need that display. Windows
 * are searched, focused, typed into and photographed by command-line tools run through run(),
 * while properties, key mappings and close requests go straight through Xlib on a connection
 * opened for each call. Window ids from find_window() are what the other calls take. A window
 * manager is started only on request, and the destructor ends it before the server.
 */
#include "xvfb_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/cp437.h"

namespace testsupport {

namespace {

// ImageMagick's own tools by their full paths: a stand-in of the same name may come first.
constexpr const char* kTools[] = {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xdpyinfo", "/usr/bin/import",
                                  "/usr/bin/convert"};

constexpr const char* kWindowManager = "/usr/bin/openbox";

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void end_child(pid_t pid) {
  // Waiting after the signal collects the child, so that no zombie is left, and returns only when
  // it has really ended.
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// A property of 32-bit items (CARDINAL or WINDOW) of a window; empty when it is not set.
std::vector<unsigned long> long_property(const std::string& display, unsigned long window, const char* name) {
  std::vector<unsigned long> out;
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return out;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Window 0 stands for the root window, where a window manager announces itself.
  Window w = window ? window : DefaultRootWindow(d);
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 24, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    const unsigned long* items = reinterpret_cast<const unsigned long*>(data);  // Xlib keeps 32-bit items in longs
    out.assign(items, items + count);
  }
  // Data of another format is not copied out, but Xlib allocated it all the same and it has to be
  // freed.
  if (data) XFree(data);
  XCloseDisplay(d);
  return out;
}

}  // namespace

// Goes from a program key code back to the key that xdotool must press. The named keys are tried
// first, then F1 to F10, Alt with a letter, and characters; a code that fits none gives an empty
// string.
std::string xdotool_key_for(int code) {
  struct Named {
    int code;
    const char* key;
  };
  static constexpr Named kNamed[] = {
      {8, "BackSpace"},   {9, "Tab"},          {10, "ctrl+Return"},     {13, "Return"},
      {27, "Escape"},     {32, "space"},       {127, "ctrl+BackSpace"}, {1015, "shift+Tab"},
      {1071, "Home"},     {1072, "Up"},        {1073, "Prior"},         {1075, "Left"},
      {1077, "Right"},    {1079, "End"},       {1080, "Down"},          {1081, "Next"},
      {1082, "Insert"},   {1083, "Delete"},    {1115, "ctrl+Left"},     {1116, "ctrl+Right"},
      {1117, "ctrl+End"}, {1119, "ctrl+Home"},
  };
  for (const auto& n : kNamed)
    if (n.code == code) return n.key;
  // The code is 1058 plus the number of the function key: 1060 gives F2.
  if (code >= 1059 && code <= 1068) {
    std::string f = "F";
    return f += std::to_string(code - 1058);
  }
  // The zeros fill the scan codes between the letter rows, so that the index is the scan code less
  // 0x10. Code 1022 is scan code 22, index 6, which is "alt+u"; a code that hits a zero falls
  // through.
  static constexpr char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";  // scan codes 0x10..0x32
  if (code >= 1000 + 0x10 && code <= 1000 + 0x32 && kRows[code - 1000 - 0x10])
    return std::string("alt+") + kRows[code - 1000 - 0x10];
  if (code > 32 && code < 256) {
    char32_t u = platform::cp437_to_unicode(static_cast<uint8_t>(code));
    // Latin-1 characters have their own value as keysym, and other Unicode characters are
    // 0x1000000 plus theirs. CP437 0x9C is U+00A3, so its name is "sterling".
    KeySym sym = u <= 0xFF ? static_cast<KeySym>(u) : static_cast<KeySym>(0x1000000 + u);
    if (const char* name = XKeysymToString(sym)) return name;
  }
  return "";
}

std::string XvfbSession::missing_tools() {
  std::string missing;
  for (const char* t : kTools)
    if (access(t, X_OK) != 0) missing += std::string(missing.empty() ? "" : ", ") + t;
  return missing;
}

std::string XvfbSession::missing_window_manager() { return access(kWindowManager, X_OK) == 0 ? "" : kWindowManager; }

XvfbSession::XvfbSession(int width, int height) {
  // A window that went away meanwhile is the test's to report, not a reason to exit.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  // The server picks a free display number itself and tells it through a pipe, so
  // that tests running side by side never share one.
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // The child keeps only the writing end, whose number it hands to Xvfb; the descriptor stays
    // open across execl.
    close(fds[0]);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execl(kTools[0], kTools[0], "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    // Reached only if execl failed. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process.
    _exit(127);
  }
  // The parent must close its own writing end, or the read below would never see the end of the
  // pipe when Xvfb dies without giving a number.
  close(fds[1]);
  std::string number;
  // The number is read byte by byte up to the newline, with at most ten seconds of waiting for
  // each byte.
  pollfd p{fds[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) {
    display_ = ":" + number;
    // Having a number is not yet proof that clients can connect, so xdpyinfo is tried up to 100
    // times with 20 ms between tries.
    for (int i = 0; i < 100; ++i) {
      if (run("/usr/bin/xdpyinfo >/dev/null 2>&1") == 0) return;
      pause_ms(20);
    }
  }
  end_child(pid_);
  // The child has been collected, and the destructor must not signal that process id again.
  pid_ = -1;
}

XvfbSession::~XvfbSession() {
  if (wm_pid_ > 0) end_child(wm_pid_);
  if (pid_ > 0) end_child(pid_);
}

bool XvfbSession::start_window_manager() {
  if (!started() || wm_pid_ > 0) return false;
  // Several sessions start at once when the tests run side by side, and a window manager
  // that comes up among them now and then gives up at once: it is started again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    wm_pid_ = fork();
    if (wm_pid_ == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      // Set in the child only; the environment of the test process stays as it is.
      setenv("DISPLAY", display_.c_str(), 1);
      execl(kWindowManager, kWindowManager, "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // It manages windows once it has announced itself on the root window.
    for (int i = 0; i < 250; ++i) {
      // The window manager counts as ready when this property appears on the root window, looked
      // for up to 250 times at 20 ms, about five seconds.
      if (!long_property(display_, 0, "_NET_SUPPORTING_WM_CHECK").empty()) return true;
      // WNOHANG only looks whether the child has ended, and collects it if so. The id is then
      // cleared, so that end_child() is not called for it below and the next attempt can follow.
      if (waitpid(wm_pid_, nullptr, WNOHANG) == wm_pid_) {
        wm_pid_ = -1;
        break;
      }
      pause_ms(20);
    }
    if (wm_pid_ > 0) {  // alive but silent for five seconds
      end_child(wm_pid_);
      wm_pid_ = -1;
    }
    pause_ms(200);
  }
  return false;
}

// Runs a shell command on this display and returns its exit status, or -1 if it could not be
// started or did not exit normally. The output is read to its end before pclose, so a command that
// prints a lot does not block on a full pipe.
int XvfbSession::run(const std::string& command, std::string* output) const {
  std::string full = "DISPLAY=" + display_ + " " + command;
  FILE* p = popen(full.c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Searches at least once, even with no time allowed, and then every 50 ms until the time is up.
// Only visible windows count, so 0 also means hidden; of several matches the first id is taken.
unsigned long XvfbSession::find_window(const std::string& name, double timeout_seconds) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  do {
    std::string out;
    if (run("/usr/bin/xdotool search --onlyvisible --name '" + name + "' 2>/dev/null", &out) == 0 && !out.empty())
      return std::strtoul(out.c_str(), nullptr, 10);
    pause_ms(50);
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool XvfbSession::focus(unsigned long window) const {
  // With no window manager windowactivate fails; focusing is what it takes.
  return run("/usr/bin/xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null") == 0;
}

bool XvfbSession::key(const std::vector<std::string>& keysyms) const {
  // To the focused window, through XTEST: real key events, as a keyboard makes them.
  std::string cmd = "/usr/bin/xdotool key";
  // All keys go into one xdotool call, which presses them in the order given.
  for (const auto& k : keysyms) cmd += " '" + k + "'";
  return run(cmd + " 2>/dev/null") == 0;
}

bool XvfbSession::screenshot(unsigned long window, int scale, const std::string& png_path,
                             platform::RgbImage& out) const {
  std::string raw = png_path + ".window.png";
  if (run("/usr/bin/import -window " + std::to_string(window) + " png:'" + raw + "' 2>/dev/null") != 0) return false;
  // Every scale-th pixel from the first: the scaling was nearest-pixel, so this undoes it.
  std::string shrink = "/usr/bin/convert '" + raw + "' -filter point -sample " + std::to_string(100.0 / scale) +
                       "% -type TrueColor png24:'" + png_path + "' 2>/dev/null";
  // With scale 2 the sample size is 50 percent, so a 1280x960 window becomes 640x480 with one
  // pixel taken from each 2x2 block.
  if (run(shrink) != 0) return false;
  std::remove(raw.c_str());
  return platform::read_png_rgb(png_path, out);
}

bool XvfbSession::map_keysyms(const std::vector<std::string>& names) const {
  Display* d = XOpenDisplay(display_.c_str());
  if (!d) return false;
  int lo = 0, hi = 0, per = 0;
  XDisplayKeycodes(d, &lo, &hi);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(lo), hi - lo + 1, &per);
  size_t next = 0;
  // Goes down from the highest key code and takes only codes with no symbol in any column, so no
  // key already in use changes its meaning.
  for (int code = hi; code >= lo && next < names.size(); --code) {
    bool spare = true;
    for (int k = 0; k < per; ++k) spare = spare && map[(code - lo) * per + k] == NoSymbol;
    if (!spare) continue;
    KeySym sym = XStringToKeysym(names[next++].c_str());
    // The same symbol with and without Shift, so the character does not depend on the modifier
    // state.
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(d, code, 2, syms, 1);
  }
  XFree(map);
  // Waits until the server has handled the changes, so that keys pressed after this call find
  // them.
  XSync(d, False);
  XCloseDisplay(d);
  // False when the spare key codes ran out before the names did.
  return next == names.size();
}

// Sends the message a window manager sends when the close button is pressed. The window is not
// destroyed: its program decides what to do, and true says only that the message was sent.
bool XvfbSession::request_close(unsigned long window) const {
  Display* d = XOpenDisplay(display_.c_str());
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  Status s = XSendEvent(d, window, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
  return s != 0;
}

bool XvfbSession::geometry(unsigned long window, Geometry& out) const {
  ::Display* d = XOpenDisplay(display_.c_str());
  if (!d) return false;
  XWindowAttributes a;
  Window child;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame, so the window's own corner is translated to root coordinates.
  bool ok = XGetWindowAttributes(d, window, &a) != 0 &&
            XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &out.x, &out.y, &child) != 0;
  out.width = a.width;
  out.height = a.height;
  XCloseDisplay(d);
  return ok;
}

XvfbSession::Frame XvfbSession::frame(unsigned long window) const {
  std::vector<unsigned long> e = long_property(display_, window, "_NET_FRAME_EXTENTS");
  // The property holds left, right, top and bottom in that order. Without a window manager to set
  // it, the result is a default Frame.
  if (e.size() != 4) return {};
  return {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]), static_cast<int>(e[3])};
}

bool XvfbSession::resize(unsigned long window, int width, int height) const {
  return run("/usr/bin/xdotool windowsize " + std::to_string(window) + " " + std::to_string(width) + " " +
             std::to_string(height) + " 2>/dev/null") == 0;
}

bool XvfbSession::screen_image(const std::string& png_path, platform::RgbImage& out) const {
  // The whole screen is taken, with frames and background, and is not scaled back as screenshot()
  // does.
  if (run("/usr/bin/import -window root png24:'" + png_path + "' 2>/dev/null") != 0) return false;
  return platform::read_png_rgb(png_path, out);
}

std::vector<unsigned long> XvfbSession::icon(unsigned long window) const {
  // The raw items of the property: for each size a width, a height and then that many ARGB pixels.
  // Empty when the window has no icon.
  return long_property(display_, window, "_NET_WM_ICON");
}

}  // namespace testsupport
