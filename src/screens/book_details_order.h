// The book details screen's F9: the checks before a book may be ordered, the "Add to
// Order" dialog with its quantity field, and the line it appends to the order.
#pragma once

#include "catalogue/book_record.h"

// Adds the current book (book, at the list position) to the order, or says why not.
// Leaves its dialog or message on the screen for the caller to repaint.
void book_details_add_to_order(BookNo book);
