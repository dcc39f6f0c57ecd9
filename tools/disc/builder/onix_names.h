// How ONIX feeds write contributors' names and editions, read into the record's forms.
#pragma once

#include <string>

#include "names.h"

// One contributor's name, surname first, from the parts the feed gives (empty where it
// gives none); how is set to the way it was read, for the build's summary.
UText onix_contributor_name(UText key, const UText& prefix, UText before, UText inverted, UText full,
                            const UText& corporate, std::string& how);

// "1st", "2nd ed.", "Third edition": the edition an EditionStatement begins with, or "".
std::string onix_edition_ordinal(const std::string& statement);
