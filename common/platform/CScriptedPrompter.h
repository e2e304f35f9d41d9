#pragma once

#include "LotwickCommonExport.h"

#include "CPrompter.h"

#include <deque>
#include <mutex>
#include <vector>

// The prompter of the tests: records every message and answers from a queue
// (the default answer of the buttons once the queue is empty).
class LOTWICKCOMMON_EXPORT CScriptedPrompter : public CPrompter
{
public:
    struct Message
    {
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string title;
        Answer answer;
    };

    Answer Show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override;

    void QueueAnswer(Answer answer);
    std::vector<Message> Messages() const;
    std::vector<std::string> Texts() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Answer> m_answers;
    std::vector<Message> m_messages;
};
