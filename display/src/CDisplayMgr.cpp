/*
 * Runs a display made of bars stacked from top to bottom over one clock engine. UpdateDisplay
 * copies the engine's time to m_dLastTime, settles which threshold is active and then updates the
 * visible bars. GetDisplaySize has to come before drawing, since it sets the size and makes the
 * picture that Draw paints through. Mouse input finds its bar by adding up the same heights, while
 * device actions go to the parent as events handled on the spot, whose handlers may change the bar
 * list. Save and Load pass the whole state through a CArchive.
 */
#include "CDisplayMgr.h"

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CBarButtons.h"
#include "CBarCaption.h"
#include "CBarDayDate.h"
#include "CBarIndicators.h"
#include "CBarMessage.h"
#include "CBarScoreboard.h"
#include "CBarTime.h"
#include "CBarTimeAnalog.h"
#include "CBarTimeBitmap.h"
#include "CBarTimeDigital.h"
#include "CBarTimeFont.h"
#include "CDisplayFile.h"
#include "CDisplayNotifyEvent.h"
#include "CPrompter.h"
#include "Cp1252.h"
#include "Hardware.h"
#include "PropertySheets.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace
{
// The bytes as the whole new content of the file: a crash or a full disk
// leaves the old file or the new one, never a part (see CAtomicFile).
bool WriteWhole(const char* path, const std::string& bytes)
{
    CAtomicFile out(path);
    std::FILE* file = out.Open();
    if (file == nullptr)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    return out.Commit();
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen does not reach
// fclose.
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The schema of the display's own record in display files.
constexpr std::int32_t recordSchema = 5;
// What the display page allows for the minimum width.
constexpr std::int32_t minDisplayWidth = 40;
constexpr std::int32_t maxDisplayWidth = 1000;
// No display is larger than this many pixels either way, nor is its own
// picture larger than this many device pixels (a 8K screen has 33 million).
constexpr std::int64_t largestDisplaySide = 32768;
constexpr double largestBitmapPixels = 40.0 * 1000 * 1000;
} // namespace

CDisplayMgr::CDisplayMgr()
{
    m_arThresholds.SetDisplayMgr(this);
}

CDisplayMgr::~CDisplayMgr()
{
    // Bars first: nothing may look at a threshold while the list goes.
    m_bars.clear();
    // Members are destroyed after this body, so the list loses its pointer to the manager while
    // the manager is still whole.
    m_pActiveThreshold = nullptr;
    m_arThresholds.SetDisplayMgr(nullptr);
}

void CDisplayMgr::Initialize(QWidget* parent, int profileCode)
{
    m_profile =
        CDisplayProfile::FromCode(profileCode, parent != nullptr ? parent->logicalDpiY() : 0);
    m_pParent = parent;
    if (parent != nullptr)
        m_dDevicePixelRatio = parent->devicePixelRatioF();
    m_clockWorks.Initialize(parent, this, profileCode);
    m_clockWorks.CheckSettings();
    m_arThresholds.SetDisplayMgr(this);
}

void CDisplayMgr::SetMode(int mode)
{
    m_clockWorks.SetMode(mode);
}

int CDisplayMgr::GetMode() const
{
    return m_clockWorks.GetMode();
}

// Returns null for an unknown type or a full display. The display owns the bar; the returned
// pointer is valid until the bar is deleted.
CBar* CDisplayMgr::AddBar(int type)
{
    if (GetBarCount() >= maxBarCount)
        return nullptr;
    std::unique_ptr<CBar> bar;
    switch (type)
    {
    case barTimeDigital:
        bar = std::make_unique<CBarTimeDigital>();
        break;
    case barTimeAnalog:
        bar = std::make_unique<CBarTimeAnalog>();
        break;
    case barTimeFont:
        bar = std::make_unique<CBarTimeFont>();
        break;
    case barTimeBitmap:
        bar = std::make_unique<CBarTimeBitmap>();
        break;
    case barCaption:
        bar = std::make_unique<CBarCaption>();
        break;
    case barMessage:
        bar = std::make_unique<CBarMessage>();
        break;
    case barDayDate:
        bar = std::make_unique<CBarDayDate>();
        break;
    case barIndicators:
        bar = std::make_unique<CBarIndicators>();
        break;
    case barButtons:
        bar = std::make_unique<CBarButtons>();
        break;
    case barScoreboard:
        bar = std::make_unique<CBarScoreboard>();
        break;
    default:
        return nullptr;
    }
    // The bar is not in the list yet while it initializes, so GetBar and GetBarCount do not show
    // it.
    bar->Initialize(this);
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
}

// Neither initializes the bar nor checks maxBarCount. CDisplayFile::Read does both itself: it
// counts the bars as they come and initializes them only when the engine's record has set the
// mode.
CBar* CDisplayMgr::AppendBar(std::unique_ptr<CBar> bar)
{
    if (bar == nullptr)
        return nullptr;
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
}

// Destroys the bar, so pointers to it dangle afterwards. A pointer that is not in the list is only
// compared and gives false.
bool CDisplayMgr::DeleteBar(CBar* bar)
{
    auto it = std::find_if(m_bars.begin(), m_bars.end(),
                           [bar](const std::unique_ptr<CBar>& own) { return own.get() == bar; });
    if (it == m_bars.end())
        return false;
    m_bars.erase(it);
    return true;
}

// The target index counts in the list as it is after the move. With bars A B C D, moving 0 to 2
// first leaves B C D and then gives B C A D. After the removal the last allowed target equals the
// list's end, which insert accepts.
bool CDisplayMgr::MoveBar(int from, int to)
{
    if (from < 0 || from >= GetBarCount() || to < 0 || to >= GetBarCount())
        return false;
    std::unique_ptr<CBar> bar = std::move(m_bars[from]);
    m_bars.erase(m_bars.begin() + from);
    m_bars.insert(m_bars.begin() + to, std::move(bar));
    return true;
}

bool CDisplayMgr::Configure()
{
    ShowDisplaySheet(*this, m_pParent);
    return true;
}

CBar* CDisplayMgr::GetBar(int index) const
{
    if (index < 0 || index >= GetBarCount())
        return nullptr;
    return m_bars[static_cast<std::size_t>(index)].get();
}

void CDisplayMgr::SetCountdownTime(const DateTime& end)
{
    m_clockWorks.m_dtCountdownEnd = end;
}

void CDisplayMgr::SetDisplayPosition(int x, int y)
{
    m_nDisplayX = x;
    m_nDisplayY = y;
}

QRect CDisplayMgr::GetDisplayArea() const
{
    return QRect(m_nDisplayX, m_nDisplayY, m_nDisplayWidth, m_nDisplayHeight);
}

void CDisplayMgr::SetInvisible(int invisible)
{
    m_background.m_bInvisible = invisible;
}

void CDisplayMgr::SetRemoteMessage(const std::string& text, std::uint32_t textColor,
                                   std::uint32_t backgroundColor)
{
    for (const auto& bar : m_bars)
    {
        if (auto* message = dynamic_cast<CBarMessage*>(bar.get()))
            message->SetMessage(text, textColor, backgroundColor);
    }
}

// A set bit in unchangedMask means that the output is left alone, whatever its bit in values says.
// An index outside the array is ignored.
void CDisplayMgr::SetOutputBits(int index, std::uint8_t unchangedMask, std::uint8_t values)
{
    if (index < 0 || index >= static_cast<int>(m_clockWorks.m_byOutputMask.size()))
        return;
    m_clockWorks.m_byOutputMask[static_cast<std::size_t>(index)] = unchangedMask;
    m_clockWorks.m_byOutputValues[static_cast<std::size_t>(index)] = values;
}

// Either pointer may be null. For an index outside the array neither target is written, so callers
// should set them beforehand.
void CDisplayMgr::GetOutputBits(int index, std::uint8_t* unchangedMask, std::uint8_t* values) const
{
    if (index < 0 || index >= static_cast<int>(m_clockWorks.m_byOutputMask.size()))
        return;
    if (unchangedMask != nullptr)
        *unchangedMask = m_clockWorks.m_byOutputMask[static_cast<std::size_t>(index)];
    if (values != nullptr)
        *values = m_clockWorks.m_byOutputValues[static_cast<std::size_t>(index)];
}

// Lists the outputs from the lowest bit up, with a dash after the fourth. A mask of 0x03 with
// values 0x14 gives "xx10-1000": bits 0 and 1 are unchanged, bits 2 and 4 on, the rest off.
std::string CDisplayMgr::GetOutputString(std::uint8_t unchangedMask, std::uint8_t values)
{
    std::string text;
    for (int bit = 0; bit < 8; ++bit)
    {
        if (bit == 4)
            text += '-';
        const unsigned flag = 1u << bit;
        if ((unchangedMask & flag) != 0)
            text += 'x';
        else
            text += (values & flag) != 0 ? '1' : '0';
    }
    return text;
}

bool CDisplayMgr::Start()
{
    return m_clockWorks.Start();
}

bool CDisplayMgr::Stop()
{
    return m_clockWorks.Stop();
}

bool CDisplayMgr::Lap()
{
    return m_clockWorks.Lap();
}

bool CDisplayMgr::Reset()
{
    return m_clockWorks.Reset();
}

bool CDisplayMgr::IsRunning() const
{
    return m_clockWorks.IsRunning();
}

bool CDisplayMgr::IsLapping() const
{
    return m_clockWorks.IsLapping();
}

void CDisplayMgr::SetTime()
{
    m_clockWorks.SetTime();
}

// Joins the texts of the visible caption and time bars. Other kinds of bar leave the part empty
// and are skipped with the blank ones. The time is the one from the last UpdateDisplay, not a
// fresh reading, so it agrees with what the bars were last given.
std::string CDisplayMgr::GetAccessibleText()
{
    std::string text;
    for (const auto& bar : m_bars)
    {
        if (!bar->m_bVisible)
            continue;
        std::string part;
        if (const auto* caption = dynamic_cast<const CBarCaption*>(bar.get()))
            part = caption->GetCaptionText();
        else if (auto* time = dynamic_cast<CBarTime*>(bar.get()))
            part = time->FormatTime(GetDisplayTime(0));
        const auto first = part.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        // Cuts the padding at both ends: "  12:05 " has its first character at 2 and its last at
        // 6, so five characters remain. The search from the end cannot fail, because a non-space
        // was just found.
        part = part.substr(first, part.find_last_not_of(' ') - first + 1);
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

double CDisplayMgr::GetTime()
{
    return m_clockWorks.GetTime();
}

void CDisplayMgr::ParseTime(double t, TIMEDATA* out)
{
    if (out != nullptr)
        CClockWorks::ParseTime(t, out);
}

// The hour offset applies to a time of day only; an elapsed or remaining time is the same
// everywhere. In clock mode an offset of 2 adds 7200 seconds.
double CDisplayMgr::GetDisplayTime(int offsetHours) const
{
    if (GetMode() == CW_MODE_CLOCK)
        return m_dLastTime + offsetHours * 3600.0;
    return m_dLastTime;
}

// Style 1 writes hours even when they are zero, style 2 starts at the largest unit that is not
// zero, and both add days only when there are some. One minute, 5 seconds and 250 thousandths
// become "00:01:05.250" in style 1 and "01:05.250" in style 2. Other styles give an empty string.
std::string CDisplayMgr::GetFormattedTime(double t, int style)
{
    TIMEDATA parts{};
    CClockWorks::ParseTime(t, &parts);
    const int sign = t < 0 ? -1 : 1;
    char text[96];
    switch (style)
    {
    case 1:
        if (parts.nDays != 0)
            std::snprintf(text, sizeof text, "%d %02d:%02d:%02d.%03d", sign * parts.nDays,
                          parts.nHours, parts.nMinutes, parts.nSeconds, parts.nThousandths);
        else
            std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", sign * parts.nHours,
                          parts.nMinutes, parts.nSeconds, parts.nThousandths);
        return text;
    case 2:
        if (parts.nDays != 0)
            std::snprintf(text, sizeof text, "%d %02d:%02d:%02d.%03d", sign * parts.nDays,
                          parts.nHours, parts.nMinutes, parts.nSeconds, parts.nThousandths);
        else if (parts.nHours != 0)
            std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", sign * parts.nHours,
                          parts.nMinutes, parts.nSeconds, parts.nThousandths);
        else if (parts.nMinutes != 0)
            std::snprintf(text, sizeof text, "%02d:%02d.%03d", sign * parts.nMinutes,
                          parts.nSeconds, parts.nThousandths);
        else
            std::snprintf(text, sizeof text, "%02d.%03d", sign * parts.nSeconds,
                          parts.nThousandths);
        return text;
    default:
        return std::string();
    }
}

// Besides measuring, this stores the size and remakes the offscreen picture, so it has to run
// again whenever bars are added, removed, hidden or resized. Heights add up and the widest bar
// sets the width, with the minimum width as the floor.
QSize CDisplayMgr::GetDisplaySize(QPainter* dc)
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (const auto& bar : m_bars)
    {
        if (!bar->m_bVisible)
            continue;
        const QSize size = bar->GetSize(dc);
        // Summed in 64 bits, so that many tall bars cannot overflow before the limit is applied. A
        // negative height counts as nothing, as it does when drawing and finding bars.
        height += std::max(size.height(), 0);
        width = std::max<std::int64_t>(width, size.width());
    }
    width = std::max<std::int64_t>(width, m_nMinDisplayWidth);
    m_nDisplayWidth = static_cast<int>(std::min<std::int64_t>(width, largestDisplaySide));
    m_nDisplayHeight = static_cast<int>(std::min<std::int64_t>(height, largestDisplaySide));
    MakeBitmap();
    return QSize(m_nDisplayWidth, m_nDisplayHeight);
}

