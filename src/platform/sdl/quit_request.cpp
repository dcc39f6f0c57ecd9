/*
 * Signal handlers and request_quit() set one shared flag, which stays set until
 * clear_quit_request(), so whoever polls it decides when to act.
 */
#include "platform/sdl/quit_request.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t asked = 0;
struct sigaction before_term {
}, before_int{}, before_hup{};
bool installed = false;

void on_quit_signal(int) { asked = 1; }

}  // namespace

void install_quit_signals() {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Just the first install saves the old actions; a repeated one would save on_quit_signal itself,
  // and remove_quit_signals() would then put that back.
  sigaction(SIGTERM, &action, installed ? nullptr : &before_term);
  sigaction(SIGINT, &action, installed ? nullptr : &before_int);
  sigaction(SIGHUP, &action, installed ? nullptr : &before_hup);  // the terminal closed
  installed = true;
}

void remove_quit_signals() {
  if (!installed) return;
  sigaction(SIGTERM, &before_term, nullptr);
  sigaction(SIGINT, &before_int, nullptr);
  sigaction(SIGHUP, &before_hup, nullptr);
  installed = false;
}

void request_quit() { asked = 1; }
bool quit_requested() { return asked != 0; }
void clear_quit_request() { asked = 0; }

}  // namespace platform
