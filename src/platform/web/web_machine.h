// The machine as a web page: page 0 drawn on the page's canvas through the palette,
// keys from the page's keyboard events, the browser's clock with real waits (the
// program's stack suspended while the page runs), the speaker through Web Audio, each
// report a download, the console's text shown on the page.
//
// The page's script (web/site/page.js) is the other half: it queues the key events,
// draws, plays, downloads and reports the program's state to whoever watches the page.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace platform {

std::unique_ptr<Machine> make_web_machine();

}  // namespace platform
