/*
 * Shows a block of word-wrapped text in a bar of a fixed number of lines. SetMessage only stores
 * the text and colours; UpdateDisplay later copies the text to m_strText and invalidates the bar,
 * and Draw paints that copy.
 */
#include "CBarMessage.h"

#include "CArchive.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

const CClassRecord CBarMessage::classRecord{"CBarMessage", 1, false, &CBarMessage::CreateObject,
                                            &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarMessage::classRecord);
constexpr std::int32_t messageSchema = 1;
// Space kept free around the text on every side.
constexpr int textMargin = 2;
} // namespace

CSerializable* CBarMessage::CreateObject()
{
    return new CBarMessage;
}

CBarMessage::CBarMessage() : CBar(barMessage)
{
    // Starts opaque, so Draw fills the bar with the background colour that SetMessage supplies.
    m_bTransparent = 0;
}

void CBarMessage::SetMessage(const std::string& text, std::uint32_t textColor,
                             std::uint32_t backgroundColor)
{
    m_strMessage = text;
    m_crBright = textColor;
    m_crBackground = backgroundColor;
}

int CBarMessage::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    // m_strMessage is the text wanted and m_strText the one on display; their difference is what
    // calls for a redraw.
    if (m_strMessage != m_strText)
    {
        m_strText = m_strMessage;
        Invalidate(x, y, x + width, bottom);
    }
    return bottom;
}

QSize CBarMessage::GetSize(QPainter* dc)
{
    // A file may carry a count outside the page's range.
    const int lines = std::clamp(m_nLines, 1, 10);
    // The bar asks for no width of its own, as the text wraps to whatever it is given. Three lines
    // of 16 pixels need a height of 3 * 16 + 4 = 52.
    m_nWidth = 0;
    m_nHeight = lines * GetTextHeight(dc) + 2 * textMargin;
    return QSize(m_nWidth, m_nHeight);
}

int CBarMessage::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    if (!IsTransparent())
        dc->fillRect(QRect(x, y, width, height), ColorFromRef(m_crBackground));
    if (m_strText.empty())
        return y + height;
    const QRect inside(x + textMargin, y + textMargin, width - 2 * textMargin,
                       height - 2 * textMargin);
    // A bar 4 pixels wide or high, or less, has nothing left between its margins and shows only
    // its background.
    if (inside.isEmpty())
        return y + height;
    dc->save();
    dc->setClipRect(inside);
    dc->setFont(GetFont());
    dc->setPen(ColorFromRef(m_crBright));
    dc->setBackgroundMode(Qt::TransparentMode);
    // Lines that do not fit the height are cut off by the clip rectangle.
    dc->drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FromCp1252(m_strText));
    dc->restore();
    return y + height;
}

void CBarMessage::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << messageSchema << m_strMessage << static_cast<std::int32_t>(m_nLines);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t lines = 0;
    // The count is read into a 32-bit local first, matching the size that was written.
    ar >> schema >> m_strMessage >> lines;
    // As the remote message page allows.
    m_nLines = std::clamp<std::int32_t>(lines, 1, 10);
}
