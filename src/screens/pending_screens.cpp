// Screens not built yet. Each does the least a screen may do: it sends the user back to
// the main menu, so the state machine keeps running while they are written.
#include "screens/screens.h"
#include "base/app_globals.h"

void screen_views_menu() { ScreenState = 1; }
void screen_questionnaire() { ScreenState = 1; }
void screen_comments() { ScreenState = 1; }
