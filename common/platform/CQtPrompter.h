#pragma once

#include "LotwickCommonExport.h"

#include "CPrompter.h"

// Message boxes of the program: shown modally on the user-interface thread;
// a call from another thread blocks until the user has answered there.
class LOTWICKCOMMON_EXPORT CQtPrompter : public CPrompter
{
public:
    Answer Show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override;
};
