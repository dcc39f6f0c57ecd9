/*
 * Supplies book lists for the benchmarks and writes them out as catalogues. largest_catalogue
 * invents its books from a seeded generator, drawing words, surnames, series and subjects through
 * Zipf so that a few keys have long book lists and most have short ones. goodbooks_catalogue
 * imports a real CSV instead and borrows the made-up subjects. write_bench_disc builds either kind
 * into a directory and hands back the bytes of its BOOK.DAT.
 */
#include "largest_disc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "csv_import.h"
#include "isbn.h"

namespace {

// Words of real book titles, surnames and series words, drawn with the uneven
// frequencies real lists have (a few very common, most rare).
const char* const kTitleWords =
    "HISTORY INTRODUCTION GUIDE PRACTICAL MODERN BRITISH WORLD ENGLISH ART SCIENCE LAW THEORY PRACTICE MANAGEMENT "
    "DESIGN SYSTEMS DATA COMPUTER COMPUTING PROGRAMMING WINDOWS NETWORK NETWORKS SOFTWARE ENGINEERING HANDBOOK "
    "PRINCIPLES STUDIES STUDY ESSAYS LIFE LIVES WAR PEACE LOVE DEATH TIME TIMES CITY COUNTRY GARDEN GARDENS HOUSE "
    "HOME FAMILY CHILDREN CHILD WOMEN MEN WOMAN MAN SOCIETY SOCIAL POLITICS POLITICAL ECONOMY ECONOMICS FINANCE "
    "ACCOUNTING MARKETING BUSINESS TRADE MARKET MARKETS INDUSTRY EUROPE EUROPEAN AMERICA AMERICAN AFRICA ASIA "
    "CHINA INDIA JAPAN RUSSIA FRANCE GERMANY ITALY SPAIN IRELAND SCOTLAND WALES LONDON PARIS ROME EMPIRE KINGS "
    "KING QUEEN PRINCE CHURCH RELIGION FAITH PHILOSOPHY MIND LANGUAGE LANGUAGES LITERATURE POETRY POEMS POETS "
    "NOVEL NOVELS STORIES STORY TALES TALE DRAMA THEATRE MUSIC MUSICAL FILM CINEMA PAINTING PAINTERS SCULPTURE "
    "ARCHITECTURE BUILDING BUILDINGS ENGINES ENGINE MACHINES MACHINE ELECTRONICS ELECTRICAL MECHANICS PHYSICS "
    "CHEMISTRY BIOLOGY MATHEMATICS ALGEBRA GEOMETRY CALCULUS STATISTICS ANALYSIS METHODS METHOD RESEARCH "
    "MEDICINE MEDICAL HEALTH NURSING SURGERY ANATOMY PSYCHOLOGY EDUCATION TEACHING LEARNING SCHOOL SCHOOLS "
    "UNIVERSITY COLLEGE STUDENTS READER READERS READING WRITING WRITERS WRITER BOOK BOOKS LIBRARY LETTERS "
    "JOURNAL DIARY MEMOIRS MEMORY TRAVELS TRAVEL JOURNEY VOYAGE SEA SEAS OCEAN RIVER RIVERS MOUNTAIN MOUNTAINS "
    "ISLAND ISLANDS FOREST WOOD NATURE ANIMALS BIRDS FLOWERS PLANTS TREES WATER FIRE EARTH STONE STAR STARS "
    "SUN MOON LIGHT NIGHT DAY DAYS SUMMER WINTER SPRING AUTUMN YEARS YEAR CENTURY AGE AGES ANCIENT MEDIEVAL "
    "VICTORIAN GEORGIAN TUDOR ROMAN GREEK CLASSICAL REVOLUTION REFORM REFORMATION RENAISSANCE ENLIGHTENMENT "
    "GOVERNMENT STATE STATES NATION NATIONS POWER POWERS CRISIS CONFLICT ORDER CHANGE GROWTH DEVELOPMENT "
    "PLANNING STRATEGY POLICY POLICIES REPORT SURVEY ATLAS DICTIONARY ENCYCLOPEDIA COMPANION MANUAL COURSE "
    "LESSONS EXERCISES PROBLEMS SOLUTIONS QUESTIONS ANSWERS SECRETS SECRET MYSTERY MYSTERIES ADVENTURE "
    "ADVENTURES HERO HEROES LEGEND LEGENDS MYTH MYTHS GODS GOD SPIRIT SOUL DREAM DREAMS SHADOW SHADOWS "
    "SILENCE VOICE VOICES WORDS WORD SIGNS SYMBOLS IMAGES IMAGE VISION VISIONS CULTURE CULTURES TRADITION "
    "WORK WORKERS LABOUR CLASS MONEY BANKING BANKS CAPITAL TAX TAXATION INSURANCE PROPERTY CONTRACT CONTRACTS "
    "CRIME CRIMINAL JUSTICE COURT COURTS RIGHTS FREEDOM LIBERTY DEMOCRACY PARLIAMENT ELECTION ELECTIONS "
    "FOOD COOKING COOKERY KITCHEN WINE HORSES DOGS CATS FISHING HUNTING SPORT SPORTS FOOTBALL CRICKET GOLF "
    "RAILWAY RAILWAYS SHIPS AIRCRAFT FLIGHT SPACE ROCKETS CARS MOTOR ROADS BRIDGES CANALS TOWNS VILLAGE "
    "VILLAGES FARM FARMING LAND LANDSCAPE CLIMATE WEATHER ENERGY OIL GAS COAL STEEL IRON GOLD SILVER GLASS "
    "TEXTILES CLOTHES FASHION COLOUR COLOURS FORM FORMS SHAPE SPACE STRUCTURE STRUCTURES FOUNDATIONS "
    "ELEMENTS ESSENTIALS BASICS ADVANCED APPLIED GENERAL SPECIAL NEW OLD GREAT LITTLE LAST FIRST SECOND "
    "THIRD HUNDRED THOUSAND 1914 1945 2000 3.1 C UNIX DOS PASCAL BASIC LOGIC";
// split cuts this at spaces, so every line but the last must end with one, or the words on either
// side of the break would run together. MARTIN stands twice and can therefore be drawn at two
// ranks.
const char* const kSurnames =
    "SMITH JONES WILLIAMS TAYLOR BROWN DAVIES EVANS WILSON THOMAS JOHNSON ROBERTS ROBINSON THOMPSON WRIGHT "
    "WALKER WHITE EDWARDS HUGHES GREEN HALL LEWIS HARRIS CLARKE PATEL JACKSON WOOD TURNER MARTIN COOPER HILL "
    "WARD MORRIS MOORE CLARK LEE KING BAKER HARRISON MORGAN ALLEN JAMES SCOTT PHILLIPS WATSON DAVIS PARKER "
    "PRICE BENNETT YOUNG GRIFFITHS MITCHELL KELLY COOK CARTER RICHARDSON BAILEY COLLINS BELL SHAW MURPHY "
    "MILLER COX RICHARDS KHAN MARSHALL ANDERSON SIMPSON ELLIS ADAMS SINGH BEGUM WILKINSON FOSTER CHAPMAN "
    "POWELL WEBB ROGERS GRAY MASON ALI HUNT HUSSAIN CAMPBELL MATTHEWS OWEN PALMER HOLMES MILLS BARNES KNIGHT "
    "LLOYD BUTLER RUSSELL BARKER FISHER STEVENS JENKINS MURRAY DIXON HARVEY GRAHAM PEARSON AHMED FLETCHER "
    "WALSH KAUR GIBSON HOWARD ANDREWS STEWART ELLIOTT REYNOLDS SAUNDERS PAYNE FOX FORD PEARCE DAY BROOKS "
    "WEST LAWRENCE COLE ATKINSON BRADLEY SPENCER GILL DAWSON BALL BURTON O'BRIEN WATTS ROSE BOOTH PERRY RYAN "
    "GRANT WELLS ARMSTRONG FRANCIS REES HAYES HART HUDSON NEWMAN BARRETT WEBSTER HUNTER GREGORY CARR LOWE "
    "PAGE MARSH RILEY DUNN WOODS PARSONS BERRY STONE REID HOLLAND HAWKINS HARDING PORTER ROBERTSON NEWTON "
    "OLIVER REED KENNEDY WILLIAMSON BIRD GARDNER SHAH DODD MORAN OSBORNE BURNS HAMILTON FLEMING ABBOTT "
    "MUELLER SCHMIDT SCHNEIDER FISCHER WEBER "
    "MEYER WAGNER BECKER SCHULZ HOFFMANN DUBOIS MARTIN BERNARD ROSSI RUSSO FERRARI GARCIA FERNANDEZ LOPEZ "
    "NOVAK KOWALSKI NIELSEN JENSEN HANSEN LARSEN ANDERSEN PETERSEN IVANOV TANAKA SUZUKI WANG LI ZHANG CHEN "
    "LIU YANG HUANG ZHAO WU ZHOU XU SUN MA ZHU HU GUO HE GAO LIN LUO";
// Surnames with a prefix, which a key joins to the next word.
const char* const kPrefixedSurnames = "VAN DER BERG|DE LA MARE|VAN GOGH|ST JOHN|DU MAURIER|LE CARRE|VON ARNIM";
// A book with a series draws two of these, so this short list gives keys that many books share.
const char* const kSeriesWords =
    "PENGUIN MODERN CLASSICS OXFORD WORLD CAMBRIDGE STUDIES PELICAN HISTORY TEACH YOURSELF GUIDE POCKET "
    "CONCISE STUDENT NEW LIBRARY LANDMARKS PROGRAMMERS REFERENCE HANDBOOKS MASTERS READERS EVERYMAN "
    "LECTURE NOTES PRACTICAL COMPUTING ESSENTIAL TEXTS BRITISH HERITAGE";
// Codes are four characters, padded with a space where needed, as in "LAW ". The list is not
// shuffled before drawing, so its order sets how common each subject is.
const char* const kSubjects[][2] = {
    {"FICT", "Fiction"},      {"HIST", "History"},    {"COMP", "Computing"},   {"BUSI", "Business"},
    {"LAW ", "Law"},          {"MEDI", "Medicine"},   {"ENGI", "Engineering"}, {"MATH", "Mathematics"},
    {"PHYS", "Physics"},      {"CHEM", "Chemistry"},  {"BIOL", "Biology"},     {"EDUC", "Education"},
    {"PSYC", "Psychology"},   {"PHIL", "Philosophy"}, {"RELI", "Religion"},    {"ARTS", "Art"},
    {"MUSI", "Music"},        {"POET", "Poetry"},     {"DRAM", "Drama"},       {"TRAV", "Travel"},
    {"COOK", "Cookery"},      {"SPOR", "Sport"},      {"GARD", "Gardening"},   {"CHIL", "Children's books"},
    {"LANG", "Languages"},    {"ECON", "Economics"},  {"POLI", "Politics"},    {"GEOG", "Geography"},
    {"ARCH", "Architecture"}, {"REFE", "Reference"},
};
constexpr size_t kSubjectCount = sizeof kSubjects / sizeof kSubjects[0];

// Empty pieces are dropped, so a doubled or trailing separator does no harm.
std::vector<std::string> split(const char* text, char sep) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; std::getline(in, w, sep);)
    if (!w.empty()) out.push_back(w);
  return out;
}

