/*
 * Shows named contestants with their scores in one row and lets the mouse or a joystick change the
 * scores. Every change goes through AddToScore, which keeps the score in range and reports when it
 * has outgrown its field. GetSize stores the name and score widths, and LayOut turns them into
 * rectangles used by both Draw and the mouse handlers, so clicks land on what is painted.
 * Contestants without a name take no space and cannot be clicked.
 */
#include "CBarScoreboard.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "Cp1252.h"
#include "DisplayColor.h"
#include "Hardware.h"
#include "LegacyHardwareMap.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

const CClassRecord CBarScoreboard::classRecord{"CBarScoreboard", 1, false,
                                               &CBarScoreboard::CreateObject, &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarScoreboard::classRecord);
// Schema 1 had no legacy hardware map after the contestants.
constexpr std::int32_t scoreboardSchema = 2;
// The narrowest gap between contestants when the row sets the width.
constexpr int minimumGap = 10;
constexpr int verticalMargin = 2;
// The score field is at least as wide as this text, and as wide as the
// widest score shown with a space before it.
const QString scoreTemplate = QStringLiteral(" 999");

// Each base is the action number for contestant 0, with the others following on. The bases are 4
// apart, so more than four contestants would make the two ranges overlap.
constexpr int firstIncrement = 8;  // "Inc Score 1"
constexpr int firstDecrement = 12; // "Dec Score 1"
} // namespace

CSerializable* CBarScoreboard::CreateObject()
{
    return new CBarScoreboard;
}

CBarScoreboard::CBarScoreboard() : CBar(barScoreboard) {}

// Returns the new score, or 0 for a contestant out of range, which looks the same as a true score
// of 0. The sum is made in 64 bits, so adding 1 to the largest int leaves it there.
int CBarScoreboard::AddToScore(int contestant, int delta)
{
    if (contestant < 0 || contestant >= contestantCount)
        return 0;
    int& score = m_nScore[static_cast<std::size_t>(contestant)];
    // Held at the ends of the range rather than wrapping round.
    const std::int64_t sum = static_cast<std::int64_t>(score) + delta;
    score = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    // Repaints at once for the new score. The layout notice below is sent only when GetSize has
    // already set a field width and this contestant is named, since unnamed ones are not measured.
    InvalidateBar();
    // A score wider than its field makes the bar (and the display) wider.
    if (m_pDisplayMgr != nullptr && m_nScoreWidth > 0 && !m_strName[contestant].empty() &&
        ScoreWidth(GetFontMetrics(nullptr)) > m_nScoreWidth)
        m_pDisplayMgr->NotifyParent(CDisplayNotifyEvent::layoutChanged);
    return score;
}

// The field is shared by all contestants. A score of 25 fits within the template, while -1000 is
// measured as " -1000" and normally widens the field for everyone.
int CBarScoreboard::ScoreWidth(const QFontMetrics& metrics) const
{
    int width = metrics.horizontalAdvance(scoreTemplate);
    for (int i = 0; i < contestantCount; ++i)
    {
        if (!m_strName[static_cast<std::size_t>(i)].empty())
            width = std::max(width, metrics.horizontalAdvance(
                                        QLatin1Char(' ') +
                                        QString::number(m_nScore[static_cast<std::size_t>(i)])));
    }
    return width;
}

// Returns 1 when the input was used and 0 when it means nothing here. Action 9 adds a point to
// contestant 1, and action 13 takes one from the same contestant.
int CBarScoreboard::DoJoystickDown(CIODevice* device, int input)
{
    if (device == nullptr || m_pDisplayMgr == nullptr)
        return 0;
    const int action = m_pDisplayMgr->m_hardwareMap.FindAction(device->GetID(), input);
    if (action >= firstIncrement && action < firstIncrement + contestantCount)
    {
        AddToScore(action - firstIncrement, 1);
        return 1;
    }
    if (action >= firstDecrement && action < firstDecrement + contestantCount)
    {
        AddToScore(action - firstDecrement, -1);
        return 1;
    }
    return 0;
}

// Must run before LayOut gives useful places, because the widths it reads are set here.
QSize CBarScoreboard::GetSize(QPainter* dc)
{
    const QFontMetrics metrics = GetFontMetrics(dc);
    m_nScoreWidth = ScoreWidth(metrics);
    int named = 0;
    int content = 0;
    for (int i = 0; i < contestantCount; ++i)
    {
        const std::string& name = m_strName[static_cast<std::size_t>(i)];
        int& width = m_nNameWidth[static_cast<std::size_t>(i)];
        width = name.empty() ? 0 : metrics.horizontalAdvance(FromCp1252(name));
        if (name.empty())
            continue;
        ++named;
        content += width + m_nScoreWidth;
    }
    // Gaps are counted before, between and after the contestants. Names of 50 and 70 with a score
    // field of 30 make 180 of content and three gaps of 10, so 210 in all.
    m_nWidth = named > 0 ? content + minimumGap * (named + 1) : 0;
    m_nHeight = metrics.height() + 2 * verticalMargin;
    return QSize(m_nWidth, m_nHeight);
}

