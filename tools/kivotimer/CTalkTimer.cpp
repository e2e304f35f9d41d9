/*
 * Turns what is typed for a talk into a display's settings and reads them back out of a display.
 * ReadFields checks the texts and fills a talk once all of them hold; Build starts from the
 * default display and leaves the rest to ApplyTo, which also changes a display already in use.
 * Thresholds are not marked as wrap-up or final call, so FindRoles works that out from their
 * colours and times, for FromDisplay and ApplyTo alike. Times are in seconds, and a warning's time
 * is the time left before the end.
 */
#include "CTalkTimer.h"

#include "Cp1252.h"
#include "DisplaySetup.h"
#include "KivoDisplay.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int formatMinutes = 4; // M:SS
constexpr int formatHours = 8;   // H:MM:SS
// Whole minutes as typed: more digits than this are no talk.
constexpr int longestNumber = 6;

// Digits only, at most maxDigits of them.
std::optional<long> Number(const QString& part, int maxDigits)
{
    if (part.isEmpty() || part.size() > maxDigits)
        return std::nullopt;
    for (const QChar c : part)
    {
        // Compared with '0' and '9' because QChar::isDigit would also let digits of other scripts
        // through. Signs and inner spaces fail here too.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return part.toLong();
}

int Digits(long value)
{
    return static_cast<int>(QString::number(value).size());
}
} // namespace

std::optional<double> CTalkTimer::ParseTime(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    // The first part may go past 59, the later ones may not: 90 and 90:00 both give 5400, while
    // 1:75 gives nothing. Zero is a valid result here; ReadFields turns it down.
    switch (parts.size())
    {
    case 1:
    {
        const auto minutes = Number(parts[0], longestNumber);
        if (!minutes)
            return std::nullopt;
        return *minutes * 60.0;
    }
    case 2:
    {
        const auto minutes = Number(parts[0], longestNumber);
        const auto seconds = Number(parts[1], 2);
        if (!minutes || !seconds || *seconds > 59)
            return std::nullopt;
        return *minutes * 60.0 + *seconds;
    }
    case 3:
    {
        const auto hours = Number(parts[0], longestNumber);
        const auto minutes = Number(parts[1], 2);
        const auto seconds = Number(parts[2], 2);
        if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59)
            return std::nullopt;
        return *hours * 3600.0 + *minutes * 60.0 + *seconds;
    }
    default:
        return std::nullopt;
    }
}

