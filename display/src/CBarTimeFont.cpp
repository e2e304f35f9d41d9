#include "CBarTimeFont.h"

#include "CArchive.h"
#include "CThreshold.h"
#include "DisplayColor.h"
#include "FontConversion.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

// Objects of this class have been stored in one layout only: schema 1.
const CClassRecord CBarTimeFont::classRecord{"CBarTimeFont", 1, false, &CBarTimeFont::CreateObject,
                                             &CBarTime::classRecord};

namespace
{
const CClassRegistration registration(CBarTimeFont::classRecord);
constexpr std::int32_t fontSchema = 1;

// A cell no screen needs, for a damaged font record.
constexpr int largestCell = 4096;

int ScreenDpiY()
{
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 0;
    // 96 stands in when there is no application object, no screen or no usable value.
    return dpi > 0 ? dpi : 96;
}
} // namespace

CSerializable* CBarTimeFont::CreateObject()
{
    return new CBarTimeFont;
}

CBarTimeFont::CBarTimeFont() : CBarTime(barTimeFont)
{
    QFont font = FontFromLogFont(m_logFont);
    // Only the size changes; the rest of the font record is kept. Points need a resolution to
    // become pixels: 12 points at 96 dots per inch are 16.
    font.setPointSizeF(defaultPointSize);
    LogFontFromFont(font, ScreenDpiY(), m_logFont);
}

void CBarTimeFont::Initialize(CDisplayMgr* manager)
{
    CBarTime::Initialize(manager);
    GenerateDigitBitmaps(nullptr);
}

QSize CBarTimeFont::MeasureCell() const
{
    const QFontMetrics metrics(GetFont());
    // The widest digit sets the width for every cell, so the time doesn't shift sideways as digits
    // change in a proportional font.
    int width = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        width = std::max(width, metrics.horizontalAdvance(QLatin1Char(digit)));
    return QSize(std::min(width, largestCell), std::min(metrics.height(), largestCell));
}

QSize CBarTimeFont::GetSize(QPainter* dc)
{
    const QSize cell = MeasureCell();
    m_nDigitWidth = cell.width();
    m_nDigitHeight = cell.height();
    // The base class is called last, so it works with the cell of the current font.
    return CBarTime::GetSize(dc);
}

void CBarTimeFont::GenerateDigitBitmaps(CThreshold* active)
{
    FreeDigitImages();
    std::uint32_t text = m_crBright;
    std::uint32_t background = m_crBackground;
    bool transparent = m_bTransparent != 0;
    if (active != nullptr && m_bUseThresholdColors)
    {
        active->GetHiColor(&text);
        active->GetBackgroundColor(&background);
        transparent = active->IsTransparent() != 0;
    }

    const QSize cell = MeasureCell();
    m_nDigitWidth = cell.width();
    m_nDigitHeight = cell.height();
    // Without a cell there is nothing to paint, and the images released above are not replaced.
    if (cell.isEmpty())
        return;

    QFont font = GetFont();
    // Through a mask only pixels of exactly the background colour let the
    // picture behind show; smoothed edges would leave a fringe of it.
    if (transparent)
        font.setStyleStrategy(QFont::NoAntialias);
    for (int i = 0; i < imageCount; ++i)
    {
        // At the device's resolution: the painter draws the text as sharp as
        // the window shows it.
        QImage image = MakeCellImage(cell.width(), cell.height(), ColorFromRef(background));
        if (image.isNull())
            return;
        QPainter p(&image);
        p.setFont(font);
        p.setPen(ColorFromRef(text));
        p.drawText(QRect(QPoint(0, 0), cell), Qt::AlignCenter,
                   QString(QLatin1Char(imageCharacters[i])));
        // The painter refers to this image, so it has to finish before the image is moved away.
        p.end();
        m_digitImages[static_cast<std::size_t>(i)] = std::move(image);
    }
    // Uses the colour the cells were filled with, threshold included.
    if (transparent)
        BuildDigitMasks(background);
}

void CBarTimeFont::Serialize(CArchive& ar)
{
    CBarTime::Serialize(ar);
    // The number must be read back even though nothing uses it, or later data in the archive would
    // be read four bytes off.
    std::int32_t schema = fontSchema;
    if (ar.IsStoring())
        ar << schema;
    else
        ar >> schema;
}
