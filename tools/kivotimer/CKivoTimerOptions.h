#pragma once

#include "CKivoTimerRemote.h"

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
    // --start, --stop, --lap, --reset, --add SECONDS and --message TEXT, in
    // the order given: handed to the copy already running, or carried out
    // by this one when none is.
    const std::vector<CKivoTimerRemote::Command>& Commands() const { return m_commands; }

private:
    QString HelpText(const QString& programName) const;

    QCommandLineParser m_parser;
    QCommandLineOption m_optHelp;
    QCommandLineOption m_optVersion;
    QCommandLineOption m_optStart;
    QCommandLineOption m_optStop;
    QCommandLineOption m_optLap;
    QCommandLineOption m_optReset;
    QCommandLineOption m_optAdd;
    QCommandLineOption m_optMessage;
    std::vector<CKivoTimerRemote::Command> m_commands;
    QString m_strOutput;
    QString m_strFile;
    int m_nExitCode = 0;
};