QString CTalkTimer::TimeText(double seconds)
{
    // Rounded to whole seconds before the split, so 3599.6 shows as 1:00:00. A negative time shows
    // as 0:00.
    const long total = std::lround(std::max(0.0, seconds));
    const long hours = total / 3600;
    const long minutes = total / 60 % 60;
    const long rest = total % 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

bool CTalkTimer::FromFields(const QString& title, const QString& length, const QString& wrapUp,
                            const QString& final, bool countOn, bool fullScreenOnStart,
                            CTalkTimer& talk, QString& error, Field* badField)
{
    // ReadFields reports faults in the length without setting bad, so it starts at durationField.
    // badField may be null, hence the local; it is also copied out on success, when it has no
    // meaning.
    Field bad = durationField;
    const bool ok =
        ReadFields(title, length, wrapUp, final, countOn, fullScreenOnStart, talk, error, bad);
    if (badField != nullptr)
        *badField = bad;
    return ok;
}

bool CTalkTimer::ReadFields(const QString& title, const QString& length, const QString& wrapUp,
                            const QString& final, bool countOn, bool fullScreenOnStart,
                            CTalkTimer& talk, QString& error, Field& bad)
{
    const QString forms = tr("Type h:mm:ss, m:ss or whole minutes, for example 1:30:00, 20:00 "
                             "or 20; seconds, and minutes after hours, go up to 59.");
    // One warning time: nothing when the field is empty.
    auto readWarning = [&](const QString& field, const QString& name,
                           std::optional<double>& value) -> bool
    {
        value.reset();
        if (field.trimmed().isEmpty())
            return true;
        value = ParseTime(field);
        if (!value)
        {
            // All three texts go in with one arg call, so a %2 typed by the user is not itself
            // replaced.
            error = tr("\"%1\" is not a time for %2. %3").arg(field.trimmed(), name, forms);
            return false;
        }
        if (*value <= 0)
        {
            error = tr("%1 must be more than zero, or left empty for no warning.").arg(name);
            return false;
        }
        return true;
    };

    if (length.trimmed().isEmpty())
    {
        error = tr("Type the duration of the talk. %1").arg(forms);
        return false;
    }
    const std::optional<double> seconds = ParseTime(length);
    if (!seconds)
    {
        error = tr("\"%1\" is not a duration. %2").arg(length.trimmed(), forms);
        return false;
    }
    if (*seconds <= 0)
    {
        error = tr("The duration of the talk must be more than zero.");
        return false;
    }
    if (*seconds > longestSeconds)
    {
        error = tr("A talk lasts at most %1.").arg(TimeText(longestSeconds));
        return false;
    }
    // Filled aside and copied to talk at the very end, so a failure leaves the caller's talk
    // untouched.
    CTalkTimer result;
    result.m_dLength = *seconds;
    const QString wrapName = tr("\"Wrap up at\"");
    const QString finalName = tr("\"Final at\"");
    // Set ahead of the read, so that a failure names the field in hand. After the second read it
    // stays at finalField, which the last two checks rely on; the wrap-up's comparison has to set
    // it back.
    bad = wrapUpField;
    if (!readWarning(wrapUp, wrapName, result.m_wrapUp))
        return false;
    bad = finalField;
    if (!readWarning(final, finalName, result.m_final))
        return false;
    if (result.m_wrapUp && *result.m_wrapUp >= result.m_dLength)
    {
        bad = wrapUpField;
        error = tr("The wrap-up time (%1 before the end) must be shorter than the talk (%2).")
                    .arg(TimeText(*result.m_wrapUp), TimeText(result.m_dLength));
        return false;
    }
    if (result.m_final && *result.m_final >= result.m_dLength)
    {
        error = tr("The final time (%1 before the end) must be shorter than the talk (%2).")
                    .arg(TimeText(*result.m_final), TimeText(result.m_dLength));
        return false;
    }
    // Equal times are refused too: in a talk of 20:00 with the wrap-up at 5:00, a final time of
    // 1:00 passes and one of 5:00 does not.
    if (result.m_wrapUp && result.m_final && *result.m_final >= *result.m_wrapUp)
    {
        error = tr("The final time (%1 before the end) must come after the wrap-up time, "
                   "with less time left than %2.")
                    .arg(TimeText(*result.m_final), TimeText(*result.m_wrapUp));
        return false;
    }
    result.m_strTitle = ToCp1252(title.trimmed());
    result.m_bCountOn = countOn;
    result.m_bFullScreenOnStart = fullScreenOnStart;
    talk = result;
    error.clear();
    return true;
}

// The pointers returned are the display's own thresholds, not copies, so they are for use before
// the list changes. A role that nothing fits stays null.
CTalkTimer::Roles CTalkTimer::FindRoles(CDisplayMgr& display)
{
    Roles roles;
    std::vector<CThreshold*> positive;
    for (int i = 0; i < display.m_arThresholds.GetSize(); ++i)
    {
        CThreshold* threshold = display.m_arThresholds[i];
        // A threshold below zero plays no part in a talk, and of several at zero the first one
        // counts.
        if (threshold->GetTime() > 0)
            positive.push_back(threshold);
        else if (threshold->GetTime() == 0 && roles.zero == nullptr)
            roles.zero = threshold;
    }
    auto hasColour = [](const CThreshold* threshold, std::uint32_t colour)
    {
        std::uint32_t hi = 0;
        return threshold->GetHiColor(&hi) != 0 && hi == colour;
    };
    // By colour first: the yellow warning is the wrap-up, a red one with
    // less time left the final call. The list is in ascending time.
    for (CThreshold* threshold : positive)
    {
        // There is no break, so of several matches the last wins, which in ascending order has the
        // most time left.
        if (hasColour(threshold, wrapUpColour))
            roles.wrapUp = threshold;
    }
    for (CThreshold* threshold : positive)
    {
        if (hasColour(threshold, finalColour) &&
            (roles.wrapUp == nullptr || threshold->GetTime() < roles.wrapUp->GetTime()))
            roles.final = threshold;
    }
    // Warnings recoloured by the user still count, by their order: the
    // earliest warning (most time left) is the wrap-up.
    if (roles.wrapUp == nullptr)
    {
        // With warnings at 60 and 300 in colours of the user's own, the walk from the end makes
        // 300 the wrap-up, and the loop after it makes 60 the final call. A lone warning in
        // neither colour becomes the wrap-up.
        for (auto it = positive.rbegin(); it != positive.rend(); ++it)
        {
            if (*it != roles.final &&
                (roles.final == nullptr || (*it)->GetTime() > roles.final->GetTime()))
            {
                roles.wrapUp = *it;
                break;
            }
        }
    }
    if (roles.final == nullptr && roles.wrapUp != nullptr)
    {
        for (auto it = positive.rbegin(); it != positive.rend(); ++it)
        {
            if ((*it)->GetTime() < roles.wrapUp->GetTime())
            {
                roles.final = *it;
                break;
            }
        }
    }
    return roles;
}

CTalkTimer CTalkTimer::FromDisplay(CDisplayMgr& display)
{
    CTalkTimer talk;
    // The title and both warnings are emptied first, so that what the display lacks stays empty
    // whatever the constructor set.
    talk.m_strTitle.clear();
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        if (const auto* caption = dynamic_cast<const CBarCaption*>(display.GetBar(i)))
        {
            talk.m_strTitle = caption->GetCaptionText();
            break;
        }
    }
    const CClockWorks& engine = display.GetClockWorks();
    talk.m_dLength = engine.m_timer.m_dStartTime;
    talk.m_bCountOn = !engine.m_timer.m_bStopAtZero;
    const Roles roles = FindRoles(display);
    talk.m_wrapUp.reset();
    talk.m_final.reset();
    if (roles.wrapUp != nullptr)
        talk.m_wrapUp = roles.wrapUp->GetTime();
    if (roles.final != nullptr)
        talk.m_final = roles.final->GetTime();
    talk.m_bFullScreenOnStart = IsFullScreenOnStart(display);
    return talk;
}

