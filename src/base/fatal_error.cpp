/*
 * Reports a fatal error and ends the process: text mode comes first, then the message and optional
 * detail go to the console, then the exit.
 */
#include "base/fatal_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "gfx/driver.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "literals/literal_table.h"

namespace {

std::string vformat(const char* format, va_list args) {
  va_list copy;
  // The arguments are walked twice, once to measure and once to write; a va_list cannot be reused
  // after vsnprintf, so measuring takes the copy.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  // One byte more than the length for vsnprintf's terminator, which the resize below drops again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void app_fatal_error(ErrorNumber error_number, const char* detail_format, ...) {
  int16_t status = 0;
  gfx_set_mode(platform::kTextMode, -1, &status);  // even when already in text mode

  auto& console = platform::machine().console();
  console.write("An error has occurred in Shelfdex:\n\n");
  console.write("  ");
  console.write(lit_get(error_number, 1, &Literals));
  console.write("\n");
  if (detail_format) {
    va_list args;
    va_start(args, detail_format);
    console.write(vformat(detail_format, args));
    va_end(args);
  }
  platform::exit_process(platform::kExitFatalError);
}
