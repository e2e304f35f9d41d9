#include "CProgramSettings.h"

#include "CPrompter.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include <cmath>
#include <cstddef>
#include <string_view>

const char* const timeOffsetAnnouncement =
    "IMPORTANT: In order for the item time remaining readings to be accurate, Lotwick needs to "
    "know the difference between your computer time and the current eBay time.  It will now "
    "attempt to retrive the current eBay time from the internet and calculate the time "
    "difference.  Make sure you verify that it has been set correctly by comparing the time left "
    "on any item in Lotwick to the time left on the same item in eBay.  If the time left values "
    "are not the same or close, you can make adjustments it in the Configuration Dialog.  Select "
    "Tools->Configure... from the menu to bring up the Configuration dialog.  See the online "
    "help for more information.";

namespace
{
enum class Kind
{
    Raw,
    Text
};

struct Setting
{
    const char* name;
    Kind kind;
    std::size_t width; // raw values: bytes stored
    void* (*field)(CProgramSettings&);
};

#define RAW(name, member)                                                                          \
    Setting                                                                                        \
    {                                                                                              \
        name, Kind::Raw, sizeof(CProgramSettings::member),                                         \
            [](CProgramSettings& s) -> void* { return &s.member; }                                 \
    }
#define TEXT(name, member)                                                                         \
    Setting                                                                                        \
    {                                                                                              \
        name, Kind::Text, 0, [](CProgramSettings& s) -> void* { return &s.member; }                \
    }

// Every value the item list window keeps, in the order of the settings
// table; the time offset is stored as the span's double alone.
const Setting settings[] = {
    RAW("TimeOffset", m_tsTimeOffset.m_span),
    RAW("Font", m_lfFont),
    RAW("ShowOpen", m_bShowOpen),
    RAW("ShowEnded", m_bShowEnded),
    RAW("Bidder", m_bBidder),
    RAW("ShowDisplay", m_bShowDisplay),
    RAW("ShowQuickstart", m_bShowQuickstart),
    RAW("DigitHeight", m_nDigitHeight),
    RAW("UpdateOpenOnStart", m_bUpdateOpenOnStart),
    RAW("UpdateEndedOnStart", m_bUpdateEndedOnStart),
    RAW("UpdateEndedItem", m_bUpdateEndedItem),
    RAW("eBaySite", m_nSite),
    RAW("AutoPaste", m_bAutoPaste),
    TEXT("PasteWAVGood", m_strPasteWAVGood),
    TEXT("PasteWAVBad", m_strPasteWAVBad),
    TEXT("PasteWAVExist", m_strPasteWAVExist),
    RAW("MinimizeToTimer", m_bMinimizeToTimer),
    RAW("UseAlarm", m_bUseAlarm),
    RAW("AlarmTime", m_dAlarmTime),
    TEXT("AlarmWAV", m_strAlarmWAV),
    RAW("AutoUpdate", m_bAutoUpdate),
    RAW("AutoCount", m_nAutoCount),
    RAW("AutoTime", m_nAutoTime),
    RAW("VersionCheckDate", m_dVersionCheckDate),
    RAW("DesktopNotifications", m_bDesktopNotifications),
    RAW("TrayIcon", m_bTrayIcon),
};
#undef RAW
#undef TEXT

// Reading and writing go through the table in their own orders.
const char* const loadOrder[] = {
    "Font",
    "ShowOpen",
    "ShowEnded",
    "Bidder",
    "ShowDisplay",
    "ShowQuickstart",
    "DigitHeight",
    "UpdateOpenOnStart",
    "UpdateEndedOnStart",
    "UpdateEndedItem",
    "eBaySite",
    "AutoPaste",
    "MinimizeToTimer",
    "PasteWAVGood",
    "PasteWAVBad",
    "PasteWAVExist",
    "TimeOffset",
    "UseAlarm",
    "AlarmTime",
    "AlarmWAV",
    "AutoUpdate",
    "AutoCount",
    "AutoTime",
    "DesktopNotifications",
    "TrayIcon",
};
const char* const saveOrder[] = {
    "TimeOffset",
    "Font",
    "ShowOpen",
    "ShowEnded",
    "Bidder",
    "ShowDisplay",
    "ShowQuickstart",
    "DigitHeight",
    "UpdateOpenOnStart",
    "UpdateEndedOnStart",
    "UpdateEndedItem",
    "eBaySite",
    "AutoPaste",
    "PasteWAVGood",
    "PasteWAVBad",
    "PasteWAVExist",
    "MinimizeToTimer",
    "UseAlarm",
    "AlarmTime",
    "AlarmWAV",
    "AutoUpdate",
    "AutoCount",
    "AutoTime",
    "DesktopNotifications",
    "TrayIcon",
};

const Setting& Find(std::string_view name)
{
    for (const Setting& s : settings)
        if (name == s.name)
            return s;
    // The orders above name only values of the table.
    std::abort();
}

bool Read(const CSettingsKey& key, const Setting& s, CProgramSettings& values)
{
    void* field = s.field(values);
    if (s.kind == Kind::Text)
        return key.QueryText(s.name, *static_cast<std::string*>(field));
    return key.QueryBinary(s.name, field, s.width);
}

constexpr int versionCheckDays = 14;
} // namespace

void CProgramSettings::LoadSettings(const LoadHooks& hooks)
{
    Reset();
    if (auto key = OpenSettingsKey())
    {
        for (const char* name : loadOrder)
        {
            const Setting& s = Find(name);
            if (!Read(*key, s, *this) && std::string_view(name) == "TimeOffset")
                Prompt(timeOffsetAnnouncement, CPrompter::Ok, CPrompter::Warning);
        }
        m_tsTimeOffset.SetStatus(DateTimeSpan::valid);

        Read(*key, Find("VersionCheckDate"), *this);
        const DateTimeSpan sinceCheck = DateTime::Now() - DateTime(m_dVersionCheckDate);
        if ((m_dVersionCheckDate == 0.0 || sinceCheck.GetDays() >= versionCheckDays) &&
            hooks.versionCheck)
            hooks.versionCheck();
    }

    if (m_nSite == noSite && hooks.askSite)
        m_nSite = hooks.askSite();
    if (hooks.setSite)
        hooks.setSite(m_nSite);
}

bool CProgramSettings::SaveSettings() const
{
    auto key = CreateSettingsKey();
    if (!key)
    {
        ReportSettingsNotSaved();
        return false;
    }
    CProgramSettings& values = const_cast<CProgramSettings&>(*this);
    for (const char* name : saveOrder)
    {
        const Setting& s = Find(name);
        const void* field = s.field(values);
        if (s.kind == Kind::Text)
            key->SetText(s.name, *static_cast<const std::string*>(field));
        else
            key->SetBinary(s.name, field, s.width);
    }
    return CommitSettingsKey(*key, true);
}