bool CTalkTimer::IsFullScreenOnStart(const CDisplayMgr& display)
{
    return (display.m_nReserved & fullScreenOnStartBit) != 0;
}

int CTalkTimer::Format() const
{
    return m_dLength < 3600 ? formatMinutes : formatHours;
}

int CTalkTimer::CharCount() const
{
    const long total = std::lround(m_dLength);
    // A timer that counts on shows "-0:00" (or "-0:00:00") once past zero;
    // the digits have room for it from the start, so the display keeps its
    // size at zero.
    if (Format() == formatMinutes)
        return std::max(Digits(total / 60) + 3, m_bCountOn ? 5 : 4);
    // The digits of the hours plus 6 for ":MM:SS", where the short form adds 3 for ":SS". 36000
    // seconds need 2 + 6 = 8 characters; 5400 need 1 + 6 = 7, or 8 when the timer counts on.
    return std::max(Digits(total / 3600) + 6, m_bCountOn ? 8 : 7);
}

void CTalkTimer::Build(CDisplayMgr& display) const
{
    // This has to come first, as ApplyTo works on the bars it finds. The display's name is set
    // here and not in ApplyTo, so changing the talk of an existing display leaves its name alone.
    BuildDefaultDisplay(display);
    if (!m_strTitle.empty())
        display.m_strDisplayName = m_strTitle;
    // ApplyTo gives these colours just to a time bar it has to add, so a bar recoloured by the
    // user keeps its look when the talk is changed.
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        if (auto* time = dynamic_cast<CBarTime*>(display.GetBar(i)))
        {
            time->m_crBright = talkColour;
            time->m_crDim = talkDimColour;
        }
    }
    ApplyTo(display);
}

