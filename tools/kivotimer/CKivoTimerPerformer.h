#pragma once

#include "ClockWorks.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

// What the display's engine does at zero, as Kivo Timer does it: beeps,
// sounds and messages as usual; a program is started by its path alone (one
// argument vector entry, no shell) once the window's program gate approves
// it; "close the host" closes the main window.
class CKivoTimerPerformer : public CClockPerformer
{
public:
    // approve gives the path to start for a program, or none when it may
    // not run; closeWindow closes the main window. Both run from the event
    // loop, and not at all once context is gone.
    CKivoTimerPerformer(QObject* context,
                        std::function<std::optional<std::string>(const std::string&)> approve,
                        std::function<void()> closeWindow);

    void RunProgram(const std::string& path) override;
    void CloseHost(QObject* host) override;

    // Starts the program detached, without arguments; false when it could
    // not be started.
    static bool Launch(const std::string& path);

private:
    QPointer<QObject> m_context;
    std::function<std::optional<std::string>(const std::string&)> m_approve;
    std::function<void()> m_closeWindow;
};
