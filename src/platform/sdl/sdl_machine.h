// The machine as a window: page 0 shown through the palette, integer-scaled; keys from
// SDL events; a steady clock; the speaker as a square wave. Text mode hides the window
// and the console is the terminal.
#pragma once

#include <functional>
#include <memory>

#include "platform/machine.h"
#include "platform/snapshot.h"

namespace platform {

struct SdlOptions {
  int scale = 0;  // 0: the largest whole factor whose window fits the desktop
  bool fullscreen = false;
  IndexedPicture icon;  // the window's icon; empty: none
  // How the program ends when asked from outside (SIGTERM, SIGINT, the window's close,
  // Alt+F4): run at the program's next wait for a key. Should not return; when it does,
  // or when there is none, the process ends with exit code 0.
  std::function<void()> on_quit;
};

// Never fails: where no display can be seen the machine reports no VGA (has_vga()
// false) and works as a text console; where no sound device opens the tones are silent.
// Without a printer the default one (file:PRINTER.TXT) is used. From then on SIGTERM
// and SIGINT only ask for the end (see on_quit).
std::unique_ptr<Machine> make_sdl_machine(const SdlOptions& options, std::unique_ptr<Printer> printer);

}  // namespace platform