void CTalkTimer::ApplyTo(CDisplayMgr& display) const
{
    CClockWorks& engine = display.GetClockWorks();
    // The mode and the length are read before they are overwritten, since the test below compares
    // the old state with the new.
    const bool wasTimer = display.GetMode() == CW_MODE_TIMER;
    const double oldLength = engine.m_timer.m_dStartTime;
    display.SetMode(CW_MODE_TIMER);
    engine.m_timer.m_dStartTime = m_dLength;
    engine.m_timer.m_bStopAtZero = !m_bCountOn;
    engine.m_timer.m_bContinuous = false;
    // A stopped timer shows the new length; a running one keeps the time it
    // has run, so its time left moves with the length.
    if (wasTimer && oldLength != m_dLength && !engine.IsRunning())
        engine.SetTime();

    CBarCaption* caption = nullptr;
    CBarTime* time = nullptr;
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        CBar* bar = display.GetBar(i);
        if (caption == nullptr)
            caption = dynamic_cast<CBarCaption*>(bar);
        if (time == nullptr)
            time = dynamic_cast<CBarTime*>(bar);
    }
    if (caption == nullptr && !m_strTitle.empty())
    {
        caption = AddDefaultCaption(display, m_strTitle.c_str());
        display.MoveBar(display.GetBarCount() - 1, 0);
    }
    if (caption != nullptr)
    {
        // An emptied title hides the caption instead of removing it, so the same bar comes back
        // when a title is given again.
        caption->SetCaptionText(m_strTitle.c_str());
        // Without a title the caption takes no room.
        caption->m_bVisible = m_strTitle.empty() ? 0 : 1;
    }
    if (time == nullptr)
    {
        time = AddDefaultTimeBar(display);
        time->m_crBright = talkColour;
        time->m_crDim = talkDimColour;
    }
    time->m_nFormat = Format();
    time->m_nCharCount = CharCount();
    time->m_bUseThresholdColors = 1;
    time->GenerateDigitBitmaps(nullptr);

    // The thresholds are taken out and put back in order of their new times;
    // those that play no part of the talk come back as they were.
    const Roles roles = FindRoles(display);
    std::vector<std::unique_ptr<CThreshold>> kept;
    bool haveWrapUp = false;
    bool haveFinal = false;
    bool haveZero = false;
    for (int i = 0; i < display.m_arThresholds.GetSize(); ++i)
    {
        const CThreshold* threshold = display.m_arThresholds[i];
        auto copy = std::make_unique<CThreshold>(threshold);
        if (threshold == roles.wrapUp)
        {
            // A warning the talk no longer has drops out by not being copied. One it still has
            // moves to its new time and keeps the rest, such as a colour the user chose.
            if (!m_wrapUp)
                continue;
            copy->SetTime(*m_wrapUp);
            haveWrapUp = true;
        }
        else if (threshold == roles.final)
        {
            if (!m_final)
                continue;
            copy->SetTime(*m_final);
            haveFinal = true;
        }
        else if (threshold == roles.zero)
        {
            // A timer that stops at zero loses the threshold with the zero role; a second one at
            // zero has no role and is kept.
            if (!m_bCountOn)
                continue;
            haveZero = true;
        }
        kept.push_back(std::move(copy));
    }
    // A flag still false means the display had no threshold for something the talk asks for. The
    // new one gets the standard colours, by which FindRoles knows the warnings again the next
    // time.
    if (m_wrapUp && !haveWrapUp)
        kept.push_back(std::make_unique<CThreshold>(*m_wrapUp, wrapUpColour, wrapUpDimColour, 0));
    if (m_final && !haveFinal)
        kept.push_back(std::make_unique<CThreshold>(*m_final, finalColour, finalDimColour, 0));
    if (m_bCountOn && !haveZero)
    {
        auto zero = std::make_unique<CThreshold>(0.0, finalColour, finalDimColour, 0);
        zero->SetBlink(1);
        kept.push_back(std::move(zero));
    }
    display.m_arThresholds.RemoveAll();
    // Adding puts each after those of a time not greater: a stable sort.
    for (auto& threshold : kept)
        display.m_arThresholds.Add(std::move(threshold));

    if (m_bFullScreenOnStart)
        display.m_nReserved |= fullScreenOnStartBit;
    else
        display.m_nReserved &= ~fullScreenOnStartBit;
}

QString CTalkTimer::FileName() const
{
    // A title is the user's text, but a file name must not lead anywhere:
    // a slash would make it a path, a leading dot would hide the file, and
    // control or format characters (a right-to-left mark, say) would make it
    // read as something else.
    QString name = FromCp1252(m_strTitle);
    // Unwanted characters become spaces rather than vanish, so that words stay apart: "Q/A" turns
    // into "Q A".
    for (QChar& c : name)
    {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || !c.isPrint())
            c = QLatin1Char(' ');
    }
    const auto trim = [](QString& text)
    {
        // Runs of spaces become one, then dots and spaces go from both ends in whatever order they
        // come: ". .notes." ends as "notes".
        text = text.simplified();
        while (!text.isEmpty() && (text.front() == QLatin1Char('.') || text.front().isSpace()))
            text.remove(0, 1);
        while (!text.isEmpty() && (text.back() == QLatin1Char('.') || text.back().isSpace()))
            text.chop(1);
    };
    trim(name);
    if (name.size() > maxFileNameLength)
    {
        name.truncate(maxFileNameLength);
        // Not half of a character outside the basic plane.
        if (name.back().isHighSurrogate())
            name.chop(1);
        // The cut may have left a space or a dot at the new end.
        trim(name);
    }
    // A title of nothing but dots or slashes has become empty by now.
    return name.isEmpty() ? tr("Talk Timer") : name;
}
