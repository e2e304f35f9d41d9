#pragma once

#include "LotwickCommonExport.h"

#include <memory>
#include <string>

// Every message box of the program goes through the installed prompter.
// Texts are Windows-1252 bytes. Show may be called from any thread; the
// caller waits until the message has been answered.
class LOTWICKCOMMON_EXPORT CPrompter
{
public:
    enum Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
        RetryCancel,
        AbortRetryIgnore,
        // Yes and No with No as the default: for questions where a stray
        // Enter must not say yes.
        NoYes
    };
    enum Icon
    {
        NoIcon,
        Information,
        Warning,
        Error,
        Question
    };
    enum Answer
    {
        AnswerOk = 1,
        AnswerCancel = 2,
        AnswerAbort = 3,
        AnswerRetry = 4,
        AnswerIgnore = 5,
        AnswerYes = 6,
        AnswerNo = 7
    };

    virtual ~CPrompter();

    // The title is the program's name unless one is given.
    virtual Answer Show(const std::string& text, Buttons buttons, Icon icon,
                        const std::string& title) = 0;

    // The answer given when a message is dismissed without choosing: the
    // first button of each set (No for NoYes).
    static Answer DefaultAnswer(Buttons buttons);

    // The prompter in use. Until one is installed, messages go to standard
    // error and take the default answer.
    static std::shared_ptr<CPrompter> Current();
    static void Install(std::shared_ptr<CPrompter> prompter);
};

// Shows a message through the installed prompter.
LOTWICKCOMMON_EXPORT CPrompter::Answer Prompt(const std::string& text,
                                              CPrompter::Buttons buttons = CPrompter::Ok,
                                              CPrompter::Icon icon = CPrompter::Warning,
                                              const std::string& title = std::string());
