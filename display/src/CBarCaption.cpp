/*
 * Shows one line of caption text, either centred or scrolling from right to left. UpdateDisplay
 * picks the text, which may be a threshold's message instead of the caption, stores it in
 * m_strText and invalidates the bar only when the picture would differ. Draw then paints from
 * m_strText, using a laid-out copy that PrepareText keeps between paints. The scroll position is
 * never stored as an offset: UpdateDisplay and Draw both derive it from the tick count through
 * ScrollSteps.
 */
#include "CBarCaption.h"

#include "CArchive.h"
#include "CClock.h"
#include "CDisplayMgr.h"
#include "CThreshold.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QTransform>
#include <algorithm>

const CClassRecord CBarCaption::classRecord{"CBarCaption", 1, false, &CBarCaption::CreateObject,
                                            &CBar::classRecord};

namespace
{
// The fastest scroll the caption page offers.
constexpr int maxScrollSpeed = 250;
// Must stay below classRecord: objects in one source file are initialized in order of definition,
// so the record is ready when it is passed in here.
const CClassRegistration registration(CBarCaption::classRecord);
constexpr std::int32_t captionSchema = 1;
// Space between the copies of a repeated scrolling caption.
constexpr int repeatGap = 50;

// True in the middle half of every second of the tick count, when a
// blinking threshold hides the message.
bool InBlankPhase()
{
    // For example, tick 1,200 gives 200 and the message shows, while tick 1,600 gives 600 and it
    // is hidden. The phase depends on the clock alone, so blinking captions hide and show
    // together.
    const std::int64_t ms = CClock::TickMs() % 1000;
    return ms >= 251 && ms <= 749;
}
} // namespace

CSerializable* CBarCaption::CreateObject()
{
    return new CBarCaption;
}

CBarCaption::CBarCaption() : CBar(barCaption)
{
    m_bTransparent = 0;
}

// Stores the text without asking for a redraw; the next UpdateDisplay finds it different from
// m_strText and invalidates the bar. A null pointer clears the caption.
void CBarCaption::SetCaptionText(const char* text)
{
    m_strCaption = text != nullptr ? text : "";
}

// A loaded speed is brought into range here, not in Serialize: 400 becomes 250, and -5 becomes 0,
// which means a still caption.
void CBarCaption::Initialize(CDisplayMgr* manager)
{
    CBar::Initialize(manager);
    m_nScrollSpeed = std::clamp(m_nScrollSpeed, 0, maxScrollSpeed);
}

// Returns the y just below the bar whether or not a redraw was needed.
int CBarCaption::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    // The caption itself unless a threshold's message (or its blank phase)
    // takes its place; kept apart so that the usual case copies nothing.
    const std::string* candidate = &m_strCaption;
    std::string message;
    if (m_bShowThresholdMessages)
    {
        CThreshold* active = m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetThreshold() : nullptr;
        if (TakeThreshold(active))
        {
            Invalidate(x, y, x + width, bottom);
            return bottom;
        }
        if (active != nullptr)
        {
            // The message goes in holding the caption, so the caption is what shows if GetMessage
            // leaves it alone.
            message = m_strCaption;
            active->GetMessage(message);
            // Blinking works by emptying the text. The comparison below then sees a change at each
            // switch of phase and redraws, and Draw paints just the background for empty text.
            if (m_bUseThresholdColors && active->IsBlink() && InBlankPhase())
                message.clear();
            candidate = &message;
        }
    }
    if (*candidate == m_strText)
    {
        // A scrolling caption looks different only once it has moved on by
        // a pixel; drawing it again before then would give the same picture.
        if (m_nScrollSpeed <= 0)
            return bottom;
        const std::int64_t steps = ScrollSteps();
        if (steps == m_nShownSteps)
            return bottom;
        m_nShownSteps = steps;
        Invalidate(x, y, x + width, bottom);
        return bottom;
    }
    m_strText = *candidate;
    // Recorded along with the new text so that the next call does not redraw the same scroll step
    // again.
    m_nShownSteps = ScrollSteps();
    Invalidate(x, y, x + width, bottom);
    return bottom;
}

