#pragma once

#include "LotwickCommonExport.h"

// Closes the open popup menus and rejects the modal dialogs and message
// boxes, innermost first, for a program that is ending with nobody there to
// answer them. Each rejected dialog leaves its event loop once control comes
// back to it; a dialog that the code behind it opens next is not touched
// (call again for it).
LOTWICKCOMMON_EXPORT void DismissModalWindows();
