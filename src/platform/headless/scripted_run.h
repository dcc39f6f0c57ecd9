// A headless run driven by a key script: snapshots, and at the end the captured
// printout and the tone log, all in the snapshot folder.
//
//   NAME.png     each `snapshot NAME` of the script
//   end.png      the screen when the program wanted a key after the last step
//   printer.txt  the bytes the program sent to the printer, as sent (CP437, CR LF,
//                form feeds); empty when nothing was printed or --printer sent them
//                elsewhere
//   tones.txt    one line per speaker change: virtual seconds since the start and
//                the pitch in hertz, 0 for silence
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"

namespace platform {

inline constexpr const char* kEndSnapshotName = "end";
inline constexpr const char* kPrinterCaptureFile = "printer.txt";
inline constexpr const char* kToneLogFile = "tones.txt";

// Feeds the steps to the machine's keyboard as the program waits for keys; with an
// empty snapshot_dir no file is written. When the steps run out, the next wait for a
// key writes end.png and ends the process with kExitScriptEnded.
void attach_key_script(HeadlessMachine& m, std::vector<ScriptStep> steps, std::string snapshot_dir);

// Writes printer.txt and tones.txt into the folder (also done at shutdown by a run
// with a script); false when a file cannot be written.
bool write_run_logs(HeadlessMachine& m, const std::string& dir, std::string* error = nullptr);

}  // namespace platform