// Counts whole pixels scrolled since the clock's zero, or returns -1 for a still caption. A speed
// of 250 gives steps of 4 ms, so tick 1,000 is step 250. Whole milliseconds make some speeds
// approximate: 150 gives 6 ms steps, about 167 pixels a second.
std::int64_t CBarCaption::ScrollSteps() const
{
    if (m_nScrollSpeed <= 0)
        return -1;
    // Speeds above 1000 pixels a second would make a step of 0 ms.
    const std::int64_t step = std::max(1, 1000 / m_nScrollSpeed);
    return CClock::TickMs() / step;
}

void CBarCaption::PrepareText(const QFont& font, QPaintDevice* device)
{
    // Converting, laying out and measuring the text is repeated only when the text or font has
    // changed, since a scrolling caption is painted at every step.
    if (m_bPrepared && m_strPrepared == m_strText && m_preparedFont == font)
        return;
    m_strPrepared = m_strText;
    m_preparedFont = font;
    m_preparedText = FromCp1252(m_strText);
    m_staticText.setText(m_preparedText);
    m_staticText.setTextFormat(Qt::PlainText);
    m_staticText.prepare(QTransform(), font);
    const QFontMetrics metrics(font, device);
    m_nPreparedWidth = metrics.horizontalAdvance(m_preparedText);
    m_nPreparedHeight = metrics.height();
    m_nPreparedAscent = metrics.ascent();
    m_bPrepared = true;
}

int CBarCaption::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    std::uint32_t textColor = m_crBright;
    std::uint32_t fillColor = m_crBackground;
    if (m_bShowThresholdMessages && m_bUseThresholdColors && m_pLastThreshold != nullptr)
    {
        m_pLastThreshold->GetHiColor(&textColor);
        m_pLastThreshold->GetBackgroundColor(&fillColor);
    }
    const QRect area(x, y, width, height);
    if (!IsTransparent())
        dc->fillRect(area, ColorFromRef(fillColor));
    // Tested after the fill, so that text shown before is wiped out.
    if (m_strText.empty())
        return y + height;

    const QFont font = GetFont();
    PrepareText(font, dc->device());
    const int textWidth = m_nPreparedWidth;
    const int top = y + (height - m_nPreparedHeight) / 2;
    // The laid-out text, its top at the top of the font's line.
    auto drawAt = [&](int left) { dc->drawStaticText(left, top, m_staticText); };

    // The clip, font and pen set below are undone by restore, so they do not carry over to
    // whatever is painted next with the same painter.
    dc->save();
    dc->setClipRect(area);
    dc->setFont(font);
    dc->setPen(ColorFromRef(textColor));
    dc->setBackgroundMode(Qt::TransparentMode);
    if (m_nScrollSpeed <= 0)
    {
        drawAt(x + (width - textWidth) / 2);
    }
    else
    {
        const std::int64_t moved = ScrollSteps();
        if (m_bScrollOneOnly)
        {
            // One pass runs from just beyond the right edge until the text has left on the left.
            // With a width of 200 and text of 80 the period is 280: p = 0 puts the text at x +
            // 200, and p = 279 at x - 79, with one column still inside.
            const std::int64_t period = static_cast<std::int64_t>(width) + textWidth;
            const int p = period > 0 ? static_cast<int>(moved % period) : 0;
            drawAt(x + width - p);
        }
        else
        {
            // Copies repeat every text width plus gap, and the gap keeps the divisor above zero.
            // With text of 80 the period is 130: at p = 129 the first copy is at x - 79 and the
            // next at x + 51, so when p returns to 0 that next copy becomes the first at x + 50
            // without a jump.
            const std::int64_t period = static_cast<std::int64_t>(textWidth) + repeatGap;
            const int p = static_cast<int>(moved % period);
            for (int left = x + repeatGap - p; left < x + width; left += textWidth + repeatGap)
                drawAt(left);
        }
    }
    dc->restore();
    return y + height;
}

void CBarCaption::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // The read below must take the same fields in the same order, and the casts fix each
        // integer at 32 bits in the file.
        ar << captionSchema << m_strCaption << static_cast<std::int32_t>(m_nScrollSpeed)
           << static_cast<std::int32_t>(m_bShowThresholdMessages)
           << static_cast<std::int32_t>(m_bScrollOneOnly);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t speed = 0;
    std::int32_t showMessages = 0;
    std::int32_t oneOnly = 0;
    ar >> schema >> m_strCaption >> speed >> showMessages >> oneOnly;
    m_nScrollSpeed = speed;
    m_bShowThresholdMessages = showMessages;
    m_bScrollOneOnly = oneOnly;
}
