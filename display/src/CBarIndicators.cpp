/*
 * Shows a row of small labelled lamps for the time, AM/PM, lap state and log items, lit or dim.
 * GetLamps builds the list that both the measuring and the drawing rely on, so a lamp's index
 * means the same in m_shown and m_lampWidths. GetSize must run before Draw, because LayOut places
 * the boxes from the widths it stored. UpdateDisplay compares a fresh list with m_shown and
 * invalidates the bar when they differ.
 */
#include "CBarIndicators.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cstdio>

const CClassRecord CBarIndicators::classRecord{"CBarIndicators", 1, false,
                                               &CBarIndicators::CreateObject, &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarIndicators::classRecord);
constexpr std::int32_t indicatorsSchema = 1;
constexpr int lampGap = 6;     // between lamps and at both ends
constexpr int lampPadding = 5; // text to lamp border, left and right
constexpr int lampMargin = 3;  // lamp border to bar edge, top and bottom

// The log items, in flag order, with the labels their lamps carry.
struct LogItem
{
    // A pointer to member, so that GetLamps can test these flags on its own object in one loop.
    int CBarIndicators::*flag;
    const char* label;
};
constexpr LogItem logItems[] = {
    {&CBarIndicators::m_bCurrentUser, "User"},
    {&CBarIndicators::m_bLog, "Log"},
    {&CBarIndicators::m_bLogAccount, "Account"},
    {&CBarIndicators::m_bLogCost, "Cost"},
    {&CBarIndicators::m_bLogTime, "Log Time"},
    {&CBarIndicators::m_bTimeLoggedToday, "Today"},
    {&CBarIndicators::m_bTotalAccountUnbilledLogCost, "Unbilled"},
    {&CBarIndicators::m_bTotalAccountLogTime, "Account Time"},
};
} // namespace

CSerializable* CBarIndicators::CreateObject()
{
    return new CBarIndicators;
}

CBarIndicators::CBarIndicators() : CBar(barIndicators) {}

// Gives hours, minutes and seconds, with the sign taken from the time value itself. Outside clock
// mode, days are folded into the hours: 1 day, 2 hours, 3 minutes and 4 seconds reads "26:03:04".
std::string CBarIndicators::FormatTime() const
{
    if (m_pDisplayMgr == nullptr)
        return "0:00:00";
    const double t = GetBarTime();
    TIMEDATA parts{};
    CDisplayMgr::ParseTime(t, &parts);
    long hours = static_cast<long>(parts.nDays) * 24 + parts.nHours;
    if (m_pDisplayMgr->GetMode() == CW_MODE_CLOCK)
    {
        // A time of day drops the day count. On a 12-hour clock, 15 becomes 3, 0 becomes 12, and
        // 12 stays as it is.
        hours = parts.nHours;
        if (!m_b24Hour)
        {
            if (hours > 12)
                hours -= 12;
            else if (hours == 0)
                hours = 12;
        }
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s%ld:%02d:%02d", t < 0 ? "-" : "", hours, parts.nMinutes,
                  parts.nSeconds);
    return text;
}

std::vector<CBarIndicators::Lamp> CBarIndicators::GetLamps() const
{
    std::vector<Lamp> lamps;
    const bool clock = m_pDisplayMgr != nullptr && m_pDisplayMgr->GetMode() == CW_MODE_CLOCK;
    const bool running = m_pDisplayMgr != nullptr && m_pDisplayMgr->IsRunning();
    // The time must stay the first lamp, because LampTemplates replaces the front entry with its
    // fixed-width text. It is lit in clock mode or while running.
    if (m_bTime)
        lamps.push_back({FormatTime(), clock || running});
    if (m_bAmPm)
    {
        // Only a time of day has a half of the day.
        bool morning = false;
        bool afternoon = false;
        // Outside clock mode both lamps are still added, but unlit, so the row keeps its layout
        // when the mode changes. In clock mode hours 0 to 11 light AM and 12 to 23 light PM.
        if (clock)
        {
            TIMEDATA parts{};
            CDisplayMgr::ParseTime(GetBarTime(), &parts);
            morning = parts.nHours < 12;
            afternoon = !morning;
        }
        lamps.push_back({"AM", morning});
        lamps.push_back({"PM", afternoon});
    }
    if (m_bLap)
        lamps.push_back({ToCp1252(QCoreApplication::translate("CBarIndicators", "Lap")),
                         m_pDisplayMgr != nullptr && m_pDisplayMgr->IsLapping()});
    // No log session is ever open in this library, so the log lamps stay off.
    if (m_pDisplayMgr != nullptr && m_pDisplayMgr->GetProfile().m_bLogging)
    {
        for (const LogItem& item : logItems)
        {
            if (this->*item.flag)
                lamps.push_back({item.label, false});
        }
    }
    return lamps;
}

