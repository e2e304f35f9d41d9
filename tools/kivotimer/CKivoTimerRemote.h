#pragma once

#include "CInstanceChannel.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CKivoTimerWindow;

// Kivo Timer driven from outside: a copy started with --start, --stop,
// --lap, --reset, --add SECONDS or --message TEXT hands the command to the
// copy that started first, which holds a local socket of this user's, and
// that copy carries it out on its display. Nothing listens on the network.
class CKivoTimerRemote
{
public:
    // One command and its argument (the seconds of "add", the text of
    // "message").
    struct Command
    {
        QString name;
        QString argument;
        bool operator==(const Command&) const = default;
    };

    // A message longer than this is cut there: a remote message bar shows
    // a few lines.
    static constexpr int longestMessage = 1000;
    // The most seconds one --add may add or take off.
    static constexpr double largestAdd = 100 * 3600.0;

    CKivoTimerRemote();

    // Whether a running copy holds the lock, found without keeping it: a
    // command can then be handed over before this copy connects to a
    // display (from a terminal without one, say).
    static bool IsHeldElsewhere();

    // Takes the per-user lock in the user's runtime folder; the first copy
    // then serves the socket.
    CInstanceChannel::Result Acquire();
    bool IsServing() const { return m_channel.OwnsFolder(); }
    // The window the commands of other copies go to.
    void Serve(CKivoTimerWindow& window);

    // Hands the commands to the copy that holds the lock, one by one; false
    // when it did not answer.
    bool Send(const std::vector<Command>& commands) const;

    // Carries a command out on the window; the reply for the sender: "ok",
    // or "unknown" for a command this copy does not know.
    static QStringList Carry(CKivoTimerWindow& window, const QString& name,
                             const QStringList& arguments);
    static void Carry(CKivoTimerWindow& window, const std::vector<Command>& commands);

    // The seconds of --add: a number, negative to take time off, within
    // largestAdd; nothing for anything else.
    static std::optional<double> ParseSeconds(const QString& text);

private:
    CInstanceChannel m_channel;
};
