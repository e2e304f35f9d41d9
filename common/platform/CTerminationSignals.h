#pragma once

#include "LotwickCommonExport.h"

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (the session ending, the terminal going
// away, Ctrl+C) into a Qt signal delivered in the event loop, so the program
// ends the way File > Exit ends it and keeps its settings and window
// position, instead of being cut off. The signal handler only writes a byte
// to a socket pair; the notifier of the other end emits Requested. One
// instance at a time; the previous handlers are put back when it goes.
class LOTWICKCOMMON_EXPORT CTerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit CTerminationSignals(QObject* parent = nullptr);
    ~CTerminationSignals() override;

    // False when the socket pair or a handler could not be set up; the
    // signals then keep their previous handling.
    bool IsActive() const { return m_bActive; }

Q_SIGNALS:
    // Once per signal received; the number of the signal.
    void Requested(int signalNumber);

private:
    static void Handle(int signalNumber);
    void OnReadable();

    static constexpr int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction m_previous[3] = {};
    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    bool m_bActive = false;
};
