/*
 * Prints the questionnaire report: the heading, the addressee, the answers and the comments, the
 * last two only when their flag is 1, then the customer and the contact lines. Within
 * questionnaire_body a step runs only while status is still OK, so the first failure falls through
 * to the return unchanged. print_questionnaire hands that status to print_end_report whether the
 * body went out whole or stopped early. Answers and comments close with a rule block of their own,
 * which is why the report ending is asked for none.
 */
#include <cstring>
#include <string>
#include <string_view>

#include "print/print.h"
#include "print/report_line.h"
#include "settings/disc_settings.h"
#include "util/strings.h"

namespace {

constexpr int kQuestionColumn = 4;
constexpr int kAnswerColumn = 71;
constexpr int kCommentWidth = 60;

constexpr const char* kQuestions[] = {
    "1   Does Shelfdex contain the information you require?",
    "2   Do you find Shelfdex easy to use?",
    "3   Which format would you prefer for future releases?",
};

// A comment line ends at its terminator or at its full width.
int comment_length(const char* line) { return static_cast<int>(strnlen(line, kCommentWidth)); }

// Needs three answers and a table with two texts per question: answer 1 to the third question (q =
// 2) takes entry 2 * 2 + 1 = 5.
PrinterStatus print_answers(const int16_t* answers, const char* const* answer_texts) {
  PrinterStatus status = print_line("Questionnaire:");
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  for (int q = 0; q < 3 && status == PrinterStatus::OK; ++q) {
    ReportLine line;
    line.at(kQuestionColumn, kQuestions[q]);
    // Answers are 0 or 1; anything else has no text in the table.
    if (answers[q] == 0 || answers[q] == 1) line.right(kAnswerColumn, answer_texts[2 * q + answers[q]]);
    status = line.print();
    if (status == PrinterStatus::OK) status = print_line("");
  }
  if (status == PrinterStatus::OK) status = print_rule_block();
  return status;
}

PrinterStatus print_comments(const char* const* lines, uint16_t count) {
  PrinterStatus status = print_line("Comments:");
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  int last = 0;
  for (int i = 1; i < count; ++i)
    if (util_trimmed_length(lines[i], comment_length(lines[i])) > 0) last = i;
  for (int i = 0; i <= last && count > 0 && status == PrinterStatus::OK; ++i) {
    status = print_text("    ");
    if (status == PrinterStatus::OK) status = print_line(print_trimmed(lines[i], comment_length(lines[i])).c_str());
  }
  if (status == PrinterStatus::OK) status = print_rule_block();
  return status;
}

// Without SETTINGS.DAT's entries the questionnaire is addressed to the defaults, which fit
// one line.
static_assert(print_fao_fits_one_line(std::string_view(DEFAULT_FAO_CONTACT).size(),
                                      std::string_view(DEFAULT_FAO_FAX).size()));

// The disc's contact at the form's indent. The longest contact and fax the disc's
// settings allow would run to column 99: then the fax goes on a line of its own.
PrinterStatus print_fao_lines() {
  const char *contact = settings_fao_contact(), *fax = settings_fao_fax();
  const std::string indent(PRINT_FAO_INDENT, ' '), contact_line = indent + std::string(PRINT_FAO_LEAD) + contact;
  // The room is 76 - 19 - 7 - 6 = 44 characters: a contact of 30 and a fax of 14 share the line,
  // one character more splits them.
  if (print_fao_fits_one_line(std::strlen(contact), std::strlen(fax)))
    return print_line((contact_line + std::string(PRINT_FAO_FAX_LEAD) + fax).c_str());
  PrinterStatus status = print_line(contact_line.c_str());
  return status != PrinterStatus::OK ? status
                                     : print_line((indent + std::string(PRINT_FAO_FAX_LINE_LEAD) + fax).c_str());
}

PrinterStatus questionnaire_body(uint8_t questionnaire_flag, uint8_t comments_flag, const int16_t* answers,
                                 const char* const* answer_texts, const char* const* comment_lines,
                                 uint16_t comment_count) {
  PrinterStatus status = print_page_header("Questionnaire / Comments", "");
  if (status == PrinterStatus::OK) status = print_fao_lines();
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  if (status == PrinterStatus::OK && questionnaire_flag == 1) {
    status = print_answers(answers, answer_texts);
    if (status == PrinterStatus::OK && comments_flag == 1) status = print_empty_lines(2);
  }
  if (status == PrinterStatus::OK && comments_flag == 1) status = print_comments(comment_lines, comment_count);
  if (status == PrinterStatus::OK) status = print_report_ending(false, true);
  return status;
}

}  // namespace

PrinterStatus print_questionnaire(uint8_t questionnaire_flag, uint8_t comments_flag, const int16_t* answers,
                                  const char* const* answer_texts, const char* const* comment_lines,
                                  uint16_t comment_count) {
  return print_end_report(
      questionnaire_body(questionnaire_flag, comments_flag, answers, answer_texts, comment_lines, comment_count));
}
