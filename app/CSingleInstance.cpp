#include "CSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace
{
const QByteArray raiseRequest = "raise\n";
const QByteArray raisedAnswer = "raised\n";
} // namespace

CSingleInstance::CSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), m_dataFolder(dataFolder),
      m_lock(dataFolder + QLatin1Char('/') + QLatin1String(lockFileName))
{
    // The lock is held for the program's life: only a lock whose process
    // has gone counts as stale, never an old one.
    m_lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance()
{
    m_server.reset();
    if (m_bOwner)
        m_lock.unlock();
}

QString CSingleInstance::ServerName(const QString& dataFolder)
{
    QString folder = QFileInfo(dataFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QFileInfo(dataFolder).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/lotwick-%1-%2")
                         .arg(static_cast<qulonglong>(::getuid()))
                         .arg(QString::fromLatin1(hash));
}

CSingleInstance::Result CSingleInstance::Acquire()
{
    QDir().mkpath(m_dataFolder);
    if (m_lock.tryLock(0))
    {
        m_bOwner = true;
        Listen();
        return Acquired;
    }
    // A folder that cannot hold a lock file (read-only, or gone) cannot be
    // written by another copy either; this one runs, and says so when it saves.
    if (m_lock.error() != QLockFile::LockFailedError)
        return Acquired;
    return HandOver();
}

void CSingleInstance::Listen()
{
    const QString name = ServerName(m_dataFolder);
    // A socket left by a copy that was killed; the lock says it is ours now.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    m_server->listen(name);
}

void CSingleInstance::OnConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
    {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket]
                {
                    if (!socket->canReadLine())
                        return;
                    if (socket->readLine(64) == raiseRequest)
                    {
                        Q_EMIT activationRequested();
                        socket->write(raisedAnswer);
                        socket->flush();
                    }
                    socket->disconnectFromServer();
                });
    }
}

CSingleInstance::Result CSingleInstance::HandOver() const
{
    // The first copy listens right after it takes the lock; a start in
    // between finds no socket yet and tries again a few times.
    QLocalSocket socket;
    for (int attempt = 0;; ++attempt)
    {
        socket.connectToServer(ServerName(m_dataFolder));
        if (socket.waitForConnected(answerTimeoutMs))
            break;
        if (attempt >= connectAttempts)
            return Unreachable;
        QThread::msleep(connectRetryMs);
    }
    socket.write(raiseRequest);
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return Unreachable;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(answerTimeoutMs))
            return Unreachable;
    return socket.readLine(64) == raisedAnswer ? HandedOver : Unreachable;
}
