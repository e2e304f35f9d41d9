#pragma once

#include <QIcon>

// The program's icon (window, help window, dialogs), from the images of
// resources/.
QIcon ProgramIcon();
