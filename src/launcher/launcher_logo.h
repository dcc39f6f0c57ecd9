// The disc's logo picture for the window's icon. The launcher reads it with the
// driver's own image codec and hands the platform a plain picture, so the platform
// needs no library of the program's.
#pragma once

#include <string>

#include "platform/snapshot.h"

// LOGO.QRV of the disc folder (empty: the current directory) in the colours the
// screens show it in; an empty picture when the file is missing, is not an image of
// the program's mode, is damaged or is larger than the screen.
platform::IndexedPicture launcher_logo_picture(const std::string& disc_dir);