// Gives the texts to measure, one for each lamp and in the same order as GetLamps.
std::vector<QString> CBarIndicators::LampTemplates() const
{
    std::vector<QString> texts;
    for (const Lamp& lamp : GetLamps())
        texts.push_back(FromCp1252(lamp.text));
    // The time's lamp must not change its width as the digits do.
    if (m_bTime && !texts.empty())
        texts.front() = QStringLiteral("-000:00:00");
    return texts;
}

// With text widths that give lamps of 40 and 30, the row needs 6 + 40 + 6 + 30 + 6 = 88 pixels.
// The widths are kept for LayOut, so they must be measured again when the font or the choice of
// lamps changes.
QSize CBarIndicators::GetSize(QPainter* dc)
{
    const QFontMetrics metrics = GetFontMetrics(dc);
    m_lampWidths.clear();
    int width = lampGap;
    for (const QString& text : LampTemplates())
    {
        m_lampWidths.push_back(metrics.horizontalAdvance(text) + 2 * lampPadding);
        width += m_lampWidths.back() + lampGap;
    }
    // Without lamps the starting gap is dropped too, and the bar asks for no width.
    m_nWidth = m_lampWidths.empty() ? 0 : width;
    m_nHeight = metrics.height() + 2 * lampMargin + 2;
    return QSize(m_nWidth, m_nHeight);
}

std::vector<QRect> CBarIndicators::LayOut(int x, int y, int width, int height) const
{
    std::vector<QRect> boxes;
    // Starting at minus one gap cancels the gap counted after the last lamp. Lamps of 40 and 30
    // total 76, so in a bar 100 wide the first starts at x + 12.
    int total = -lampGap;
    for (int lampWidth : m_lampWidths)
        total += lampWidth + lampGap;
    int left = x + (width - total) / 2;
    for (int lampWidth : m_lampWidths)
    {
        boxes.emplace_back(left, y + lampMargin, lampWidth, height - 2 * lampMargin);
        left += lampWidth + lampGap;
    }
    return boxes;
}

int CBarIndicators::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    std::vector<Lamp> lamps = GetLamps();
    if (lamps != m_shown)
    {
        m_shown = std::move(lamps);
        Invalidate(x, y, x + width, bottom);
    }
    return bottom;
}

int CBarIndicators::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    const QRect area(x, y, width, height);
    if (!IsTransparent())
        dc->fillRect(area, ColorFromRef(m_crBackground));
    const std::vector<QRect> boxes = LayOut(x, y, width, height);
    dc->save();
    dc->setClipRect(area);
    dc->setFont(GetFont());
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setBrush(Qt::NoBrush);
    // Bounded by both lists, since m_shown comes from UpdateDisplay and the boxes from the last
    // GetSize, and their lengths can differ between those calls.
    for (std::size_t i = 0; i < m_shown.size() && i < boxes.size(); ++i)
    {
        const Lamp& lamp = m_shown[i];
        // A skipped lamp leaves its place empty; the others do not move up.
        if (!lamp.active && m_bTransparentDim)
            continue;
        const QColor color = ColorFromRef(lamp.active ? m_crBright : m_crDim);
        const QRect& box = boxes[i];
        dc->setPen(color);
        // An outline one pixel wide is drawn on the right and bottom edges just past the
        // rectangle, so the box is shrunk by one to keep the line inside.
        dc->drawRoundedRect(box.adjusted(0, 0, -1, -1), 3, 3);
        dc->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, FromCp1252(lamp.text));
    }
    dc->restore();
    return y + height;
}

void CBarIndicators::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    // In stored order.
    int* const flags[] = {&m_bAmPm,
                          &m_bCurrentUser,
                          &m_bLap,
                          &m_bLog,
                          &m_bLogAccount,
                          &m_bLogCost,
                          &m_bLogTime,
                          &m_bTime,
                          &m_bTimeLoggedToday,
                          &m_bTotalAccountUnbilledLogCost,
                          &m_bTotalAccountLogTime,
                          &m_bTransparentDim};
    if (ar.IsStoring())
    {
        ar << indicatorsSchema;
        for (int* flag : flags)
            ar << static_cast<std::int32_t>(*flag);
        return;
    }
    std::int32_t schema = 0;
    ar >> schema;
    for (int* flag : flags)
    {
        std::int32_t value = 0;
        ar >> value;
        *flag = value;
    }
}
