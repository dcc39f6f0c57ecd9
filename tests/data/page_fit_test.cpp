// The demo disc's page texts drawn with its own fonts where the screens draw them: every
// line's ink stays inside its box, and centred lines sit on the box's centre. A centred
// line's width is measured with its marks, so a marked centred line (the help and
// information pages' headings) needs a "#Cnnn" box that allows for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "gfx/driver.h"
#include "gfx/font.h"
#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "support/demo_disc.h"
#include "text/help_text.h"

namespace {

constexpr uint8_t kPaper = 5;  // no page draws in this colour

struct Box {
  int x1, y1, x2, y2;
};

struct Ink {
  int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
  bool any() const { return x2 >= 0; }
};

Ink ink_in(int y1, int y2) {
  Ink ink;
  auto& display = platform::machine().display();
  for (int y = std::max(y1, 0); y <= std::min(y2, 479); ++y)
    for (int x = 0; x < 640; ++x)
      if (display.pixel(x, y) != kPaper) {
        ink.x1 = std::min(ink.x1, x), ink.x2 = std::max(ink.x2, x);
        ink.y1 = std::min(ink.y1, y), ink.y2 = std::max(ink.y2, y);
      }
  return ink;
}

// Where a kind of page is drawn: its font, start, centring box, the box its ink must
// stay in (whose centre is where centred lines belong), and the alignment lines start
// with.
struct Role {
  const char* name;
  FontSlot font;
  int x, y, indent, width, line_gap;
  int16_t mode;
  Box bounds;
};

// The viewers' panel (112,85 - 597,475) has its inner area 20 in left and right, 40 at
// the top and 30 at the bottom, inside a two-pixel sunken frame; the text starts 10
// pixels in, so a centred line belongs on the inner area's centre, not the text box's.
const Role kViewer = {"viewer", FONT_DIALOG_16, 142, 135, 0, 446, 0, HELP_LEFT, {134, 127, 575, 443}};
// Message and choice boxes (134,173 - 571,373): lines from y1 + 50, 10 in from the
// sides, above the buttons at y2 - 50.
const Role kMessage = {"message box", FONT_DIALOG_16, 134, 223, 10, 438, 2, HELP_CENTRED, {144, 223, 561, 320}};
// The book details' "Add to Order" dialog (the message box's panel): its lines end above
// the quantity field at y 273.
const Role kAddToOrder = {"quantity dialog", FONT_DIALOG_16, 134, 223, 10, 438, 2, HELP_CENTRED, {144, 223, 561, 268}};
// A choice box has its Yes and No buttons at y1 + 150.
const Role kChoice = {"choice box", FONT_DIALOG_16, 134, 223, 10, 438, 2, HELP_CENTRED, {144, 223, 561, 318}};
// The amend dialog's explanation fills the dialog; the pick list's page sits from y1 + 20
// above its headings at y1 + 68, the new quantity's on a strip from y1 + 20 to y1 + 60.
const Role kAmendDialog = {"amend dialog", FONT_DIALOG_16, 134, 223, 10, 438, 2, HELP_CENTRED, {144, 223, 561, 360}};
const Role kPickListText = {"order pick list", FONT_DIALOG_16,      134, 193, 10, 438, 2,
                            HELP_CENTRED,      {144, 193, 561, 239}};
const Role kQuantityStrip = {"quantity strip", FONT_DIALOG_16,      134, 193, 10, 438, 2,
                             HELP_CENTRED,     {144, 193, 561, 233}};
// The reference dialog: lines as wide as the panel from x1, left-aligned unless the page
// centres them, above the reference field at y 293.
const Role kReference = {"reference dialog", FONT_DIALOG_16, 134, 223, 0, 438, 2, HELP_LEFT, {140, 223, 565, 290}};
// The customer screen's "saved" box (184,203 - 521,343): two lines above its button.
const Role kSavedBox = {"saved box", FONT_DIALOG_16, 184, 253, 10, 338, 2, HELP_CENTRED, {194, 253, 511, 290}};
// A screen's introduction: centred from y 85 across 112 - 597, above its panel at y 153.
const Role kScreenBody = {"screen text", FONT_HELVB_22, 112, 85, 10, 486, 2, HELP_CENTRED, {122, 85, 587, 150}};
// The first main menu's welcome box (323,411 - 536,470), inside its frame.
const Role kWelcome = {"welcome box", FONT_DIALOG_13, 323, 419, 10, 214, 0, HELP_CENTRED, {329, 417, 530, 464}};

// The questionnaire's and the comments' panel (114,85 - 591,393): its text from y1 + 20,
// centred across the panel, 10 in from its sides; on the questionnaire above the first
// question (y 165), on the comments above the text area (y 145).
const Role kQuestionnaireText = {"questionnaire panel", FONT_HELVB_22,       114, 105, 10, 478, 2,
                                 HELP_CENTRED,          {124, 105, 581, 162}};
const Role kCommentsText = {"comments panel", FONT_DIALOG_16, 114, 105, 10, 478, 0, HELP_CENTRED, {124, 105, 581, 142}};
// The four questions, 20 in from the panel's left, each above the next question's row
// (the last above the panel's bottom bevel) and left of the answers, which end at x 575.
constexpr int kQuestionRows[] = {165, 213, 243, 309, 388};
constexpr int kAnswerRight = 575;

// Ink may sit a pixel or two off the centre of the advance widths it is centred by.
constexpr int kCentringSlack = 2;

class DemoDiscPageFit : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    platform::install_headless();
    platform::set_data_directory(demodisc::kDisc.string());
    gfx_set_mode(0x12, 0, nullptr);
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
      int16_t status = -1;
      FontSlots[slot] = gfx_font_load((demodisc::kDisc / FONT_FILES[slot]).c_str(), FontMemory::ORDINARY, &status);
      ASSERT_EQ(status, 0) << FONT_FILES[slot];
    }
    help_load_text("TEXT.TXT");
  }
  void TearDown() override {
    while (FontHandle f = gfx_font_state.list_head.next) gfx_font_free(f, nullptr);
    platform::set_data_directory("");
  }

  static std::vector<std::string> body(const std::string& page) {
    int16_t first = -1, count = 0;
    help_page_lines(page.c_str(), &first, &count);
    EXPECT_NE(first, -1) << page;
    std::vector<std::string> lines;
    for (int i = 0; i < count && first >= 0; ++i) lines.emplace_back(Help.body_lines[first + i]);
    return lines;
  }

  // Draws the page as its role does and checks its ink, then each centred line's centre.
  static void check(const std::string& page, const Role& role) {
    SCOPED_TRACE(page + " in the " + role.name);
    std::memset(platform::machine().display().pixels(), kPaper, 640 * 480);
    FontHandle font = FontSlots[role.font];
    help_draw_page_text(page.c_str(), font, static_cast<int16_t>(role.x), static_cast<int16_t>(role.y),
                        static_cast<int16_t>(role.indent), static_cast<int16_t>(role.width),
                        static_cast<int16_t>(role.line_gap), 0, -1, 0, role.mode);
    Ink all = ink_in(0, 479);
    const Box& b = role.bounds;
    if (all.any()) {
      EXPECT_GE(all.x1, b.x1) << "reaches past the left";
      EXPECT_LE(all.x2, b.x2) << "reaches past the right";
      EXPECT_GE(all.y1, b.y1) << "starts above the top";
      EXPECT_LE(all.y2, b.y2) << "runs below the bottom";
    }
    int y = role.y;
    int16_t mode = role.mode;
    for (const std::string& line : body(page)) {
      if (line.rfind("#C", 0) == 0 || line.rfind("#L", 0) == 0) {
        mode = line[1] == 'C' ? HELP_CENTRED : HELP_LEFT;
        continue;
      }
      Ink row = ink_in(y, y + font->height - 1);
      if (mode == HELP_CENTRED && row.any()) {
        EXPECT_LE(std::abs(row.x1 + row.x2 - (b.x1 + b.x2)), 2 * kCentringSlack)
            << "\"" << line << "\" is centred at " << (row.x1 + row.x2) / 2.0 << ", the box's centre is "
            << (b.x1 + b.x2) / 2.0;
      }
      y += font->height + role.line_gap;
    }
  }
};

