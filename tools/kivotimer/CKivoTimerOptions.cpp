/*
 * Turns an argument list into a file name and a list of commands, or into a text to print and an
 * exit code. The constructor registers the options once; Parse clears the previous results first,
 * so it can be called again on the same object. Errors are dealt with first, then help, then
 * version, each ending Parse with false before a command or file is collected.
 * QCommandLineParser::parse is used rather than process, which would print and exit by itself and
 * needs an application object.
 */
#include "CKivoTimerOptions.h"

#include <QFileInfo>

// The third text of an option names its value, and that is what makes the parser demand one; the
// options without it are plain switches.
CKivoTimerOptions::CKivoTimerOptions()
    : m_optHelp({QStringLiteral("h"), QStringLiteral("help")},
                QStringLiteral("Displays help on commandline options.")),
      m_optVersion({QStringLiteral("v"), QStringLiteral("version")},
                   QStringLiteral("Displays version information.")),
      m_optStart(QStringLiteral("start"), QStringLiteral("Starts the running copy's timer.")),
      m_optStop(QStringLiteral("stop"), QStringLiteral("Stops it.")),
      m_optLap(QStringLiteral("lap"), QStringLiteral("Takes a lap.")),
      m_optReset(QStringLiteral("reset"), QStringLiteral("Resets it.")),
      m_optAdd(QStringLiteral("add"),
               QStringLiteral("Adds SECONDS to a timer or countdown (negative takes them off)."),
               QStringLiteral("SECONDS")),
      m_optMessage(QStringLiteral("message"),
                   QStringLiteral("Shows TEXT in the remote message bars (empty clears it)."),
                   QStringLiteral("TEXT"))
{
    m_parser.setApplicationDescription(
        QStringLiteral("Shows a clock, stopwatch, timer or countdown display."));
    m_parser.addOption(m_optHelp);
    m_parser.addOption(m_optVersion);
    for (const QCommandLineOption* option :
         {&m_optStart, &m_optStop, &m_optLap, &m_optReset, &m_optAdd, &m_optMessage})
        m_parser.addOption(*option);
    m_parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The display file to open; a new display is saved there when it does "
                       "not exist yet."));
}

bool CKivoTimerOptions::Parse(const QStringList& arguments)
{
    m_strOutput.clear();
    m_strFile.clear();
    m_commands.clear();
    m_nExitCode = 0;
    // Messages show the bare name: "/usr/bin/KivoTimer" becomes "KivoTimer". An empty list has no
    // first element to read, hence the fixed name.
    const QString programName = arguments.isEmpty() ? QStringLiteral("KivoTimer")
                                                    : QFileInfo(arguments.constFirst()).fileName();
    // This comes before the help check, so "--help --bogus" reports the unknown option and ends
    // with status 1.
    if (!m_parser.parse(arguments))
    {
        m_strOutput = programName + QStringLiteral(": ") + m_parser.errorText() +
                      QStringLiteral("\nTry '") + programName +
                      QStringLiteral(" --help' for more information.\n");
        m_nExitCode = 1;
        return false;
    }
    if (m_parser.isSet(m_optHelp))
    {
        m_strOutput = HelpText(programName);
        return false;
    }
    if (m_parser.isSet(m_optVersion))
    {
        m_strOutput =
            QStringLiteral("Kivo Timer ") + QStringLiteral(KIVOTIMER_VERSION) + QLatin1Char('\n');
        return false;
    }
    // The commands in the order given; an option given twice counts twice.
    const QStringList adds = m_parser.values(m_optAdd);
    const QStringList messages = m_parser.values(m_optMessage);
    qsizetype nextAdd = 0;
    qsizetype nextMessage = 0;
    // optionNames gives the order with repeats but no values, while values gives one option's
    // values in order, so both are walked together. For "--add=60 --stop --add=-30" the names are
    // add, stop, add, and nextAdd picks "60" and then "-30".
    for (const QString& name : m_parser.optionNames())
    {
        if (name == QLatin1String("add"))
        {
            const QString value = adds.value(nextAdd++);
            if (!CKivoTimerRemote::ParseSeconds(value))
            {
                m_strOutput = programName +
                              QStringLiteral(": --add takes a number of seconds, "
                                             "such as 60 or -30, not \"") +
                              value + QStringLiteral("\".\n");
                // Commands given before the bad one are already in m_commands, so the list is only
                // meant to be used after Parse has returned true.
                m_nExitCode = 1;
                return false;
            }
            // The text is kept, not the number; it is parsed again when the command is carried
            // out.
            m_commands.push_back({name, value.trimmed()});
        }
        else if (name == QLatin1String("message"))
        {
            m_commands.push_back({name, messages.value(nextMessage++)});
        }
        else if (name == QLatin1String("start") || name == QLatin1String("stop") ||
                 name == QLatin1String("lap") || name == QLatin1String("reset"))
            m_commands.push_back({name, QString()});
    }
    const QStringList files = m_parser.positionalArguments();
    // Only the first file counts; further ones are passed over without an error.
    if (!files.isEmpty())
        m_strFile = files.constFirst();
    return true;
}

QString CKivoTimerOptions::HelpText(const QString& programName) const
{
    // Without an application object the parser cannot know the program's
    // name; its usage line is written here instead.
    QString text = m_parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString usage =
        QStringLiteral("Usage: ") + programName + QStringLiteral(" [options] [FILE]");
    // The text from lineEnd on begins with the newline itself, so the new usage line needs none
    // added unless the help text had no newline at all.
    return lineEnd < 0 ? usage + QLatin1Char('\n') : usage + text.mid(lineEnd);
}
