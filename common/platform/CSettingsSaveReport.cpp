/*
 * Gathers the failures of settings saves behind one static pointer: the first object to live
 * claims it, Failed records into that object, and its destructor shows a single warning.
 */
#include "CSettingsSaveReport.h"

#include "CPrompter.h"

#include <string_view>

CSettingsSaveReport* CSettingsSaveReport::s_current = nullptr;

CSettingsSaveReport::CSettingsSaveReport()
{
    if (!s_current)
        s_current = this;
}

CSettingsSaveReport::~CSettingsSaveReport()
{
    if (s_current != this)
        return;
    // Cleared before prompting, so that a save failing while the message is open is not recorded
    // into this dying object.
    s_current = nullptr;
    if (!m_bFailed)
        return;
    // The reason goes where the text says "%s".
    const std::string_view pattern = lostSettingsText;
    const std::size_t place = pattern.find("%s");
    std::string text(pattern.substr(0, place));
    if (place != std::string_view::npos)
    {
        text += m_strReason;
        text += pattern.substr(place + 2);
    }
    Prompt(text, CPrompter::Ok, CPrompter::Warning);
}

bool CSettingsSaveReport::Collecting()
{
    return s_current != nullptr;
}

void CSettingsSaveReport::Failed(const std::string& reason)
{
    if (!s_current)
        return;
    if (!s_current->m_bFailed)
        s_current->m_strReason = reason;
    s_current->m_bFailed = true;
}