void CDisplayMgr::MakeBitmap()
{
    FreeBitmap();
    if (m_nDisplayWidth <= 0 || m_nDisplayHeight <= 0)
        return;
    // Computed as doubles because the product can exceed an int: 32768 by 32768 at a ratio of 2 is
    // over four thousand million pixels. Rounding up keeps a partly covered last pixel: 401 at 1.5
    // becomes 602.
    const double ratio = m_dDevicePixelRatio;
    const double width = std::ceil(m_nDisplayWidth * ratio);
    const double height = std::ceil(m_nDisplayHeight * ratio);
    // A display larger than any screen is drawn straight onto the window
    // instead of through a picture of its own.
    if (!(width * height <= largestBitmapPixels))
        return;
    m_bitmap = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(ratio);
}

void CDisplayMgr::SetDevicePixelRatio(double ratio)
{
    // Written as a negated comparison so that NaN falls back to 1 as well as zero and negative
    // ratios.
    if (!(ratio > 0.0))
        ratio = 1.0;
    if (ratio == m_dDevicePixelRatio)
        return;
    m_dDevicePixelRatio = ratio;
    for (const auto& bar : m_bars)
        bar->DevicePixelRatioChanged();
    // Only an existing picture is remade. A display without one keeps drawing straight onto the
    // window until GetDisplaySize runs again.
    if (!m_bitmap.isNull())
        MakeBitmap();
}

