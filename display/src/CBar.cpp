/*
 * The common base of the display's bars: it holds font, colours, clock offset and the last
 * threshold, and supplies plain versions of sizing, drawing and input. A bar can exist without a
 * display; it then uses default profile limits, ratio 1 and time 0, and its invalidations do
 * nothing. Initialize attaches it to a display and brings stored values into range, so it has to
 * follow Serialize when a bar is loaded.
 */
#include "CBar.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "CThreshold.h"
#include "DateTimeSpan.h"
#include "FontConversion.h"
#include "LogFontArchive.h"
#include "PropertySheets.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

const CClassRecord CBar::classRecord{"CBar", 1, false, &CBar::CreateObject, nullptr};

namespace
{
const CClassRegistration registration(CBar::classRecord);

constexpr std::int32_t barSchema = 2;

LogFont DefaultLogFont()
{
    LogFont font;
    font.height = -16;
    font.weight = 400;
    font.outPrecision = 3;      // stroke precision
    font.clipPrecision = 2;     // stroke clipping
    font.quality = 1;           // draft
    font.pitchAndFamily = 0x22; // variable pitch, sans serif
    std::strcpy(font.faceName, "Arial");
    return font;
}

// The static profile outlives the call, so the reference stays valid for a bar without a display.
const CDisplayProfile& ProfileOf(const CDisplayMgr* manager)
{
    static const CDisplayProfile defaults;
    return manager != nullptr ? manager->GetProfile() : defaults;
}
} // namespace

// Returns the source text, not a translation; the caller looks it up in the "CBar" context. The
// array's order is that of the type codes.
const char* GetBarTypeName(int type)
{
    // The source texts of the "CBar" translation context.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("CBar", "Digital time"), QT_TRANSLATE_NOOP("CBar", "Analog time"),
        QT_TRANSLATE_NOOP("CBar", "Font time"),    QT_TRANSLATE_NOOP("CBar", "Bitmap time"),
        QT_TRANSLATE_NOOP("CBar", "Caption"),      QT_TRANSLATE_NOOP("CBar", "Day and date"),
        QT_TRANSLATE_NOOP("CBar", "Indicators"),   QT_TRANSLATE_NOOP("CBar", "Control buttons"),
        QT_TRANSLATE_NOOP("CBar", "Scoreboard"),   QT_TRANSLATE_NOOP("CBar", "Remote Message")};
    if (type >= 0 && type < static_cast<int>(std::size(names)))
        return names[type];
    return "Undefined";
}

CSerializable* CBar::CreateObject()
{
    return new CBar;
}

CBar::CBar() : CBar(barUndefined) {}

CBar::CBar(int type) : m_logFont(DefaultLogFont()), m_nType(type) {}

CBar::~CBar() = default;

int CBar::DoJoystickUp(CIODevice*, int)
{
    return 0;
}

int CBar::DoJoystickDown(CIODevice*, int)
{
    return 0;
}

// The base version repaints the whole bar on every call. The result is the bar's lower edge.
int CBar::UpdateDisplay(int x, int y, int width)
{
    Invalidate(x, y, x + width, y + BarHeight());
    return y + BarHeight();
}

void CBar::Initialize(CDisplayMgr* manager)
{
    m_pDisplayMgr = manager;
    const CDisplayProfile& profile = ProfileOf(manager);
    // A font no higher in pixels than the profile's digits, whichever way
    // its height is given, and no wider: a file may ask for any size.
    const int limit =
        std::max(1, std::min(profile.m_nMaxFontSize * 4 / 3, profile.m_nMaxDigitHeight));
    m_logFont.height = std::clamp(m_logFont.height, -limit, limit);
    m_logFont.width = std::clamp(m_logFont.width, 0, limit);
    m_logFont.weight = std::clamp(m_logFont.weight, 0, 1000);
    m_nClockOffset = std::clamp(m_nClockOffset, -12, 12);
    // Built after the clamping, so that the font drawn with keeps the limits.
    m_font = FontFromLogFont(m_logFont);
    // A profile without thresholds overrides what the file asked for, so IsTransparent falls back
    // to the bar's own setting.
    if (!profile.m_bThresholds)
        m_bUseThresholdColors = 0;
}

int CBar::DoProperties()
{
    return ShowBarSheet(*this) ? 1 : 0;
}

QSize CBar::GetSize(QPainter* dc)
{
    m_nWidth = 0;
    m_nHeight = GetTextHeight(dc);
    return QSize(m_nWidth, m_nHeight);
}

int CBar::Draw(QPainter*, int, int y, int, int)
{
    return y;
}

void CBar::DevicePixelRatioChanged() {}

double CBar::GetDevicePixelRatio() const
{
    return m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetDevicePixelRatio() : 1.0;
}

// The bar does not own its threshold. The flag is needed because the pointer becomes null: if no
// threshold is active next, TakeThreshold would compare null with null and report no change, and
// the old colours would stay on screen.
void CBar::ForgetThreshold(const CThreshold* threshold)
{
    if (threshold != nullptr && threshold == m_pLastThreshold)
    {
        m_pLastThreshold = nullptr;
        m_bThresholdForgotten = true;
    }
}

