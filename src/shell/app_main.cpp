#include <string>

#include "gfx/driver.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "screens/screens.h"
#include "shell/app.h"
#include "util/timing.h"

ScreenFunction AppScreens[SCREEN_STATE_COUNT] = {
    screen_logo,         screen_main_menu, screen_search,     screen_selection_list,
    screen_book_details, screen_order_form, screen_customer,  screen_views_menu,
    screen_questionnaire, screen_comments,  app_exit_screen,
};

namespace {

constexpr int16_t kMainMenu = 1;
// Long enough to read the banner.
constexpr double kBannerPause = 1.0;

std::string refusal() {
  const std::string stars = std::string(4, ' ') + std::string(71, '*') + "\n";
  return "\n" + stars + std::string(34, ' ') + "S O R R Y !\n" + "\n" + std::string(22, ' ') +
         "Your PC does not have a VGA adapter,\n" + std::string(21, ' ') +
         "so Velkenbrook Shelfdex cannot be run.\n" + "\n" + stars;
}

}  // namespace

void app_run_state() {
  // Compared unsigned, so negative states are outside too.
  if (static_cast<uint16_t>(ScreenState) >= SCREEN_STATE_COUNT) ScreenState = kMainMenu;
  AppScreens[ScreenState]();
}

void app_main(int argc, char** argv) {
  auto& console = platform::machine().console();
  if (!platform::machine().display().has_vga()) {
    int16_t status = 0;
    gfx_set_mode(platform::kTextMode, -1, &status);
    console.write(refusal());
    platform::exit_process(platform::kExitNormal);
  }
  console.write(std::string("\nVelkenbrook Shelfdex, Version ") + APP_VERSION + "\n");
  util_delay_seconds(kBannerPause);
  app_startup(argc, argv);
  ScreenState = 0;
  for (;;) app_run_state();
}

void app_exit_screen() {
  app_shutdown();
  platform::exit_process(platform::kExitNormal);
}
