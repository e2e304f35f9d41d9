/*
 * Passes timer commands from one copy of the program to another and applies them to a window. Send
 * hands each command's name and arguments to the channel; in the serving copy, the handler set by
 * Serve gives them to Carry, which calls the window and returns a reply. A copy's own commands go
 * through the same Carry without the channel, so both routes meet the same checks.
 */
#include "CKivoTimerRemote.h"

#include "CDisplayView.h"
#include "CKivoTimerWindow.h"
#include "Cp1252.h"
#include "KivoDisplay.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <cmath>

namespace
{
constexpr const char* lockName = "KivoTimer.lock";
constexpr const char* socketProgram = "kivotimer";
const QString okReply = QStringLiteral("ok");
const QString unknownReply = QStringLiteral("unknown");

// The user's runtime folder ($XDG_RUNTIME_DIR): the user's alone, and
// emptied when the session ends, so a lock never outlives it.
QString LockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

// Only --add and --message carry a text.
QStringList Arguments(const CKivoTimerRemote::Command& command)
{
    if (command.name == QLatin1String("add") || command.name == QLatin1String("message"))
        return {command.argument};
    return {};
}
} // namespace

CKivoTimerRemote::CKivoTimerRemote()
    : m_channel(LockFolder(), QString::fromLatin1(lockName), QString::fromLatin1(socketProgram))
{
}

bool CKivoTimerRemote::IsHeldElsewhere()
{
    // This folder and name must stay the same as those the constructor gives m_channel, or the
    // probe would ask about a different lock.
    QLockFile probe(LockFolder() + QLatin1Char('/') + QLatin1String(lockName));
    // By default QLockFile treats a lock as stale after 30 seconds, which would misjudge a copy
    // that runs for hours. Zero turns that age limit off.
    probe.setStaleLockTime(0);
    if (probe.tryLock(0))
    {
        probe.unlock();
        return false;
    }
    // Only this error means that another holder exists. A folder that cannot be written to, for
    // example, gives a different error and counts as not held.
    return probe.error() == QLockFile::LockFailedError;
}

CInstanceChannel::Result CKivoTimerRemote::Acquire()
{
    return m_channel.Acquire();
}

void CKivoTimerRemote::Serve(CKivoTimerWindow& window)
{
    // The handler keeps a reference, so the window must outlive any request that can still arrive.
    m_channel.SetHandler([&window](const QString& name, const QStringList& arguments)
                         { return Carry(window, name, arguments); });
}

bool CKivoTimerRemote::Send(const std::vector<Command>& commands) const
{
    for (const Command& command : commands)
    {
        // Stops at the first failure, so false does not mean that nothing was handed over: if the
        // second of three fails, the first has already gone.
        if (!m_channel.Send(command.name, Arguments(command)))
            return false;
    }
    return true;
}

std::optional<double> CKivoTimerRemote::ParseSeconds(const QString& text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || std::fabs(seconds) > largestAdd)
        return std::nullopt;
    return seconds;
}

QStringList CKivoTimerRemote::Carry(CKivoTimerWindow& window, const QString& name,
                                    const QStringList& arguments)
{
    // A missing argument is read as empty text: "add" then answers "unknown", while "message"
    // passes the empty text on.
    const QString argument = arguments.isEmpty() ? QString() : arguments.constFirst();
    if (name == QLatin1String("start"))
        window.StartTimer();
    else if (name == QLatin1String("stop"))
        window.StopTimer();
    else if (name == QLatin1String("lap"))
        window.LapTimer();
    else if (name == QLatin1String("reset"))
        window.ResetTimer();
    else if (name == QLatin1String("add"))
    {
        // The sender checked it; a request from elsewhere is checked again.
        const std::optional<double> seconds = ParseSeconds(argument);
        if (!seconds)
            return {unknownReply};
        window.AddTime(*seconds);
    }
    else if (name == QLatin1String("message"))
        window.ShowRemoteMessage(ToCp1252(argument.left(longestMessage)));
    else
        return {unknownReply};
    return {okReply};
}

void CKivoTimerRemote::Carry(CKivoTimerWindow& window, const std::vector<Command>& commands)
{
    for (const Command& command : commands)
    {
        // The reply is dropped, so a command that is not known does not stop those after it.
        Carry(window, command.name, Arguments(command));
    }
}
