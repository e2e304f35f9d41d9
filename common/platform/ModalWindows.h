#pragma once

#include "LotwickCommonExport.h"

#include <memory>

class CPrompter;
class QTimer;

// Closes the open popup menus and rejects the modal dialogs and message
// boxes, innermost first, for a program that is ending with nobody there to
// answer them. Each rejected dialog leaves its event loop once control comes
// back to it; a dialog that the code behind it opens next is not touched
// (call again for it).
LOTWICKCOMMON_EXPORT void DismissModalWindows();

// Nobody is there to answer any more (the session ends the program): the
// prompter (a dismissing one when none is given) answers every question as
// dismissing it would, and the modal windows are dismissed now and, while
// the returned timer lives, every 50 ms, so that a dialog that the code
// behind a dismissed one opens next goes too.
LOTWICKCOMMON_EXPORT std::unique_ptr<QTimer>
DismissFromNowOn(std::shared_ptr<CPrompter> prompter = nullptr);
