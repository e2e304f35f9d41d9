// Where the large countdown display stands in the list window, and the view
// commands of the countdowns (CCountdowns holds them) and of the tray.
#include "CCountdowns.h"
#include "CDesktopPresence.h"
#include "CItemView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace
{
constexpr int displayMargin = 10;
} // namespace

// Gathers several requests into one layout. Either the next paint or the zero timer performs it,
// whichever comes first; LayoutDisplay clears the flag, so the other finds nothing left to do.
void CItemView::MarkForLayout()
{
    if (m_bLayoutPending)
        return;
    m_bLayoutPending = true;
    update();
    // A hidden window is not painted; its layout is still wanted.
    QTimer::singleShot(0, this,
                       [this]
                       {
                           if (m_bLayoutPending)
                               LayoutDisplay();
                       });
}

void CItemView::LayoutDisplay()
{
    m_bLayoutPending = false;
    if (!m_table)
        return;
    int listY = listTop;
    m_rcDisplay = QRect();
    if (m_settings.m_bShowDisplay && m_countdowns->LargeDisplay())
    {
        m_rcDisplay = m_countdowns->PlaceLargeDisplay(width(), displayMargin);
        listY = displayMargin + m_rcDisplay.height() + displayMargin;
    }
    m_table->setGeometry(listMargin, listY, std::max(0, width() - 2 * listMargin),
                         std::max(0, height() - listY - listMargin));
    m_countdowns->ShowDisplayArea(m_rcDisplay);
    update();
}

void CItemView::paintEvent(QPaintEvent*)
{
    // Moving the list in the middle of a paint leaves this paint clipped to
    // where the list was: lay out, then paint again.
    if (m_bLayoutPending)
    {
        LayoutDisplay();
        return;
    }
    if (!m_settings.m_bShowDisplay || !m_countdowns->LargeDisplay() || m_rcDisplay.isNull())
        return;
    QPainter painter(this);
    m_countdowns->DrawLargeDisplay(painter, m_rcDisplay);
}

void CItemView::ToggleDisplay()
{
    m_settings.m_bShowDisplay = m_settings.m_bShowDisplay ? 0 : 1;
    MarkForLayout();
    update();
}

void CItemView::ApplyDigitHeight(int height)
{
    m_countdowns->ApplyDigitHeight(height);
}

void CItemView::ToggleTimerWindow()
{
    m_countdowns->ToggleTimerWindow();
}

bool CItemView::IsTimerWindowOpen() const
{
    return m_countdowns->IsTimerWindowOpen();
}

CTimerWindow* CItemView::TimerWindow() const
{
    return m_countdowns->TimerWindow();
}

void CItemView::CloseTimerWindowAtExit()
{
    m_countdowns->CloseTimerWindow(true);
}

// Returns true if the timer window was toggled in place of minimizing, false if the setting is
// off. It toggles, so with the timer window already open it would close it.
bool CItemView::MinimizeToTimer()
{
    if (!m_settings.m_bMinimizeToTimer)
        return false;
    ToggleTimerWindow();
    return true;
}

bool CItemView::IsInTray() const
{
    return m_desktop->IsInTray();
}