std::vector<CBarScoreboard::Place> CBarScoreboard::LayOut(int x, int y, int width, int height) const
{
    std::vector<Place> places;
    int content = 0;
    for (int i = 0; i < contestantCount; ++i)
    {
        if (!m_strName[static_cast<std::size_t>(i)].empty())
        {
            places.push_back({i, QRect(), QRect()});
            content += m_nNameWidth[static_cast<std::size_t>(i)] + m_nScoreWidth;
        }
    }
    if (places.empty())
        return places;
    // Equal gaps before, between and after the contestants; what does not
    // divide evenly is split between the two ends.
    const int gaps = static_cast<int>(places.size()) + 1;
    // In a bar 221 wide with 180 of content and two contestants, spare is 41, each gap 13, and
    // half of the remaining 2 moves the start to x + 14. A bar narrower than its content has no
    // gaps, and the row runs past the right edge, where Draw clips it.
    const int spare = std::max(0, width - content);
    const int gap = spare / gaps;
    int left = x + gap + (spare - gap * gaps) / 2;
    for (Place& place : places)
    {
        const int nameWidth = m_nNameWidth[static_cast<std::size_t>(place.contestant)];
        place.name = QRect(left, y, nameWidth, height);
        place.score = QRect(left + nameWidth, y, m_nScoreWidth, height);
        left += nameWidth + m_nScoreWidth + gap;
    }
    return places;
}

// Lays the row out from 0, 0, so the point must be relative to the bar's own top left corner.
bool CBarScoreboard::HitsContestant(const QPoint& point, int barWidth) const
{
    for (const Place& place : LayOut(0, 0, barWidth, BarHeight()))
    {
        if (place.name.contains(point) || place.score.contains(point))
            return true;
    }
    return false;
}

// A press on the name takes a point off, and one on the score adds a point. A press in a gap
// returns 0 and changes nothing.
int CBarScoreboard::MouseDown(const QPoint& point, int barWidth)
{
    for (const Place& place : LayOut(0, 0, barWidth, BarHeight()))
    {
        if (place.name.contains(point))
        {
            AddToScore(place.contestant, -1);
            return 1;
        }
        if (place.score.contains(point))
        {
            AddToScore(place.contestant, 1);
            return 1;
        }
    }
    return 0;
}

int CBarScoreboard::MouseUp(const QPoint& point, int barWidth)
{
    // Reports the release as used over the same areas where a press would count, without touching
    // the score.
    return HitsContestant(point, barWidth) ? 1 : 0;
}

int CBarScoreboard::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    // Names are compared as well as scores, so a renamed contestant is redrawn too.
    if (m_nShownScore != m_nScore || m_strShownName != m_strName)
    {
        m_nShownScore = m_nScore;
        m_strShownName = m_strName;
        Invalidate(x, y, x + width, bottom);
    }
    return bottom;
}

int CBarScoreboard::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    const QRect area(x, y, width, height);
    if (!IsTransparent())
        dc->fillRect(area, ColorFromRef(m_crBackground));
    dc->save();
    dc->setClipRect(area);
    dc->setFont(GetFont());
    dc->setBackgroundMode(Qt::TransparentMode);
    // Laid out at the bar's real position here; the mouse handlers use the same widths from 0, 0.
    for (const Place& place : LayOut(x, y, width, height))
    {
        const auto index = static_cast<std::size_t>(place.contestant);
        dc->setPen(ColorFromRef(m_crColor[index]));
        dc->drawText(place.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     FromCp1252(m_strName[index]));
        dc->drawText(place.score, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::number(m_nScore[index]));
    }
    dc->restore();
    return y + height;
}

void CBarScoreboard::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << scoreboardSchema;
        for (int i = 0; i < contestantCount; ++i)
        {
            const auto index = static_cast<std::size_t>(i);
            ar << m_strName[index] << static_cast<std::int32_t>(m_nScore[index])
               << m_crColor[index];
        }
        WriteLegacyHardwareMap(ar);
        return;
    }
    std::int32_t schema = 0;
    ar >> schema;
    for (int i = 0; i < contestantCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        std::int32_t score = 0;
        // Each contestant's name, score and colour are stored together, in the order in which they
        // were written.
        ar >> m_strName[index] >> score >> m_crColor[index];
        m_nScore[index] = score;
    }
    // The map is read past so that the archive stands at the start of whatever follows. Schema 1
    // files have none, and skipping there would eat into later data.
    if (schema >= 2)
        SkipLegacyHardwareMap(ar);
}
