#pragma once

#include <QString>
#include <memory>
#include <set>

class CDesktopNotifier;
class CFrameHost;
class CItem;
class CItemView;
class CTrayIcon;

// The list window on the desktop beyond its own window: the desktop
// notifications (when the alarm fires, when an item of the user's own ends,
// when a background run was refused) and the tray icon with its menu.
class CDesktopPresence
{
public:
    CDesktopPresence(CItemView& view, CFrameHost& frame);
    ~CDesktopPresence();

    CDesktopPresence(const CDesktopPresence&) = delete;
    CDesktopPresence& operator=(const CDesktopPresence&) = delete;

    // Makes the notifier and the tray icon (shown as the TrayIcon setting
    // says) at the end of the window's creation; the user's own items that
    // have ended by then are not news.
    void Create();
    // The tray icon goes (the window goes); notifications are still sent.
    void RemoveTrayIcon();

    // A desktop notification naming the item, its price and its time left,
    // with its page to open; nothing with notifications turned off.
    void NotifyItem(const CItem& item);
    // Tells of every item of the user's own that has ended since the last
    // call (the first call only takes note).
    void NotifyEndedOwnItems();
    // A desktop notification of the program itself; nothing with
    // notifications turned off.
    void NotifyText(const QString& text);

    // Shows or hides the tray icon as the TrayIcon setting says.
    void ApplyTraySetting();
    // The next item to end and its time left, for the tray icon's tooltip.
    QString TrayTooltip() const;
    // A click on the tray icon; its Show entry.
    void ToggleMainWindowFromTray();
    void ShowMainWindowFromTray();
    // The tray icon is shown: the main window may be hidden in it.
    bool IsInTray() const;

    CTrayIcon* TrayIcon() const { return m_tray.get(); }
    CDesktopNotifier* DesktopNotifier() const { return m_notifier.get(); }

private:
    CItemView& m_view;
    CFrameHost& m_frame;
    std::unique_ptr<CDesktopNotifier> m_notifier;
    std::unique_ptr<CTrayIcon> m_tray;
    // The user's own items that had ended at the last look, and whether
    // there was one.
    std::set<const CItem*> m_endedOwnItems;
    bool m_bEndedOwnItemsKnown = false;
};