// Counts from the top of the display, not of the window. After visible bars of 30 and 20 pixels
// the next one is at 50; hidden bars take no room. A hidden or unknown bar gives -1, which callers
// must not use as a position.
int CDisplayMgr::GetBarYPosition(const CBar* bar) const
{
    int y = 0;
    for (const auto& own : m_bars)
    {
        if (own.get() == bar)
            return own->m_bVisible ? y : -1;
        if (own->m_bVisible)
            y += std::max(own->GetHeight(), 0);
    }
    return -1;
}

// Paints the background and then the bars over it. Each bar's Draw returns the top for the next
// one. The target may be the offscreen picture, with its origin at 0, or the window itself, at the
// display's position.
void CDisplayMgr::DrawToBitmap(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return;
    m_background.Draw(dc, x, y, width, height);
    int top = y;
    for (const auto& bar : m_bars)
    {
        if (bar->m_bVisible)
            top = bar->Draw(dc, x, top, width, std::max(bar->GetHeight(), 0));
    }
}

void CDisplayMgr::Draw(QPainter* dc)
{
    if (dc == nullptr)
        return;
    // A window moved to a screen of another scale draws at that scale.
    if (const QPaintDevice* device = dc->device())
        SetDevicePixelRatio(device->devicePixelRatioF());
    if (m_bitmap.isNull())
    {
        if (m_nDisplayWidth > 0 && m_nDisplayHeight > 0)
        {
            // The picture's edges would cut off whatever a bar draws too far out; without a
            // picture the clip does that. It is intersected with the caller's clip, and restore
            // brings the painter back to its former state.
            dc->save();
            dc->setClipRect(QRect(m_nDisplayX, m_nDisplayY, m_nDisplayWidth, m_nDisplayHeight),
                            Qt::IntersectClip);
            DrawToBitmap(dc, m_nDisplayX, m_nDisplayY, m_nDisplayWidth, m_nDisplayHeight);
            dc->restore();
        }
        return;
    }
    {
        // The inner block ends this painter before the picture is drawn, since an image should not
        // be read while it is still being painted on.
        QPainter offscreen(&m_bitmap);
        DrawToBitmap(&offscreen, 0, 0, m_nDisplayWidth, m_nDisplayHeight);
    }
    dc->drawImage(QPointF(m_nDisplayX, m_nDisplayY), m_bitmap);
}

