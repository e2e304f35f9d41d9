#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Kivo Timer's command line. It is read before the application object exists,
// so that --help, --version and a mistyped option answer on a terminal without
// a display to connect to.
class CKivoTimerOptions
{
public:
    CKivoTimerOptions();

    // Reads the arguments, the program's name first. False when the program is
    // to end at once: Output() is then what it prints and ExitCode() its status.
    bool Parse(const QStringList& arguments);

    QString Output() const { return m_strOutput; }
    // The output goes to standard output for --help and --version, else to
    // standard error.
    bool OutputIsError() const { return m_nExitCode != 0; }
    int ExitCode() const { return m_nExitCode; }

    // The display file named on the command line, empty when none is.
    QString File() const { return m_strFile; }

private:
    QString HelpText(const QString& programName) const;

    QCommandLineParser m_parser;
    QCommandLineOption m_optHelp;
    QCommandLineOption m_optVersion;
    QString m_strOutput;
    QString m_strFile;
    int m_nExitCode = 0;
};