// The prefixed names contain spaces, so they need a separator of their own and a second split.
std::vector<std::string> surnames() {
  std::vector<std::string> names = split(kSurnames, ' ');
  for (const std::string& n : split(kPrefixedSurnames, '|')) names.push_back(n);
  return names;
}

// Picks from n items with frequencies falling as 1 / rank^s.
class Zipf {
 public:
  // The item at index 0 has rank 1 and is the most likely. With s = 0.8, the second item is drawn
  // about 0.57 times as often as the first and the tenth about 0.16 times. The weights need not
  // add up to 1, as the distribution scales them.
  Zipf(size_t n, double s) {
    for (size_t k = 1; k <= n; ++k) weights_.push_back(1.0 / std::pow(static_cast<double>(k), s));
    dist_ = std::discrete_distribution<size_t>(weights_.begin(), weights_.end());
  }
  size_t operator()(std::mt19937& rng) { return dist_(rng); }

 private:
  std::vector<double> weights_;
  std::discrete_distribution<size_t> dist_;
};

std::string isbn_of(size_t book) {
  // The ninth digit picks the bucket: consecutive books fill the ten in turn.
  char first9[10];
  // Book 54,609 gives 10005460 and then 9, so 100054609. The buffer has room for nine digits and
  // the terminator, which requires book to stay below 900,000,000.
  std::snprintf(first9, sizeof first9, "%08zu%zu", 10000000 + book / 10, book % 10);
  return std::string(first9) + isbn10_check_char(first9);
}

}  // namespace

