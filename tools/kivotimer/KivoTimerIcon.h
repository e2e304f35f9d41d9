#pragma once

#include <QIcon>

// Kivo Timer's own icon (a stage timer's screen), in every size the
// program carries.
QIcon KivoTimerIcon();
