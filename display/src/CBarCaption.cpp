#include "CBarCaption.h"

#include "CArchive.h"
#include "CClock.h"
#include "CDisplayMgr.h"
#include "CThreshold.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QFontMetrics>
#include <QPainter>

const CClassRecord CBarCaption::classRecord{"CBarCaption", 1, true, &CBarCaption::CreateObject,
                                            &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarCaption::classRecord);
constexpr std::int32_t captionSchema = 1;
// Space between the copies of a repeated scrolling caption.
constexpr int repeatGap = 50;

// True in the middle half of every second of the tick count, when a
// blinking threshold hides the message.
bool InBlankPhase()
{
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

void CBarCaption::SetCaptionText(const char* text)
{
    m_strCaption = text != nullptr ? text : "";
}

void CBarCaption::Initialize(CDisplayMgr* manager)
{
    CBar::Initialize(manager);
}

int CBarCaption::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    std::string candidate = m_strCaption;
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
            active->GetMessage(candidate);
            if (m_bUseThresholdColors && active->IsBlink() && InBlankPhase())
                candidate.clear();
        }
    }
    if (candidate == m_strText && m_nScrollSpeed <= 0)
        return bottom;
    m_strText = std::move(candidate);
    Invalidate(x, y, x + width, bottom);
    return bottom;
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
    if (m_strText.empty())
        return y + height;

    const QString text = FromCp1252(m_strText);
    const QFont font = GetFont();
    const QFontMetrics metrics(font, dc->device());
    const int textWidth = metrics.horizontalAdvance(text);
    const int baseline = y + (height - metrics.height()) / 2 + metrics.ascent();

    dc->save();
    dc->setClipRect(area);
    dc->setFont(font);
    dc->setPen(ColorFromRef(textColor));
    dc->setBackgroundMode(Qt::TransparentMode);
    if (m_nScrollSpeed <= 0)
    {
        dc->drawText(x + (width - textWidth) / 2, baseline, text);
    }
    else
    {
        // Speeds above 1000 pixels a second would make a step of 0 ms.
        const std::int64_t step = std::max(1, 1000 / m_nScrollSpeed);
        const std::int64_t moved = CClock::TickMs() / step;
        if (m_bScrollOneOnly)
        {
            const std::int64_t period = static_cast<std::int64_t>(width) + textWidth;
            const int p = period > 0 ? static_cast<int>(moved % period) : 0;
            dc->drawText(x + width - p, baseline, text);
        }
        else
        {
            const std::int64_t period = static_cast<std::int64_t>(textWidth) + repeatGap;
            const int p = static_cast<int>(moved % period);
            for (int left = x + repeatGap - p; left < x + width; left += textWidth + repeatGap)
                dc->drawText(left, baseline, text);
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
