#include "CCountdowns.h"

#include "CAboutDlg.h"
#include "CDesktopPresence.h"
#include "CDisplayAccessible.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CSoundPlayer.h"
#include "CTimerWindow.h"
#include "CTranslations.h"
#include "CommandIds.h"
#include "CountdownDisplays.h"
#include "Cp1252.h"
#include "KivoDisplay.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <mutex>

namespace
{
const char* const endsFormat = "Ends %A, %b %d, %Y %I:%M:%S %p";
const char* const noItemCaption = "Lotwick";
} // namespace

CCountdowns::CCountdowns(CItemView& view, CFrameHost& frame) : m_view(view), m_frame(frame) {}

CCountdowns::~CCountdowns()
{
    // The stand-in asks this for the display's text; it goes first.
    delete m_displayArea;
}

std::string CCountdowns::EndsCaption(const DateTime& end)
{
    // The fixed English format serves the C locale, and also an end time that cannot be split into
    // parts, because the localized way needs those parts to build its date.
    const QLocale locale = CTranslations::TranslationLocale();
    DateTime::Parts parts;
    if (locale.language() == QLocale::C || !end.GetParts(parts))
        return end.Format(endsFormat);
    // In another language the date reads as that language writes it.
    const QDateTime when(QDate(parts.year, parts.month, parts.day),
                         QTime(parts.hour, parts.minute, parts.second));
    //: How the large display writes an end time, in QDateTime's format letters
    const QString format = CItemView::tr("dddd, MMM d, yyyy h:mm:ss AP");
    //: The large display's caption; %1 is the end date and time
    return ToCp1252(CItemView::tr("Ends %1").arg(locale.toString(when, format)));
}

void CCountdowns::CreateLargeDisplay()
{
    using namespace CountdownDisplays;
    m_strWebSite = CAboutDlg::HomeAddress();

    m_display = std::make_unique<CDisplayMgr>();
    Prepare(*m_display, m_view);
    // Drawn by the view; a child that draws nothing and lets the mouse
    // through tells screen readers what it shows.
    m_displayArea = new QWidget(&m_view);
    m_displayArea->setObjectName(QStringLiteral("countdownDisplay"));
    m_displayArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_displayArea->hide();
    CDisplayAccessible::Attach(
        m_displayArea, QStringLiteral("Countdown"),
        QStringLiteral("Time left until the next item ends"),
        [this] { return m_display ? FromCp1252(m_display->GetAccessibleText()) : QString(); });
    m_display->m_nMinDisplayWidth = 600;

    // Top to bottom: the end time, the time left, the description.
    m_pUpperCaption = static_cast<CBarCaption*>(m_display->AddBar(barCaption));
    // The casts are unchecked, so the kind given to AddBar has to match the class of the pointer
    // it is stored in.
    m_pTimeBar = static_cast<CBarTimeDigital*>(m_display->AddBar(barTimeDigital));
    m_pLowerCaption = static_cast<CBarCaption*>(m_display->AddBar(barCaption));

    SetUpTimeBar(*m_pTimeBar);
    // Works only now that m_pTimeBar is set; an earlier call would return without doing anything.
    ApplyDigitHeight(m_view.GetSettings().m_nDigitHeight);
    AddWarnings(*m_display);

    const LogFont font = CaptionFont(14);
    for (CBarCaption* caption : {m_pUpperCaption, m_pLowerCaption})
    {
        caption->SetFont(&font);
        caption->m_crBright = green;
    }
}

// Derives the whole digit geometry from the height in integer arithmetic. A height of 80 gives
// width 48, segment weight 9, gap 2 and border 4; 140 gives 84, 16, 4 and 8. The gap is held at 2
// or more, since a small weight divided by 4 would fall to 1 or 0. The bitmaps are generated last
// because they depend on these numbers, and the view needs a new layout as the display's size
// changes with them.
void CCountdowns::ApplyDigitHeight(int height)
{
    if (!m_pTimeBar)
        return;
    const int width = 3 * height / 5;
    const int weight = width / 5;
    const int gap = std::max(weight / 4, 2);
    m_pTimeBar->m_nDigitHeight = height;
    m_pTimeBar->m_nDigitWidth = width;
    m_pTimeBar->m_nSegmentWeight = weight;
    m_pTimeBar->m_nSegmentGap = gap;
    m_pTimeBar->m_nBorder = 2 * gap;
    m_pTimeBar->GenerateDigitBitmaps(m_display->GetThreshold());
    m_view.MarkForLayout();
}

void CCountdowns::UpdateLargeDisplay()
{
    if (m_display)
        m_display->UpdateDisplay();
    // Told after the display has been updated, so that a screen reader asking back gets the new
    // text.
    CDisplayAccessible::ValueChanged(m_displayArea);
}

double CCountdowns::GetCountdownTime() const
{
    return m_display ? m_display->GetTime() : 0.0;
}

