// The subject schemes of ONIX feeds folded into one short list of 4-character codes, so
// that a Thema, a BIC and a BISAC fiction title all land in FICT (see the README).
#pragma once

#include <string>

struct SubjectCode {
  const char* code;  // 4 characters
  const char* name;
};

// The code of a subject in an ONIX scheme (the scheme identifier of code list 26:
// "93" Thema, "12" BIC, "10" BISAC, "01" Dewey), or nullptr when the builder cannot map it.
const SubjectCode* onix_subject(const std::string& scheme, const std::string& code);

// For products without a subject, and for subjects of schemes that cannot be mapped.
extern const SubjectCode SUBJECT_NONE;
extern const SubjectCode SUBJECT_OTHER;
