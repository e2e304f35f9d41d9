/*
 * A bar with a centred row of control buttons that shows their state and turns clicks into
 * notifications to the host. The slots list the used buttons in order, and sizing, drawing and hit
 * testing work from that list; the last two share LayOut, so a click lands on what is seen.
 * ButtonDown remembers the pressed button, and ButtonUp lets Act notify the host if the release is
 * on the same button and it is still enabled. Pictures come from a bitmap file per group or,
 * failing that, from the built-in ones.
 */
#include "CBarButtons.h"

#include "ButtonPictures.h"
#include "CArchive.h"
#include "CDisplayMgr.h"
#include "CPrompter.h"
#include "CSoundPlayer.h"
#include "Cp1252.h"
#include "DisplayColor.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <iterator>

const CClassRecord CBarButtons::classRecord{"CBarButtons", 1, false, &CBarButtons::CreateObject,
                                            &CBar::classRecord};

namespace
{
const CClassRegistration registration(CBarButtons::classRecord);
constexpr std::int32_t buttonsSchema = 1;
// Space between the buttons and around the row.
constexpr int buttonGap = 5;
constexpr int stateCount = 3;

// Indexed by button code, in the same order as the pictures.
constexpr const char* buttonNames[] = {QT_TRANSLATE_NOOP("CBarButtons", "Start"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Stop"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Lap"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Reset"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Clock Mode"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Stopwatch Mode"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Timer Mode"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Countdown Mode"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Log In"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Log Out"),
                                       QT_TRANSLATE_NOOP("CBarButtons", "Report")};

// The first button of each group and how many it has.
constexpr int groupFirst[] = {0, 4, 8};
// The groups cover codes 0 to 3, 4 to 7 and 8 to 10, 11 in all.
constexpr int groupSize[] = {4, 4, 3};

// The size a picture takes on the display: made at a device pixel ratio, it
// has more pixels than that.
QSize LogicalSize(const QImage& image)
{
    // Rounding undoes the rounding made when the picture was created: 73 pixels at ratio 1.25 are
    // 58.4, which gives 58 again.
    return image.deviceIndependentSize().toSize();
}
} // namespace

const char* CBarButtons::GetButtonName(int code)
{
    if (code < 0 || code >= buttonCount)
        return "";
    return buttonNames[code];
}

CSerializable* CBarButtons::CreateObject()
{
    return new CBarButtons;
}

CBarButtons::CBarButtons() : CBar(barButtons)
{
    // The end mark goes into every slot first, so the list stops after the four buttons set next.
    m_arButtons.fill(noButton);
    m_arButtons[0] = buttonStart;
    m_arButtons[1] = buttonStop;
    m_arButtons[2] = buttonLap;
    m_arButtons[3] = buttonReset;
    const QColor face = ButtonFaceColor();
    // The bar takes the colour of the button faces, so the row looks like one panel.
    m_crBackground = RefFromRgb(face.red(), face.green(), face.blue());
}

// Reads up to the first end mark. A gap in the slots would hide the buttons after it;
// SetUsedButtons leaves none.
std::vector<int> CBarButtons::GetUsedButtons() const
{
    std::vector<int> used;
    for (int code : m_arButtons)
    {
        if (code == noButton)
            break;
        used.push_back(code);
    }
    return used;
}

// Drops unknown and repeated codes: 0, 0, 20, 3 fills the slots with 0 and 3. As each code is
// taken once, the slots cannot overflow however long the list is.
void CBarButtons::SetUsedButtons(const std::vector<int>& codes)
{
    m_arButtons.fill(noButton);
    std::size_t slot = 0;
    for (int code : codes)
    {
        if (code < 0 || code >= buttonCount)
            continue;
        if (std::find(m_arButtons.begin(), m_arButtons.begin() + slot, code) !=
            m_arButtons.begin() + slot)
            continue;
        m_arButtons[slot++] = code;
    }
    // A button taken off the bar while held must not stay pressed, or its release would still be
    // awaited.
    if (m_nPressedButton != noButton &&
        std::find(m_arButtons.begin(), m_arButtons.end(), m_nPressedButton) == m_arButtons.end())
        m_nPressedButton = noButton;
}

void CBarButtons::Initialize(CDisplayMgr* manager)
{
    // The base goes first because it sets the display, whose pixel ratio the built-in pictures
    // need.
    CBar::Initialize(manager);
    LoadAllButtonImages();
}

void CBarButtons::LoadAllButtonImages()
{
    for (int group = groupStopwatch; group <= groupLog; ++group)
        LoadButtonImages(group);
    m_bImagesLoaded = true;
}

// Fills the pictures of one group, for every state. A null image in "file" stands for "use the
// built-in pictures", whether no path was set or the file was refused.
void CBarButtons::LoadButtonImages(int group)
{
    if (group < groupStopwatch || group > groupLog)
        return;
    const int first = groupFirst[group];
    const int rows = groupSize[group];
    const std::string& path = group == groupStopwatch ? m_strStopwatchBitmapFile
                              : group == groupMode    ? m_strModeBitmapFile
                                                      : m_strLogBitmapFile;
    QImage file;
    if (!path.empty())
    {
        // One row per button of the group, one column per state.
        if (!file.load(FromCp1252(path)) || file.width() < stateCount || file.height() < rows)
        {
            Prompt(ToCp1252(QCoreApplication::translate(
                "CBarButtons", "Invalid Digit Bitmap File, using default digit bitmaps.")));
            file = QImage();
        }
    }
    // Whole-number cells: a file 100 wide has columns of 33, and the last pixel column is unused.
    // The size check above makes a loaded file's cells at least one pixel each way.
    const int cellWidth = file.width() / stateCount;
    const int cellHeight = file.height() / rows;
    for (int row = 0; row < rows; ++row)
    {
        for (int state = 0; state < stateCount; ++state)
        {
            QImage& image =
                m_images[static_cast<std::size_t>(first + row)][static_cast<std::size_t>(state)];
            // Remembered so that DevicePixelRatioChanged redraws these and leaves pictures from a
            // file alone.
            m_bBuiltIn[static_cast<std::size_t>(first + row)] = file.isNull();
            if (file.isNull())
                image = MakeButtonPicture(first + row, state, GetDevicePixelRatio());
            else
                image = file.copy(state * cellWidth, row * cellHeight, cellWidth, cellHeight)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
}

void CBarButtons::DevicePixelRatioChanged()
{
    // Pictures from a file have only the pixels the file has.
    for (int code = 0; code < buttonCount; ++code)
        if (m_bBuiltIn[static_cast<std::size_t>(code)])
            for (int state = 0; state < stateCount; ++state)
                m_images[static_cast<std::size_t>(code)][static_cast<std::size_t>(state)] =
                    MakeButtonPicture(code, state, GetDevicePixelRatio());
}

void CBarButtons::EnsureImages()
{
    // A bar sized before it belongs to a display still needs pictures.
    if (!m_bImagesLoaded)
        LoadAllButtonImages();
}

// Out-of-range requests get a shared null image. The reference shows new contents once the
// pictures are reloaded.
const QImage& CBarButtons::GetButtonImage(int code, int state) const
{
    static const QImage none;
    if (code < 0 || code >= buttonCount || state < 0 || state >= stateCount)
        return none;
    return m_images[static_cast<std::size_t>(code)][static_cast<std::size_t>(state)];
}

QSize CBarButtons::GetSize(QPainter*)
{
    EnsureImages();
    const std::vector<int> used = GetUsedButtons();
    // One gap before each button and one after the last. Four buttons of 58 x 26 need 5 * 5 + 232
    // = 257 by 26 + 10 = 36.
    int width = buttonGap * (static_cast<int>(used.size()) + 1);
    int tallest = 0;
    for (int code : used)
    {
        const QSize size = LogicalSize(GetButtonImage(code, stateUp));
        width += size.width();
        tallest = std::max(tallest, size.height());
    }
    m_nWidth = width;
    m_nHeight = tallest + 2 * buttonGap;
    return QSize(m_nWidth, m_nHeight);
}

// Returns one box per used button, in the order of GetUsedButtons, so callers can index both lists
// together.
std::vector<QRect> CBarButtons::LayOut(int x, int y, int width, int height) const
{
    const std::vector<int> used = GetUsedButtons();
    std::vector<QRect> boxes;
    // Starts at minus one gap because the loop adds a gap for every button, including the last.
    // Four buttons of 58 make 247, which in a bar of 257 start at 5.
    int total = used.empty() ? 0 : -buttonGap;
    for (int code : used)
        total += LogicalSize(GetButtonImage(code, stateUp)).width() + buttonGap;
    int left = x + (width - total) / 2;
    for (int code : used)
    {
        const QSize size = LogicalSize(GetButtonImage(code, stateUp));
        boxes.emplace_back(left, y + (height - size.height()) / 2, size.width(), size.height());
        left += size.width() + buttonGap;
    }
    return boxes;
}

// The point is relative to the bar's top left corner, and barWidth must be the width the bar is
// drawn with, as the centring depends on it. Gaps between buttons give noButton.
int CBarButtons::GetButtonAt(const QPoint& point, int barWidth) const
{
    const std::vector<int> used = GetUsedButtons();
    const std::vector<QRect> boxes = LayOut(0, 0, barWidth, BarHeight());
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        if (boxes[i].contains(point))
            return used[i];
    }
    return noButton;
}

// Disabled is tested before pressed, so a held button that becomes disabled is shown as disabled.
// Without a display no button counts as disabled.
int CBarButtons::GetButtonDrawState(int code) const
{
    if (code >= buttonStart && code <= buttonReset)
    {
        if (m_pDisplayMgr != nullptr && !m_pDisplayMgr->GetButtonState(code))
            return stateDisabled;
        return code == m_nPressedButton ? stateDown : stateUp;
    }
    if (code >= buttonClockMode && code <= buttonCountdownMode)
    {
        // The mode buttons follow the order of the mode numbers. The current mode's button stays
        // down, so the row shows which mode is on.
        if (m_pDisplayMgr != nullptr && m_pDisplayMgr->GetMode() == code - buttonClockMode)
            return stateDown;
        return code == m_nPressedButton ? stateDown : stateUp;
    }
    return stateUp;
}

std::vector<int> CBarButtons::CurrentStates() const
{
    std::vector<int> states;
    for (int code : GetUsedButtons())
        states.push_back(GetButtonDrawState(code));
    return states;
}

// Repaints only when a button's state differs from those last seen, unlike the base version, which
// repaints every time.
int CBarButtons::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    std::vector<int> states = CurrentStates();
    if (states != m_shownStates)
    {
        m_shownStates = std::move(states);
        Invalidate(x, y, x + width, bottom);
    }
    return bottom;
}

int CBarButtons::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    // Needed before LayOut, which takes its sizes from the pictures; with none loaded, the boxes
    // would be empty.
    EnsureImages();
    const QRect area(x, y, width, height);
    if (!IsTransparent())
        dc->fillRect(area, ColorFromRef(m_crBackground));
    const std::vector<int> used = GetUsedButtons();
    const std::vector<QRect> boxes = LayOut(x, y, width, height);
    dc->save();
    dc->setClipRect(area);
    for (std::size_t i = 0; i < used.size(); ++i)
        dc->drawImage(boxes[i].topLeft(), GetButtonImage(used[i], GetButtonDrawState(used[i])));
    dc->restore();
    return y + height;
}

