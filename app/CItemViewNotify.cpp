// The list window on the desktop beyond its own window: notifications when
// the alarm fires and when the user's own items end, and the tray icon.
#include "CDesktopNotifier.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CTrayIcon.h"
#include "CommandIds.h"
#include "Cp1252.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <mutex>

void CItemView::CreateDesktopPresence()
{
    m_desktopNotifier = std::make_unique<CDesktopNotifier>();
    m_desktopNotifier->SetUrlOpener([this](const QString& url) { m_openUrl(ToCp1252(url)); });

    CTrayIcon::Actions actions;
    actions.toggleMainWindow = [this] { ToggleMainWindowFromTray(); };
    actions.showMainWindow = [this] { ShowMainWindowFromTray(); };
    actions.toggleTimerWindow = [this] { ToggleTimerWindow(); };
    actions.paste = [this] { OnCommand(ID_EDIT_PASTE); };
    actions.exit = [this] { m_frame.PostCommand(ID_APP_EXIT); };
    actions.tooltip = [this] { return TrayTooltip(); };
    actions.canPaste = [this]
    {
        State state;
        return QueryCommand(ID_EDIT_PASTE, state) && state.enabled;
    };
    actions.timerWindowOpen = [this] { return IsTimerWindowOpen(); };
    m_tray = std::make_unique<CTrayIcon>(std::move(actions));
    m_desktopNotifier->SetTrayIcon(m_tray->Icon());
    ApplyTraySetting();
    // What had ended before the program started is not news.
    NotifyEndedOwnItems();
}

void CItemView::ApplyTraySetting()
{
    if (m_tray)
        m_tray->SetShown(m_settings.m_bTrayIcon != 0);
}

void CItemView::NotifyItem(const CItem& item)
{
    if (!m_settings.m_bDesktopNotifications || !m_desktopNotifier)
        return;
    QString summary, body, url;
    {
        std::lock_guard lock(m_list->Lock());
        // The time left as of now, worked out aside: the item's own text is
        // the list's, rewritten by the tick when it changes.
        CItem now;
        now.m_dtEnd = item.m_dtEnd;
        now.UpdateTimeLeft(m_timeSync.GetTimeOffset());
        summary = FromCp1252(item.m_strDescription.empty() ? item.m_strUrl : item.m_strDescription);
        //: A desktop notification: %1 is the price, %2 the time left
        body = tr("Price: %1\nTime left: %2")
                   .arg(FromCp1252(item.m_strPrice), FromCp1252(now.m_strTimeLeft));
        url = FromCp1252(item.m_strUrl);
    }
    m_desktopNotifier->Notify(summary, body, url);
}

void CItemView::NotifyText(const QString& text)
{
    if (!m_settings.m_bDesktopNotifications || !m_desktopNotifier)
        return;
    m_desktopNotifier->Notify(QStringLiteral("Lotwick"), text, QString());
}

void CItemView::NotifyEndedOwnItems()
{
    std::set<const CItem*> ended;
    std::vector<CItem*> newlyEnded;
    {
        std::lock_guard lock(m_list->Lock());
        for (const auto& item : m_list->Items())
        {
            if (!item->m_bMyItem || !item->IsEnded())
                continue;
            ended.insert(item.get());
            if (m_bEndedOwnItemsKnown && !m_endedOwnItems.count(item.get()))
                newlyEnded.push_back(item.get());
        }
    }
    m_endedOwnItems = std::move(ended);
    m_bEndedOwnItemsKnown = true;
    for (CItem* item : newlyEnded)
        NotifyItem(*item);
}

QString CItemView::TrayTooltip() const
{
    std::lock_guard lock(m_list->Lock());
    const CItem* next = m_list->NextToEnd();
    if (!next)
        return QStringLiteral("Lotwick");
    const std::string& title =
        next->m_strDescription.empty() ? next->m_strUrl : next->m_strDescription;
    //: The tray icon's tip: %1 is the next item to end, %2 its time left
    return tr("Lotwick\n%1\nTime left: %2").arg(FromCp1252(title), FromCp1252(next->m_strTimeLeft));
}

bool CItemView::IsInTray() const
{
    return m_tray && m_tray->IsShown();
}

void CItemView::ToggleMainWindowFromTray()
{
    const QWidget* frame = m_frame.FrameWidget();
    if (!IsTimerWindowOpen() && frame && frame->isVisible() && !m_frame.IsFrameMinimized())
        m_frame.HideFrame();
    else
        ShowMainWindowFromTray();
}

void CItemView::ShowMainWindowFromTray()
{
    // The timer window stands in for the main window; closing it brings the
    // main window back.
    if (IsTimerWindowOpen())
        ToggleTimerWindow();
    else
        m_frame.ShowFrame();
}
