/*
 * Shows the time as a round clock face with hands and, for formats with a fraction, a small dial.
 * UpdateDisplay stores the time and invalidates the whole bar; Draw then lays a cached picture of
 * the face down and draws the hands over it. The picture is painted again only when the FaceKey
 * built from the current settings differs from the one it was made with. The format inherited from
 * CBarTime decides which hands appear, and its digit images are not used here.
 */
#include "CBarTimeAnalog.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "CThreshold.h"
#include "ClockWorks.h"
#include "DisplayColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// Objects of this class have been stored in one layout only: schema 1.
const CClassRecord CBarTimeAnalog::classRecord{
    "CBarTimeAnalog", 1, false, &CBarTimeAnalog::CreateObject, &CBarTime::classRecord};

namespace
{
const CClassRegistration registration(CBarTimeAnalog::classRecord);
constexpr std::int32_t analogSchema = 1;

// A face larger than any screen is drawn no larger.
constexpr int largestDiameter = 8192;
// The smallest face the analog page offers.
constexpr int smallestDiameter = 75;

// Radii as fractions of the diameter, so 0.5 is the rim. On a face of 150 the marks run from 75 in
// to 69.75, and the numbers stay within 67.5.
constexpr double hashOuter = 0.5;
constexpr double hashInner = 0.465;
constexpr double numberRadius = 0.45;

// Where the fraction dial sits, in diameters below the centre, and its size.
constexpr double dialOffset = 0.2;
// The dial's lowest point is 0.285 diameters below the centre, well inside the marks.
constexpr double dialRadius = 0.085;

// Splits a time into its parts, with zero in place of a time that is infinite or not a number.
TIMEDATA Parse(double t)
{
    TIMEDATA parts{};
    CClockWorks::ParseTime(std::isfinite(t) ? t : 0.0, &parts);
    return parts;
}

// The point at a distance from the centre, clockwise from 12 o'clock.
QPointF OnRay(const QPointF& centre, double degrees, double radius)
{
    // Sine and cosine change places against the usual formula because 0 degrees is at the top, and
    // y is subtracted because it grows downwards: 0 degrees is straight above the centre, 90 to
    // its right.
    const double a = degrees * std::numbers::pi / 180.0;
    return QPointF(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a));
}

QPen RoundPen(std::uint32_t color, double width)
{
    // At least one pixel wide, so that lines on a small face do not fade away.
    QPen pen(ColorFromRef(color), std::max(1.0, width));
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Upper and lower case differ, so the h in "S.th" does not count as hours. "HH:MM" has no S and
// therefore no second hand; "S.t" has only that one.
bool FormatHas(int format, char unit)
{
    return std::strchr(CBarTime::GetFormatName(format), unit) != nullptr;
}
} // namespace

// The factory named in classRecord; the caller owns the new object.
CSerializable* CBarTimeAnalog::CreateObject()
{
    return new CBarTimeAnalog;
}

CBarTimeAnalog::CBarTimeAnalog() : CBarTime(barTimeAnalog)
{
    m_crBackground = 16777215; // white face
    m_crDim = 8421504;         // grey border
    m_crBright = 0;            // black numbers
}

// Runs after loading, like the base version, which it calls first. The upper limit for the
// diameter is raised to the smallest size if need be, because std::clamp requires its limits in
// order.
void CBarTimeAnalog::Initialize(CDisplayMgr* manager)
{
    CBarTime::Initialize(manager);
    // As the analog and hands pages allow.
    m_nDiameter =
        std::clamp(m_nDiameter, smallestDiameter, std::max(smallestDiameter, GetMaxAnalogSize()));
    for (Hand* hand : {&m_hour, &m_minute, &m_second})
    {
        // A percentage of the radius: 100 reaches the rim.
        hand->nLength = std::clamp(hand->nLength, 1, 100);
        hand->nWidth = std::clamp(hand->nWidth, 1, 10);
    }
}

// The bar is a square of the diameter, not a row of characters. Draw applies the same limits, so
// the space asked for and the face drawn agree.
QSize CBarTimeAnalog::GetSize(QPainter*)
{
    const int diameter = std::clamp(m_nDiameter, 0, largestDiameter);
    m_nWidth = diameter;
    m_nHeight = diameter;
    return QSize(m_nWidth, m_nHeight);
}

