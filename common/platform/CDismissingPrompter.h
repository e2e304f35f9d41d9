#pragma once

#include "CPrompter.h"
#include "LotwickCommonExport.h"

// The prompter of a program that is ending because the session told it to:
// nobody is there to answer, so every message goes to standard error
// (under the program's name when it names no title of its own) and takes
// the answer that dismissing it gives (Cancel where there is one, No
// for a yes-or-no question, Abort, else OK), never one that acts.
class LOTWICKCOMMON_EXPORT CDismissingPrompter : public CPrompter
{
public:
    Answer Show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override;

    static Answer DismissAnswer(Buttons buttons);
};
