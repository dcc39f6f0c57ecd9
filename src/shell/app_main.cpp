/*
 * Takes the process from its entry to its end: it checks for a VGA adapter, shows a banner, runs
 * start-up and then turns the screen state machine in an endless loop. Each turn reads ScreenState
 * afresh, so a screen hands over by setting it and returning; left unchanged, the same screen runs
 * again. The Exit state leads out of the loop, because its function ends the process instead of
 * returning.
 */
#include <string>

#include "gfx/driver.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "screens/screens.h"
#include "shell/app.h"
#include "util/timing.h"

// A new state needs its line here: table{} leaves unlisted entries null, and app_run_state calls
// whatever it finds.
constinit ScreenTable AppScreens = [] {
  ScreenTable table{};
  table[ScreenId::Logo] = screen_logo;
  table[ScreenId::MainMenu] = screen_main_menu;
  table[ScreenId::Search] = screen_search;
  table[ScreenId::SelectionList] = screen_selection_list;
  table[ScreenId::BookDetails] = screen_book_details;
  table[ScreenId::OrderForm] = screen_order_form;
  table[ScreenId::Customer] = screen_customer;
  table[ScreenId::ViewsMenu] = screen_views_menu;
  table[ScreenId::Questionnaire] = screen_questionnaire;
  table[ScreenId::Comments] = screen_comments;
  table[ScreenId::Exit] = app_exit_screen;
  return table;
}();

namespace {

// Long enough to read the banner.
constexpr double kBannerPause = 1.0;

std::string refusal() {
  const std::string stars = std::string(4, ' ') + std::string(71, '*') + "\n";
  return "\n" + stars + std::string(34, ' ') + "S O R R Y !\n" + "\n" + std::string(22, ' ') +
         "Your PC does not have a VGA adapter,\n" + std::string(21, ' ') + "so Velkenbrook Shelfdex cannot be run.\n" +
         "\n" + stars;
}

}  // namespace

void app_run_state() {
  // The table's operator[] does no range check, so a stray state is caught before it becomes an
  // index.
  if (screen_index(ScreenState) >= SCREEN_STATE_COUNT) ScreenState = ScreenId::MainMenu;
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
  ScreenState = ScreenId::Logo;
  for (;;) app_run_state();
}

void app_exit_screen() {
  app_shutdown();
  platform::exit_process(platform::kExitNormal);
}
