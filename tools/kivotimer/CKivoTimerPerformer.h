#pragma once

#include "ClockWorks.h"

#include <functional>
#include <string>

// What the display's engine does at zero, as Kivo Timer does it: beeps,
// sounds and messages as usual; a program is started as it is named (one
// argument vector entry, no shell), and one named by a display file this
// program did not write only once the user has allowed it; "close the host"
// closes the main window.
class CKivoTimerPerformer : public CClockPerformer
{
public:
    // isForeign tells whether the program came from a display file written
    // elsewhere; closeWindow closes the main window.
    CKivoTimerPerformer(std::function<bool(const std::string&)> isForeign,
                        std::function<void()> closeWindow);

    void RunProgram(const std::string& path) override;
    void CloseHost(QObject* host) override;

    // Starts the program detached, without arguments; false when it could
    // not be started.
    static bool Launch(const std::string& path);

private:
    // Asks whether the program may run, remembers a yes, and runs it.
    static void AskAndRun(const std::string& path);

    std::function<bool(const std::string&)> m_isForeign;
    std::function<void()> m_closeWindow;
};
