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
    };

    static Outcome Parse(const QStringList& arguments);
    // Parses the process's arguments, prints what there is to print and
    // returns the exit code when the program is to end at once.
    static std::optional<int> Handle(int argc, char** argv);

    static std::string VersionText();
};
