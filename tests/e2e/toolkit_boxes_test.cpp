// The toolkit's field boxes, field editor and pick list drawn with the demo disc's fonts
// and colours, in the test's own process, compared with golden pictures: the search
// form's fields while one is edited (both cursors), the subject list over it, and a book's
// display fields.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"
#include "platform/snapshot.h"
#include "screens/subject_list.h"
#include "settings/settings.h"
#include "support/key_feeder.h"
#include "support/screen_runner.h"
#include "base/app_globals.h"
#include "text/help_text.h"
#include "ui/field_boxes.h"
#include "ui/field_editor.h"
#include "ui/furniture.h"
#include "ui/pick_list.h"

namespace {

namespace fs = std::filesystem;

class ToolkitBoxes : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<testsupport::ScreenRunner> runner;
  testsupport::KeyFeeder* feeder = nullptr;
  // Snapshots taken as the program waits for key n, by n.
  std::multimap<size_t, std::string> snapshots;

  void SetUp() override {
    fs::path disc = e2e::demo_disc();
    if (disc.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
    runner = std::make_unique<testsupport::ScreenRunner>(disc);
    feeder = &runner->keys();
    feeder->before_key = [this](size_t n) {
      auto [first, last] = snapshots.equal_range(n);
      for (auto it = first; it != last; ++it) snapshot_now(it->second);
      snapshots.erase(first, last);
    };
  }
  void TearDown() override { runner.reset(); }

  void keys(const std::string& text) {
    for (unsigned char c : text) key(c);
  }
  void key(int code) { feeder->add({code}); }
  // Taken as the program waits for the key after those queued so far.
  void snapshot(const std::string& name) { snapshots.emplace(feeder->given() + feeder->left(), name); }
  void snapshot_now(const std::string& name) {
    write_snapshot_png(platform::machine().display(), (dir / (name + ".png")).string());
  }
  ::testing::AssertionResult matches(const std::string& name) {
    return e2e::matches_golden(dir / (name + ".png"), "toolkit/" + name);
  }
};

// The search form's fields and their buffers, as the search screen lays them out.
struct SearchForm {
  char authors[3][15];
  char title[47], series[47], subject[47], isbn[10], since[2];
  // clang-format off
  InputField fields[8] = {
      {{198, 223, 325, 242}, authors[0], 15, "Authors"}, {{326, 223, 453, 242}, authors[1], 15, nullptr},
      {{454, 223, 581, 242}, authors[2], 15, nullptr},   {{198, 253, 581, 272}, title, 47, "Title"},
      {{198, 283, 581, 302}, series, 47, "Series"},      {{198, 313, 581, 332}, subject, 47, "Subject"},
      {{198, 343, 285, 362}, isbn, 10, "ISBN"},          {{558, 343, 581, 362}, since, 2, "Since 1st Jan"},
  };
  // clang-format on
  InputField* items[8];

  SearchForm() {
    for (InputField& f : fields) std::fill(f.buffer, f.buffer + f.length, ' ');
    put(0, "O'BRIEN");
    put(1, "SM*");
    put(6, "047195869X");
    put(7, "90");
    for (int i = 0; i < 8; ++i) items[i] = &fields[i];
  }
  void put(int field, const std::string& text) { std::copy(text.begin(), text.end(), fields[field].buffer); }
  void draw() {
    ui_draw_screen_furniture();
    ui_draw_panel(Panel{{114, 153, 591, 393}, "Search Criteria", 24});
    for (const InputField& f : fields) ui_draw_field_label(f);
    ui_draw_input_fields(FieldList<InputField>{items, 8});
  }
};

TEST_F(ToolkitBoxes, SearchFieldsWhileEditedInBothModes) {
  SearchForm form;
  form.draw();
  // Typed into Title: the overwrite bar after the text; after Ins and Home the block
  // cursor on the first letter.
  keys("Windows for \x9C");
  snapshot("field_overwrite");
  key(KEY_INS);
  key(KEY_HOME);
  snapshot("field_insert");
  key(KEY_TAB);
  const KeyCode exits[] = {KEY_ENTER, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_F2, KEY_F8, KEY_F10, KEY_ESC, 0};
  ui_set_overwrite_start(EditMode::OVERWRITE);
  using enum FieldClass;
  const FieldClasses title = {UPPER_CASE | ANY | LETTERS | DIGITS, nullptr};
  ASSERT_NO_THROW(EXPECT_EQ(ui_edit_input_field(form.fields[3], title, exits), KEY_TAB));
  EXPECT_EQ(std::string(form.title, 14), "WINDOWS FOR \x9C ");
  snapshot_now("fields_after_edit");
  EXPECT_TRUE(matches("field_overwrite"));
  EXPECT_TRUE(matches("field_insert"));
  EXPECT_TRUE(matches("fields_after_edit"));
}

TEST_F(ToolkitBoxes, SubjectListOverTheForm) {
  ASSERT_GT(Subjects.count, 10);
  SearchForm form;
  form.draw();
  PickList list = subject_pick_list(Subjects.names, static_cast<int16_t>(Subjects.count), 7);
  list.initial = 0;
  ui_draw_pick_list(list);
  snapshot("pick_list_first");
  key('p');
  snapshot("pick_list_jumped");
  key(KEY_ESC);
  int16_t chosen = 0;
  ASSERT_NO_THROW(chosen = ui_pick_list_select(list, KEY_ESC));
  EXPECT_EQ(chosen, -KEY_ESC);
  EXPECT_TRUE(matches("pick_list_first"));
  EXPECT_TRUE(matches("pick_list_jumped"));
}

TEST_F(ToolkitBoxes, BookDisplayFields) {
  ui_draw_screen_furniture();
  ui_draw_panel(Panel{{114, 153, 591, 393}, nullptr, 0});
  // clang-format off
  OutputField fields[] = {
      {{188, 163, 581, 195}, "The Complete Guide to Restoring Timber-Framed Barns, Granaries and Cart Sheds", 0, 0, 1,
       "Title"},
      {{188, 198, 581, 230}, "HARGREAVE, EDMUND; WITHERSPOON, CLARA; ABERNETHY-FOULKES, JONATHAN; MACKINTOSH, R.", 0,
       0, 1, "Authors"},
      {{188, 233, 581, 251}, "Architecture", 0, 0, 0, "Subject"},
      {{188, 254, 581, 272}, "Country Buildings of the Northern Dales and the Lakeland Fells", 0, 0, 0, "Series"},
      {{188, 317, 252, 335}, "Mar 1994", 0, 1, 0, "Date"},
      {{329, 338, 409, 356}, "047195869X", 0, 1, 0, "ISBN"},
      {{506, 317, 581, 335}, "12.95", 0, 1, 0, "Price \x9C"},
      {{506, 338, 581, 356}, "", 0, 1, 0, "Price DM"},
  };
  // clang-format on
  OutputField* items[std::size(fields)];
  for (size_t i = 0; i < std::size(fields); ++i) {
    items[i] = &fields[i];
    ui_draw_output_field_label(fields[i]);
  }
  ui_draw_output_fields(FieldList<OutputField>{items, static_cast<uint16_t>(std::size(fields))});
  snapshot_now("output_fields");
  EXPECT_TRUE(matches("output_fields"));
}

}  // namespace