BenchCatalogue largest_catalogue() {
  // Each of the ten last digits gets 5,461 books. At 12 bytes an ISBN entry, as isbn_books reads
  // them, that is 65,532 bytes a bucket; one more entry would pass 65,536. Book numbers also have
  // to fit the two bytes they have in that entry.
  constexpr size_t kBooks = 10 * 5461;
  BenchCatalogue c;
  c.name = "largest disc (54,610 books, made up)";
  for (const auto& s : kSubjects) c.subjects.push_back({s[0], s[1]});
  std::vector<std::string> words = split(kTitleWords, ' ');
  std::vector<std::string> names = surnames();
  std::vector<std::string> series_words = split(kSeriesWords, ' ');
  // The fixed seed gives the same books on every run. Another standard library may give different
  // ones, since the standard does not fix the results of shuffle and discrete_distribution.
  // Adding, removing or moving a draw changes the books that follow.
  std::mt19937 rng(19940622);
  // Frequencies by a shuffled rank, so the common words do not all share a letter.
  std::shuffle(words.begin(), words.end(), rng);
  // Must come before the draws, because Zipf ties frequency to position. The series words and
  // subjects keep their written order, so PENGUIN and FICT are the most common.
  std::shuffle(names.begin(), names.end(), rng);
  Zipf word(words.size(), 0.8), name(names.size(), 0.9), series(series_words.size(), 0.7), subject(kSubjectCount, 0.8);
  // Gives 0 to n - 1, so n must not be zero.
  auto roll = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  static const char* const kLinks[] = {"THE", "OF", "AND", "IN", "A", "FOR", "TO"};
  // Twenty letters, to match the roll(20) that indexes them below; the two must change together.
  static const char* const kInitials = "ABCDEFGHIJKLMNOPRSTW";
  c.books.resize(kBooks);
  for (size_t i = 0; i < kBooks; ++i) {
    CatalogueBook& b = c.books[i];
    b.isbn = isbn_of(i);
    // One to six words, not counting the link words.
    unsigned n = 1 + roll(6);
    for (unsigned w = 0; w < n; ++w) {
      // A link word goes in before a later word about one time in three, and never before the
      // first, so no title starts or ends with one that comes from kLinks.
      if (w > 0 && roll(3) == 0) b.title += std::string(kLinks[roll(7)]) + " ";
      b.title += words[word(rng)] + (w + 1 < n ? " " : "");
    }
    // Seven books in ten have one author. Four fifths of the rest have two, which makes about 24
    // in a hundred, and the last 6 have three. Surnames are drawn independently, so a book can
    // have the same one twice.
    unsigned authors = roll(10) < 7 ? 1 : roll(5) < 4 ? 2 : 3;
    for (unsigned a = 0; a < authors; ++a)
      b.authors.push_back(names[name(rng)] + " " + kInitials[roll(20)] +
                          (roll(2) ? std::string(" ") + kInitials[roll(20)] : ""));
    // One book in twenty has no year. For the others the square root runs from 0 to 49, giving
    // 1950 to 1999 with a lean towards later years: a roll of 625 or more, three quarters of them,
    // gives 1975 or after.
    b.year = roll(20) == 0 ? "" : std::to_string(1950 + static_cast<int>(std::sqrt(roll(2500))));
    b.subject = kSubjects[subject(rng)][0];
    // About a third of the books have a series, and all of those share the word SERIES, whose list
    // is therefore the longest in that field.
    if (roll(3) == 0) b.series = series_words[series(rng)] + " " + series_words[series(rng)] + " SERIES";
    // Prices run from 5.95 to 44.95.
    b.price_gbp = std::to_string(5 + roll(40)) + ".95";
    b.cover = roll(2) ? "PBK" : "HBK";
    b.pages = std::to_string(64 + roll(900));
  }
  return c;
}

