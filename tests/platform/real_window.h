// What the tests of the launcher's real window share: the demo disc, the environment
// that shows the window on a private X server, and waiting for and reading what the
// window shows.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/snapshot.h"
#include "xvfb_session.h"

namespace testsupport {


// Why the real-window run cannot be made here, or empty.
std::string real_window_cannot_run();

// The launcher's environment for a window on this server, without sound.
std::map<std::string, std::string> window_env(const XvfbSession& x);

// Screenshots of the window (shrunk by `scale`) until one equals `want` (the program
// has drawn the screen and waits for its key) or, with no picture to wait for, until
// two in a row are alike; false when neither happens in time. `out` is the last one.
bool wait_for_screen(const XvfbSession& x, unsigned long window, int scale, const std::filesystem::path& dir,
                     const platform::RgbImage* want, platform::RgbImage& out);

// Whether `shown` (a screen image) holds `want` enlarged `factor` times with its top left
// at x, y, and only black elsewhere inside `area` (as far as it is on the screen); when
// not, why.
std::string picture_mismatch(const platform::RgbImage& shown, const XvfbSession::Geometry& area, int x, int y,
                             int factor, const platform::RgbImage& want);

}  // namespace testsupport
