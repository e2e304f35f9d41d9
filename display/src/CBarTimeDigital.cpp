/*
 * Draws the digits of a time bar as seven-segment figures, one image per character. Initialize
 * bounds the sizes first, because the drawing depends on them, and then has GenerateDigitBitmaps
 * choose the bar's own or a threshold's colours and fill m_digitImages. Each image comes from
 * CreateDigitBitmap, which works in device pixels and marks the result with the device's ratio.
 * Serialize adds border, gap and weight to the base record; values read from a file stay unbounded
 * until Initialize runs.
 */
#include "CBarTimeDigital.h"

#include "CArchive.h"
#include "CThreshold.h"
#include "DisplayColor.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

const CClassRecord CBarTimeDigital::classRecord{
    "CBarTimeDigital", 1, false, &CBarTimeDigital::CreateObject, &CBarTime::classRecord};

namespace
{
const CClassRegistration registration(CBarTimeDigital::classRecord);
constexpr std::int32_t digitalSchema = 1;

// The characters each segment is lit for.
constexpr const char* litA = "02356789";
constexpr const char* litF = "045689";
constexpr const char* litB = "01234789";
constexpr const char* litG = "2345689-";
constexpr const char* litE = "0268";
constexpr const char* litC = "013456789";
constexpr const char* litD = "0235689";

bool LitFor(const char* set, char ch)
{
    // strchr also finds the terminating null, so '\0' would count as lit in each set;
    // CreateDigitBitmap rules it out before asking.
    return std::strchr(set, ch) != nullptr;
}

// One-pixel lines that include their start and exclude their end, in either
// direction.
void RowLine(QPainter& p, int row, int fromX, int toX, const QColor& color)
{
    // From 2 to 5 fills pixels 2, 3 and 4; from 5 to 2 fills 5, 4 and 3. Equal ends draw nothing.
    if (toX > fromX)
        p.fillRect(fromX, row, toX - fromX, 1, color);
    else if (toX < fromX)
        p.fillRect(toX + 1, row, fromX - toX, 1, color);
}

void ColumnLine(QPainter& p, int column, int fromY, int toY, const QColor& color)
{
    if (toY > fromY)
        p.fillRect(column, fromY, 1, toY - fromY, color);
    else if (toY < fromY)
        p.fillRect(column, toY + 1, 1, fromY - toY, color);
}

// A filled circle inside the box (left, top) to (right, bottom), the right
// and bottom edges outside it.
void Dot(QPainter& p, int left, int top, int right, int bottom, const QColor& color)
{
    if (right <= left || bottom <= top)
        return;
    p.setPen(QPen(color, 1));
    p.setBrush(color);
    // The one-pixel outline reaches one pixel past the rectangle on the right and at the bottom,
    // so the rectangle is made one smaller to stay inside the box.
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}
} // namespace

CSerializable* CBarTimeDigital::CreateObject()
{
    return new CBarTimeDigital;
}

CBarTimeDigital::CBarTimeDigital() : CBarTime(barTimeDigital)
{
    m_nDigitHeight = defaultDigitHeight;
    m_nDigitWidth = defaultDigitWidth;
}

void CBarTimeDigital::Initialize(CDisplayMgr* manager)
{
    CBarTime::Initialize(manager);
    // The cell and its segments as the digital page allows them.
    m_nDigitHeight = std::clamp(m_nDigitHeight, 10, std::max(10, GetMaxDigitHeight()));
    // Each limit uses values bounded before it, so the order matters: height, width, border,
    // weight, gap. With a width of 20 the border may be at most 8; a border of 2 then leaves a
    // weight of at most 7. The inner std::max keeps the upper limit from falling below the lower
    // one, which std::clamp requires.
    m_nDigitWidth =
        std::clamp(m_nDigitWidth, 3, std::max(3, std::min(m_nDigitHeight, GetMaxDigitWidth())));
    m_nBorder = std::clamp(m_nBorder, 0, std::max(0, (m_nDigitWidth - 3) / 2));
    m_nSegmentWeight =
        std::clamp(m_nSegmentWeight, 1, std::max(1, (m_nDigitWidth - 2 * m_nBorder - 1) / 2));
    m_nSegmentGap = std::clamp(m_nSegmentGap, 0, m_nSegmentWeight);
    GenerateDigitBitmaps(nullptr);
}

void CBarTimeDigital::GenerateDigitBitmaps(CThreshold* active)
{
    FreeDigitImages();
    std::uint32_t lit = m_crBright;
    std::uint32_t unlit = m_crDim;
    std::uint32_t background = m_crBackground;
    bool transparent = m_bTransparent != 0;
    if (active != nullptr && m_bUseThresholdColors)
    {
        active->GetHiColor(&lit);
        active->GetLoColor(&unlit);
        active->GetBackgroundColor(&background);
        transparent = active->IsTransparent() != 0;
    }
    for (int i = 0; i < imageCount; ++i)
        m_digitImages[static_cast<std::size_t>(i)] =
            CreateDigitBitmap(nullptr, imageCharacters[i], lit, unlit, background);
    if (transparent)
        BuildDigitMasks(background);
}