TEST_F(DemoDiscPageFit, EveryHelpAndInformationPageFitsTheViewer) {
  int pages = 0;
  for (int i = 0; i < Help.page_count; ++i) {
    if (std::strcmp(Help.page_ids[i], "8000") < 0) continue;
    check(Help.page_ids[i], kViewer);
    ++pages;
  }
  EXPECT_GE(pages, 20);
}

TEST_F(DemoDiscPageFit, ScreenTextsMessagesAndTheWelcomeFitTheirBoxes) {
  for (const char* page : {"1000", "2000", "2100", "2200", "2300", "4000", "6000"}) check(page, kScreenBody);
  for (const char* page :
       {"1001", "1002", "2001", "2002", "2003", "2004", "2201", "2202", "2204", "2301", "2305", "2310", "4002", "4003"})
    check(page, kMessage);
  check("1003", kWelcome);
  check("2203", kAddToOrder);
}

// The order form's and customer screen's dialogs other than plain messages.
TEST_F(DemoDiscPageFit, OrderFormAndCustomerDialogPagesFitTheirBoxes) {
  for (const char* page : {"2301", "4002", "4003"}) check(page, kChoice);
  check("2302", kAmendDialog);
  for (const char* page : {"2303", "2304"}) check(page, kPickListText);
  check("2306", kQuantityStrip);
  check("2320", kReference);
  check("4001", kSavedBox);
}