// Null keeps the current description and just rebuilds the font from it.
void CBar::SetFont(const LogFont* font)
{
    if (font != nullptr)
        m_logFont = *font;
    m_font = FontFromLogFont(m_logFont);
}

// Before Initialize or SetFont there is no built font, so one is made from the description on each
// call.
QFont CBar::GetFont() const
{
    return m_font.has_value() ? *m_font : FontFromLogFont(m_logFont);
}

int CBar::IsTransparent() const
{
    if (m_bUseThresholdColors && m_pLastThreshold != nullptr)
        return m_pLastThreshold->IsTransparent();
    return m_bTransparent ? 1 : 0;
}

DateTime CBar::GetCurrentDateTime() const
{
    // The span counts in days: an offset of 6 hours is 0.25. Dividing by 24 as an integer would
    // lose that.
    return DateTime::Now() + DateTimeSpan(m_nClockOffset / 24.0);
}

double CBar::GetBarTime() const
{
    if (m_pDisplayMgr == nullptr)
        return 0.0;
    double t = m_pDisplayMgr->GetDisplayTime(m_nClockOffset);
    // A clock with an offset can pass midnight either way: 90000 seconds becomes 3600, and -3600
    // becomes 82800. Other modes may exceed a day and are left alone. Infinity is kept out because
    // fmod would turn it into NaN.
    if (m_pDisplayMgr->GetMode() == CW_MODE_CLOCK && m_nClockOffset != 0 && std::isfinite(t))
    {
        constexpr double day = 86400.0;
        t = std::fmod(t, day);
        if (t < 0)
            t += day;
    }
    return t;
}

int CBar::GetMaxDigitHeight() const
{
    return ProfileOf(m_pDisplayMgr).m_nMaxDigitHeight;
}

int CBar::GetMaxDigitWidth() const
{
    return GetMaxDigitHeight() * 3 / 4;
}

int CBar::GetMaxFontPitch() const
{
    return ProfileOf(m_pDisplayMgr).m_nMaxFontSize;
}

int CBar::GetMaxAnalogSize() const
{
    return ProfileOf(m_pDisplayMgr).m_nMaxAnalogSize;
}

// Takes edges, not a size; an empty or reversed area is ignored.
void CBar::Invalidate(int left, int top, int right, int bottom) const
{
    if (m_pDisplayMgr != nullptr && right > left && bottom > top)
        m_pDisplayMgr->InvalidateRect(QRect(left, top, right - left, bottom - top));
}

void CBar::InvalidateBar() const
{
    if (m_pDisplayMgr == nullptr)
        return;
    const int top = m_pDisplayMgr->GetBarYPosition(this);
    // A negative position means the bar has no place on the display, so there is nothing to
    // repaint.
    if (top < 0)
        return;
    const QRect area = m_pDisplayMgr->GetDisplayArea();
    Invalidate(area.left(), area.top() + top, area.left() + area.width(),
               area.top() + top + BarHeight());
}

int CBar::GetTextHeight(QPainter* dc) const
{
    return GetFontMetrics(dc).height();
}

// Measured for the device painted on, since its resolution may differ from the screen's and text
// would then not fit the size computed.
QFontMetrics CBar::GetFontMetrics(QPainter* dc) const
{
    const QFont font = GetFont();
    if (dc != nullptr && dc->device() != nullptr)
        return QFontMetrics(font, dc->device());
    return QFontMetrics(font);
}

// Returns true only when the threshold differs from the last one or that one was forgotten, so the
// caller can repaint just then.
bool CBar::TakeThreshold(CThreshold* active)
{
    if (active == m_pLastThreshold && !m_bThresholdForgotten)
        return false;
    m_pLastThreshold = active;
    m_bThresholdForgotten = false;
    return true;
}

void CBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << barSchema << static_cast<std::int32_t>(m_nType)
           << static_cast<std::int32_t>(m_b24Hour) << static_cast<std::int32_t>(m_bVisible)
           << m_crBackground << m_crBright << m_crDim << static_cast<std::int32_t>(m_bTransparent)
           << static_cast<std::int32_t>(m_bUseThresholdColors)
           << static_cast<std::int32_t>(m_nClockOffset);
        WriteLogFont(ar, m_logFont);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t type = 0;
    std::int32_t hours24 = 0;
    std::int32_t visible = 0;
    std::int32_t transparent = 0;
    std::int32_t useThreshold = 0;
    std::int32_t offset = 0;
    ar >> schema >> type >> hours24 >> visible >> m_crBackground >> m_crBright >> m_crDim >>
        transparent >> useThreshold;
    // Schema 1 has no offset, so it stays 0. Reading it regardless would take the first bytes of
    // the font that follows.
    if (schema >= 2)
        ar >> offset;
    ReadLogFont(ar, m_logFont);
    // The class decides the type; the stored code only repeats it.
    m_b24Hour = hours24;
    m_bVisible = visible;
    m_bTransparent = transparent;
    m_bUseThresholdColors = useThreshold;
    m_nClockOffset = offset;
}
