// Timing on the PC's time-of-day tick count (18.2 a second), and the speaker tone.
#pragma once

#include <cstdint>

// The current tick count.
uint32_t util_bios_ticks();

// Waits the given time by counting tick changes: time x 18.2 of them, truncated, so
// the wait is accurate to one tick. A time not above 0 returns at once.
void util_delay_seconds(double seconds);

// Busy-wait passes per tick, measured on the first call and cached. Held to 1..32767,
// since a fast machine counts more passes than a 16-bit word holds.
int16_t util_calibrate_ticks();

// Sounds the speaker at the frequency for the time; nothing above 36 seconds.
void util_tone(double hertz, double seconds);