// Message and question titles, centred across their panels 16 below the top, in HELVB.22P.
TEST_F(DemoDiscPageFit, DialogTitlesFitTheirPanels) {
  const Panel message = {{134, 173, 571, 373}, "", 0};
  const Panel saved = {{184, 203, 521, 343}, "", 24};
  struct Title {
    const char* page;
    const Panel& panel;
  };
  for (const Title& t : {Title{"2301", message}, Title{"2305", message}, Title{"2310", message}, Title{"4002", message},
                         Title{"4003", message}, Title{"4001", saved}}) {
    std::memset(platform::machine().display().pixels(), kPaper, 640 * 480);
    help_draw_box_title(t.page, t.panel, FontSlots[FONT_HELVB_22], 16, 15);
    Ink ink = ink_in(0, 479);
    ASSERT_TRUE(ink.any()) << t.page;
    EXPECT_GE(ink.x1, t.panel.rect.x1 + 10) << t.page << "'s title runs past the left of its panel";
    EXPECT_LE(ink.x2, t.panel.rect.x2 - 10) << t.page << "'s title runs past the right of its panel";
    EXPECT_LT(ink.y2, t.panel.rect.y1 + 50) << t.page << "'s title reaches its lines";
  }
}

TEST_F(DemoDiscPageFit, ScreenHeadingsFitTheStrip) {
  for (const char* page : {"1000", "2000", "2100", "2200", "2300", "4000"}) {
    std::memset(platform::machine().display().pixels(), kPaper, 640 * 480);
    help_draw_heading(page);
    Ink ink = ink_in(0, 479);
    ASSERT_TRUE(ink.any()) << page;
    EXPECT_LE(ink.x2, 573) << page << "'s heading runs past the heading strip";
  }
}

TEST_F(DemoDiscPageFit, QuestionnaireAndCommentsTextsFitTheirPanels) {
  for (const char* page : {"6110", "6120"}) check(page, kQuestionnaireText);
  check("6210", kCommentsText);
  // A question's lines stay clear of the widest answer drawn on its row, with a gap.
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_DIALOG_16], &status);
  int widest = 0;
  for (const char* answer : {"Yes", "No", "CD-ROM", "Diskette"})
    widest = std::max(widest,
                      static_cast<int>(gfx_text_width(answer, static_cast<int16_t>(std::strlen(answer)), 0, &status)));
  const char* questions[] = {"6111", "6112", "6113", "6114"};
  for (int q = 0; q < 4; ++q) {
    const int row = kQuestionRows[q];
    const Role role = {"question row",
                       FONT_DIALOG_16,
                       114,
                       row,
                       20,
                       478,
                       0,
                       HELP_LEFT,
                       {134, row, kAnswerRight - widest - 12, kQuestionRows[q + 1] - 3}};
    check(questions[q], role);
  }
}

}  // namespace
