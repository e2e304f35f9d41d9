/*
 * An empty title becomes the program's name; other titles reach CQtPrompter::Show unchanged.
 */
#include "CKivoTimerPrompter.h"

CPrompter::Answer CKivoTimerPrompter::Show(const std::string& text, Buttons buttons, Icon icon,
                                           const std::string& title)
{
    return CQtPrompter::Show(text, buttons, icon, title.empty() ? "Kivo Timer" : title);
}
