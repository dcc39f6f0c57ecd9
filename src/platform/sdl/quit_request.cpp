#include "platform/sdl/quit_request.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t asked = 0;

void on_quit_signal(int) { asked = 1; }

}  // namespace

void install_quit_signals() {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void request_quit() { asked = 1; }
bool quit_requested() { return asked != 0; }
void clear_quit_request() { asked = 0; }

}  // namespace platform