void CDisplayMgr::FreeBitmap()
{
    m_bitmap = QImage();
}

// Relies on the list being in ascending order of time, as both loops stop at the first threshold
// that does not fit. With thresholds at 10, 30 and 60, a countdown at 25 has passed 60 and 30 and
// gets 30; a stopwatch at 45 has reached 10 and 30 and also gets 30. A time equal to a threshold
// counts as reached. Clock mode has no active threshold.
CThreshold* CDisplayMgr::FindActiveThreshold(double t) const
{
    if (!m_profile.m_bThresholds)
        return nullptr;
    CThreshold* found = nullptr;
    const int count = m_arThresholds.GetSize();
    switch (GetMode())
    {
    case CW_MODE_TIMER:
    case CW_MODE_COUNTDOWN:
        // Running down: the smallest time that t has already come down to.
        for (int i = count - 1; i >= 0; --i)
        {
            CThreshold* threshold = m_arThresholds.GetAt(i);
            if (t > threshold->GetTime())
                break;
            found = threshold;
        }
        break;
    case CW_MODE_STOPWATCH:
        // Running up: the largest time that t has reached.
        for (int i = 0; i < count; ++i)
        {
            CThreshold* threshold = m_arThresholds.GetAt(i);
            if (t < threshold->GetTime())
                break;
            found = threshold;
        }
        break;
    default:
        break;
    }
    return found;
}

