// Ending the program from outside it: SIGTERM, SIGINT, SIGHUP, the window's close button and
// Alt+F4 only ask. The program is ended where it waits for a key, so whatever it was
// doing (a customer file being saved) is finished first.
#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP from now on only ask for the end. System calls they
// interrupt are restarted, so a write under way is not cut short.
void install_quit_signals();
// Gives the three signals back what they did before.
void remove_quit_signals();

void request_quit();
bool quit_requested();
// Forgets an earlier request (for a machine made anew).
void clear_quit_request();

}  // namespace platform