int CBarTimeAnalog::UpdateDisplay(int x, int y, int width)
{
    if (m_pDisplayMgr != nullptr)
    {
        // Kept for Draw, so that all hands show the same moment even when the bar is painted later
        // or several times.
        m_dTime = GetBarTime();
        TakeThreshold(m_pDisplayMgr->GetThreshold());
    }
    // Hands may move anywhere on the face, so the whole bar is drawn again, and the result of
    // TakeThreshold is not needed.
    Invalidate(x, y, x + width, y + BarHeight());
    return y + BarHeight();
}

double CBarTimeAnalog::GetSecondAngle(double t)
{
    // Whole seconds only, so the hand jumps by 6 degrees: 15 seconds point to 90.
    return Parse(t).nSeconds * 6.0;
}

double CBarTimeAnalog::GetMinuteAngle(double t)
{
    // The minute hand also moves in steps and does not creep with the seconds.
    return Parse(t).nMinutes * 6.0;
}

double CBarTimeAnalog::GetHourAngle(double t) const
{
    const TIMEDATA parts = Parse(t);
    if (m_pDisplayMgr != nullptr && m_pDisplayMgr->GetMode() == CW_MODE_CLOCK)
    {
        const int hours = parts.nHours > 12 ? parts.nHours - 12 : parts.nHours;
        // Half a degree per minute lets the hour hand creep: 15:20 is 3 hours and 20 minutes, 200
        // minutes, 100 degrees. Twelve o'clock gives 360, the same direction as 0.
        return (hours * 60 + parts.nMinutes) * 0.5;
    }
    // One turn per 60 hours.
    const double totalHours = static_cast<double>(parts.nDays) * 24.0 + parts.nHours;
    // One day and 2 hours are 26 hours, at 156 degrees; 61 hours stand where 1 hour does.
    return std::fmod(totalHours, 60.0) * 6.0;
}

// Paints everything that does not move with the time, in layers from the face up to the dial. It
// may depend on nothing but the key: a setting read from elsewhere could change without the cached
// picture being renewed. The result is null if the image cannot be allocated.
QImage CBarTimeAnalog::PaintFace(const FaceKey& key)
{
    const int diameter = key.nDiameter;
    const int devicePixels = static_cast<int>(std::lround(diameter * key.dRatio));
    QImage face(devicePixels, devicePixels, QImage::Format_ARGB32_Premultiplied);
    if (face.isNull())
        return face;
    // Painted in logical pixels; the painter draws at the device's resolution.
    face.setDevicePixelRatio(key.dRatio);
    // A new image holds undefined pixels. Those outside the circle stay transparent, so the bar's
    // surroundings show at the corners.
    face.fill(Qt::transparent);
    const double d = diameter;
    const QPointF centre(d / 2.0, d / 2.0);
    // Line widths are given for a face of 150 and grow with it: at 300 they are doubled.
    const double lineScale = d / 150.0;

    QPainter p(&face);
    // Circles and slanted lines look like a clock only when smoothed.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (key.bFace)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(ColorFromRef(key.crFace));
        p.drawEllipse(centre, d / 2.0, d / 2.0);
    }

    if (key.bHashmarks)
    {
        for (int mark = 0; mark < 60; ++mark)
        {
            // Every fifth mark is an hour and twice as thick.
            const bool hourMark = mark % 5 == 0;
            p.setPen(QPen(ColorFromRef(key.crHashmarks),
                          std::max(1.0, lineScale * (hourMark ? 2.0 : 1.0)), Qt::SolidLine,
                          Qt::FlatCap));
            p.drawLine(OnRay(centre, mark * 6.0, d * hashOuter),
                       OnRay(centre, mark * 6.0, d * hashInner));
        }
    }

    if (key.bNumbers)
    {
        p.setFont(key.font);
        p.setPen(ColorFromRef(key.crNumbers));
        // Measured for the image itself, so that the sizes match its resolution.
        const QFontMetricsF metrics(key.font, &face);
        for (int hour = 1; hour <= 12; ++hour)
        {
            const QString number = QString::number(hour);
            const QSizeF box(metrics.horizontalAdvance(number), metrics.ascent());
            // The number stands inside the circle: the edge of its box
            // nearest the rim touches it.
            const double a = hour * 30.0 * std::numbers::pi / 180.0;
            // How far the box reaches from its middle towards the rim: half its height at 12, half
            // its width at 3, and a mixture in between. Taking this off the radius keeps wide
            // numbers such as 10 off the marks.
            const double inset = std::abs(std::sin(a)) * box.width() / 2.0 +
                                 std::abs(std::cos(a)) * box.height() / 2.0;
            const QPointF at = OnRay(centre, hour * 30.0, d * numberRadius - inset);
            const QRectF cell(at.x() - box.width() / 2.0, at.y() - metrics.height() / 2.0,
                              box.width(), metrics.height());
            p.drawText(cell, Qt::AlignCenter, number);
        }
    }

    if (key.bBorder)
    {
        const double penWidth = std::max(1.0, lineScale * 1.5);
        p.setPen(QPen(ColorFromRef(key.crBorder), penWidth));
        p.setBrush(Qt::NoBrush);
        // A pen draws half its width to either side of the line. At 150 the pen is 1.5 wide and
        // the radius 74.25, so the border ends exactly at the image's edge and is not cut off.
        const double r = d / 2.0 - penWidth / 2.0;
        p.drawEllipse(centre, r, r);
    }

    if (key.bDial)
    {
        const QPointF dialCentre(centre.x(), centre.y() + d * dialOffset);
        const double r = d * dialRadius;
        p.setPen(QPen(ColorFromRef(key.crHashmarks), std::max(1.0, lineScale * 0.75)));
        p.setBrush(ColorFromRef(key.crDial));
        p.drawEllipse(dialCentre, r, r);
        // Ten marks, 36 degrees and a tenth of a second apart.
        for (int tenth = 0; tenth < 10; ++tenth)
            p.drawLine(OnRay(dialCentre, tenth * 36.0, r),
                       OnRay(dialCentre, tenth * 36.0, r * 0.75));
    }
    // The painter has to be finished with the image before it is handed out.
    p.end();
    return face;
}