// The threshold is activated in any case; its outputs are set only if there is a device manager
// and the profile has hardware output.
void CDisplayMgr::ActivateThreshold(CThreshold* threshold)
{
    threshold->Activate();
    if (m_pIODeviceManager == nullptr || !m_profile.m_bHardwareOutput)
        return;
    const CHardwareTriggerList& outputs = threshold->GetOutputs();
    for (int i = 0; i < outputs.GetCount(); ++i)
    {
        const CHardwareTrigger* entry = outputs.GetAt(i);
        // Only on and off are ever sent; "no change" entries are not kept,
        // but a file may still carry one.
        if (entry->m_nKind != CHardwareTrigger::output ||
            (entry->m_nValue != CHardwareTrigger::outputOn &&
             entry->m_nValue != CHardwareTrigger::outputOff))
            continue;
        m_pIODeviceManager->SetOutput(entry->m_strDeviceId, entry->m_nIndex, entry->m_nValue);
    }
}

void CDisplayMgr::UpdateDisplay()
{
    // Read once per pass, so that the threshold and GetDisplayTime work from the same instant.
    m_dLastTime = m_clockWorks.GetTime();

    CThreshold* active = FindActiveThreshold(m_dLastTime);
    // Comparing with the last one activates a threshold on entry only, not at every update.
    // Falling back to null makes the same threshold activate again when it is next reached.
    if (active != m_pActiveThreshold)
    {
        // Stored before activating, so that an update nested inside the activation does not
        // activate the same threshold twice.
        m_pActiveThreshold = active;
        if (active != nullptr)
            ActivateThreshold(active);
    }

    int y = m_nDisplayY;
    for (std::size_t i = 0; i < m_bars.size(); ++i)
    {
        // A bar's update may notify the host, and the host may change the
        // bar list from its handler: index, do not iterate.
        CBar* bar = m_bars[i].get();
        if (bar->m_bVisible)
            y = bar->UpdateDisplay(m_nDisplayX, y, m_nDisplayWidth);
    }
}

// Expects window coordinates and returns null outside the visible bars. A bar owns its top row but
// not the row below its last one, so a point on a boundary belongs to the lower bar.
CBar* CDisplayMgr::GetClickedBar(const QPoint& point) const
{
    int y = m_nDisplayY;
    for (const auto& bar : m_bars)
    {
        if (!bar->m_bVisible)
            continue;
        const int height = std::max(bar->GetHeight(), 0);
        if (point.x() >= m_nDisplayX && point.x() < m_nDisplayX + m_nDisplayWidth &&
            point.y() >= y && point.y() < y + height)
            return bar.get();
        y += height;
    }
    return nullptr;
}

