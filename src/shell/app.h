// The program's entry, its start-up and shut-down, and its screen state machine.
#pragma once

#include <cstdint>

#include "base/app_globals.h"

// The process entry. Never returns: the process ends with exit code 0 or 1.
[[noreturn]] void app_main(int argc, char** argv);

// Brings the program from text mode to the state every screen runs in: data prefix,
// literal table, graphics mode, fonts, timing, help text, subjects, parameters, customer
// details, catalogue files, index directory, the Yes/No bar. Any failure ends the process.
// Only argv[0], the program path, is used.
void app_startup(int argc, char** argv);

// Frees the search lists and the index directory, closes the catalogue files and the
// literal table, returns to text mode. Nothing is saved.
void app_shutdown();

// State 10: shuts down and ends the process with exit code 0.
[[noreturn]] void app_exit_screen();

// The screen function of each state 0..10. Tests may replace entries.
using ScreenFunction = void (*)();
inline constexpr int SCREEN_STATE_COUNT = 11;
extern ScreenFunction AppScreens[SCREEN_STATE_COUNT];

// One turn of the state machine: a ScreenState outside 0..10 becomes 1 (the main menu),
// then the state's screen runs.
void app_run_state();
