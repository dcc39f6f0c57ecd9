// The closing summary of a build: books written, every input record accounted for,
// warnings by kind with their first messages.
#pragma once

#include <cstddef>
#include <string>

#include "catalogue_writer.h"

// 10000 as "10,000", for counts in messages.
std::string with_commas(std::size_t n);

// messages_per_kind: how many messages of each kind to show (all of them with SIZE_MAX).
std::string build_summary(const BuildReport& report, std::size_t messages_per_kind);

// Every message, one a line, "kind: message", for a report file.
std::string build_all_messages(const BuildReport& report);