namespace
{
// The point relative to the bar's top-left corner.
QPoint BarPoint(const CDisplayMgr& manager, const CBar* bar, const QPoint& point)
{
    // With the display at (10, 20) and the bar 50 below its top, the point (15, 75) becomes (5,
    // 5). The bar has to be visible, since a hidden one has the position -1; GetClickedBar returns
    // only visible bars.
    const QRect area = manager.GetDisplayArea();
    return QPoint(point.x() - area.left(), point.y() - area.top() - manager.GetBarYPosition(bar));
}
} // namespace

int CDisplayMgr::MouseDown(const QPoint& point)
{
    CBar* bar = GetClickedBar(point);
    // A dynamic_cast of null gives null, so a click outside the bars falls through to 0.
    if (auto* buttons = dynamic_cast<CBarButtons*>(bar))
        return buttons->ButtonDown(BarPoint(*this, bar, point), m_nDisplayWidth);
    if (auto* scoreboard = dynamic_cast<CBarScoreboard*>(bar))
        return scoreboard->MouseDown(BarPoint(*this, bar, point), m_nDisplayWidth);
    return 0;
}

int CDisplayMgr::MouseUp(const QPoint& point)
{
    CBar* bar = GetClickedBar(point);
    int result = 0;
    if (auto* buttons = dynamic_cast<CBarButtons*>(bar))
        result = buttons->ButtonUp(BarPoint(*this, bar, point), m_nDisplayWidth);
    else if (auto* scoreboard = dynamic_cast<CBarScoreboard*>(bar))
        result = scoreboard->MouseUp(BarPoint(*this, bar, point), m_nDisplayWidth);
    // The button's action went to the host, which may have changed the bar
    // list: the clicked bar is only compared from here on.
    ButtonBarMouseUp(bar);
    return result;
}

// A button pressed on one bar may be released over another or outside them all. The point (-1, -1)
// lies outside each bar, so the release reaches the other button bars without hitting a button.
// With a null `clicked` all of them get it.
void CDisplayMgr::ButtonBarMouseUp(const CBar* clicked)
{
    for (std::size_t i = 0; i < m_bars.size(); ++i)
    {
        auto* buttons = dynamic_cast<CBarButtons*>(m_bars[i].get());
        if (buttons != nullptr && buttons != clicked)
            buttons->ButtonUp(QPoint(-1, -1), m_nDisplayWidth);
    }
}

// Opens the display's settings, unless the point is on a button or a contestant, where two quick
// clicks are just two clicks.
int CDisplayMgr::MouseDoubleClick(const QPoint& point)
{
    CBar* bar = GetClickedBar(point);
    if (bar == nullptr)
        return 0;
    const QPoint inside = BarPoint(*this, bar, point);
    if (auto* buttons = dynamic_cast<CBarButtons*>(bar))
    {
        if (buttons->GetButtonAt(inside, m_nDisplayWidth) != CBarButtons::noButton)
            return 0;
    }
    else if (auto* scoreboard = dynamic_cast<CBarScoreboard*>(bar))
    {
        if (scoreboard->HitsContestant(inside, m_nDisplayWidth))
            return 0;
    }
    Configure();
    return 1;
}

int CDisplayMgr::DoProperties(const QPoint& point)
{
    CBar* bar = GetClickedBar(point);
    return bar != nullptr ? bar->DoProperties() : 0;
}

// Only the first scoreboard in the list gets the change, even if it is hidden.
int CDisplayMgr::BumpScore(int contestant, int delta)
{
    for (const auto& bar : m_bars)
    {
        if (auto* scoreboard = dynamic_cast<CBarScoreboard*>(bar.get()))
            return scoreboard->AddToScore(contestant, delta);
    }
    return 0;
}

// Returns 1 for a button that can be used and 0 for one that cannot. The clock and countdown modes
// run by themselves, so the four known buttons are off there; other numbers give 1 in each mode.
int CDisplayMgr::GetButtonState(int button)
{
    if (button < 0 || button > 3)
        return 1;
    const int mode = GetMode();
    if (mode == CW_MODE_CLOCK || mode == CW_MODE_COUNTDOWN)
        return 0;
    const bool running = IsRunning();
    switch (button)
    {
    case 0:
        if (running)
            return 0;
        // A timer that has run out has nothing left to run, unless starting it resets it first.
        if (mode == CW_MODE_TIMER && GetTime() == 0.0 && !m_clockWorks.m_timer.m_bResetOnStart)
            return 0;
        return 1;
    case 1:
        return running ? 1 : 0;
    case 2:
        // The condition covers both operands: `||` binds tighter than `?:`.
        return running || m_bStartOnLap ? 1 : 0;
    default:
        return running ? 0 : 1;
    }
}

