#pragma once

#include "LotwickCommonExport.h"

#include <string>

// Holds back the messages of failed settings saves while it lives, and says
// once, when it goes, what was lost and why: "Lotwick could not keep its
// settings: %s." with the reason of the first failure. The program's exit
// keeps several keys (window position, view, settings, item list); on a full
// disk each would otherwise ask on its own. One at a time, on the interface
// thread.
class LOTWICKCOMMON_EXPORT CSettingsSaveReport
{
public:
    static constexpr const char* lostSettingsText = "Lotwick could not keep its settings: %s.";

    CSettingsSaveReport();
    ~CSettingsSaveReport();

    CSettingsSaveReport(const CSettingsSaveReport&) = delete;
    CSettingsSaveReport& operator=(const CSettingsSaveReport&) = delete;

    // True while a report collects the failures.
    static bool Collecting();
    // A save failed; reason says why (the first one is kept).
    static void Failed(const std::string& reason);
    bool AnyFailed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
    std::string m_strReason;
    static CSettingsSaveReport* s_current;
};
