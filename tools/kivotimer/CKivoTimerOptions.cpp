#include "CKivoTimerOptions.h"

#include <QFileInfo>

CKivoTimerOptions::CKivoTimerOptions()
    : m_optHelp({QStringLiteral("h"), QStringLiteral("help")},
                QStringLiteral("Displays help on commandline options.")),
      m_optVersion({QStringLiteral("v"), QStringLiteral("version")},
                   QStringLiteral("Displays version information."))
{
    m_parser.setApplicationDescription(
        QStringLiteral("Shows a clock, stopwatch, timer or countdown display."));
    m_parser.addOption(m_optHelp);
    m_parser.addOption(m_optVersion);
    m_parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The display file to open; a new display is saved there when it does "
                       "not exist yet."));
}

bool CKivoTimerOptions::Parse(const QStringList& arguments)
{
    m_strOutput.clear();
    m_strFile.clear();
    m_nExitCode = 0;
    const QString programName = arguments.isEmpty() ? QStringLiteral("KivoTimer")
                                                    : QFileInfo(arguments.constFirst()).fileName();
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
    const QStringList files = m_parser.positionalArguments();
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
    return lineEnd < 0 ? usage + QLatin1Char('\n') : usage + text.mid(lineEnd);
}