int CBarTimeAnalog::Draw(QPainter* dc, int x, int y, int width, int height)
{
    const int diameter = std::clamp(m_nDiameter, 0, largestDiameter);
    if (dc == nullptr || diameter <= 0)
        return y + height;

    // Whatever PaintFace needs goes into the key. A new setting that affects the face also has to
    // take part in FaceKey's comparison, or changing it would have no effect until something else
    // does.
    FaceKey key;
    key.nDiameter = diameter;
    key.dRatio = GetDevicePixelRatio();
    // A transparent bar leaves out the disc but keeps its marks, numbers and border.
    key.bFace = m_bFace && IsTransparent() == 0;
    key.bHashmarks = m_bHashmarks != 0;
    key.bNumbers = m_bNumbers != 0;
    key.bBorder = m_bBorder != 0;
    // A format has a fraction exactly when its name contains a point.
    key.bDial = m_bDial && std::strchr(GetFormatName(m_nFormat), '.') != nullptr;
    key.crFace = m_crBackground;
    key.crNumbers = m_crBright;
    key.crBorder = m_crDim;
    key.crHashmarks = m_crHashmarks;
    key.crDial = m_crDial;
    if (key.bNumbers)
    {
        // A font chosen for a large face would crowd a small one: the
        // numbers are never taller than an eighth of the diameter.
        key.font = GetFont();
        // 18 pixels for a face of 150, but never limited to less than 6. A font sized in points
        // reports a pixel size of -1 and is left as it is.
        const int tallest = std::max(6, diameter / 8);
        if (key.font.pixelSize() > tallest)
            key.font.setPixelSize(tallest);
    }
    // Copies, so that the threshold's colour below does not overwrite the hands' own colours.
    Hand hour = m_hour;
    Hand minute = m_minute;
    Hand second = m_second;
    const CThreshold* threshold = m_bUseThresholdColors ? m_pLastThreshold : nullptr;
    if (threshold != nullptr)
    {
        // The threshold's bright colour takes the numbers and hands, its dim
        // colour the border and marks, its background the face.
        threshold->GetBackgroundColor(&key.crFace);
        std::uint32_t hi = 0;
        // Used only when the threshold reports a colour; otherwise the bar's own colours remain.
        if (threshold->GetHiColor(&hi))
            key.crNumbers = hour.crColor = minute.crColor = second.crColor = hi;
        std::uint32_t lo = 0;
        if (threshold->GetLoColor(&lo))
            key.crBorder = key.crHashmarks = lo;
    }
    // If painting failed last time, the picture is still null and is tried again here.
    if (m_face.isNull() || !(key == m_faceKey))
    {
        m_face = PaintFace(key);
        m_faceKey = key;
    }

    const double d = diameter;
    // Centred across the width but placed at the top of the bar.
    const int left = x + (width - diameter) / 2;
    const QPointF centre(left + d / 2.0, y + d / 2.0);
    const double lineScale = d / 150.0;

    dc->save();
    dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc->drawImage(left, y, m_face);
    // Smoothed like the face; the state goes back as it was for the bars
    // drawn after this one.
    dc->setRenderHint(QPainter::Antialiasing, true);

    const TIMEDATA parts = Parse(m_dTime);
    if (key.bDial)
    {
        const QPointF dialCentre(centre.x(), centre.y() + d * dialOffset);
        dc->setPen(RoundPen(second.crColor, lineScale));
        dc->drawLine(dialCentre,
                     OnRay(dialCentre, parts.nThousandths * 0.36, d * dialRadius * 0.9));
    }

    const auto drawHand = [&](const Hand& hand, double degrees)
    {
        // Values from a damaged file stay within the face.
        const double length = std::clamp(hand.nLength, 0, 100) * d * 0.005;
        dc->setPen(RoundPen(hand.crColor, std::clamp(hand.nWidth, 1, std::max(1, diameter / 4))));
        dc->drawLine(centre, OnRay(centre, degrees, length));
    };
    const bool hours = FormatHas(m_nFormat, 'H');
    const bool minutes = FormatHas(m_nFormat, 'M');
    const bool seconds = FormatHas(m_nFormat, 'S');
    // Drawn from hour to second, so the faster hand lies on top.
    if (hours)
        drawHand(hour, GetHourAngle(m_dTime));
    if (minutes)
        drawHand(minute, GetMinuteAngle(m_dTime));
    if (seconds)
        drawHand(second, GetSecondAngle(m_dTime));
    if (hours || minutes || seconds)
    {
        // A cap over the hands' common end.
        const Hand& top = seconds ? second : minutes ? minute : hour;
        // The radius is at least the hand's set width, so the cap is wider than the line it
        // covers. A hand of width 1 on a face of 150 gets 2.5.
        const double cap = std::max({2.5, d / 100.0, std::clamp(top.nWidth, 1, 10) * 1.0});
        dc->setPen(Qt::NoPen);
        dc->setBrush(ColorFromRef(top.crColor));
        dc->drawEllipse(centre, cap, cap);
    }
    dc->restore();
    return y + height;
}

