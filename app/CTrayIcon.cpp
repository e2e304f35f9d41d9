/*
 * Joins a tray icon and its menu to a set of callbacks, asking them for the current state instead
 * of keeping a copy. A timer that runs while the icon is shown refreshes the tooltip, and the menu
 * refreshes its entries just before it opens.
 */
#include "CTrayIcon.h"

#include "ProgramIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace
{
constexpr int tooltipRefreshMs = 1000;

// A callback left empty makes its menu entry or click do nothing.
void Call(const std::function<void()>& action)
{
    if (action)
        action();
}
} // namespace

CTrayIcon::CTrayIcon(Actions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_menu(std::make_unique<QMenu>()),
      m_icon(std::make_unique<QSystemTrayIcon>(ProgramIcon()))
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_show = m_menu->addAction(tr("&Show"), [this] { Call(m_actions.showMainWindow); });
    m_timer = m_menu->addAction(tr("&Timer Window"), [this] { Call(m_actions.toggleTimerWindow); });
    m_timer->setCheckable(true);
    m_paste = m_menu->addAction(tr("&Paste"), [this] { Call(m_actions.paste); });
    m_menu->addSeparator();
    m_exit = m_menu->addAction(tr("E&xit"), [this] { Call(m_actions.exit); });
    connect(m_menu.get(), &QMenu::aboutToShow, this, &CTrayIcon::RefreshMenu);

    m_icon->setContextMenu(m_menu.get());
    m_icon->setToolTip(QStringLiteral("Lotwick"));
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason)
            {
                if (reason == QSystemTrayIcon::Trigger)
                    Call(m_actions.toggleMainWindow);
            });
    connect(&m_refresh, &QTimer::timeout, this, &CTrayIcon::RefreshTooltip);
    RefreshMenu();
}

CTrayIcon::~CTrayIcon()
{
    m_refresh.stop();
    // The icon lets go of its menu first.
    m_icon.reset();
}

void CTrayIcon::SetShown(bool shown)
{
    const bool possible = shown && QSystemTrayIcon::isSystemTrayAvailable();
    if (possible)
    {
        // The timer's first tick comes a second later, so the tooltip is brought up to date now.
        RefreshTooltip();
        m_refresh.start(tooltipRefreshMs);
    }
    else
        m_refresh.stop();
    m_icon->setVisible(possible);
}

bool CTrayIcon::IsShown() const
{
    return m_icon->isVisible();
}

void CTrayIcon::RefreshTooltip()
{
    const QString text = m_actions.tooltip ? m_actions.tooltip() : QStringLiteral("Lotwick");
    if (m_icon->toolTip() != text)
        m_icon->setToolTip(text);
}

void CTrayIcon::RefreshMenu()
{
    // With no callback set, Paste stays enabled and Timer Window unchecked.
    m_paste->setEnabled(!m_actions.canPaste || m_actions.canPaste());
    // setChecked() does not emit triggered(), so this does not toggle the timer window. It also
    // corrects the check mark, which a click flips by itself.
    m_timer->setChecked(m_actions.timerWindowOpen && m_actions.timerWindowOpen());
}