bool goodbooks_catalogue(BenchCatalogue& out) {
  namespace fs = std::filesystem;
  fs::path csv = fs::path(SHELFDEX_SOURCE_DIR) / ".." / "shared" / "realdata" / "goodbooks10k" / "books.csv";
  // The real data is optional: false tells the caller to do without this catalogue. False also
  // follows a failed import, when out already has its name set.
  if (!fs::exists(csv)) return false;
  BuildReport report;
  out.name = "goodbooks disc";
  if (!import_goodbooks_csv(bench_read_file(csv), "books.csv", out.books, out.subjects, report)) return false;
  // The feed has no subjects: spread the made-up disc's over the books.
  for (const auto& s : kSubjects) out.subjects.push_back({s[0], s[1]});
  // Consecutive books move 7 or 8 places through the 30 subjects, so neighbours always differ:
  // books 0 to 5 get subjects 0, 7, 14, 22, 29 and 6.
  for (size_t i = 0; i < out.books.size(); ++i) out.books[i].subject = kSubjects[(i * 7 + i / 3) % kSubjectCount][0];
  // Named again now that the import has settled the number of books.
  out.name = "goodbooks disc (" + std::to_string(out.books.size()) + " books)";
  return true;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string bench_read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Ends the process if the catalogue cannot be built, so a caller that gets control back has a
// written one. The returned bytes are in the form FtsBaseline's constructor reads.
std::string write_bench_disc(const std::filesystem::path& dir, const BenchCatalogue& c) {
  BuildReport report;
  if (!build_write_catalogue(dir, c.books, c.subjects, report)) {
    std::fprintf(stderr, "cannot build the %s: %s\n", c.name.c_str(), report.error.c_str());
    std::exit(1);
  }
  return bench_read_file(dir / "BOOK.DAT");
}
