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

// The exit state: shuts down and ends the process with exit code 0.
[[noreturn]] void app_exit_screen();

// The screen function of each state, looked up by the state. Tests may replace entries.
using ScreenFunction = void (*)();
struct ScreenTable {
  ScreenFunction functions[SCREEN_STATE_COUNT];
  constexpr ScreenFunction& operator[](ScreenId state) { return functions[screen_index(state)]; }
  constexpr ScreenFunction operator[](ScreenId state) const { return functions[screen_index(state)]; }
};
extern ScreenTable AppScreens;

// One turn of the state machine: a ScreenState outside the table becomes the main menu,
// then the state's screen runs.
void app_run_state();
