#include "CSettingsSaveReport.h"

#include "CPrompter.h"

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
    s_current = nullptr;
    if (!m_bFailed)
        return;
    std::string text = lostSettingsText;
    text.replace(text.find("%s"), 2, m_strReason);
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
