/*
 * Shows the current day and date as one centred line, built from a day pattern, a date pattern and
 * an optional day of the year. UpdateDisplay formats the line anew at each call but invalidates
 * the bar only when it differs from m_strText, which is what Draw paints. GetSize measures sample
 * dates with the same patterns, so its parts must match those that FormatText joins.
 */
#include "CBarDayDate.h"

#include "CArchive.h"
#include "Cp1252.h"
#include "DateTimeSpan.h"
#include "DisplayColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <iterator>

const CClassRecord CBarDayDate::classRecord{"CBarDayDate", 1, false, &CBarDayDate::CreateObject,
                                            &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarDayDate::classRecord);
// Schema 1 had no day of the year.
constexpr std::int32_t dayDateSchema = 2;
// Room left and right of the text when the bar sets the display's width.
constexpr int sideMargin = 4;

// The format number saved in a file is an index into this table, so entries must keep their
// places. Entry 0 is empty and leaves the date out.
constexpr const char* datePatterns[] = {"",          "%m/%d/%y", "%d/%m/%y", "%m/%d/%Y",
                                        "%d/%m/%Y",  "%y/%m/%d", "%Y/%m/%d", "%d-%b-%y",
                                        "%b %d, %Y", "%B %d, %Y"};
// Indexed by the saved day format in the same way, with entry 0 leaving the day out.
constexpr const char* dayPatterns[] = {"", "%a", "%A"};
} // namespace

CSerializable* CBarDayDate::CreateObject()
{
    return new CBarDayDate;
}

CBarDayDate::CBarDayDate() : CBar(barDayDate) {}

const char* CBarDayDate::GetDatePattern(int format)
{
    // A loaded format number is not checked on reading, so this guards the table; numbers outside
    // it fall back to year, month and day.
    if (format < 0 || format >= static_cast<int>(std::size(datePatterns)))
        return "%Y/%m/%d";
    return datePatterns[format];
}

const char* CBarDayDate::GetDayPattern(int format)
{
    if (format < 0 || format >= static_cast<int>(std::size(dayPatterns)))
        return "%a";
    return dayPatterns[format];
}

// With day format 1, date format 3 and the day of the year on, 3 January 2000 gives "Mon,
// 01/03/2000 (003)". The comma appears only between two parts that are both present.
std::string CBarDayDate::FormatText() const
{
    const DateTime now = GetCurrentDateTime();
    const std::string day = now.Format(GetDayPattern(m_nDayFormat));
    const std::string date = now.Format(GetDatePattern(m_nDateFormat));
    std::string text = day;
    if (!day.empty() && !date.empty())
        text += ", ";
    text += date;
    if (m_bShowDayOfYear)
        text += now.Format(" (%j)");
    return text;
}

int CBarDayDate::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    std::string text = FormatText();
    if (text != m_strText)
    {
        m_strText = std::move(text);
        Invalidate(x, y, x + width, bottom);
    }
    return bottom;
}

QSize CBarDayDate::GetSize(QPainter* dc)
{
    // Wide enough for the longest day and month names, so that the display
    // neither cuts the line nor changes its width from one day to the next.
    const QFontMetrics metrics = GetFontMetrics(dc);
    // Returns the widest of several formatted dates, counted from Monday 3 January 2000. Seven
    // steps of 1 day meet each weekday once; twelve steps of 31 days meet each month once, from 3
    // January, 3 February and 5 March to 9 December.
    auto widest = [&](const char* pattern, int samples, int step)
    {
        int width = 0;
        for (int i = 0; i < samples; ++i)
        {
            const DateTime sample = DateTime(2000, 1, 3, 0, 0, 0) + DateTimeSpan(i * step);
            width = std::max(width, metrics.horizontalAdvance(FromCp1252(sample.Format(pattern))));
        }
        return width;
    };
    const char* day = GetDayPattern(m_nDayFormat);
    const char* date = GetDatePattern(m_nDateFormat);
    // The widest day and widest date are added even if they never fall together, so the sum covers
    // every pairing of names.
    int textWidth = widest(day, 7, 1) + widest(date, 12, 31);
    if (*day != '\0' && *date != '\0')
        textWidth += metrics.horizontalAdvance(QStringLiteral(", "));
    if (m_bShowDayOfYear)
        textWidth += metrics.horizontalAdvance(QStringLiteral(" (366)"));
    // Stays 0 when no part is shown, so that the margins alone do not claim any width.
    m_nWidth = textWidth > 0 ? textWidth + 2 * sideMargin : 0;
    m_nHeight = GetTextHeight(dc);
    return QSize(m_nWidth, m_nHeight);
}

int CBarDayDate::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    const QRect area(x, y, width, height);
    if (!IsTransparent())
        dc->fillRect(area, ColorFromRef(m_crBackground));
    if (m_strText.empty())
        return y + height;
    dc->save();
    dc->setClipRect(area);
    dc->setFont(GetFont());
    dc->setPen(ColorFromRef(m_crBright));
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->drawText(area, Qt::AlignCenter | Qt::TextSingleLine, FromCp1252(m_strText));
    dc->restore();
    return y + height;
}

void CBarDayDate::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << dayDateSchema << static_cast<std::int32_t>(m_nDateFormat)
           << static_cast<std::int32_t>(m_nDayFormat)
           << static_cast<std::int32_t>(m_bShowDayOfYear);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t dateFormat = 0;
    std::int32_t dayFormat = 0;
    std::int32_t showDayOfYear = 0;
    // A schema 1 file ends its fields here. Reading a third number from it would consume data
    // belonging to whatever follows, so the day of the year stays off instead.
    ar >> schema >> dateFormat >> dayFormat;
    if (schema >= 2)
        ar >> showDayOfYear;
    m_nDateFormat = dateFormat;
    m_nDayFormat = dayFormat;
    m_bShowDayOfYear = showDayOfYear;
}
