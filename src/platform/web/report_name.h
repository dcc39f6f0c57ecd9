// The file name a printed report is downloaded as, from the report's own title line.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "shelfdex-order-form.txt" for a report whose heading (the second line of text between
// its first two rules) begins "Order Form"; "shelfdex-printout.txt" when there is none.
std::string report_file_name(std::string_view cp437_report);

}  // namespace platform
