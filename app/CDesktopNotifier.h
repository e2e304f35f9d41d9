#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QDBusPendingCallWatcher;
class QSystemTrayIcon;

// Messages to the desktop: through the freedesktop notification service on
// the session bus, or as a message of the tray icon where no service
// answers, or not at all (and silently) where there is neither. A
// notification can carry an address; clicking the notification (its
// default action) opens it.
class CDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit CDesktopNotifier(QObject* parent = nullptr);
    ~CDesktopNotifier() override;

    // How addresses are opened (the list window's browser launcher).
    void SetUrlOpener(std::function<void(const QString& url)> open) { m_open = std::move(open); }
    // The tray icon whose messages stand in for the service; may be null.
    void SetTrayIcon(QSystemTrayIcon* tray);

    void Notify(const QString& summary, const QString& body, const QString& url);

    // Names on the session bus.
    static constexpr const char* serviceName = "org.freedesktop.Notifications";
    static constexpr const char* objectPath = "/org/freedesktop/Notifications";
    static constexpr const char* defaultAction = "default";

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);
    void OnNotificationClosed(uint id, uint reason);

private:
    bool ServiceAnswers();
    void OnSent(QDBusPendingCallWatcher* call, const QString& url);
    void OnTrayMessageClicked();

    std::function<void(const QString&)> m_open;
    QSystemTrayIcon* m_tray = nullptr;
    bool m_bListening = false;
    // Addresses of the notifications still on the screen, by their ids.
    std::map<uint, QString> m_urls;
    QString m_trayUrl;
};
