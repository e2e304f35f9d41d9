#pragma once

#include "DateTimeSpan.h"
#include "LogFont.h"

#include <cstdint>
#include <functional>
#include <string>

// The main program's settings kept by the item list window, with their
// defaults. One table (in the source file) names each value, its width and
// its field, and drives both loading and saving.
class CProgramSettings
{
public:
    // No site stored yet.
    static constexpr std::int32_t noSite = -1;

    // What loading may have to start beyond reading values.
    struct LoadHooks
    {
        // The automatic version check, due every 14 days.
        std::function<void()> versionCheck;
        // Asks the user for the site when none is stored; returns its number.
        std::function<std::int32_t()> askSite;
        // Makes the site current: synchronises the time offset and sets the
        // online flag.
        std::function<void(std::int32_t)> setSite;
    };

    // Defaults, then the stored values; then the version check when due, the
    // site question when no site is stored, and the site's time synchronisation.
    void LoadSettings(const LoadHooks& hooks);
    // Writes every value (but the version check date); false when the key
    // could not be written (the user has been told).
    bool SaveSettings() const;

    // Every value back to its default.
    void Reset() { *this = CProgramSettings(); }

    DateTimeSpan m_tsTimeOffset;
    LogFont m_lfFont;
    std::uint8_t m_bShowOpen = 1;
    std::uint8_t m_bShowEnded = 1;
    std::uint8_t m_bBidder = 0;
    std::uint8_t m_bShowDisplay = 1;
    std::uint8_t m_bShowQuickstart = 1;
    std::int32_t m_nDigitHeight = 80;
    std::int32_t m_bUpdateOpenOnStart = 0;
    std::int32_t m_bUpdateEndedOnStart = 1;
    std::int32_t m_bUpdateEndedItem = 0;
    std::int32_t m_nSite = noSite;
    std::int32_t m_bAutoPaste = 1;
    std::string m_strPasteWAVGood;
    std::string m_strPasteWAVBad;
    std::string m_strPasteWAVExist;
    std::int32_t m_bMinimizeToTimer = 0;
    std::int32_t m_bUseAlarm = 0;
    double m_dAlarmTime = 0.0;
    std::string m_strAlarmWAV;
    std::int32_t m_bAutoUpdate = 0;
    std::int32_t m_nAutoCount = 5;
    std::int32_t m_nAutoTime = 5;
    double m_dVersionCheckDate = 0.0; // read only: the version check writes it
    // A desktop notification when the alarm fires and when an item of the
    // user's own ends; an icon in the desktop's system tray.
    std::int32_t m_bDesktopNotifications = 1;
    std::int32_t m_bTrayIcon = 1;
};

// The text shown when no time offset has been stored yet.
extern const char* const timeOffsetAnnouncement;
