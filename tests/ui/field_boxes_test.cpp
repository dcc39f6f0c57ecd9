/*
 * Checks how input and output fields, their texts and labels are drawn, by counting the pixels of
 * one colour along a screen row. That works because the test glyphs are solid ink of a fixed
 * width, so a count is the number of inked characters times that width. The screen is first filled
 * with colour 3, which makes untouched pixels stand out from frames, field interiors and text.
 */
#include <string>
#include <vector>

#include "support/test_fonts.h"
#include "ui/field_boxes.h"
#include "ui/field_test_support.h"
#include "ui/furniture.h"

namespace {

using testsupport::kTestGlyphWidth;

// Columns of a row between x1 and x2 (inclusive) that show the colour.
int count_in_row(int x1, int x2, int y, int colour) {
  int n = 0;
  for (int x = x1; x <= x2; ++x) n += platform::machine().display().pixel(x, y) == colour;
  return n;
}

class FieldBoxes : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // Must follow the base set-up, which prepares the machine and the font. The fields do not draw
    // in colour 3, so a pixel still showing it was left alone.
    ui_fill_rect(Rect{0, 0, 639, 479}, 3);
  }
};

TEST_F(FieldBoxes, InputFieldTextAndLabel) {
  // There is no terminating null: the length in the field bounds the text, and the seven spaces
  // add no ink.
  char isbn[10] = {'0', '4', '7', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  InputField field = {{198, 343, 285, 362}, isbn, 10, "ISBN"};
  ui_draw_field_label(field);
  ui_draw_input_field(field);
  EXPECT_EQ(px(198, 343), 11);  // the sunken frame
  EXPECT_EQ(px(285, 362), 13);
  // Three cells of ink in black from x1 + 4, y1 + 3, the rest of the interior 10.
  EXPECT_EQ(count_in_row(200, 283, 346, 0), 3 * kCellWidth);
  EXPECT_EQ(px(202, 346), 0);
  EXPECT_EQ(px(201, 346), 10);
  EXPECT_EQ(px(202, 345), 10);
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_8X14]);
  // "ISBN" in white right-aligned ending at x1 - 6, its shadow one pixel right and down.
  const int label_width = 4 * kTestGlyphWidth;
  // Four glyphs of 6 pixels make 24, in columns 168 to 191. Column 192 therefore shows the shadow
  // alone, as does row 364 below the text.
  EXPECT_EQ(count_in_row(150, 197, 344, 15), label_width);
  EXPECT_EQ(px(198 - 6 - 1, 344), 15);
  EXPECT_EQ(px(198 - 6 - label_width, 344), 15);
  EXPECT_EQ(px(198 - 6, 345), 0);
  EXPECT_EQ(px(198 - 6 - label_width + 1, 344 + 20), 0);

  // Repaints the interior as well as the text, right up to its last corner at x2 - 2, y2 - 2.
  ui_draw_field_text(field, 15, 4);
  EXPECT_EQ(px(202, 346), 15);
  EXPECT_EQ(px(283, 360), 4);
}

// A box sized by its length: the designed boxes of the screens, and its characters
// drawn with the same margin on either side.
TEST_F(FieldBoxes, BoxesSizedByTheirLength) {
  struct Case {
    int x, y, length;
    Rect designed;
  };
  // Each box is 8 * length + 7 wider than its x1 and 19 taller than its y1: for length 10, x2 =
  // 198 + 80 + 7 = 285. The ink then runs from 202 to 281, which is x1 + 4 to x2 - 4.
  const Case cases[] = {
      {198, 343, 10, {198, 343, 285, 362}},  // ISBN
      {558, 343, 2, {558, 343, 581, 362}},   // year
      {326, 223, 15, {326, 223, 453, 242}},  // second author
      {198, 163, 47, {198, 163, 581, 182}},  // company
      {198, 303, 20, {198, 303, 365, 322}},  // telephone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(static_cast<size_t>(c.length), 'X');
    const InputField field = ui_input_field_at(c.x, c.y, text.data(), c.length, nullptr);
    const Rect& r = field.rect;
    EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2}),
              std::vector<int>({c.designed.x1, c.designed.y1, c.designed.x2, c.designed.y2}));
    EXPECT_EQ(field.length, c.length);
    ui_draw_input_field(field);
    EXPECT_EQ(count_in_row(r.x1, r.x2, r.y1 + 3, 0), c.length * kCellWidth);
    EXPECT_EQ(px(r.x1 + 4, r.y1 + 3), 0);
    EXPECT_EQ(px(r.x2 - 4, r.y1 + 3), 0);
    EXPECT_EQ(px(r.x1 + 3, r.y1 + 3), 10);
    EXPECT_EQ(px(r.x2 - 3, r.y1 + 3), 10);
  }
}

