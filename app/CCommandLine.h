#pragma once

#include <QStringList>
#include <optional>
#include <string>

// The program's command line. It is read before the application object
// exists, so that --help and --version are answered without a display.
// Qt's own options (-platform, -display, -style...) are let through for the
// application object to take.
class CCommandLine
{
public:
    struct Outcome
    {
        // Set when the program ends here with this exit code.
        std::optional<int> exitCode;
        // What to print: to standard output for --help and --version, to
        // standard error for a mistake.
        std::string output;
        bool error = false;
        // --minimized: start with the main window in the tray.
        bool minimized = false;
        // Item addresses to add as pastes, in the copy already running for
        // the data folder or in this one.
        QStringList urls;
    };

    static Outcome Parse(const QStringList& arguments);
    // Parses the process's arguments and prints what there is to print;
    // the outcome's exit code is set when the program is to end at once.
    static Outcome Handle(int argc, char** argv);

    static std::string VersionText();
};
