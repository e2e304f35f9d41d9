// The instance channel: the lock and its outcomes, a request and its reply
// between an owner serving in its own thread and a later copy, and the wire
// form taken apart from hostile bytes.
#include "CInstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace
{
const QString lockName = QStringLiteral("Test.lock");
const QString program = QStringLiteral("lotwick-channel-test");

// An owner of the folder that serves its channel in a thread of its own, so
// the test thread may wait for replies.
class OwnerThread
{
public:
    OwnerThread(const QString& folder, CInstanceChannel::Handler handler)
    {
        m_thread.reset(QThread::create(
            [this, folder, handler]
            {
                CInstanceChannel channel(folder, lockName, program);
                channel.SetHandler(handler);
                m_result = channel.Acquire();
                m_ready.release();
                // Ends with the thread's quit, even one that comes first.
                QEventLoop loop;
                loop.exec();
            }));
        m_thread->start();
        m_ready.acquire();
    }
    ~OwnerThread()
    {
        m_thread->quit();
        m_thread->wait();
    }
    CInstanceChannel::Result Result() const { return m_result; }

private:
    std::unique_ptr<QThread> m_thread;
    QSemaphore m_ready;
    CInstanceChannel::Result m_result = CInstanceChannel::LockFailed;
};

class InstanceChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/data");
    }

    QTemporaryDir m_dir;
    QString m_folder;
};
} // namespace

TEST_F(InstanceChannelTest, LaterCopyGetsTheOwnersReplyToItsCommand)
{
    OwnerThread owner(m_folder,
                      [](const QString& command, const QStringList& arguments)
                      {
                          QStringList reply{command.toUpper()};
                          for (const QString& argument : arguments)
                              reply.prepend(argument);
                          return reply;
                      });
    ASSERT_EQ(owner.Result(), CInstanceChannel::Acquired);
    EXPECT_TRUE(QFileInfo::exists(m_folder + QLatin1Char('/') + lockName));

    CInstanceChannel later(m_folder, lockName, program);
    EXPECT_EQ(later.Acquire(), CInstanceChannel::Taken);
    EXPECT_FALSE(later.OwnsFolder());
    const QString unusual = QStringLiteral("line\nbreak \u00e9\u20ac ") + QString(70'000, u'x');
    const auto reply = later.Send(QStringLiteral("add"), {QStringLiteral("one"), unusual, {}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, (QStringList{{}, unusual, QStringLiteral("one"), QStringLiteral("ADD")}));
    // One connection a request: a second one is answered as well.
    EXPECT_EQ(later.Send(QStringLiteral("x")), QStringList{QStringLiteral("X")});
}

TEST_F(InstanceChannelTest, LockIsReleasedWithTheOwnerAndNobodyAnswersThen)
{
    {
        CInstanceChannel first(m_folder, lockName, program);
        ASSERT_EQ(first.Acquire(), CInstanceChannel::Acquired);
        EXPECT_TRUE(first.OwnsFolder());
    }
    EXPECT_FALSE(QFileInfo::exists(m_folder + QLatin1Char('/') + lockName));
    CInstanceChannel nobody(m_folder, lockName, program);
    EXPECT_FALSE(nobody.Send(QStringLiteral("raise"), {}, 200));
    EXPECT_EQ(nobody.Acquire(), CInstanceChannel::Acquired);
}

TEST_F(InstanceChannelTest, FolderThatCannotHoldALockIsReportedAsSuch)
{
    // A folder below a plain file cannot be made, even by root.
    QFile file(m_dir.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CInstanceChannel channel(file.fileName() + QStringLiteral("/data"), lockName, program);
    EXPECT_EQ(channel.Acquire(), CInstanceChannel::LockFailed);
    EXPECT_FALSE(channel.OwnsFolder());
}

TEST_F(InstanceChannelTest, SocketIsNamedAfterProgramAndCanonicalFolderInTheRuntimeFolder)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    const QString name = CInstanceChannel::ServerName(program, m_folder);
    EXPECT_TRUE(name.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') +
                                program + QLatin1Char('-')))
        << name.toStdString();
    EXPECT_EQ(CInstanceChannel::ServerName(program, m_folder + QStringLiteral("/../data/")), name);
    EXPECT_NE(CInstanceChannel::ServerName(QStringLiteral("other"), m_folder), name);
    EXPECT_NE(CInstanceChannel::ServerName(program, m_dir.path()), name);
}

namespace
{
QByteArray Length(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}
} // namespace

TEST(InstanceChannelWire, MessagesAreTakenWholeAndBadOnesRefused)
{
    const QStringList texts{QStringLiteral("cmd"), {}, QStringLiteral("\u00fc")};
    const QByteArray message = CInstanceChannel::Encode(texts);
    // Whole, twice in a row: each taken in turn.
    QByteArray buffer = message + message;
    bool ok = false;
    EXPECT_EQ(CInstanceChannel::Decode(buffer, ok), texts);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CInstanceChannel::Decode(buffer, ok), texts);
    EXPECT_TRUE(buffer.isEmpty());

    // Incomplete at every cut: nothing yet, nothing taken, no fault.
    for (qsizetype cut = 0; cut < message.size(); ++cut)
    {
        QByteArray part = message.left(cut);
        EXPECT_FALSE(CInstanceChannel::Decode(part, ok)) << cut;
        EXPECT_TRUE(ok) << cut;
        EXPECT_EQ(part.size(), cut);
    }

    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case bad[] = {
        {"a length beyond the limit", Length(CInstanceChannel::maxMessageBytes + 1)},
        {"a length of 4 GiB", Length(0xffffffffu)},
        {"a text longer than its message", Length(6) + Length(100) + QByteArray("ab")},
        {"a text length cut short", Length(2) + QByteArray(2, '\0')},
    };
    for (const Case& c : bad)
    {
        QByteArray bytes = c.bytes;
        EXPECT_FALSE(CInstanceChannel::Decode(bytes, ok)) << c.what;
        EXPECT_FALSE(ok) << c.what;
    }
}