TEST_F(FieldBoxes, BlankFieldsAndLabelsDrawNoText) {
  char spaces[5] = {' ', ' ', ' ', ' ', ' '};
  InputField blank = {{300, 100, 347, 119}, spaces, 5, ""};
  InputField none = {{300, 130, 347, 149}, nullptr, 5, nullptr};
  // The null entry counts towards the 3 and must be skipped without ending the list.
  InputField* items[] = {&blank, nullptr, &none};
  gfx_font_select(FontSlots[FONT_DIALOG_13], nullptr);
  ui_draw_input_fields(FieldList<InputField>{items, 3});
  ui_draw_field_label(blank);
  ui_draw_field_label(none);
  // With nothing to write, the 8 x 14 font is not selected either, unlike after drawing a field
  // with text.
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_DIALOG_13]);
  // Columns 302 to 345 are the whole interior, so 44 pixels of colour 10 mean no ink at all.
  EXPECT_EQ(count_in_row(302, 345, 110, 10), 44);
  EXPECT_EQ(count_in_row(302, 345, 140, 10), 44);
  EXPECT_EQ(count_in_row(0, 299, 105, 3), 300);
}

TEST_F(FieldBoxes, OutputFieldsAlignCutAndWrap) {
  // Interiors 44 pixels wide (x2 - x1 - 3); the text may use x2 - x1 - 9 = 38, six test glyphs.
  struct Case {
    const char* what;
    const char* text;
    int16_t align;
    uint8_t two_lines;
    int line_one_x1, line_one_width, line_two_width;
  };
  // Six glyphs take 36 of the 38 pixels and a seventh would need 42. "ABC DEFG HIJKLMNOP" breaks
  // after "ABC", giving 18 pixels, and "DEFG H" has five inked glyphs, giving 30.
  const Case cases[] = {
      {"left-aligned at x1 + 4", "AB", 0, 0, 304, 12, 0},
      {"right-aligned ending at x2 - 4", "AB", 1, 0, 347 - 4 - 12, 12, 0},
      {"any non-zero align is right", "AB", 5, 0, 347 - 4 - 12, 12, 0},
      {"cut to the width", "ABCDEFGHIJ", 0, 0, 304, 36, 0},
      {"two lines broken at a space, the rest cut", "ABC DEFG HIJKLMNOP", 0, 1, 304, 18, 5 * 6},  // "DEFG H"
      {"two lines for a short text: one", "ABC", 0, 1, 304, 18, 0},
      {"all spaces: nothing", "   ", 0, 1, 0, 0, 0},
      {"no text: nothing", nullptr, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OutputField field = {{300, 200, 347, 232}, c.text, 0, c.align, c.two_lines, nullptr};
    OutputField* items[] = {&field};
    // All cases are drawn at the same place, so ink left over from the case before would spoil the
    // counts.
    ui_draw_output_fields(FieldList<OutputField>{items, 1});
    EXPECT_EQ(count_in_row(302, 345, 203, 0), c.line_one_width) << c.what;
    // A case without ink has no first column to check.
    if (c.line_one_width) {
      EXPECT_EQ(px(c.line_one_x1, 203), 0) << c.what;
      EXPECT_EQ(px(c.line_one_x1 - 1, 203), 10) << c.what;
    }
    EXPECT_EQ(count_in_row(302, 345, 217, 0), c.line_two_width) << c.what;
    EXPECT_EQ(px(302, 202), 10) << c.what;  // the interior, text or not
  }
  OutputField coloured = {{400, 300, 447, 332}, "A", 0, 0, 0, nullptr};
  ui_draw_output_field_text(coloured, 12);
  EXPECT_EQ(px(404, 303), 12);
  EXPECT_EQ(px(402, 302), 10);
  EXPECT_EQ(px(400, 300), 3);  // no frame
}

TEST_F(FieldBoxes, OutputFieldLabels) {
  OutputField one = {{188, 254, 581, 272}, "", 0, 0, 0, "Series"};
  OutputField two = {{188, 163, 581, 195}, "", 0, 0, 1, "Title"};
  ui_draw_output_field_label(one);
  ui_draw_output_field_label(two);
  // The label ends at x1 - 4, two pixels nearer than an input field's. "Series" is 36 wide and
  // fills columns 148 to 183, so 147 is still background.
  EXPECT_EQ(px(188 - 4 - 1, 254 + 1), 15);
  EXPECT_EQ(px(188 - 4 - 6 * kTestGlyphWidth, 254 + 1), 15);
  EXPECT_EQ(px(188 - 4 - 6 * kTestGlyphWidth - 1, 254 + 1), 3);
  EXPECT_EQ(px(188 - 5, 163 + 7), 3);
  // Beside a two-line field the label starts at y1 + 8 instead of y1 + 1.
  EXPECT_EQ(px(188 - 5, 163 + 8), 15);
  EXPECT_EQ(px(188 - 4, 163 + 9), 0);
}

}  // namespace
