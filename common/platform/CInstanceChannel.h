#pragma once

#include "LotwickCommonExport.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running copy of a program per folder, and the way later copies talk to
// it. The first copy locks a file in the folder for its whole life and serves
// a local socket named after the program and the folder's canonical path, in
// the user's runtime folder ($XDG_RUNTIME_DIR); a later copy finds the lock
// taken and sends the first a request (a command and its arguments) over the
// socket, and gets its reply (a list of texts). A lock left by a process that
// is gone is taken over.
//
// Only processes of the same user are answered: the socket is the user's
// alone, and a peer of another user is turned away.
//
//   CInstanceChannel channel(folder, "Prog.lock", "prog");
//   if (channel.Acquire() == CInstanceChannel::Acquired)
//       channel.SetHandler([](const QString& command, const QStringList& args)
//                          { return QStringList{"ok"}; });
//   else if (auto reply = channel.Send("raise", {}))
//       ...
class LOTWICKCOMMON_EXPORT CInstanceChannel
{
public:
    enum Result
    {
        Acquired,  // this copy owns the folder and serves its socket
        Taken,     // another running copy owns it
        LockFailed // the lock file cannot be made (a folder that may not be written, or gone)
    };

    // Answers one request; runs in the event loop of the owning copy.
    using Handler =
        std::function<QStringList(const QString& command, const QStringList& arguments)>;

    static constexpr int answerTimeoutMs = 5000;
    static constexpr int connectAttempts = 20;
    static constexpr int connectRetryMs = 100;
    // The largest request or reply either side takes.
    static constexpr qint64 maxMessageBytes = 1 << 20;

    // folder: the folder the lock is made in (created when missing);
    // lockFileName: the lock's name there; program: names the socket.
    CInstanceChannel(const QString& folder, const QString& lockFileName, const QString& program);
    ~CInstanceChannel();

    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // Takes the lock; when it is taken, starts serving the socket.
    Result Acquire();
    bool OwnsFolder() const { return m_bOwner; }
    QString LockFilePath() const { return m_lock.fileName(); }

    // What the owner answers requests with; until one is set every request
    // is answered with an empty list.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends a request to the copy that owns the folder and waits for its
    // reply; nothing when no copy answered in time. The owner listens right
    // after it takes the lock, so a request in between is tried again a few
    // times.
    std::optional<QStringList> Send(const QString& command, const QStringList& arguments = {},
                                    int timeoutMs = answerTimeoutMs) const;

    // The socket of a program's folder.
    static QString ServerName(const QString& program, const QString& folder);

    // The wire form of a request or reply: a 32-bit big-endian length, then
    // each text as its own 32-bit length and its UTF-8 bytes.
    static QByteArray Encode(const QStringList& texts);
    // Takes one whole message off the front of buffer; nothing while it is
    // incomplete. False in ok when the buffer cannot hold a valid message.
    static std::optional<QStringList> Decode(QByteArray& buffer, bool& ok);

private:
    void Listen();
    void OnConnection();
    void OnReadable(QLocalSocket* socket);

    QString m_folder;
    QString m_program;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    bool m_bOwner = false;
};
