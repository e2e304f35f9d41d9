/*
 * Links the item list to the desktop: ended or alarmed items go out as notifications, and clicks
 * on the tray icon come back as calls on the list view or the frame. Create must run first, since
 * until then there is neither notifier nor icon and the methods that use them do nothing. Item
 * fields are read under the item list's lock. The set of ended items carries over from one look at
 * the list to the next, so that an item is announced once when it ends.
 */
#include "CDesktopPresence.h"

#include "CDesktopNotifier.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CTrayIcon.h"
#include "CommandIds.h"
#include "Cp1252.h"

#include <QWidget>
#include <mutex>

CDesktopPresence::CDesktopPresence(CItemView& view, CFrameHost& frame)
    : m_view(view), m_frame(frame)
{
}

CDesktopPresence::~CDesktopPresence()
{
    // The notifier is still alive here, so it can be told to let go of the icon before either of
    // them is destroyed.
    RemoveTrayIcon();
}

void CDesktopPresence::RemoveTrayIcon()
{
    // The notifier was handed what Icon() returned, so it has to drop that before the reset
    // destroys the tray object. The check covers a call before Create.
    if (m_notifier)
        m_notifier->SetTrayIcon(nullptr);
    m_tray.reset();
}

void CDesktopPresence::Create()
{
    m_notifier = std::make_unique<CDesktopNotifier>();
    // The callbacks here and below capture this, which holds good because this object owns both
    // the notifier and the tray icon.
    m_notifier->SetUrlOpener([this](const QString& url) { m_view.OpenUrl(ToCp1252(url)); });

    CTrayIcon::Actions actions;
    actions.toggleMainWindow = [this] { ToggleMainWindowFromTray(); };
    actions.showMainWindow = [this] { ShowMainWindowFromTray(); };
    actions.toggleTimerWindow = [this] { m_view.ToggleTimerWindow(); };
    actions.paste = [this] { m_view.OnCommand(ID_EDIT_PASTE); };
    // Exit is queued instead of run on the spot, so the menu's callback has returned before the
    // program starts to close.
    actions.exit = [this] { m_frame.PostCommand(ID_APP_EXIT); };
    actions.tooltip = [this] { return TrayTooltip(); };
    actions.canPaste = [this]
    {
        CCommandTarget::State state;
        // Paste is offered only when the view both answers for the command and reports it enabled.
        return m_view.QueryCommand(ID_EDIT_PASTE, state) && state.enabled;
    };
    actions.timerWindowOpen = [this] { return m_view.IsTimerWindowOpen(); };
    m_tray = std::make_unique<CTrayIcon>(std::move(actions));
    m_notifier->SetTrayIcon(m_tray->Icon());
    ApplyTraySetting();
    // What had ended before the program started is not news.
    NotifyEndedOwnItems();
}

void CDesktopPresence::ApplyTraySetting()
{
    if (m_tray)
        m_tray->SetShown(m_view.GetSettings().m_bTrayIcon != 0);
}

void CDesktopPresence::NotifyItem(const CItem& item)
{
    // The setting is read on each call, so a change takes effect with the next notification.
    if (!m_view.GetSettings().m_bDesktopNotifications || !m_notifier)
        return;
    CItemList& list = m_view.GetItemList();
    QString summary, body, url;
    {
        std::lock_guard lock(list.Lock());
        // The time left as of now, worked out aside: the item's own text is
        // the list's, rewritten by the tick when it changes.
        CItem now;
        // Only the end time is carried over; the time left is then computed in the scratch item.
        now.m_dtEnd = item.m_dtEnd;
        now.UpdateTimeLeft(m_view.GetTimeOffset());
        // An item without a description is named by its URL, as in the tray tooltip.
        summary = FromCp1252(item.m_strDescription.empty() ? item.m_strUrl : item.m_strDescription);
        //: A desktop notification: %1 is the price, %2 the time left
        body = CItemView::tr("Price: %1\nTime left: %2")
                   .arg(FromCp1252(item.m_strPrice), FromCp1252(now.m_strTimeLeft));
        url = FromCp1252(item.m_strUrl);
    }
    // Sent from local copies once the guard's block has ended, so this method does not hold the
    // list's lock while the desktop is at work.
    m_notifier->Notify(summary, body, url);
}

void CDesktopPresence::NotifyText(const QString& text)
{
    if (!m_view.GetSettings().m_bDesktopNotifications || !m_notifier)
        return;
    m_notifier->Notify(QStringLiteral("Lotwick"), text, QString());
}

// Compares the items ended now with those of the previous call. If A had ended at the first call,
// nothing is sent and A is noted; if B ends later, the next call finds A and B and notifies for B
// alone.
void CDesktopPresence::NotifyEndedOwnItems()
{
    CItemList& list = m_view.GetItemList();
    std::set<const CItem*> ended;
    std::vector<CItem*> newlyEnded;
    {
        std::lock_guard lock(list.Lock());
        for (const auto& item : list.Items())
        {
            if (!item->m_bMyItem || !item->IsEnded())
                continue;
            ended.insert(item.get());
            if (m_bEndedOwnItemsKnown && !m_endedOwnItems.count(item.get()))
                newlyEnded.push_back(item.get());
        }
    }
    // Replaced as a whole, so items that left the list or are no longer ended drop out. This comes
    // before the sending, so a call made meanwhile would not report the same items again.
    m_endedOwnItems = std::move(ended);
    m_bEndedOwnItemsKnown = true;
    for (CItem* item : newlyEnded)
        NotifyItem(*item);
}

QString CDesktopPresence::TrayTooltip() const
{
    CItemList& list = m_view.GetItemList();
    std::lock_guard lock(list.Lock());
    const CItem* next = list.NextToEnd();
    if (!next)
        return QStringLiteral("Lotwick");
    // A reference into the item's own string, so the lock must stay held until the tip has been
    // put together.
    const std::string& title =
        next->m_strDescription.empty() ? next->m_strUrl : next->m_strDescription;
    //: The tray icon's tip: %1 is the next item to end, %2 its time left
    return CItemView::tr("Lotwick\n%1\nTime left: %2")
        .arg(FromCp1252(title), FromCp1252(next->m_strTimeLeft));
}

bool CDesktopPresence::IsInTray() const
{
    return m_tray && m_tray->IsShown();
}

void CDesktopPresence::ToggleMainWindowFromTray()
{
    const QWidget* frame = m_frame.FrameWidget();
    // Qt counts a minimized window as visible, so without the separate check a click would hide a
    // minimized main window instead of bringing it back.
    if (!m_view.IsTimerWindowOpen() && frame && frame->isVisible() && !m_frame.IsFrameMinimized())
        m_frame.HideFrame();
    else
        ShowMainWindowFromTray();
}

void CDesktopPresence::ShowMainWindowFromTray()
{
    // The timer window stands in for the main window; closing it brings the
    // main window back.
    if (m_view.IsTimerWindowOpen())
        m_view.ToggleTimerWindow();
    else
        m_frame.ShowFrame();
}
