/*
 * Brings up the parts of the program that the screens share, in order of dependence, and takes
 * them down again. The data prefix comes first because the literals and fonts are located through
 * app_data_path. The literal table follows because fatal-error reports take their texts from it,
 * so later steps can report their own failures.
 */
#include "catalogue/book_years.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "gfx/driver.h"
#include "gfx/font.h"
#include "platform/exit_codes.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "settings/customer_file.h"
#include "settings/disc_settings.h"
#include "search/result_lists.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "text/help_text.h"
#include "literals/literal_table.h"
#include "ui/key_bar.h"
#include "util/timing.h"

namespace {}  // namespace

void app_startup(int argc, char** argv) {
  app_set_data_prefix(argc > 0 && argv ? argv[0] : nullptr);

  // The fatal-error report cannot be used yet: its texts live in this table.
  if (lit_open(app_data_path("LITERALS.LIT"), &Literals, LiteralLoading::ON_DEMAND) != LIT_OK) {
    platform::machine().console().write("Can't read literals file\n");
    platform::exit_process(platform::kExitFatalError);
  }

  int16_t status = 0;
  gfx_set_mode(platform::kGraphicsMode, 0, &status);

  for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
    // Cleared for every slot, so that the test below sees this load's result and not a value left
    // by an earlier one.
    status = 0;
    FontSlots[slot] = gfx_font_load(app_data_path(FONT_FILES[slot]), FontMemory::ORDINARY, &status);
    if (status != 0) app_fatal_error(kFontLoad, "  Filename is [%s]\n", FONT_FILES[slot]);
  }

  TickCalibration = util_calibrate_ticks();

  help_load_text("TEXT.TXT");
  settings_load_subjects();
  settings_load_params();
  settings_load_disc_settings();
  custfile_load();
  db_open_files();
  db_load_index_directory();  // also checks the data version
  db_check_index_directory();
  ui_build_yes_no_bar();
  // The first search with a year would otherwise pay for a pass over BOOK.DAT.
  platform::set_key_wait_idle_task([] { db_read_years_ahead(); });
}

void app_shutdown() {
  // Withdrawn before anything is closed: the idle task reads BOOK.DAT, so it must not run once the
  // catalogue files are gone.
  platform::set_key_wait_idle_task(nullptr);
  search_free_lists();
  db_free_index_memory();
  db_close_files();
  lit_close(&Literals);
  int16_t status = 0;
  gfx_set_mode(platform::kTextMode, -1, &status);
}
