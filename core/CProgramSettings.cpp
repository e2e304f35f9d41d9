/*
 * Loads and saves the program's settings through one compile-time table that pairs each stored
 * name with its field. Two order lists hold places in that table; ForEach walks one of them and
 * hands each place and field to Read or Write, which choose text or raw bytes by the field's type.
 * Loading starts from the defaults, then reads the stored values, and calls the hooks for the
 * version check, the site question and the site itself. Saving writes the values of its own order
 * and then commits the key.
 */
#include "CProgramSettings.h"

#include "CPrompter.h"
#include "Cp1252.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include <QCoreApplication>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Only marked for translation here; LoadSettings looks the translation up when it shows the text.
// The context and the text together are the lookup key, so the context must stay the same in both
// places.
const char* const timeOffsetAnnouncement = QT_TRANSLATE_NOOP(
    "CProgramSettings",
    "IMPORTANT: In order for the item time remaining readings to be accurate, Lotwick needs to "
    "know the difference between your computer time and the current eBay time.  It will now "
    "attempt to retrive the current eBay time from the internet and calculate the time "
    "difference.  Make sure you verify that it has been set correctly by comparing the time left "
    "on any item in Lotwick to the time left on the same item in eBay.  If the time left values "
    "are not the same or close, you can make adjustments it in the Configuration Dialog.  Select "
    "Tools->Configure... from the menu to bring up the Configuration dialog.  See the online "
    "help for more information.");

namespace
{
// One stored value: its name and the field it is kept in. The field is
// reached through a generic lambda, so the same table serves the settings
// being read and the settings being written, each with its own constness.
template <class Field> struct Setting
{
    // Also the name in the settings store: after a rename here, a value stored under the old name
    // is no longer found.
    const char* name;
    Field field;
};
// Lets Field be deduced from the lambda, whose type has no name to write out.
template <class Field> Setting(const char*, Field) -> Setting<Field>;

// Each expansion makes a lambda of its own type, which is why the table is a tuple and not an
// array. The auto& parameter takes on the constness of the settings object, so a const object
// yields a const field.
#define VALUE(name, member)                                                                        \
    Setting                                                                                        \
    {                                                                                              \
        name, [](auto& s) -> auto&                                                                 \
        {                                                                                          \
            return s.member;                                                                       \
        }                                                                                          \
    }

// Every value the item list window keeps, in the order of the settings
// table; the time offset is stored as the span's double alone. Texts are
// stored as texts, every other value as its bytes.
constexpr std::tuple settings{
    VALUE("TimeOffset", m_tsTimeOffset.m_span),
    VALUE("Font", m_lfFont),
    VALUE("ShowOpen", m_bShowOpen),
    VALUE("ShowEnded", m_bShowEnded),
    VALUE("Bidder", m_bBidder),
    VALUE("ShowDisplay", m_bShowDisplay),
    VALUE("ShowQuickstart", m_bShowQuickstart),
    VALUE("DigitHeight", m_nDigitHeight),
    VALUE("UpdateOpenOnStart", m_bUpdateOpenOnStart),
    VALUE("UpdateEndedOnStart", m_bUpdateEndedOnStart),
    VALUE("UpdateEndedItem", m_bUpdateEndedItem),
    VALUE("eBaySite", m_nSite),
    VALUE("AutoPaste", m_bAutoPaste),
    VALUE("PasteWAVGood", m_strPasteWAVGood),
    VALUE("PasteWAVBad", m_strPasteWAVBad),
    VALUE("PasteWAVExist", m_strPasteWAVExist),
    VALUE("MinimizeToTimer", m_bMinimizeToTimer),
    VALUE("UseAlarm", m_bUseAlarm),
    VALUE("AlarmTime", m_dAlarmTime),
    VALUE("AlarmWAV", m_strAlarmWAV),
    VALUE("AutoUpdate", m_bAutoUpdate),
    VALUE("AutoCount", m_nAutoCount),
    VALUE("AutoTime", m_nAutoTime),
    VALUE("VersionCheckDate", m_dVersionCheckDate),
    VALUE("DesktopNotifications", m_bDesktopNotifications),
    VALUE("TrayIcon", m_bTrayIcon),
};
#undef VALUE

// The names again as an array, in table order, because a visitor gets the place as a run-time
// value and std::get takes only constants.
constexpr auto names = std::apply([](const auto&... s) { return std::array{s.name...}; }, settings);

// The place of a value in the table. A name the table lacks is no constant
// expression, so a misspelt name in the orders below does not compile.
consteval std::size_t IndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::string_view(names[i]) == name)
            return i;
    throw "no such setting";
}