void CCountdowns::SetCountdownTarget(CItem* item)
{
    CItemList& list = m_view.GetItemList();
    if (!item)
        item = list.NextToEnd();
    // Only a different item arms the alarm. Calling again for the same item, say after its end
    // time or description changed, refreshes the displays below but does not make an alarm that
    // has gone off sound again.
    if (item != m_pCountdownTarget)
    {
        m_pCountdownTarget = item;
        m_bAlarmArmed = true;
    }
    if (!m_display)
        return;

    DateTime end;
    std::string upper;
    std::string lower;
    std::string timerCaption;
    if (item)
    {
        {
            // Both fields are copied under the list's lock; the formatting and drawing calls then
            // work on the copies without holding it. The time offset is taken off here, so the
            // caption and both countdowns agree: with an offset of 5 seconds, an end of 12:00:05
            // is shown as 12:00:00.
            std::lock_guard lock(list.Lock());
            end = item->m_dtEnd - m_view.GetTimeOffset();
            lower = item->m_strDescription;
        }
        upper = EndsCaption(end);
        timerCaption = lower;
    }
    else
    {
        // Nothing to count down to: the program's name and its web site.
        end = DateTime::Now();
        upper = noItemCaption;
        lower = m_strWebSite;
        timerCaption = m_strWebSite;
    }
    m_display->SetCountdownTime(end);
    m_pUpperCaption->SetCaptionText(upper.c_str());
    m_pLowerCaption->SetCaptionText(lower.c_str());
    if (m_timerWindow)
    {
        m_timerWindow->SetCountdownTime(end);
        m_timerWindow->SetCaption(timerCaption);
    }
    // A null place means there is no area to repaint.
    const QRect place = m_view.GetDisplayRect();
    if (!place.isNull())
        m_view.update(place);
}

// Meant to be called repeatedly as time passes. With an alarm time of 300 seconds, a call at 301
// left does nothing and the first call at 300 or less fires; clearing the armed flag keeps the
// later ones quiet. While the alarm is switched off in the settings the flag stays set, so
// switching it on inside the last 300 seconds fires at the next call.
void CCountdowns::RunAlarm()
{
    const CProgramSettings& settings = m_view.GetSettings();
    if (!m_bAlarmArmed || !settings.m_bUseAlarm)
        return;
    if (GetCountdownTime() > settings.m_dAlarmTime)
        return;
    if (!settings.m_strAlarmWAV.empty())
        CSoundPlayer::Play(settings.m_strAlarmWAV, CSoundPlayer::KeepPlaying);
    m_bAlarmArmed = false;
    // Also where the sound is off or nobody is near the speakers.
    if (m_pCountdownTarget)
        m_view.Desktop().NotifyItem(*m_pCountdownTarget);
}

QRect CCountdowns::PlaceLargeDisplay(int viewWidth, int margin)
{
    if (!m_display)
        return QRect();
    // Set before the size is asked for, and it replaces the starting width of 600. In a view 800
    // wide with a margin of 10 the minimum is 780, and a display of just that width lands at left
    // 10.
    m_display->m_nMinDisplayWidth = viewWidth - 2 * margin;
    const QSize size = m_display->GetDisplaySize(nullptr);
    const QRect place(QPoint((viewWidth - size.width()) / 2, margin), size);
    m_display->SetDisplayPosition(place.left(), place.top());
    return place;
}

void CCountdowns::ShowDisplayArea(const QRect& place)
{
    if (!m_displayArea)
        return;
    m_displayArea->setGeometry(place);
    m_displayArea->setVisible(!place.isNull());
}

// Draws two rings outside the place, so neither covers the display. For a place with left 20 and
// width 100, covering columns 20 to 119, the outer ring runs down columns 15 and 124 and the dark
// one down 16 and 123, which leaves three pixels free on each side.
void CCountdowns::DrawLargeDisplay(QPainter& painter, const QRect& place) const
{
    m_display->Draw(&painter);

    const int left = place.left();
    const int top = place.top();
    const int w = place.width();
    const int h = place.height();

    // Sunken: grey top and left edges, white bottom and right edges, each
    // edge one pixel wide, the corners as a raised bevel leaves them.
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    const int x = left - 5;
    const int y = top - 5;
    const int cx = w + 10;
    const int cy = h + 10;
    // The grey edges stop one pixel short, which leaves the top right and bottom left corners to
    // the white ones.
    painter.fillRect(x, y, cx - 1, 1, grey);
    painter.fillRect(x, y, 1, cy - 1, grey);
    painter.fillRect(x + cx - 1, y, 1, cy, white);
    painter.fillRect(x, y + cy - 1, cx, 1, white);

    // Dark grey all round.
    const QColor dark(64, 64, 64);
    const int ix = left - 4;
    const int iy = top - 4;
    const int icx = w + 8;
    const int icy = h + 8;
    painter.fillRect(ix, iy, icx, 1, dark);
    painter.fillRect(ix, iy + icy - 1, icx, 1, dark);
    painter.fillRect(ix, iy, 1, icy, dark);
    painter.fillRect(ix + icx - 1, iy, 1, icy, dark);
}

void CCountdowns::ToggleTimerWindow()
{
    if (m_timerWindow)
    {
        m_timerWindow.reset();
        m_frame.ShowFrame();
        return;
    }
    m_timerWindow = std::make_unique<CTimerWindow>([this] { m_frame.PostCommand(ID_VIEW_TIMER); },
                                                   [this] { m_frame.PostCommand(ID_EDIT_PASTE); });
    m_frame.HideFrame();
    // Has to follow the creation of the window, which gets its end time and caption from this
    // call. It also goes back to the next item to end, whatever the target was before.
    SetCountdownTarget(nullptr);
}

// Unlike ToggleTimerWindow this leaves the main window as it is. The position has to be stored
// before the reset, while the window still exists.
void CCountdowns::CloseTimerWindow(bool keepPosition)
{
    if (!m_timerWindow)
        return;
    if (keepPosition)
        m_timerWindow->StorePosition();
    m_timerWindow.reset();
}
