/*
 * Paints the area behind the bars as a plain colour or a bitmap. Draw settles the cases in order:
 * invisible, transparent, no usable bitmap, then the bitmap's mode. Only the bitmap's path is
 * stored, so Serialize calls LoadBitmap after reading to fetch the picture again.
 */
#include "CBackground.h"

#include "CArchive.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QPainter>

const CClassRecord CBackground::classRecord{"CBackground", 1, false, &CBackground::CreateObject,
                                            nullptr};

namespace
{
const CClassRegistration registration(CBackground::classRecord);
constexpr std::int32_t backgroundSchema = 1;
} // namespace

CSerializable* CBackground::CreateObject()
{
    return new CBackground;
}

void CBackground::Draw(QPainter* dc, int x, int y, int width, int height) const
{
    if (dc == nullptr || width <= 0 || height <= 0)
        return;
    const QRect area(x, y, width, height);
    if (m_bInvisible)
    {
        dc->fillRect(area, ColorFromRef(invisibleColor));
        return;
    }
    if (m_bTransparent)
        return;
    // This also protects the tile loops, which step by the bitmap's size and would never end with
    // a null image of size 0.
    if (m_bitmap.isNull() || m_nMode == modeNone)
    {
        dc->fillRect(area, ColorFromRef(m_crColor));
        return;
    }

    dc->save();
    // Tiles and a large centred bitmap can overrun the area: 40-wide tiles in a width of 100 start
    // at 0, 40 and 80, and the last is cut.
    dc->setClipRect(area);
    switch (m_nMode)
    {
    case modeTile:
        for (int top = y; top < y + height; top += m_bitmap.height())
        {
            for (int left = x; left < x + width; left += m_bitmap.width())
                dc->drawImage(left, top, m_bitmap);
        }
        break;
    case modeStretch:
        // Nearest pixel, as a plain stretch copies it.
        dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
        dc->drawImage(area, m_bitmap);
        break;
    case modeCenter:
        dc->fillRect(area, ColorFromRef(m_crColor));
        dc->drawImage(x + (width - m_bitmap.width()) / 2, y + (height - m_bitmap.height()) / 2,
                      m_bitmap);
        break;
    // The mode comes unchecked from the archive, so an unknown value paints the plain colour.
    default:
        dc->fillRect(area, ColorFromRef(m_crColor));
        break;
    }
    dc->restore();
}

// An empty path or a failed load leaves a null image, which Draw replaces by the colour.
void CBackground::LoadBitmap()
{
    m_bitmap = QImage();
    if (m_strBitmapPath.empty())
        return;
    QImage loaded;
    if (loaded.load(FromCp1252(m_strBitmapPath), "BMP"))
        m_bitmap = loaded.convertToFormat(QImage::Format_RGB32);
}

void CBackground::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << backgroundSchema << m_crColor << static_cast<std::int32_t>(m_nMode) << m_strBitmapPath
           << static_cast<std::int32_t>(m_bTransparent);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t mode = 0;
    std::int32_t transparent = 0;
    ar >> schema >> m_crColor >> mode >> m_strBitmapPath >> transparent;
    m_nMode = mode;
    m_bTransparent = transparent;
    LoadBitmap();
}
