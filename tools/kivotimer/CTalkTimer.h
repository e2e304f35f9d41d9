#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class CDisplayMgr;
class CThreshold;

// A talk timer in a few fields: a title, the talk's length, the times left
// at which it warns ("wrap up") and urges ("final"), whether it counts on
// past zero into overtime, and whether starting it goes full screen. It
// builds a display from them, reads them back from a display and changes a
// display to match, keeping what else the display holds.
class CTalkTimer
{
    Q_DECLARE_TR_FUNCTIONS(CTalkTimer)

public:
    // Digit colours, as displays store them (0x00BBGGRR).
    static constexpr std::uint32_t wrapUpColour = 0x0000FFFF; // bright yellow
    static constexpr std::uint32_t finalColour = 0x000000FF;  // bright red
    static constexpr std::uint32_t wrapUpDimColour = 0x00003838;
    static constexpr std::uint32_t finalDimColour = 0x00000030;
    // Before the wrap-up time the digits are the time bar's own: green.
    static constexpr std::uint32_t talkColour = 0x0000FF00;
    static constexpr std::uint32_t talkDimColour = 0x00003000;
    // The display's reserved number carries "full screen on start" in this
    // bit, so that it travels with the display file.
    static constexpr int fullScreenOnStartBit = 1;
    // The longest talk: the H:MM:SS fields stay two digits of hours.
    static constexpr double longestSeconds = 99 * 3600.0 + 59 * 60 + 59;

    std::string m_strTitle = "Talk";
    double m_dLength = 20 * 60.0;
    std::optional<double> m_wrapUp = 5 * 60.0;
    std::optional<double> m_final = 60.0;
    bool m_bCountOn = true;
    bool m_bFullScreenOnStart = false;

    // A time as typed: "h:mm:ss", "m:ss" (any number of minutes) or whole
    // minutes; spaces round it do not count. Nothing for anything else.
    static std::optional<double> ParseTime(const QString& text);
    // The form the fields show: "m:ss" below an hour, else "h:mm:ss".
    static QString TimeText(double seconds);

    // Reads the typed fields into a talk; false with the message for the user
    // when one of them cannot be taken. Empty wrap-up and final fields mean
    // no such warning.
    // The field a refusal is about.
    enum Field
    {
        durationField,
        wrapUpField,
        finalField
    };
    static bool FromFields(const QString& title, const QString& length, const QString& wrapUp,
                           const QString& final, bool countOn, bool fullScreenOnStart,
                           CTalkTimer& talk, QString& error, Field* badField = nullptr);

    // What a display holds of a talk: the timer's length, the warning times,
    // counting on (stop at zero off), the caption's text.
    static CTalkTimer FromDisplay(CDisplayMgr& display);
    // A new display for the talk: Kivo Timer's default display, changed.
    void Build(CDisplayMgr& display) const;
    // Changes the display to show this talk. Its other bars and thresholds
    // stay; the warnings it had keep their looks and take the new times.
    void ApplyTo(CDisplayMgr& display) const;

    static bool IsFullScreenOnStart(const CDisplayMgr& display);

    // The name a save suggests for the talk's file, without its suffix: the
    // title made one plain file name (no folder separators, control
    // characters or leading dots, at most maxFileNameLength characters), or
    // "Talk Timer" when nothing of the title is left.
    static constexpr int maxFileNameLength = 100;
    QString FileName() const;

private:
    static bool ReadFields(const QString& title, const QString& length, const QString& wrapUp,
                           const QString& final, bool countOn, bool fullScreenOnStart,
                           CTalkTimer& talk, QString& error, Field& bad);
    // The thresholds of a display that play a talk's parts.
    struct Roles
    {
        CThreshold* wrapUp = nullptr;
        CThreshold* final = nullptr;
        CThreshold* zero = nullptr;
    };
    static Roles FindRoles(CDisplayMgr& display);
    // The time format for the length: M:SS below an hour, else H:MM:SS.
    int Format() const;
    // Cells for the length's text, with room for the minus of overtime.
    int CharCount() const;
};
