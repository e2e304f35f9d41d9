/*
 * Prints each message to standard error under its title or the application's name, then returns at
 * once with an answer picked from the button set alone.
 */
#include "CDismissingPrompter.h"

#include <QCoreApplication>

#include <cstdio>

CPrompter::Answer CDismissingPrompter::Show(const std::string& text, Buttons buttons, Icon,
                                            const std::string& title)
{
    const std::string name =
        title.empty() ? QCoreApplication::applicationName().toStdString() : title;
    std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
    return DismissAnswer(buttons);
}

CPrompter::Answer CDismissingPrompter::DismissAnswer(Buttons buttons)
{
    switch (buttons)
    {
    case OkCancel:
    case YesNoCancel:
    case RetryCancel:
        return AnswerCancel;
    case YesNo:
    case NoYes:
        return AnswerNo;
    case AbortRetryIgnore:
        return AnswerAbort;
    case Ok:
        // A value that no case names also ends up at the OK below.
        break;
    }
    return AnswerOk;
}
