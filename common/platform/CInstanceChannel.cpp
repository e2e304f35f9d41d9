/*
 * Lets one process own a folder through a lock file and answer commands that other copies send
 * over a local socket. Both sides derive the socket's name from the program, the user id and the
 * folder. Acquire takes the lock before Listen touches the socket; Send makes one request and
 * waits for its reply. The owner works from Qt signals, so its event loop must run: OnReadable
 * gathers bytes until Decode yields a whole request, calls the handler, writes the reply and
 * closes.
 */
#include "CInstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr qsizetype lengthBytes = 4;
// What a connection has read so far of its request.
const char* const bufferProperty = "instanceChannelBuffer";

// True when the peer of a connected local socket runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    // Credentials that cannot be read count as another user's.
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}
} // namespace

CInstanceChannel::CInstanceChannel(const QString& folder, const QString& lockFileName,
                                   const QString& program)
    : m_folder(folder), m_program(program), m_lock(folder + QLatin1Char('/') + lockFileName)
{
    // The lock is held for the program's life: only a lock whose process
    // has gone counts as stale, never an old one.
    m_lock.setStaleLockTime(0);
}

CInstanceChannel::~CInstanceChannel()
{
    // The server goes first because closing it removes the socket file. With the lock released
    // earlier, a new owner could already be listening under that name and lose its socket.
    m_server.reset();
    if (m_bOwner)
        m_lock.unlock();
}

QString CInstanceChannel::ServerName(const QString& program, const QString& folder)
{
    // The canonical path gives one name for a folder reached through different links; it is empty
    // when the folder does not exist.
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(folder).absoluteFilePath();
    // Socket paths have a small length limit, so a long folder path is cut down to 24 hex digits
    // of its hash.
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/%1-%2-%3")
                         .arg(program)
                         .arg(static_cast<qulonglong>(::getuid()))
                         .arg(QString::fromLatin1(hash));
}

CInstanceChannel::Result CInstanceChannel::Acquire()
{
    // The lock file lies in this folder, and ServerName can resolve links only once it exists.
    QDir().mkpath(m_folder);
    if (m_lock.tryLock(0))
    {
        m_bOwner = true;
        Listen();
        return Acquired;
    }
    // LockFailedError means another holder; other errors, such as missing permission, say nothing
    // about a running copy.
    return m_lock.error() == QLockFile::LockFailedError ? Taken : LockFailed;
}

void CInstanceChannel::Listen()
{
    const QString name = ServerName(m_program, m_folder);
    // A socket left by a copy that was killed; the lock says it is ours now.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                     [this] { OnConnection(); });
    m_server->listen(name);
}

void CInstanceChannel::OnConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = m_server->nextPendingConnection())
    {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket))
        {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { OnReadable(socket); });
        // Bytes that came with the connection.
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void CInstanceChannel::OnReadable(QLocalSocket* socket)
{
    // A request may arrive in pieces; the part read so far travels with its own socket and
    // vanishes with it.
    QByteArray buffer = socket->property(bufferProperty).toByteArray();
    buffer += socket->readAll();
    bool ok = true;
    const std::optional<QStringList> request = Decode(buffer, ok);
    if (!ok)
    {
        socket->abort();
        return;
    }
    if (!request)
    {
        socket->setProperty(bufferProperty, buffer);
        return;
    }
    socket->setProperty(bufferProperty, QVariant());
    // Without a handler or a command the reply is an empty list, which still ends the sender's
    // wait.
    QStringList reply;
    if (m_handler && !request->isEmpty())
        reply = m_handler(request->front(), request->mid(1));
    socket->write(Encode(reply));
    // Sends what is written, then closes.
    socket->disconnectFromServer();
}

std::optional<QStringList> CInstanceChannel::Send(const QString& command,
                                                  const QStringList& arguments, int timeoutMs) const
{
    QLocalSocket socket;
    // Retries cover an owner that holds the lock but is not listening yet. The count is of
    // retries: a connectAttempts of 3 would allow four tries. The time-out applies to each wait,
    // not to the whole call.
    for (int attempt = 0;; ++attempt)
    {
        socket.connectToServer(ServerName(m_program, m_folder));
        if (socket.waitForConnected(timeoutMs))
            break;
        if (attempt >= connectAttempts)
            return std::nullopt;
        QThread::msleep(connectRetryMs);
    }
    QStringList request{command};
    request += arguments;
    socket.write(Encode(request));
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QByteArray buffer;
    for (;;)
    {
        buffer += socket.readAll();
        bool ok = true;
        std::optional<QStringList> reply = Decode(buffer, ok);
        if (!ok)
            return std::nullopt;
        if (reply)
            return reply;
        if (!socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
    }
}

QByteArray CInstanceChannel::Encode(const QStringList& texts)
{
    // {"ab", "c"} becomes a body of 4+2+4+1 = 11 bytes behind a prefix holding 11, 15 bytes in
    // all. An empty list is just a zero prefix.
    QByteArray body;
    for (const QString& text : texts)
    {
        const QByteArray utf8 = text.toUtf8();
        QByteArray length(lengthBytes, '\0');
        qToBigEndian(static_cast<quint32>(utf8.size()), length.data());
        body += length;
        body += utf8;
    }
    QByteArray message(lengthBytes, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), message.data());
    return message + body;
}

std::optional<QStringList> CInstanceChannel::Decode(QByteArray& buffer, bool& ok)
{
    // Null with ok still true means more bytes are needed; null with ok false means the message is
    // malformed.
    ok = true;
    if (buffer.size() < lengthBytes)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before the body is awaited, so an oversized announcement fails at once.
    if (length > maxMessageBytes)
    {
        ok = false;
        return std::nullopt;
    }
    if (buffer.size() < lengthBytes + static_cast<qsizetype>(length))
        return std::nullopt;
    const QByteArray body = buffer.mid(lengthBytes, length);
    // Only this message is taken out; bytes after it stay in the buffer.
    buffer.remove(0, lengthBytes + length);
    // Each text is its length and its UTF-8 bytes, inside the message.
    QStringList texts;
    qsizetype at = 0;
    while (at < body.size())
    {
        if (body.size() - at < lengthBytes)
        {
            ok = false;
            return std::nullopt;
        }
        const quint32 size = qFromBigEndian<quint32>(body.constData() + at);
        at += lengthBytes;
        // Compared with what is left, not by adding size to at, so a huge size cannot overflow the
        // sum.
        if (size > static_cast<quint32>(body.size() - at))
        {
            ok = false;
            return std::nullopt;
        }
        texts.append(QString::fromUtf8(body.constData() + at, size));
        at += size;
    }
    return texts;
}