// Returns 1 when a button took the click and 0 when the point missed them all. Nothing acts yet;
// that waits for ButtonUp.
int CBarButtons::ButtonDown(const QPoint& point, int barWidth)
{
    const int code = GetButtonAt(point, barWidth);
    if (code == noButton)
        return 0;
    // A disabled button takes the click (the host must not treat it as a
    // click on the display) but is not pressed: it can neither sound nor act.
    if (GetButtonDrawState(code) == stateDisabled)
        return 1;
    m_nPressedButton = code;
    InvalidateBar();
    if (m_pDisplayMgr != nullptr)
        CSoundPlayer::Play(m_pDisplayMgr->m_strButtonDownSound);
    return 1;
}

int CBarButtons::ButtonUp(const QPoint& point, int barWidth)
{
    const int pressed = m_nPressedButton;
    if (pressed == noButton)
        return 0;
    // Cleared wherever the release happens, so dragging off a button cancels it and does not leave
    // it drawn down. The local copy keeps the code for the checks and for Act.
    m_nPressedButton = noButton;
    InvalidateBar();
    // The display may have moved on while the button was held (a key, the
    // timer reaching zero): a button that went disabled does not act.
    if (GetButtonAt(point, barWidth) != pressed || GetButtonDrawState(pressed) == stateDisabled)
        return 0;
    if (m_pDisplayMgr != nullptr)
        CSoundPlayer::Play(m_pDisplayMgr->m_strButtonUpSound);
    Act(pressed);
    return 1;
}

