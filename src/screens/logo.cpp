// The logo screen (ScreenId::Logo): the logo fades in, waits for a key, and the screen
// furniture every later screen keeps fades in after it.
#include "base/app_globals.h"
#include "base/data_path.h"
#include "gfx/driver.h"
#include "gfx/palette.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/key_bar.h"

namespace {

constexpr int16_t kFadeSteps = 63;
constexpr int16_t kFadeFactor = 8;

const Button kLogoButton = {{228, 442, 483, 471}, "Press Any Key To Continue ...", BUTTON_CENTRED, 0};

void fade(const DacTable16& from, const DacTable16& to) {
  gfx_fade_palette(&from, &to, kFadeSteps, TickCalibration, kFadeFactor);
}

}  // namespace

void screen_logo() {
  screen_set_page(PAGE_LOGO);
  gfx_load_dac16(&dac_black);  // what follows is drawn unseen
  int16_t status = 0;
  gfx_reset_area(0, &status);
  gfx_load_image(0, app_data_path("LOGO.QRV"), &status);
  help_draw_heading(PAGE_LOGO);
  fade(dac_black, dac_screen);

  ui_draw_key_button(kLogoButton);
  ui_get_key();  // no flush: a key typed during start-up passes the logo at once
  ui_draw_focus_frame(kLogoButton.rect, COLOUR_FOCUS_MARK);

  fade(dac_screen, dac_black);
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_LOGO);
  fade(dac_black, dac_screen);
  ScreenState = ScreenId::MainMenu;
}
