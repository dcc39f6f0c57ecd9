// The keyboard tools PICK_RECT, PICK_POINT and SET_POINT.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "gfx/driver_state.h"
#include "gfx_fixture.h"
#include "support/key_feeder.h"

namespace {

// Esc and Enter are plain ASCII; the cursor keys are 1000 plus the PC scan code, such as 1000 + 77
// for Right.
constexpr int kEsc = 27, kEnter = 13, kRight = 1077, kDown = 1080, kLeft = 1075, kUp = 1072, kPad5 = 1076, kPgDn = 1081;

// Fixture that paints a known pattern, feeds keys to a tool while it waits, and counts the pixels
// that differ from the pattern. A count taken in the look callback measures what the tool has
// drawn; one taken after the call shows whether it cleaned up.
class PickTest : public GfxTest {
 public:
  void SetUp() override {
    GfxTest::SetUp();
    graphics();
    // Neighbours differ by 1 across and 2 down, so pixels put back one place off would be noticed.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixel(x, y) = static_cast<uint8_t>((x + 2 * y) % 16);
    before_.assign(screen(), screen() + GFX_PAGE_PIXELS);
  }

  // Keys the tool will read once it waits; each waiting moment may look at the screen
  // first (look receives the number of the key about to be given).
  void script(const std::vector<int>& keys, std::function<void(size_t)> look = nullptr) {
    if (!feeder_) feeder_ = std::make_unique<testsupport::KeyFeeder>(machine_->headless_keyboard());
    feeder_->restart(keys);
    // Replaced on each call, so a look that captured a test's locals does not run during a later
    // script.
    feeder_->before_key = std::move(look);
  }

  // Pixels that differ from the screen before the tool ran.
  int changed() const {
    int n = 0;
    for (int i = 0; i < GFX_PAGE_PIXELS; ++i) n += machine_->display().pixels()[i] != before_[i];
    return n;
  }

