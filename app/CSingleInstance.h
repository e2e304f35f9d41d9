#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of the program per data folder. The first copy holds a
// lock file in the folder for its whole life and listens on a local socket
// named after the folder; a later copy finds the lock taken and asks the
// first, over that socket, to come to the front. A lock left by a process
// that is gone is taken over.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum Result
    {
        Acquired,   // this copy owns the folder (or the folder cannot hold a lock)
        HandedOver, // another copy owns it and has been brought to the front
        Unreachable // another copy owns it but did not answer
    };

    static constexpr const char* lockFileName = "Lotwk.lock";
    static constexpr int answerTimeoutMs = 5000;
    static constexpr int connectAttempts = 20;
    static constexpr int connectRetryMs = 100;

    explicit CSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~CSingleInstance() override;

    Result Acquire();
    bool OwnsFolder() const { return m_bOwner; }

    // The local socket of a data folder: in the user's runtime folder, named
    // after the folder's canonical path.
    static QString ServerName(const QString& dataFolder);

Q_SIGNALS:
    // Another copy was started with this data folder.
    void activationRequested();

private:
    void Listen();
    void OnConnection();
    Result HandOver() const;

    QString m_dataFolder;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_bOwner = false;
};
