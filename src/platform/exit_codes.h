// The process's exit codes, for the program, the launcher and the scripts that run them.
#pragma once

namespace platform {

// F9 Exit on the main menu, or no display to run on.
constexpr int kExitNormal = 0;
// A fatal error, or a literal table that cannot be read.
constexpr int kExitFatalError = 1;
// A launcher option or key script the launcher cannot use.
constexpr int kExitUsage = 2;
// A headless run whose key script ran out before the program ended.
constexpr int kExitScriptEnded = 3;

}  // namespace platform
