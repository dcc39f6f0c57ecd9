/*
 * Lets tests look at the launcher's window from outside: it finds out whether the run is possible,
 * prepares the environment, then polls screenshots and compares pixels. Reasons for not running
 * and mismatches come back as text, where an empty string means there is nothing to report.
 */
#include "real_window.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/launcher_process.h"
#include "support/demo_disc.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string real_window_cannot_run() {
  std::string missing = XvfbSession::missing_tools();
  if (!missing.empty()) return "needs " + missing + " (Debian packages xvfb, xdotool, x11-utils, imagemagick)";
  if (!fs::exists(launcher_path())) return "the launcher is not built (target shelfdex)";
  if (!fs::exists(demodisc::kDisc / "LITERALS.LIT")) return "the demo disc is not built (target disc)";
  return "";
}

std::map<std::string, std::string> window_env(const XvfbSession& x) {
  // The x11 driver and the emptied Wayland display keep the window on the private server even when
  // the tests run inside a Wayland desktop.
  return {{"DISPLAY", x.display()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
}

bool wait_for_screen(const XvfbSession& x, unsigned long window, int scale, const fs::path& dir,
                     const platform::RgbImage* want, platform::RgbImage& out) {
  platform::RgbImage last;
  // The sleeps alone add up to 120 * 150 ms = 18 s; the time taken by the screenshots comes on
  // top.
  for (int i = 0; i < 120; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (!x.screenshot(window, scale, (dir / "window.png").string(), out)) return false;
    // The first round has no earlier picture to compare with, hence i > 0.
    if (want ? out.rgb == want->rgb : i > 0 && out.rgb == last.rgb) return true;
    last = out;
  }
  return false;
}

std::string picture_mismatch(const platform::RgbImage& shown, const XvfbSession::Geometry& area, int x, int y,
                             int factor, const platform::RgbImage& want) {
  // What is on the screen of the area.
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const int x1 = std::min(area.x + area.width, shown.width), y1 = std::min(area.y + area.height, shown.height);
  // Without this an empty overlap would skip both loops and pass as a match.
  if (x0 >= x1 || y0 >= y1) return "the window is off the screen";
  for (int sy = y0; sy < y1; ++sy)
    for (int sx = x0; sx < x1; ++sx) {
      const int px = (sx - x) / factor, py = (sy - y) / factor;
      // Division rounds toward zero, so with factor 2 the pixel just left of the picture gives -1
      // / 2 = 0, a valid column. The tests against x and y are what keep it outside.
      const bool inside = sx >= x && sy >= y && px < want.width && py < want.height;
      const uint8_t* got = &shown.rgb[(static_cast<size_t>(sy) * shown.width + sx) * 3];
      static constexpr uint8_t kBlack[3] = {0, 0, 0};
      const uint8_t* expect = inside ? &want.rgb[(static_cast<size_t>(py) * want.width + px) * 3] : kBlack;
      if (got[0] != expect[0] || got[1] != expect[1] || got[2] != expect[2])
        return "screen pixel " + std::to_string(sx) + "," + std::to_string(sy) + " is not " +
               (inside ? "picture pixel " + std::to_string(px) + "," + std::to_string(py) : std::string("black"));
    }
  return "";
}

}  // namespace testsupport
