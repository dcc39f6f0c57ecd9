/*
 * Turns a written disc folder back into the strings and maps of WrittenDisc. read_written_disc
 * walks AZ09.IND with one running position, so its parts must be taken in their order: version,
 * keyword buckets, subjects, ISBN buckets. Each bucket or subject entry there points into an index
 * file by offset and size. Layout faults are added to problems and reading goes on where it can,
 * so a test gets them as a list.
 */
#include "disc_reader.h"

#include "support/temp_dir.h"

namespace {

const unsigned char* at(const std::string& s, std::size_t pos) {
  return reinterpret_cast<const unsigned char*>(s.data()) + pos;
}

}  // namespace

std::string WrittenDisc::synopsis(std::size_t n) const {
  // Both are decimal text padded with zeros, so 0000000051 gives 51. The length takes in the
  // closing CR LF.
  std::size_t offset = std::stoul(field(n, 474, 10)), length = std::stoul(field(n, 484, 5));
  return synopsis_dat.substr(offset, length);
}

WrittenDisc read_written_disc(const std::filesystem::path& dir) {
  using testsupport::read_file;
  WrittenDisc d;
  d.book_dat = read_file(dir / "BOOK.DAT");
  d.synopsis_dat = read_file(dir / "SYNOPSIS.DAT");
  d.subject_dat = read_file(dir / "SUBJECT.DAT");
  std::string az = read_file(dir / "AZ09.IND");
  if (az.size() < DIRECTORY_FIXED_BYTES) {
    d.problems.push_back("AZ09.IND too short");
    return d;
  }
  d.version = az.substr(0, 4);
  std::size_t pos = 4;
  for (const char* name : {"SURNAME.IND", "TITLE.IND", "SERIES.IND"}) {
    std::string file = read_file(dir / name);
    auto& keys = d.keywords[name];
    // pos moves on in the loop header, so a bucket given up with continue still leaves it on the
    // next 6-byte entry: a 4-byte offset and a 2-byte size.
    for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b, pos += 6) {
      uint32_t off = db_get_u32(at(az, pos));
      uint16_t size = db_get_u16(at(az, pos + 4));
      std::size_t p = off, end = std::size_t{off} + size;
      if (end > file.size()) {
        d.problems.push_back(std::string(name) + " bucket past the end of the file");
        continue;
      }
      std::string previous;  // a bucket's keys are in byte order, for the search's binary search
      while (p < end) {
        // An entry is the key, a NUL, a 2-byte count and that many 2-byte book numbers, so the
        // numbers start at zero + 3.
        std::size_t zero = file.find('\0', p);
        if (zero == std::string::npos || zero + 3 > end) {
          d.problems.push_back(std::string(name) + " entry past its bucket");
          break;
        }
        std::string key = file.substr(p, zero - p);
        if (db_keyword_bucket(key[0]) != b) d.problems.push_back(key + " in the wrong bucket of " + name);
        if (p > off && !(previous < key)) d.problems.push_back(key + " after " + previous + " in " + name);
        previous = key;
        uint16_t count = db_get_u16(at(file, zero + 1));
        p = zero + 3;
        if (p + 2u * count > end) {
          d.problems.push_back(std::string(name) + " books past their bucket");
          break;
        }
        if (keys.count(key)) d.problems.push_back(key + " twice in " + name);
        for (uint16_t i = 0; i < count; ++i, p += 2) keys[key].push_back(db_get_u16(at(file, p)));
      }
    }
  }
  std::string subject_ind = read_file(dir / "SUBJECT.IND");
  uint16_t n = db_get_u16(at(az, pos));
  pos += 2;
  if (az.size() != DIRECTORY_FIXED_BYTES + 10u * n) d.problems.push_back("AZ09.IND size does not match its subjects");
  for (uint16_t i = 0; i < n && pos + 10 <= az.size(); ++i, pos += 10) {
    std::string code = az.substr(pos, 4);
    uint32_t off = db_get_u32(at(az, pos + 4));
    uint16_t size = db_get_u16(at(az, pos + 8));
    auto& books = d.subjects[code];
    if (size == 0) continue;
    uint16_t count = db_get_u16(at(subject_ind, off));
    // A block holds its count and then its book numbers: four books take 2 + 8 = 10 bytes.
    if (size != 2 + 2u * count) d.problems.push_back("subject block " + code + " size does not match its count");
    for (uint16_t k = 0; k < count; ++k) books.push_back(db_get_u16(at(subject_ind, off + 2 + 2u * k)));
  }
  std::string isbn_ind = read_file(dir / "ISBN.IND");
  for (int b = 0; b < ISBN_BUCKET_COUNT && pos + 6 <= az.size(); ++b, pos += 6) {
    uint32_t off = db_get_u32(at(az, pos));
    uint16_t size = db_get_u16(at(az, pos + 4));
    if (size % 12) d.problems.push_back("ISBN bucket size not a multiple of 12");
    for (std::size_t p = off; p + 12 <= std::size_t{off} + size; p += 12) {
      std::string isbn = isbn_ind.substr(p, 10);
      if (db_isbn_bucket(isbn.c_str()) != b) d.problems.push_back(isbn + " in the wrong ISBN bucket");
      // emplace leaves an existing entry alone, so a repeated ISBN keeps the first book listed.
      d.isbns.emplace(isbn, db_get_u16(at(isbn_ind, p + 10)));
    }
  }
  return d;
}