  std::vector<uint8_t> before_;
  std::unique_ptr<testsupport::KeyFeeder> feeder_;
};

TEST_F(PickTest, PickRectCancelledAtOnceLeavesScreenAndArea) {
  ASSERT_EQ(set_area(0, {10, 20, 109, 69}), 0);
  int outline = -1;
  script({kEsc}, [&](size_t) { outline = changed(); });
  int16_t out[4] = {-7, -7, -7, -7};
  EXPECT_EQ(call(PICK_RECT, out), 1);
  // Columns 10 to 109 make 100 pixels; rows 20 to 69 make 50, less the two corners 48. A corner
  // inverted twice would return to its old colour and be missing from the 296.
  EXPECT_EQ(outline, 2 * 100 + 2 * 48);  // every outline pixel inverted once, corners too
  EXPECT_EQ(changed(), 0);
  EXPECT_EQ(get_area(0), (Rect{10, 20, 109, 69}));
  // Cancelling leaves the caller's array as it was.
  EXPECT_EQ(out[0], -7);
}

// The top-left corner is active first and space hands over to the other. Digits act like the
// cursor keys: 4, 8, 7 take (10, 20) to (9, 20), (9, 19), (8, 18). With Shift, Right and PgDn give
// 10 + 8 + 8 = 26 and 20 + 8 = 28. A step past a limit lands on the limit: 10 + 8 becomes 13 when
// the right edge is at 13.
TEST_F(PickTest, PickRectMovesTheActiveCornerWithinItsLimits) {
  struct Case {
    const char* what;
    Rect start;
    std::vector<int> keys;
    bool shift;
    Rect result;
  } cases[] = {
      {"top-left right and down", {10, 20, 109, 69}, {kRight, kRight, kDown}, false, {12, 21, 109, 69}},
      {"digits move too", {10, 20, 109, 69}, {'4', '8', '7'}, false, {8, 18, 109, 69}},
      {"shift steps 8", {10, 20, 109, 69}, {kRight, kPgDn}, true, {26, 28, 109, 69}},
      {"stops at the screen edge", {3, 2, 109, 69}, {kLeft, kUp}, true, {0, 0, 109, 69}},
      {"stops at the opposite edge", {10, 20, 13, 69}, {kRight}, true, {13, 20, 13, 69}},
      {"space: the other corner", {10, 20, 109, 69}, {' ', kRight, kDown}, false, {10, 20, 110, 70}},
      {"bottom-right stops at the last column", {10, 20, 636, 478}, {' ', kPgDn}, true, {10, 20, 639, 479}},
      {"bottom-right stops at the opposite edge", {10, 20, 12, 69}, {' ', kLeft}, true, {10, 20, 10, 69}},
      {"key-pad 5: the whole screen", {10, 20, 109, 69}, {kPad5}, false, {0, 0, 639, 479}},
      {"other keys only redraw", {10, 20, 109, 69}, {'x', 1059}, false, {10, 20, 109, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A confirmed pick is stored in area 0, so each case has to set its own start again.
    ASSERT_EQ(set_area(0, c.start), 0);
    // Bit 0x02 is left Shift. Writing 0 matters as well, since the flags would otherwise carry
    // over from the case before.
    machine_->headless_keyboard().flags = c.shift ? 0x02 : 0;
    std::vector<int> keys = c.keys;
    keys.push_back(kEnter);
    script(keys);
    int16_t out[4] = {};
    EXPECT_EQ(call(PICK_RECT, out), 0);
    EXPECT_EQ((Rect{out[0], out[1], out[2], out[3]}), c.result);
    EXPECT_EQ(get_area(0), c.result);
    EXPECT_EQ(changed(), 0);
  }
}

TEST_F(PickTest, PickPointDiscardsTypeAheadAndMovesTheCross) {
  machine_->headless_keyboard().push_key(kEnter);  // typed before: discarded
  int cross = -1;
  // Measured before the first key only, while the cross is still at its starting place.
  script({kRight, kDown, kEnter}, [&](size_t k) {
    if (k == 0) cross = changed();
  });
  machine_->headless_keyboard().flags = 0x01;  // right Shift
  int16_t out[2] = {};
  EXPECT_EQ(call(PICK_POINT, out), 0);
  // The sum fits one line with 7 pixels either side of the centre (15) and another with 10 either
  // side, the shared centre counted once (20).
  EXPECT_EQ(cross, 15 + 20);
  // One Shift step of 8 each way from (320, 175), the middle of 640 x 350.
  EXPECT_EQ(out[0], 328);
  EXPECT_EQ(out[1], 183);
  EXPECT_EQ(changed(), 0);

  // The confirmed position is where the next pick starts; Esc keeps it.
  machine_->headless_keyboard().flags = 0;
  // Left moves the cross before Esc, so a tool that kept unconfirmed moves would start the next
  // pick left of 328.
  script({kLeft, kEsc});
  EXPECT_EQ(call(PICK_POINT, out), 1);
  script({kEnter});
  EXPECT_EQ(call(PICK_POINT, out), 0);
  EXPECT_EQ(out[0], 328);
}

// Accepted points run to (639, 349), although the fixture paints 480 rows. The order of the cases
// matters: the last one accepted, (0, 0), is where the pick below starts.
TEST_F(PickTest, SetPointRangeAndTheCrossAtTheCorner) {
  struct Case {
    int16_t x, y, status;
  } cases[] = {{640, 0, 1201}, {0, 350, 1201}, {-1, 0, 1201}, {639, 349, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    int16_t xy[2] = {c.x, c.y};
    EXPECT_EQ(call(SET_POINT, xy), c.status) << c.x << "," << c.y;
  }
  int cross = -1;
  // Both moves point off the screen, so the position has to stay at 0, 0.
  script({kUp, kLeft, kEnter}, [&](size_t k) {
    if (k == 0) cross = changed();
  });
  int16_t out[2] = {-1, -1};
  EXPECT_EQ(call(PICK_POINT, out), 0);
  EXPECT_EQ(cross, 8 + 10);  // clipped at the screen's corner
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
}

}  // namespace
