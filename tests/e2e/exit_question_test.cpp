// The main menu's exit question with a book on the order, the book added as a person
// adds one: a search, the selection list, F9 on the book details.
#include <gtest/gtest.h>

#include "e2e/demo_disc_fixture.h"

namespace {

using e2e::DemoDisc;

TEST_F(DemoDisc, ExitQuestionAfterABookWasAddedNoKeepsTheMenuEscIsNoAnswerYesLeaves) {
  e2e::Run r = run("exit_question_order");
  EXPECT_EQ(r.exit_code, e2e::kExitNormal) << r.errors;
  EXPECT_EQ(r.output, e2e::kBanner);
  expect_golden(r, "menu_again", "main_menu/menu_again");
  // The first question still has the whole heading; each menu redraw clears the work
  // area, which takes the foot of the tall heading letters below y 64 with it.
  expect_golden(r, "exit_question_first", "main_menu/exit_question_first");
  expect_golden(r, "after_n", "main_menu/menu_after_question");
  expect_golden(r, "after_upper_n", "main_menu/menu_after_question");
  // Esc and 'x' leave the question as it was.
  expect_golden(r, "after_esc", "main_menu/exit_question");
  expect_golden(r, "after_x", "main_menu/exit_question");
  // 'Y' ended the program before the script's last snapshot.
  EXPECT_FALSE(std::filesystem::exists(r.snapshots / "never.png"));
}

}  // namespace
