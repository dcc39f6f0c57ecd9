// The machine as a window: page 0 shown through the palette, integer-scaled; keys from
// SDL events; a steady clock; the speaker as a square wave. Text mode hides the window
// and the console is the terminal.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace platform {

struct SdlOptions {
  int scale = 0;  // 0: 2, or 1 when twice the size does not fit the screen
  bool fullscreen = false;
};

// Never fails: where no display can be seen the machine reports no VGA (has_vga()
// false) and works as a text console; where no sound device opens the tones are silent.
// Without a printer the default one (file:PRINTER.TXT) is used.
std::unique_ptr<Machine> make_sdl_machine(const SdlOptions& options, std::unique_ptr<Printer> printer);

}  // namespace platform
