#include "CPrompter.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace
{
// Until the program or a test installs its own, messages are written to
// standard error so that nothing is lost, and take the default answer.
class CStderrPrompter : public CPrompter
{
public:
    Answer Show(const std::string& text, Buttons buttons, Icon, const std::string& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.empty() ? "Lotwick" : title.c_str(), text.c_str());
        return DefaultAnswer(buttons);
    }
};

std::mutex installMutex;
std::shared_ptr<CPrompter>& Installed()
{
    static std::shared_ptr<CPrompter> prompter = std::make_shared<CStderrPrompter>();
    return prompter;
}
} // namespace

CPrompter::~CPrompter() = default;

CPrompter::Answer CPrompter::DefaultAnswer(Buttons buttons)
{
    switch (buttons)
    {
    case YesNo:
    case YesNoCancel:
        return AnswerYes;
    case RetryCancel:
        return AnswerRetry;
    case AbortRetryIgnore:
        return AnswerAbort;
    case NoYes:
        return AnswerNo;
    case Ok:
    case OkCancel:
        break;
    }
    return AnswerOk;
}

std::shared_ptr<CPrompter> CPrompter::Current()
{
    std::lock_guard lock(installMutex);
    return Installed();
}

void CPrompter::Install(std::shared_ptr<CPrompter> prompter)
{
    std::lock_guard lock(installMutex);
    Installed() = prompter ? std::move(prompter) : std::make_shared<CStderrPrompter>();
}

CPrompter::Answer Prompt(const std::string& text, CPrompter::Buttons buttons, CPrompter::Icon icon,
                         const std::string& title)
{
    return CPrompter::Current()->Show(text, buttons, icon, title);
}
