#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The program's icon in the desktop's system tray: its tooltip names the
// next item to end and its time left, a click shows or hides the main
// window, and its menu has Show, Timer Window, Paste and Exit. Where the
// desktop has no tray the icon is made but never shown.
class CTrayIcon : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> toggleMainWindow;
        std::function<void()> showMainWindow;
        std::function<void()> toggleTimerWindow;
        std::function<void()> paste;
        std::function<void()> exit;
        // The tooltip, asked again every second while the icon is shown.
        std::function<QString()> tooltip;
        // The menu's entries as they are now.
        std::function<bool()> canPaste;
        std::function<bool()> timerWindowOpen;
    };

    explicit CTrayIcon(Actions actions, QObject* parent = nullptr);
    ~CTrayIcon() override;

    // Shown only where the desktop has a tray.
    void SetShown(bool shown);
    bool IsShown() const;

    QSystemTrayIcon* Icon() const { return m_icon.get(); }
    QMenu* Menu() const { return m_menu.get(); }
    QAction* ShowAction() const { return m_show; }
    QAction* TimerAction() const { return m_timer; }
    QAction* PasteAction() const { return m_paste; }
    QAction* ExitAction() const { return m_exit; }

    void RefreshTooltip();
    void RefreshMenu();

private:
    Actions m_actions;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QAction* m_show = nullptr;
    QAction* m_timer = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_exit = nullptr;
    QTimer m_refresh;
};