// Reading and writing go through the table in their own orders.
constexpr std::size_t loadOrder[] = {
    IndexOf("Font"),
    IndexOf("ShowOpen"),
    IndexOf("ShowEnded"),
    IndexOf("Bidder"),
    IndexOf("ShowDisplay"),
    IndexOf("ShowQuickstart"),
    IndexOf("DigitHeight"),
    IndexOf("UpdateOpenOnStart"),
    IndexOf("UpdateEndedOnStart"),
    IndexOf("UpdateEndedItem"),
    IndexOf("eBaySite"),
    IndexOf("AutoPaste"),
    IndexOf("MinimizeToTimer"),
    IndexOf("PasteWAVGood"),
    IndexOf("PasteWAVBad"),
    IndexOf("PasteWAVExist"),
    IndexOf("TimeOffset"),
    IndexOf("UseAlarm"),
    IndexOf("AlarmTime"),
    IndexOf("AlarmWAV"),
    IndexOf("AutoUpdate"),
    IndexOf("AutoCount"),
    IndexOf("AutoTime"),
    IndexOf("DesktopNotifications"),
    IndexOf("TrayIcon"),
};
// VersionCheckDate is in neither order: LoadSettings reads it separately and SaveSettings does not
// write it. A value added to the table is neither loaded nor saved until its name is in these
// lists too.
constexpr std::size_t saveOrder[] = {
    IndexOf("TimeOffset"),
    IndexOf("Font"),
    IndexOf("ShowOpen"),
    IndexOf("ShowEnded"),
    IndexOf("Bidder"),
    IndexOf("ShowDisplay"),
    IndexOf("ShowQuickstart"),
    IndexOf("DigitHeight"),
    IndexOf("UpdateOpenOnStart"),
    IndexOf("UpdateEndedOnStart"),
    IndexOf("UpdateEndedItem"),
    IndexOf("eBaySite"),
    IndexOf("AutoPaste"),
    IndexOf("PasteWAVGood"),
    IndexOf("PasteWAVBad"),
    IndexOf("PasteWAVExist"),
    IndexOf("MinimizeToTimer"),
    IndexOf("UseAlarm"),
    IndexOf("AlarmTime"),
    IndexOf("AlarmWAV"),
    IndexOf("AutoUpdate"),
    IndexOf("AutoCount"),
    IndexOf("AutoTime"),
    IndexOf("DesktopNotifications"),
    IndexOf("TrayIcon"),
};

// The field of the value at a place of the table.
template <std::size_t index, class Values> auto& Field(Values& values)
{
    // The index is a place in the table, not a position in one of the orders.
    return std::get<index>(settings).field(values);
}

// Calls visit(place, field) for each value of the order, in that order.
template <const auto& order, class Values, class Visit> void ForEach(Values& values, Visit&& visit)
{
    // The comma fold runs strictly from left to right, which keeps the order. With loadOrder, I =
    // 0 gives place 1, so the first call is visit(1, m_lfFont); I = 12 gives place 16,
    // MinimizeToTimer.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (visit(order[I], Field<order[I]>(values)), ...);
    }
    (std::make_index_sequence<std::size(order)>());
}

// The result tells whether the value was read; LoadSettings acts on it for the time offset alone.
template <class T> bool Read(const CSettingsKey& key, const char* name, T& field)
{
    if constexpr (std::is_same_v<T, std::string>)
        return key.QueryText(name, field);
    else
    {
        static_assert(std::is_trivially_copyable_v<T>, "raw values are stored as their bytes");
        // The size comes from the member's type, so a std::uint8_t is asked for as one byte and a
        // std::int32_t as four. Changing a member's type changes the stored format.
        return key.QueryBinary(name, &field, sizeof field);
    }
}

template <class T> void Write(CSettingsKey& key, const char* name, const T& field)
{
    if constexpr (std::is_same_v<T, std::string>)
        key.SetText(name, field);
    else
    {
        static_assert(std::is_trivially_copyable_v<T>, "raw values are stored as their bytes");
        key.SetBinary(name, &field, sizeof field);
    }
}

constexpr int versionCheckDays = 14;
} // namespace

void CProgramSettings::LoadSettings(const LoadHooks& hooks)
{
    // Comes first, so that a value the key lacks has its default and not what an earlier load left
    // behind.
    Reset();
    if (auto key = OpenSettingsKey())
    {
        ForEach<loadOrder>(
            *this,
            [&](std::size_t index, auto& field)
            {
                // A missing time offset is the one failed read the user hears of. The prompt
                // appears in the middle of the loop, before UseAlarm and the values after it are
                // read.
                if (!Read(*key, names[index], field) && index == IndexOf("TimeOffset"))
                    Prompt(ToCp1252(QCoreApplication::translate("CProgramSettings",
                                                                timeOffsetAnnouncement)),
                           CPrompter::Ok, CPrompter::Warning);
            });
        // The table carries the span's double alone, so the status is set separately, also when no
        // offset was stored and the default stands.
        m_tsTimeOffset.SetStatus(DateTimeSpan::valid);

        constexpr std::size_t versionCheckDate = IndexOf("VersionCheckDate");
        Read(*key, names[versionCheckDate], Field<versionCheckDate>(*this));
        const DateTimeSpan sinceCheck = DateTime::Now() - DateTime(m_dVersionCheckDate);
        // A date of 0.0 means no check is on record and makes one due at once. Otherwise 13 days
        // are too few and 14 are enough.
        if ((m_dVersionCheckDate == 0.0 || sinceCheck.GetDays() >= versionCheckDays) &&
            hooks.versionCheck)
            hooks.versionCheck();
    }

    // Outside the key's block, so the question is also asked when the key could not be opened:
    // Reset has then left noSite in place.
    if (m_nSite == noSite && hooks.askSite)
        m_nSite = hooks.askSite();
    // Runs after the stored offset has been read, so that loading cannot overwrite what the site's
    // synchronisation sets. Without an askSite hook it may be given noSite.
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
    // The object is const here, so the visitor gets const fields from the same table that loading
    // fills.
    ForEach<saveOrder>(*this, [&](std::size_t index, const auto& field)
                       { Write(*key, names[index], field); });
    // Write returns nothing, so the commit alone decides the result once the key is open.
    return CommitSettingsKey(*key, true);
}
