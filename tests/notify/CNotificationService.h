#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// A desktop notification service of the test's own: it takes the
// freedesktop service name on its own connection to the session bus,
// records every notification and can play the user clicking one.
class CNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification
    {
        uint id;
        QString appName, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

    CNotificationService();
    ~CNotificationService() override;

    // False when the name could not be taken (another service has it).
    bool Start();
    const std::vector<Notification>& Received() const { return m_received; }
    // The user clicks the notification: its action is invoked.
    void Invoke(uint id, const QString& action);
    // Waits until every call sent on the program's own session bus
    // connection before this one has reached the service.
    bool Flush();

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);

private:
    QDBusConnection m_bus;
    std::vector<Notification> m_received;
    uint m_nextId = 1;
};