// Unlit segments are drawn too, in the unlit colour: a space shows all seven that way, and '-'
// lights only the middle one. ':' and '.' use the lit colour alone; other characters leave plain
// background.
QImage CBarTimeDigital::CreateDigitBitmap(QPainter*, char ch, std::uint32_t lit,
                                          std::uint32_t unlit, std::uint32_t background) const
{
    // The cell is drawn at the display's device resolution, every length
    // scaled to device pixels, so that the segments' one-pixel steps stay
    // one device pixel; at a ratio of 1 these are the values themselves.
    const int H = DevicePixels(m_nDigitHeight);
    const int W = DevicePixels(m_nDigitWidth);
    if (m_nDigitHeight <= 0 || m_nDigitWidth <= 0 || H <= 0 || W <= 0)
        return QImage();
    QImage image(W, H, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(ColorFromRef(background));

    // Values far outside the cell (a damaged file) draw what the cell's edge
    // values draw, without looping for ever.
    const int limit = W + H;
    // Clamped before scaling, so that the scaled value stays in range, and again after it, because
    // the ratio may have enlarged it.
    const int K =
        std::clamp(DevicePixels(std::clamp(m_nSegmentWeight, 0, 3 * limit)), 0, 3 * limit);
    const int B = std::clamp(DevicePixels(std::clamp(m_nBorder, -limit, limit)), -limit, limit);
    const int G = std::clamp(DevicePixels(std::clamp(m_nSegmentGap, -limit, limit)), -limit, limit);
    // The middle row, about which the lower half mirrors the upper: row y becomes 2 * c - y. With
    // H = 21 and B = 1, c is 10, the top row 1 and the bottom row 19.
    const int c = H / 2;
    const QColor litColor = ColorFromRef(lit);
    const QColor unlitColor = ColorFromRef(unlit);

    QPainter p(&image);
    if (ch != '\0' && std::strchr("0123456789- ", ch) != nullptr)
    {
        const auto pen = [&](const char* set) -> const QColor&
        { return LitFor(set, ch) ? litColor : unlitColor; };
        // Each row is one pixel shorter at both ends, which gives mitred corners. With W = 12 and
        // B = 1, row 1 covers columns 2 to 9 and row 2 columns 3 to 8.
        for (int i = 0; i < K; ++i)
            RowLine(p, B + i, B + i + 1, W - B - i - 1, pen(litA));
        // Towards the middle the columns give way by only half a pixel per step, to match the
        // middle segment, whose ends slope two columns per row.
        for (int i = 0; i < K; ++i)
            ColumnLine(p, B + i, B + G + i, c + 1 - G - (i + 1) / 2, pen(litF));
        for (int i = 0; i < K; ++i)
            ColumnLine(p, W - B - 1 - i, B + G + i, c + 1 - G - (i + 1) / 2, pen(litB));
        // With K = 0 the loops draw nothing and this row is all that shows of the figure.
        RowLine(p, c, B + 1, W - B - 1, pen(litG));
        for (int j = 0; j < (K + 1) / 2; ++j)
        {
            RowLine(p, c - j, B + 1 + 2 * j, W - B - 1 - 2 * j, pen(litG));
            RowLine(p, c + j, B + 1 + 2 * j, W - B - 1 - 2 * j, pen(litG));
        }
        for (int i = 0; i < K; ++i)
            ColumnLine(p, B + i, c + G + (i + 1) / 2, 2 * c - B - G - i + 1, pen(litE));
        for (int i = 0; i < K; ++i)
            ColumnLine(p, W - B - 1 - i, c + G + (i + 1) / 2, 2 * c - B - G - i + 1, pen(litC));
        for (int i = 0; i < K; ++i)
            RowLine(p, 2 * c - B - i, B + i + 1, W - B - i - 1, pen(litD));
    }
    else if (ch == ':' || ch == '.')
    {
        const int left = (W - 2 * K) / 2;
        if (ch == ':')
        {
            // Equal space above, between and below the two dots. With H = 30 and K = 3, q is 6 and
            // the dots cover rows 6 to 11 and 18 to 23.
            const int q = (H - 4 * K) / 3;
            Dot(p, left, q, left + 2 * K, q + 2 * K, litColor);
            Dot(p, left, H - 2 * K - q, left + 2 * K, H - q, litColor);
        }
        else
        {
            Dot(p, left, H - 2 * K - B, left + 2 * K, H - B, litColor);
        }
    }
    p.end();
    // Set only after painting: a painter opened on an image with a ratio scales its coordinates,
    // and those above are device pixels already.
    image.setDevicePixelRatio(GetDevicePixelRatio());
    return image;
}

void CBarTimeDigital::Serialize(CArchive& ar)
{
    CBarTime::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << digitalSchema << static_cast<std::int32_t>(m_nBorder)
           << static_cast<std::int32_t>(m_nSegmentGap)
           << static_cast<std::int32_t>(m_nSegmentWeight);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t border = 0;
    std::int32_t gap = 0;
    std::int32_t weight = 0;
    ar >> schema >> border >> gap >> weight;
    m_nBorder = border;
    m_nSegmentGap = gap;
    m_nSegmentWeight = weight;
}