// sendEvent runs the parent's handler before it returns, so the event can live on the stack. It
// also means that bars may have been added or deleted by then: callers should not use a bar
// pointer they took earlier.
void CDisplayMgr::NotifyParent(int code)
{
    if (m_pParent == nullptr)
        return;
    CDisplayNotifyEvent event(code, this);
    QCoreApplication::sendEvent(m_pParent, &event);
}

void CDisplayMgr::InvalidateRect(const QRect& rect)
{
    if (m_pParent != nullptr && !rect.isEmpty())
        m_pParent->update(rect);
}

// To be called before a threshold is destroyed, since the display and its bars hold plain
// pointers. Hidden bars are told as well. With the active one cleared, the next UpdateDisplay
// activates whichever threshold then applies.
void CDisplayMgr::ForgetThreshold(const CThreshold* threshold)
{
    if (threshold == nullptr)
        return;
    if (m_pActiveThreshold == threshold)
        m_pActiveThreshold = nullptr;
    for (const auto& bar : m_bars)
        bar->ForgetThreshold(threshold);
}

int CDisplayMgr::DoJoystickDown(CIODevice* device, int input)
{
    if (!m_profile.m_bHardwareInput)
        return 1;
    const std::string id = device != nullptr ? device->GetID() : std::string();
    // Taken before the host hears anything, because its handler may start or stop the clock at
    // once.
    const bool running = IsRunning();
    switch (m_hardwareMap.FindAction(id, input))
    {
    case CHardwareTrigger::actionStartStop:
        NotifyParent(running ? CDisplayNotifyEvent::stop : CDisplayNotifyEvent::start);
        break;
    case CHardwareTrigger::actionStart:
        if (!running)
            NotifyParent(CDisplayNotifyEvent::start);
        break;
    case CHardwareTrigger::actionStop:
        if (running)
            NotifyParent(CDisplayNotifyEvent::stop);
        break;
    case CHardwareTrigger::actionLap:
        if (running)
            NotifyParent(CDisplayNotifyEvent::lap);
        else if (m_bStartOnLap)
            NotifyParent(CDisplayNotifyEvent::start);
        break;
    case CHardwareTrigger::actionReset:
        if (!running)
            NotifyParent(CDisplayNotifyEvent::reset);
        break;
    case CHardwareTrigger::actionSnapshot:
        if (running)
            NotifyParent(CDisplayNotifyEvent::snapshot);
        else if (m_bStartOnLap)
            NotifyParent(CDisplayNotifyEvent::start);
        break;
    default:
        // Unmapped inputs and the log and score actions belong to the bars;
        // the first that takes the input ends the offer. Indexed, because
        // a bar may notify the host, which may change the bar list.
        for (std::size_t i = 0; i < m_bars.size(); ++i)
        {
            CBar* bar = m_bars[i].get();
            if (bar->m_bVisible && bar->DoJoystickDown(device, input) != 0)
                break;
        }
        break;
    }
    return 1;
}

// In start/stop mode 1 the clock runs while the input is held: the press starts it and the release
// stops it here. Unlike a press, the release goes to all visible bars, also when the input is
// mapped to an action.
int CDisplayMgr::DoJoystickUp(CIODevice* device, int input)
{
    if (!m_profile.m_bHardwareInput)
        return 0;
    const std::string id = device != nullptr ? device->GetID() : std::string();
    if (m_nStartStopMode == 1 &&
        m_hardwareMap.FindAction(id, input) == CHardwareTrigger::actionStartStop)
        NotifyParent(CDisplayNotifyEvent::stop);
    for (std::size_t i = 0; i < m_bars.size(); ++i)
    {
        CBar* bar = m_bars[i].get();
        if (bar->m_bVisible)
            bar->DoJoystickUp(device, input);
    }
    return 0;
}

bool CDisplayMgr::Save(const char* path)
{
    return Save(path, nullptr);
}

