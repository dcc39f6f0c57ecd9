/*
 * Drives a headless machine from a list of script steps through three callbacks. A key read on an
 * empty queue calls refill, which writes the snapshots due and types one key. With no key left,
 * the end snapshot is taken and the process exits, its shutdown writing the logs. The callbacks
 * share one ScriptState, which keeps the place in the script.
 */
#include "platform/headless/scripted_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/snapshot.h"

namespace platform {

namespace {

struct ScriptState {
  std::vector<ScriptStep> steps;
  size_t next = 0;
  std::string dir;
};

void snapshot(HeadlessMachine& m, const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  std::string error;
  std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
  if (!write_snapshot_png(m.display(), path, &error)) std::fprintf(stderr, "shelfdex: snapshot %s\n", error.c_str());
}

}  // namespace

void attach_key_script(HeadlessMachine& m, std::vector<ScriptStep> steps, std::string snapshot_dir) {
  auto state = std::make_shared<ScriptState>(ScriptState{std::move(steps), 0, std::move(snapshot_dir)});
  if (!state->dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(state->dir, ec);
  }
  HeadlessKeyboard& kb = m.headless_keyboard();
  // The state is held by shared pointer because the callbacks outlive this call; the references
  // stay good because the machine owns the callbacks.
  kb.refill = [&m, &kb, state] {
    while (state->next < state->steps.size()) {
      const ScriptStep& step = state->steps[state->next++];
      if (step.kind == ScriptStep::kSnapshot) {
        snapshot(m, state->dir, step.name);
      } else {
        kb.push_key(step.key_code);
        // One key per call: for F2, snapshot a, TAB, the first wait types F2 and the next writes
        // a.png, then types TAB.
        return;
      }
    }
  };
  kb.on_exhausted = [&m, state] { snapshot(m, state->dir, kEndSnapshotName); };
  m.on_shutdown = [&m, state](int) {
    std::string error;
    if (!state->dir.empty() && !write_run_logs(m, state->dir, &error))
      std::fprintf(stderr, "shelfdex: %s\n", error.c_str());
  };
}

bool write_run_logs(HeadlessMachine& m, const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  const auto& bytes = m.captured_printer().bytes;
  std::ofstream printout(fs::path(dir) / kPrinterCaptureFile, std::ios::binary | std::ios::trunc);
  printout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream tones(fs::path(dir) / kToneLogFile, std::ios::trunc);
  for (const ToneEvent& e : m.tones().events) {
    char line[64];
    std::snprintf(line, sizeof line, "%.3f %g\n", e.at, e.hertz);
    tones << line;
  }
  // Buffered output may fail only when flushed, so the test comes after; a file that did not open
  // fails it too.
  printout.flush();
  tones.flush();
  if (!printout || !tones) {
    if (error) *error = dir + ": the printout or the tone log could not be written";
    return false;
  }
  return true;
}

}  // namespace platform
