/*
 * Folds a subject code from one of four schemes into a short list of subjects shared by them all.
 * onix_subject first normalises the code, then lets its shape or its scheme choose the lookup: a
 * table of three-letter prefixes, the first letter, or the leading three digits. A nullptr means
 * that no subject fits, and the choice of a fallback is left to the caller. The results point to
 * constants that live as long as the program, so they can be kept and must not be freed.
 */
#include "onix_subjects.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "util/strings.h"

namespace {

constexpr SubjectCode ARTS{"ARTS", "The arts"}, BIOG{"BIOG", "Biography and true stories"},
    LANG{"LANG", "Language and linguistics"}, LITE{"LITE", "Literature and literary studies"},
    ELTE{"ELTE", "English language teaching"}, FICT{"FICT", "Fiction"}, REFE{"REFE", "Reference"},
    HUMA{"HUMA", "Humanities"}, SOCI{"SOCI", "Society and social sciences"},
    ECON{"ECON", "Economics, finance and business"}, LAWS{"LAWS", "Law"}, MEDI{"MEDI", "Medicine"},
    HIST{"HIST", "History and archaeology"}, SCIE{"SCIE", "Mathematics and science"},
    RELI{"RELI", "Philosophy and religion"}, EART{"EART", "Earth sciences, geography, environment"},
    SPOR{"SPOR", "Sport and outdoor recreation"}, TECH{"TECH", "Technology and engineering"},
    COMP{"COMP", "Computing and information technology"}, HEAL{"HEAL", "Health and personal development"},
    LIFE{"LIFE", "Lifestyle, hobbies and leisure"}, COMI{"COMI", "Graphic novels and comics"},
    CHIL{"CHIL", "Children's, teenage and educational"}, EDUC{"EDUC", "Education"};

// Thema and BIC by their first letter (the two agree on nearly all top-level letters).
const SubjectCode* by_letter(char c, bool bic) {
  // The same letter can depend on the scheme: 'S' is sport in Thema but gives nothing in BIC,
  // while 'B' is biography in BIC and nothing in Thema. A letter without a case falls through to
  // nullptr.
  switch (c) {
    case 'A': return &ARTS;
    case 'B': return bic ? &BIOG : nullptr;
    case 'C': return &LANG;
    case 'D': return &LITE;
    case 'E': return bic ? &ELTE : nullptr;
    case 'F': return &FICT;
    case 'G': return &REFE;
    case 'H': return bic ? &HUMA : nullptr;
    case 'J': return &SOCI;
    case 'K': return &ECON;
    case 'L': return &LAWS;
    case 'M': return &MEDI;
    case 'N': return bic ? nullptr : &HIST;
    case 'P': return &SCIE;
    case 'Q': return bic ? nullptr : &RELI;
    case 'R': return &EART;
    case 'S': return bic ? nullptr : &SPOR;
    case 'T': return &TECH;
    case 'U': return &COMP;
    case 'V': return &HEAL;
    case 'W': return &LIFE;
    case 'X': return bic ? nullptr : &COMI;
    case 'Y': return &CHIL;
  }
  return nullptr;
}

struct Bisac {
  const char* prefix;
  const SubjectCode* code;
};

// Only the three-letter prefix decides, so the six digits after it never change the subject. A
// prefix missing here gives nullptr.
constexpr Bisac BISAC[] = {
    {"ANT", &LIFE}, {"ARC", &ARTS}, {"ART", &ARTS}, {"BIB", &RELI}, {"BIO", &BIOG}, {"BOD", &HEAL}, {"BUS", &ECON},
    {"CGN", &COMI}, {"CKB", &LIFE}, {"COM", &COMP}, {"CRA", &LIFE}, {"DES", &ARTS}, {"DRA", &LITE}, {"EDU", &EDUC},
    {"FAM", &HEAL}, {"FIC", &FICT}, {"FOR", &LANG}, {"GAM", &LIFE}, {"GAR", &LIFE}, {"HEA", &HEAL}, {"HIS", &HIST},
    {"HOM", &LIFE}, {"HUM", &LIFE}, {"JNF", &CHIL}, {"JUV", &CHIL}, {"LAN", &LANG}, {"LAW", &LAWS}, {"LCO", &LITE},
    {"LIT", &LITE}, {"MAT", &SCIE}, {"MED", &MEDI}, {"MUS", &ARTS}, {"NAT", &EART}, {"OCC", &HEAL}, {"PER", &ARTS},
    {"PET", &LIFE}, {"PHI", &RELI}, {"PHO", &ARTS}, {"POE", &LITE}, {"POL", &SOCI}, {"PSY", &SOCI}, {"REF", &REFE},
    {"REL", &RELI}, {"SCI", &SCIE}, {"SEL", &HEAL}, {"SOC", &SOCI}, {"SPO", &SPOR}, {"STU", &REFE}, {"TEC", &TECH},
    {"TRA", &TECH}, {"TRU", &BIOG}, {"TRV", &LIFE}, {"YAF", &CHIL}, {"YAN", &CHIL},
};

// Dewey by its hundreds, computing (004-006) apart.
const SubjectCode* by_dewey(const std::string& code) {
  // Three leading digits are required, which keeps stoi from throwing and n / 100 within the ten
  // entries below.
  if (code.size() < 3 || !util_is_digit(code[0]) || !util_is_digit(code[1]) || !util_is_digit(code[2])) return nullptr;
  int n = std::stoi(code.substr(0, 3));
  // Must come before the hundreds: "006.7" gives 6 and so computing, where 6 / 100 would give
  // reference. "823.914" gives 823, entry 8, literature.
  if (n >= 4 && n <= 6) return &COMP;
  static const SubjectCode* const HUNDREDS[10] = {&REFE, &RELI, &RELI, &SOCI, &LANG, &SCIE, &TECH, &ARTS, &LITE, &HIST};
  return HUNDREDS[n / 100];
}

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// the header are what make these two visible elsewhere.
const SubjectCode SUBJECT_NONE{"NONE", "No subject given"};
const SubjectCode SUBJECT_OTHER{"MISC", "Other subjects"};

const SubjectCode* onix_subject(const std::string& scheme, const std::string& code_in) {
  std::string code;
  // Spaces and case are ignored, so "fic 000000" is looked up as "FIC000000".
  for (char c : code_in)
    if (c != ' ') code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Also guards the reads of code[0] below.
  if (code.empty()) return nullptr;
  // A BISAC code (three letters, six digits) is taken as one whatever scheme it is filed
  // under: feeds put them in the BIC main subject.
  bool bisac_shape = code.size() == 9 &&
                     std::all_of(code.begin(), code.begin() + 3, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                     std::all_of(code.begin() + 3, code.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The shape has to be tested before the scheme: "COM051000" filed under "12" would otherwise go
  // by its letter 'C' to language instead of computing.
  if (bisac_shape || scheme == "10") {
    for (const auto& b : BISAC)
      if (code.compare(0, 3, b.prefix) == 0) return b.code;
    return nullptr;
  }
  // Thema and BIC subject codes are letters; qualifiers begin with a digit.
  if ((scheme == "93" || scheme == "12") && !(code[0] >= 'A' && code[0] <= 'Z')) return nullptr;
  if (scheme == "93") return by_letter(code[0], false);
  if (scheme == "12") return by_letter(code[0], true);
  if (scheme == "01") return by_dewey(code);
  return nullptr;
}
