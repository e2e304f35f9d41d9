/*
 * Sends a message to the desktop and opens its address when the user clicks it. Notify tries the
 * session bus first and falls back to the tray icon. On the bus the id arrives only with the
 * reply, so OnSent files the address under it, and the signal slots later look it up or drop it.
 * The tray has no ids, so a single address is remembered for its latest message.
 */
#include "CDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace
{
QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

constexpr const char* interfaceName = "org.freedesktop.Notifications";
// The server's own choice of how long a notification stays.
constexpr int serverTimeout = -1;
constexpr int trayMessageMs = 10000;
} // namespace

CDesktopNotifier::CDesktopNotifier(QObject* parent) : QObject(parent) {}

CDesktopNotifier::~CDesktopNotifier() = default;

// The old icon is disconnected first, so its clicks no longer arrive here and setting the same
// icon twice leaves one connection. The icon is not owned: pass null before it is deleted.
void CDesktopNotifier::SetTrayIcon(QSystemTrayIcon* tray)
{
    if (m_tray)
        disconnect(m_tray, nullptr, this, nullptr);
    m_tray = tray;
    if (m_tray)
        connect(m_tray, &QSystemTrayIcon::messageClicked, this,
                &CDesktopNotifier::OnTrayMessageClicked);
}

bool CDesktopNotifier::ServiceAnswers()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon || !daemon->isServiceRegistered(Latin(serviceName)).value())
    {
        // A service may also be started by the bus on the first call.
        if (!daemon || !daemon->activatableServiceNames().value().contains(Latin(serviceName)))
            return false;
    }
    // Connected once, and before the first Notify call goes out, so the signals for that
    // notification find a listener. The slots are named as text, so their names and argument types
    // have to stay in step with the header.
    if (!m_bListening)
    {
        bus.connect(Latin(serviceName), Latin(objectPath), Latin(interfaceName),
                    QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint, QString)));
        bus.connect(Latin(serviceName), Latin(objectPath), Latin(interfaceName),
                    QStringLiteral("NotificationClosed"), this,
                    SLOT(OnNotificationClosed(uint, uint)));
        m_bListening = true;
    }
    return true;
}

void CDesktopNotifier::Notify(const QString& summary, const QString& body, const QString& url)
{
    if (ServiceAnswers())
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            Latin(serviceName), Latin(objectPath), Latin(interfaceName), QStringLiteral("Notify"));
        // Actions go in pairs of key and label. Without an address the list stays empty, so there
        // is no default action to invoke.
        QStringList actions;
        if (!url.isEmpty())
            actions << Latin(defaultAction) << tr("Open item page");
        QVariantMap hints;
        hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("lotwick"));
        hints.insert(QStringLiteral("category"), QStringLiteral("x-lotwick.alarm"));
        // The order and the types are fixed by the notification interface. The 0 asks for a new
        // notification instead of replacing one, and has to be a uint, since a plain 0 would be
        // sent as a signed number.
        call << QStringLiteral("Lotwick") << uint(0) << QStringLiteral("lotwick") << summary << body
             << actions << hints << serverTimeout;
        // Sent without waiting: a slow service never holds up the clock.
        auto* watcher =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, url](QDBusPendingCallWatcher* done) { OnSent(done, url); });
        return;
    }
    if (m_tray && m_tray->isVisible() && QSystemTrayIcon::supportsMessages())
    {
        // Overwritten even by an empty address, so that a click on this message cannot open the
        // one before it.
        m_trayUrl = url;
        m_tray->showMessage(summary, body, QSystemTrayIcon::Information, trayMessageMs);
    }
}

void CDesktopNotifier::OnSent(QDBusPendingCallWatcher* call, const QString& url)
{
    const QDBusPendingReply<uint> reply = *call;
    // Deleted later because the watcher is still sending the signal that led here.
    call->deleteLater();
    if (reply.isValid() && !url.isEmpty())
        m_urls[reply.value()] = url;
}

// Ids that are not in the map, such as those of other programs, are ignored. The address is copied
// before its entry is erased, and the erasing means that a notification opens its page once.
void CDesktopNotifier::OnActionInvoked(uint id, const QString& action)
{
    const auto found = m_urls.find(id);
    if (found == m_urls.end() || action != Latin(defaultAction))
        return;
    const QString url = found->second;
    m_urls.erase(found);
    if (m_open)
        m_open(url);
}

void CDesktopNotifier::OnNotificationClosed(uint id, uint)
{
    // Keeps the map from growing with notifications nobody clicked; erasing an unknown id does
    // nothing.
    m_urls.erase(id);
}

void CDesktopNotifier::OnTrayMessageClicked()
{
    if (!m_trayUrl.isEmpty() && m_open)
        m_open(m_trayUrl);
    m_trayUrl.clear();
}
