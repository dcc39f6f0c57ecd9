// FNV-1a over bytes, 64 bits: short keys spread well enough for the disc tool's
// open-addressed tables, and a version stamp. It goes on from h, so
// that several pieces hash as one.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint64_t UTIL_FNV_OFFSET = 14695981039346656037ull;

inline uint64_t util_fnv1a(const void* bytes, size_t n, uint64_t h = UTIL_FNV_OFFSET) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
