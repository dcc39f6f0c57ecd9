// The book details screen reached as a person reaches it: the launcher on the demo disc,
// a search on the search screen, Enter on the selection list.
#include <gtest/gtest.h>

#include "e2e/demo_disc_fixture.h"

namespace {

class BookDetailsRuns : public e2e::DemoDisc {
 protected:
  // The run's snapshots, each compared with book_details/NAME (or another golden).
  void expect(const e2e::Run& r, std::initializer_list<std::pair<const char*, const char*>> snapshots) {
    for (auto [snapshot, golden] : snapshots) expect_golden(r, snapshot, std::string("book_details/") + golden);
  }
};

TEST_F(BookDetailsRuns, StepsAcrossBooksWithAndWithoutSynopsisAndBackToTheList) {
  e2e::Run r = run("details_steps");
  expect_script_ended(r);
  expect(r, {
                {"no_synopsis", "no_synopsis"},           // no F6 button
                {"no_synopsis_f6", "no_synopsis"},        // F6 does nothing
                {"with_synopsis", "with_synopsis"},       // Left: the first book, the button drawn
                {"with_synopsis_home", "with_synopsis"},  // Left on the first book does nothing
                {"no_synopsis_again", "no_synopsis"},     // Right: the button erased
                {"last_book", "last_book"},               // End: the button back
                {"last_book_end", "last_book"},           // Right on the last book does nothing
                {"short_synopsis", "short_synopsis"},     // F6: the synopsis in the viewer
                {"after_synopsis", "last_book_after_viewer"},
                {"back_to_list", "back_to_list"},      // Esc: the list on the book shown last
                {"reopened", "last_book_after_list"},  // Enter there: the same book again
            });
}

TEST_F(BookDetailsRuns, LongSynopsisPagedInTheViewer) {
  e2e::Run r = run("details_long_synopsis");
  expect_script_ended(r);
  expect(r, {
                {"details", "handbook"},
                {"synopsis_1", "synopsis_1"},
                {"synopsis_1_pgup", "synopsis_1"},
                {"synopsis_2", "synopsis_2"},
                {"synopsis_3", "synopsis_3"},
                {"synopsis_4", "synopsis_4"},
                {"synopsis_4_pgdn", "synopsis_4"},
                {"synopsis_3_pgup", "synopsis_3"},
                {"after_synopsis", "handbook_after_viewer"},
            });
}

TEST_F(BookDetailsRuns, AddsABookWithAQuantityAndEscCancels) {
  e2e::Run r = run("details_add_to_order");
  expect_script_ended(r);
  expect(r, {
                {"quantity_dialog", "quantity_dialog"},  // 1 in the field, overwrite bar
                {"quantity_typed", "quantity_typed"},
                {"book_added", "book_added"},  // page 2204
                {"after_added", "last_book"},  // the screen whole again, F9's mark gone
                {"after_cancel", "last_book"},
            });
}

TEST_F(BookDetailsRuns, ABookWithoutAPriceCannotBeOrdered) {
  e2e::Run r = run("details_no_price");
  expect_script_ended(r);
  expect(r, {{"unpriced", "unpriced"}, {"no_price", "no_price"}, {"after_no_price", "unpriced"}});
}

TEST_F(BookDetailsRuns, AFifthLineIsRefused) {
  e2e::Run r = run("details_order_full");
  expect_script_ended(r);
  expect(r, {{"order_full", "order_full"}, {"after_order_full", "with_synopsis"}});
}

TEST_F(BookDetailsRuns, PrintsTheBookAndShowsThePrintersAnswer) {
  e2e::Run r = run("details_print");
  expect_script_ended(r);
  expect(r, {{"printed", "print_done"}, {"after_print", "last_book"}});
  EXPECT_TRUE(e2e::matches_golden_printout(testsupport::read_file(r.snapshots / "printer.txt"), "book_details_screen"));

  // A printer device that cannot be opened: the failure lines, nothing printed.
  testsupport::TempDir other;
  e2e::Run failed =
      e2e::run_shelfdex(other, disc, e2e::script("details_print"), {"--printer", "device:/nonexistent/lp0"});
  expect_script_ended(failed);
  expect(failed, {{"printed", "print_failed"}, {"after_print", "last_book"}});
}

}  // namespace
