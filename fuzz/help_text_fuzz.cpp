// The help text loader over any bytes as TEXT.TXT, then what the screens do with its
// pages: every page looked up by its id, its lines checked to lie in the table, the
// first pages drawn as heading, box title and introduction with their markup, and the
// help and information documents paged through with Page Down, Page Up and Esc.
#include <cstring>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "reader_fuzz.h"
#include "text/page_ids.h"
#include "base/app_globals.h"
#include "viewers/page_viewer.h"
#include "ui/furniture.h"
#include "ui/keyboard.h"

namespace {

// Drawing is what costs: two pages show every kind of line, and a file past the pool
// always stops the loader.
constexpr int kPagesDrawn = 2;
const Panel kPanel = {{112, 85, 597, 475}, "Help", 12};

// A proportional font whose glyphs are solid blocks 6 pixels wide. The fonts are a third
// of the disc's heights: the layout and drawing take the same paths, and each glyph drawn
// costs a third.
std::string solid_font(int height) {
  std::string file(FONT_TABLE_END, '\0');
  std::string data(static_cast<size_t>(height), '\0');
  data += std::string(static_cast<size_t>(height), static_cast<char>(0xFC));
  file[1] = static_cast<char>(height);
  uint32_t total = FONT_TABLE_END + static_cast<uint32_t>(data.size());
  std::memcpy(&file[2], &total, 4);
  for (int c = 0; c < 256; ++c) {
    uint32_t offset = FONT_TABLE_END + (c == ' ' ? 0 : static_cast<uint32_t>(height));
    file[16 + c * 5] = 6;
    std::memcpy(&file[16 + c * 5 + 1], &offset, 4);
  }
  return file + data;
}

void install_fonts() {
  static constexpr int kHeights[FONT_SLOT_COUNT] = {9, 7, 5, 4, 13, 5};
  for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
    fuzzing::write_file("FONT.BIN", solid_font(kHeights[slot]));
    int16_t status = 0;
    FontSlots[slot] = gfx_font_load(fuzzing::path_of("FONT.BIN").c_str(), FontMemory::ORDINARY, &status);
    if (!FontSlots[slot]) std::abort();
  }
}

// Pages of the given number of body lines of the given length.
std::string limits(int pages, int lines, int length) {
  std::string text;
  for (int p = 0; p < pages; ++p) {
    text += std::to_string(1000 + p) + "\nTitle\n";
    for (int l = 0; l < lines; ++l) text += std::string(static_cast<size_t>(length), 'w') + "\n";
    text += "$$$$\n";
  }
  return text;
}

std::vector<std::string> seeds() {
  return {
      "0100\r\nWelcome\r\n#C300\r\nA centred line\r\n#L\r\nPrice#T200#H004new\r\n$$$$\r\n"
      "9000\r\nHelp\r\nFirst help page\r\n$$$$ end\r\n9001\r\nMore help\r\n#L020\r\n#H01\r\n",
      "8000\nInformation\n$$$$\n8001\nEmpty body\n$$$$\n1000\n",
      "1003\nTitle only",
      limits(HELP_MAX_PAGES + 1, 0, 1),       // one page too many
      limits(1, HELP_MAX_BODY_LINES + 1, 1),  // one body line too many
      limits(1, 31, HELP_MAX_LINE + 20),      // lines past the longest and a full pool
  };
}

bool in_pool(const char* p) { return p >= Help.pool && p < Help.pool + HELP_POOL_SIZE; }

void check_table() {
  if (Help.page_count > HELP_MAX_PAGES || Help.body_line_total > HELP_MAX_BODY_LINES) std::abort();
  for (int i = 0; i < Help.page_count; ++i) {
    if (!in_pool(Help.page_ids[i]) || !in_pool(Help.page_titles[i])) std::abort();
    int16_t first = 0, count = 0;
    help_page_lines(Help.page_ids[i], &first, &count);
    if (first < 0 || first + count > Help.body_line_total) std::abort();
  }
  for (int i = 0; i < Help.body_line_total; ++i)
    if (!in_pool(Help.body_lines[i])) std::abort();
}

void page_through(PageId first) {
  const char* title = nullptr;
  help_page_title(first, &title);
  if (!title) return;
  auto& keys = fuzzing::machine().headless_keyboard();
  for (int key : {KEY_PGDN, KEY_ESC}) keys.push_key(key);
  help_view_pages(kPanel, first, first);
}

void load_and_show() {
  help_load_text("TEXT.TXT");
  check_table();
  for (int i = 0; i < Help.page_count && i < kPagesDrawn; ++i) {
    PageId id = Help.page_ids[i];
    help_draw_heading(id);
    help_draw_box_title(id, kPanel, FontSlots[FONT_DIALOG_16], 12, 15);
    help_draw_page_body(id, WORK_AREA, 10);
    help_draw_page_text(id, FontSlots[FONT_DIALOG_13], 600, 470, 20, 30, 0, 0, 5, 2, HELP_RIGHT);
  }
  page_through(PAGE_MAIN_MENU_HELP);
  page_through(PAGE_INFORMATION);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  fuzzing::machine();
  int16_t status = 0;
  gfx_set_mode(platform::kGraphicsMode, 1, &status);
  install_fonts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2 * HELP_POOL_SIZE) return 0;
  fuzzing::write_file("TEXT.TXT", data, size);
  fuzzing::run(load_and_show);
  return 0;
}
