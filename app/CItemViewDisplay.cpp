// The large countdown display at the top of the list window, and the timer
// window that stands in for the main window.
#include "CAboutDlg.h"
#include "CDisplayAccessible.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"

#include "CTimerWindow.h"
#include "CTranslations.h"
#include "CommandIds.h"
#include "CountdownDisplays.h"
#include "Cp1252.h"
#include "KivoDisplay.h"

#include <QDateTime>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <mutex>

namespace
{
const char* const endsFormat = "Ends %A, %b %d, %Y %I:%M:%S %p";
const char* const noItemCaption = "Lotwick";
constexpr int displayMargin = 10;
} // namespace

std::string CItemView::EndsCaption(const DateTime& end)
{
    const QLocale locale = CTranslations::TranslationLocale();
    DateTime::Parts parts;
    if (locale.language() == QLocale::C || !end.GetParts(parts))
        return end.Format(endsFormat);
    // In another language the date reads as that language writes it.
    const QDateTime when(QDate(parts.year, parts.month, parts.day),
                         QTime(parts.hour, parts.minute, parts.second));
    //: How the large display writes an end time, in QDateTime's format letters
    const QString format = tr("dddd, MMM d, yyyy h:mm:ss AP");
    //: The large display's caption; %1 is the end date and time
    return ToCp1252(tr("Ends %1").arg(locale.toString(when, format)));
}

void CItemView::CreateLargeDisplay()
{
    using namespace CountdownDisplays;
    m_strWebSite = CAboutDlg::HomeAddress();

    // 1.
    m_display = std::make_unique<CDisplayMgr>();
    Prepare(*m_display, *this);
    // Drawn by this window; a child that draws nothing and lets the mouse
    // through tells screen readers what it shows.
    m_displayArea = new QWidget(this);
    m_displayArea->setObjectName(QStringLiteral("countdownDisplay"));
    m_displayArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_displayArea->hide();
    CDisplayAccessible::Attach(
        m_displayArea, QStringLiteral("Countdown"),
        QStringLiteral("Time left until the next item ends"),
        [this] { return m_display ? FromCp1252(m_display->GetAccessibleText()) : QString(); });
    m_display->m_nMinDisplayWidth = 600;

    // 2. Top to bottom.
    m_pUpperCaption = static_cast<CBarCaption*>(m_display->AddBar(barCaption));
    m_pTimeBar = static_cast<CBarTimeDigital*>(m_display->AddBar(barTimeDigital));
    m_pLowerCaption = static_cast<CBarCaption*>(m_display->AddBar(barCaption));

    // 3-4.
    SetUpTimeBar(*m_pTimeBar);
    ApplyDigitHeight(m_settings.m_nDigitHeight);

    // 5.
    AddWarnings(*m_display);

    // 6.
    const LogFont font = CaptionFont(14);
    for (CBarCaption* caption : {m_pUpperCaption, m_pLowerCaption})
    {
        caption->SetFont(&font);
        caption->m_crBright = green;
    }
}

void CItemView::ApplyDigitHeight(int height)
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
    MarkForLayout();
}

void CItemView::UpdateLargeDisplay()
{
    if (m_display)
        m_display->UpdateDisplay();
    CDisplayAccessible::ValueChanged(m_displayArea);
}

double CItemView::GetCountdownTime() const
{
    return m_display ? m_display->GetTime() : 0.0;
}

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
    if (m_settings.m_bShowDisplay && m_display)
    {
        m_display->m_nMinDisplayWidth = width() - 2 * displayMargin;
        const QSize size = m_display->GetDisplaySize(nullptr);
        m_rcDisplay = QRect(QPoint((width() - size.width()) / 2, displayMargin), size);
        m_display->SetDisplayPosition(m_rcDisplay.left(), m_rcDisplay.top());
        listY = displayMargin + size.height() + displayMargin;
    }
    m_table->setGeometry(listMargin, listY, std::max(0, width() - 2 * listMargin),
                         std::max(0, height() - listY - listMargin));
    if (m_displayArea)
    {
        m_displayArea->setGeometry(m_rcDisplay);
        m_displayArea->setVisible(!m_rcDisplay.isNull());
    }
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
    if (!m_settings.m_bShowDisplay || !m_display || m_rcDisplay.isNull())
        return;
    QPainter painter(this);
    m_display->Draw(&painter);
    DrawDisplayFrames(painter);
}

void CItemView::DrawDisplayFrames(QPainter& painter) const
{
    const int left = m_rcDisplay.left();
    const int top = m_rcDisplay.top();
    const int w = m_rcDisplay.width();
    const int h = m_rcDisplay.height();

    // Sunken: grey top and left edges, white bottom and right edges, each
    // edge one pixel wide, the corners as a raised bevel leaves them.
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    const int x = left - 5;
    const int y = top - 5;
    const int cx = w + 10;
    const int cy = h + 10;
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

void CItemView::SetCountdownTarget(CItem* item)
{
    // 1.
    if (!item)
        item = m_list->NextToEnd();
    // 2. The stored target is only ever compared, never followed: it may be
    // an item that was deleted just before this rebuild.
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
        // 3.
        {
            std::lock_guard lock(m_list->Lock());
            end = item->m_dtEnd - m_timeSync.GetTimeOffset();
            lower = item->m_strDescription;
        }
        upper = EndsCaption(end);
        timerCaption = lower;
    }
    else
    {
        // 4.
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
    if (!m_rcDisplay.isNull())
        update(m_rcDisplay);
}

void CItemView::ToggleDisplay()
{
    m_settings.m_bShowDisplay = m_settings.m_bShowDisplay ? 0 : 1;
    MarkForLayout();
    update();
}

void CItemView::ToggleTimerWindow()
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
    SetCountdownTarget(nullptr);
}

void CItemView::CloseTimerWindowAtExit()
{
    if (!m_timerWindow)
        return;
    m_timerWindow->StorePosition();
    m_timerWindow.reset();
}

bool CItemView::MinimizeToTimer()
{
    if (!m_settings.m_bMinimizeToTimer)
        return false;
    ToggleTimerWindow();
    return true;
}