// Stores the base class first, then this class's numbers and flags, then the colours. Each hand's
// width comes before its length, and the reading half follows the same order.
void CBarTimeAnalog::Serialize(CArchive& ar)
{
    CBarTime::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << analogSchema << static_cast<std::int32_t>(m_nDiameter)
           << static_cast<std::int32_t>(m_hour.nWidth) << static_cast<std::int32_t>(m_hour.nLength)
           << static_cast<std::int32_t>(m_minute.nWidth)
           << static_cast<std::int32_t>(m_minute.nLength)
           << static_cast<std::int32_t>(m_second.nWidth)
           << static_cast<std::int32_t>(m_second.nLength) << static_cast<std::int32_t>(m_bBorder)
           << static_cast<std::int32_t>(m_bHashmarks) << static_cast<std::int32_t>(m_bNumbers)
           << static_cast<std::int32_t>(m_bFace) << static_cast<std::int32_t>(m_bDial)
           << m_crHashmarks << m_crDial << m_hour.crColor << m_minute.crColor << m_second.crColor;
        return;
    }
    // Thirteen integers: the schema, the diameter, six for the hands and five flags. The index of
    // each assignment below is its position in the writing order above.
    std::int32_t fields[13] = {};
    for (std::int32_t& field : fields)
        ar >> field;
    ar >> m_crHashmarks >> m_crDial >> m_hour.crColor >> m_minute.crColor >> m_second.crColor;
    // fields[0] is the schema; there is only one.
    m_nDiameter = fields[1];
    m_hour.nWidth = fields[2];
    m_hour.nLength = fields[3];
    m_minute.nWidth = fields[4];
    m_minute.nLength = fields[5];
    m_second.nWidth = fields[6];
    m_second.nLength = fields[7];
    m_bBorder = fields[8];
    m_bHashmarks = fields[9];
    m_bNumbers = fields[10];
    m_bFace = fields[11];
    m_bDial = fields[12];
}
