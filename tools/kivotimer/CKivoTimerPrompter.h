#pragma once

#include "CQtPrompter.h"

// Kivo Timer's message boxes: those that name no title of their own (the
// display library's among them) carry the program's name.
class CKivoTimerPrompter : public CQtPrompter
{
public:
    Answer Show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override;
};
