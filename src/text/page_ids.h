// Every page of the help text file the screens ask for, below the screens so that the
// disc tool can check a disc's TEXT.TXT against them. Help and information documents
// are runs of consecutive ids that begin with the id listed.
#pragma once

// Names the pages that the screens look up in the loaded help text, and gathers the same names in
// SCREEN_PAGE_IDS, a table that a check can loop over. An id is a string, not a number: apart from
// letter case it must match the page's id line exactly, so the leading zero of "0100" counts. The
// drawing routines of help_text.h end the program with fatal 1095 when an id has no page, so a new
// id needs its page in the text file as well. It also needs an entry in the table, or a loop over
// the table passes it by.
inline constexpr const char* PAGE_LOGO = "0100";       // heading over the logo and the first menu
inline constexpr const char* PAGE_MAIN_MENU = "1000";  // the menu's heading and introduction
inline constexpr const char* PAGE_ORDER_EMPTY = "1001";
inline constexpr const char* PAGE_EXIT_WITH_ORDER = "1002";
inline constexpr const char* PAGE_WELCOME = "1003";
inline constexpr const char* PAGE_MAIN_MENU_HELP = "9000";
// The pages of this run count towards HELP_MAX_PAGES like all others: the 151st page in the file
// stops the load with fatal 1093.
inline constexpr const char* PAGE_INFORMATION = "8000";
inline constexpr const char* PAGE_SEARCH = "2000";
inline constexpr const char* PAGE_NO_BOOK_FOUND = "2001";
inline constexpr const char* PAGE_NO_CRITERION = "2002";
inline constexpr const char* PAGE_BAD_ISBN = "2003";
inline constexpr const char* PAGE_BAD_YEAR = "2004";
// The next help document begins at 9020, so this run has room for ten pages, 9010 to 9019, before
// its ids would meet that one.
inline constexpr const char* PAGE_SEARCH_HELP = "9010";
inline constexpr const char* PAGE_SELECTION_LIST = "2100";
inline constexpr const char* PAGE_SELECTION_LIST_HELP = "9020";
inline constexpr const char* PAGE_BOOK_DETAILS = "2200";
inline constexpr const char* PAGE_ORDER_FULL = "2201";
inline constexpr const char* PAGE_NO_PRICE = "2202";
inline constexpr const char* PAGE_ADD_TO_ORDER = "2203";
inline constexpr const char* PAGE_BOOK_ADDED = "2204";
inline constexpr const char* PAGE_BOOK_DETAILS_HELP = "9030";
inline constexpr const char* PAGE_VIEWS_MENU = "6000";
inline constexpr const char* PAGE_VIEWS_MENU_HELP = "9060";
inline constexpr const char* PAGE_QUESTIONNAIRE = "6100";         // heading
inline constexpr const char* PAGE_QUESTIONNAIRE_ASKING = "6110";  // panel text while asking
// The four question ids follow 6110 without a gap. A fifth could take 6115 and still stay clear of
// 6120, the panel text of the print offer.
inline constexpr const char* PAGE_QUESTION_1 = "6111";
inline constexpr const char* PAGE_QUESTION_2 = "6112";
inline constexpr const char* PAGE_QUESTION_3 = "6113";
inline constexpr const char* PAGE_QUESTION_4 = "6114";
inline constexpr const char* PAGE_QUESTIONNAIRE_PRINT = "6120";  // panel text of the print offer
inline constexpr const char* PAGE_QUESTIONNAIRE_HELP = "9070";
inline constexpr const char* PAGE_COMMENTS = "6200";       // heading
inline constexpr const char* PAGE_COMMENTS_TEXT = "6210";  // panel text
inline constexpr const char* PAGE_COMMENTS_HELP = "9080";
inline constexpr const char* PAGE_ORDER_FORM = "2300";
inline constexpr const char* PAGE_ORDER_CLEAR = "2301";
inline constexpr const char* PAGE_ORDER_AMEND = "2302";
inline constexpr const char* PAGE_ORDER_CHOOSE_CHANGE = "2303";
inline constexpr const char* PAGE_ORDER_CHOOSE_REMOVE = "2304";
inline constexpr const char* PAGE_ORDER_LINE_REMOVED = "2305";
inline constexpr const char* PAGE_ORDER_NEW_QUANTITY = "2306";
inline constexpr const char* PAGE_CUSTOMER_MISSING = "2310";
inline constexpr const char* PAGE_ORDER_REFERENCE = "2320";
inline constexpr const char* PAGE_ORDER_FORM_HELP = "9040";
// Only 9041 lies between this document and the one that begins at 9040. If the order form's help
// ran on through 9041, the next consecutive id would be this page, so a longer text there needs
// new ids.
inline constexpr const char* PAGE_ORDER_AMEND_HELP = "9042";
inline constexpr const char* PAGE_CUSTOMER = "4000";
inline constexpr const char* PAGE_CUSTOMER_SAVED = "4001";
inline constexpr const char* PAGE_CUSTOMER_LEAVE = "4002";
inline constexpr const char* PAGE_CUSTOMER_CLEAR = "4003";
inline constexpr const char* PAGE_CUSTOMER_HELP = "9050";

// clang-format off
inline constexpr const char* SCREEN_PAGE_IDS[] = {
    PAGE_LOGO,   PAGE_MAIN_MENU,      PAGE_ORDER_EMPTY, PAGE_EXIT_WITH_ORDER,
    PAGE_WELCOME, PAGE_MAIN_MENU_HELP, PAGE_INFORMATION,
    PAGE_SEARCH, PAGE_NO_BOOK_FOUND, PAGE_NO_CRITERION, PAGE_BAD_ISBN, PAGE_BAD_YEAR, PAGE_SEARCH_HELP,
    PAGE_SELECTION_LIST, PAGE_SELECTION_LIST_HELP,
    PAGE_BOOK_DETAILS, PAGE_ORDER_FULL, PAGE_NO_PRICE, PAGE_ADD_TO_ORDER, PAGE_BOOK_ADDED, PAGE_BOOK_DETAILS_HELP,
    PAGE_VIEWS_MENU, PAGE_VIEWS_MENU_HELP, PAGE_QUESTIONNAIRE, PAGE_QUESTIONNAIRE_ASKING,
    PAGE_QUESTION_1, PAGE_QUESTION_2, PAGE_QUESTION_3, PAGE_QUESTION_4, PAGE_QUESTIONNAIRE_PRINT,
    PAGE_QUESTIONNAIRE_HELP, PAGE_COMMENTS, PAGE_COMMENTS_TEXT, PAGE_COMMENTS_HELP,
    PAGE_ORDER_FORM, PAGE_ORDER_CLEAR, PAGE_ORDER_AMEND, PAGE_ORDER_CHOOSE_CHANGE, PAGE_ORDER_CHOOSE_REMOVE,
    PAGE_ORDER_LINE_REMOVED, PAGE_ORDER_NEW_QUANTITY, PAGE_CUSTOMER_MISSING, PAGE_ORDER_REFERENCE,
    PAGE_ORDER_FORM_HELP, PAGE_ORDER_AMEND_HELP,
    PAGE_CUSTOMER, PAGE_CUSTOMER_SAVED, PAGE_CUSTOMER_LEAVE, PAGE_CUSTOMER_CLEAR, PAGE_CUSTOMER_HELP,
};
// clang-format on