// The display is written to memory first, so an exception while serializing leaves the file
// untouched. A null or empty path ends in the same message and false as a failed write. savedBytes
// is filled only on success.
bool CDisplayMgr::Save(const char* path, std::string* savedBytes)
{
    const QString file = path != nullptr ? QFile::decodeName(path) : QString();
    std::string bytes;
    {
        // The block closes and destroys the archive before the bytes are used.
        CArchive ar(bytes);
        WriteDisplay(ar);
        ar.Close();
    }
    if (!file.isEmpty())
    {
        // What a save killed half-way left beside the file goes now.
        CAtomicFile::RemoveStaleTemporaries(path);
        if (WriteWhole(path, bytes))
        {
            if (savedBytes != nullptr)
                *savedBytes = std::move(bytes);
            return true;
        }
    }
    //: %1 is the display file
    Prompt(ToCp1252(
        QCoreApplication::translate("CDisplayMgr", "Unable to save display.  %1 may be read only.")
            .arg(file)));
    return false;
}

// Adds what it reads to the bars and thresholds already there. False means that no regular file
// could be opened; a damaged one throws CArchiveException instead, after some bars may have been
// added.
bool CDisplayMgr::Load(const char* path)
{
    if (path == nullptr)
        return false;
    // Closed however the reading ends, a damaged file's exception too.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (file == nullptr)
        return false;
    // A folder opens too on Linux, but holds no display.
    struct stat info
    {
    };
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    CAtomicFile::RemoveStaleTemporaries(path);
    // Declared after the file and so destroyed before it, while the file is still open.
    CArchive ar(file.get(), CArchive::load);
    ReadDisplay(ar);
    return true;
}

void CDisplayMgr::WriteDisplay(CArchive& ar)
{
    CDisplayFile::Write(*this, ar);
}

void CDisplayMgr::ReadDisplay(CArchive& ar)
{
    CDisplayFile::Read(*this, ar);
}

// The order of the fields is the file format, so the storing and loading halves have to match.
// Storing writes the newest schema; loading also takes older ones.
void CDisplayMgr::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << recordSchema << static_cast<std::int32_t>(m_nMinDisplayWidth)
           << static_cast<std::int32_t>(m_nReserved) << m_strButtonDownSound << m_strButtonUpSound
           << static_cast<std::int32_t>(m_bStartOnLap);
        m_hardwareMap.Serialize(ar);
        ar << static_cast<std::int32_t>(m_nStartStopMode) << m_strDisplayName;
        return;
    }

    // "The first five items" that every schema shares count the schema
    // number itself: schema, minimum width, reserved, the two button sounds.
    // So "start on lap" belongs to schema 5 alone, and a record of schema 3
    // loads with an empty input map and start on lap off. What a schema does
    // not carry gets its default.
    std::int32_t schema = 0;
    // Everything is read into locals and moved to the members at the end, so an exception from a
    // damaged record leaves this record's members as they were.
    std::int32_t minWidth = 0;
    std::int32_t reserved = 0;
    std::string downSound;
    std::string upSound;
    ar >> schema >> minWidth >> reserved >> downSound >> upSound;
    std::int32_t startOnLap = 0;
    CHardwareTriggerList map;
    std::int32_t startStopMode = 0;
    std::string name;
    // Each schema adds one item to the one before: 2 has the name, 3 puts the start/stop mode
    // ahead of it, 4 the input map ahead of that, and 5 start on lap ahead of them all. Any other
    // number reads just the shared items.
    switch (schema)
    {
    case 2:
        ar >> name;
        break;
    case 3:
        ar >> startStopMode >> name;
        break;
    case 4:
        map.Serialize(ar);
        ar >> startStopMode >> name;
        break;
    case recordSchema:
        ar >> startOnLap;
        map.Serialize(ar);
        ar >> startStopMode >> name;
        break;
    default:
        break;
    }
    // As the display page allows it.
    m_nMinDisplayWidth = std::clamp<std::int32_t>(minWidth, minDisplayWidth, maxDisplayWidth);
    m_nReserved = reserved;
    m_strButtonDownSound = std::move(downSound);
    m_strButtonUpSound = std::move(upSound);
    m_bStartOnLap = startOnLap;
    m_hardwareMap = std::move(map);
    m_nStartStopMode = startStopMode;
    m_strDisplayName = std::move(name);
}
