/*
 * Plays the desktop's notification server inside the test process. After Start, incoming Notify
 * calls are appended to m_received while the event loop runs, and Invoke sends a click back as a
 * signal. Call Flush before reading Received, or calls may still be on their way.
 */
#include "CNotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QTest>

namespace
{
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString connectionName = QStringLiteral("notification-service");
} // namespace

CNotificationService::CNotificationService()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{
}

CNotificationService::~CNotificationService()
{
    if (m_bus.isConnected())
    {
        m_bus.unregisterObject(objectPath);
        m_bus.unregisterService(serviceName);
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

bool CNotificationService::Start()
{
    // The object is exported before the name is claimed, so a client that sees the name can
    // already call it.
    return m_bus.isConnected() &&
           m_bus.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) &&
           m_bus.registerService(serviceName);
}

uint CNotificationService::Notify(const QString& appName, uint, const QString& icon,
                                  const QString& summary, const QString& body,
                                  const QStringList& actions, const QVariantMap& hints, int timeout)
{
    // The replaced id is ignored, so a replacing call is recorded as one more notification with a
    // new id.
    const uint id = m_nextId++;
    m_received.push_back({id, appName, icon, summary, body, actions, hints, timeout});
    return id;
}

QStringList CNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void CNotificationService::CloseNotification(uint) {}

void CNotificationService::Invoke(uint id, const QString& action)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(objectPath, serviceName, QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_bus.send(signal);
}

bool CNotificationService::Flush()
{
    // Messages of one connection arrive in the order they were sent.
    const QDBusMessage ping = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName,
                                                             QStringLiteral("GetCapabilities"));
    // The wait has to keep the event loop running, because this object answers the ping from the
    // same thread; a blocking call would hold up its own reply. It gives up after 10 seconds.
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ping));
    return QTest::qWaitFor([&] { return watcher.isFinished(); }, 10000) && !watcher.isError();
}