// Sends 0 to start, 1 to stop, 2 for a lap and 3 to reset. Start and reset are passed on only
// while stopped, stop only while running.
void CBarButtons::Act(int code)
{
    CDisplayMgr* manager = m_pDisplayMgr;
    if (manager == nullptr)
        return;
    const bool running = manager->IsRunning();
    switch (code)
    {
    case buttonStart:
        if (!running)
            manager->NotifyParent(0);
        break;
    case buttonStop:
        if (running)
            manager->NotifyParent(1);
        break;
    case buttonLap:
        // While stopped, the lap button can serve as a start button if the display allows it.
        if (running)
            manager->NotifyParent(2);
        else if (manager->m_bStartOnLap)
            manager->NotifyParent(0);
        break;
    case buttonReset:
        if (!running)
            manager->NotifyParent(3);
        break;
    case buttonClockMode:
    case buttonStopwatchMode:
    case buttonTimerMode:
    case buttonCountdownMode:
        // The four modes become 5 to 8 in order; Countdown, the last of its group, gives 5 + 7 - 4
        // = 8.
        manager->NotifyParent(5 + code - buttonClockMode);
        break;
    default:
        // The log buttons belong to hosts with a log; this library has none.
        break;
    }
}

void CBarButtons::Serialize(CArchive& ar)
{
    // The base part comes first both when writing and when reading; the order must stay the same
    // in both directions.
    CBar::Serialize(ar);
    // The used buttons are stored as all 11 slots: the codes in order, then
    // the end mark 11 in every slot left, so a full row of 11 buttons needs
    // no 12th value and every file has the same length.
    if (ar.IsStoring())
    {
        ar << buttonsSchema << m_strLogBitmapFile << m_strModeBitmapFile
           << m_strStopwatchBitmapFile;
        for (int code : m_arButtons)
            ar << static_cast<std::int32_t>(code);
        return;
    }
    std::int32_t schema = 0;
    ar >> schema >> m_strLogBitmapFile >> m_strModeBitmapFile >> m_strStopwatchBitmapFile;
    std::vector<int> codes;
    bool ended = false;
    // All slots are read even after the end mark, so the archive stands at the right place for
    // whatever follows. Codes after the first mark are ignored.
    for (int slot = 0; slot < buttonCount; ++slot)
    {
        std::int32_t code = 0;
        ar >> code;
        if (code == noButton)
            ended = true;
        if (!ended)
            codes.push_back(code);
    }
    // Goes through the setter so that unknown or repeated codes in a file are dropped.
    SetUsedButtons(codes);
    // The pictures follow the files just read.
    m_bImagesLoaded = false;
}
