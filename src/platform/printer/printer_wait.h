// A sink's waits on the outside world (a device that takes no byte, a print scheduler
// that keeps silent) keep the window alive: the machine is asked once as the wait
// begins, so that what the program drew before it (the printing box) shows, and then
// every few milliseconds, so that it redraws and takes a close. Every wait is bounded: by
// its deadline, or where the work waited for keeps its own time-out, by that.
#pragma once

#include <algorithm>
#include <chrono>

namespace platform {

using SteadyClock = std::chrono::steady_clock;

// The longest the window goes unanswered while a sink waits.
inline constexpr int kWindowAnswerMillis = 20;

SteadyClock::time_point deadline_after(double seconds);
// The milliseconds left until the deadline, rounded up; 0 once it has passed.
int millis_until(SteadyClock::time_point deadline);

// Lets the installed machine show and answer (nothing without one).
void keep_window_alive();

// Waits until try_for says the wait is over or the deadline passes (then false), the
// window kept alive. try_for(milliseconds) waits at most that long for what is awaited
// and says whether it came.
template <typename TryFor>
bool wait_keeping_window_alive(SteadyClock::time_point deadline, TryFor try_for) {
  for (;;) {
    keep_window_alive();
    int left = millis_until(deadline);
    if (left == 0) return false;
    if (try_for(std::min(left, kWindowAnswerMillis))) return true;
  }
}

}  // namespace platform
