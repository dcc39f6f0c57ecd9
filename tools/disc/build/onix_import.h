// ONIX for Books feeds, releases 2.1 and 3.0, reference or short tags.
#pragma once

#include <string>
#include <vector>

#include "catalogue_writer.h"

// bytes: the whole file, in whatever encoding it declares. Products go to books; the
// subject codes they use are added to subjects (once each). False with report.error when
// the file is no ONIX message at all.
bool import_onix(const std::string& bytes, const std::string& name, std::vector<CatalogueBook>& books,
                 std::vector<CatalogueSubject>& subjects, BuildReport& report);
