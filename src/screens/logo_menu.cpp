// The logo screen and the main menu; drawn in full once the toolkit below them exists.
// Until then the logo passes straight to the menu and the menu to the exit.
#include "screens/screens.h"
#include "shell/app.h"

void screen_logo() { ScreenState = 1; }
void screen_main_menu() { ScreenState = 10; }
