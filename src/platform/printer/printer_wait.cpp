#include "platform/printer/printer_wait.h"

#include <climits>

#include "platform/machine.h"

namespace platform {

SteadyClock::time_point deadline_after(double seconds) {
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

int millis_until(SteadyClock::time_point deadline) {
  // Rounded up: a wait of the milliseconds left does not end before the deadline.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

void keep_window_alive() {
  if (installed()) machine().keep_alive();
}

}  // namespace platform
