/*
 * Each Show picks its answer and logs the message under one lock, so answers and log stay in step
 * when several threads call; the readers return copies, which later calls do not change.
 */
#include "CScriptedPrompter.h"

CPrompter::Answer CScriptedPrompter::Show(const std::string& text, Buttons buttons, Icon icon,
                                          const std::string& title)
{
    std::lock_guard lock(m_mutex);
    Answer answer = DefaultAnswer(buttons);
    if (!m_answers.empty())
    {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_messages.push_back({text, buttons, icon, title, answer});
    return answer;
}

void CScriptedPrompter::QueueAnswer(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

std::vector<CScriptedPrompter::Message> CScriptedPrompter::Messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> CScriptedPrompter::Texts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Message& m : m_messages)
        texts.push_back(m.text);
    return texts;
}

// Answers queued but not yet used go too, so none of them reaches a later Show.
void CScriptedPrompter::Clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
    m_answers.clear();
}
