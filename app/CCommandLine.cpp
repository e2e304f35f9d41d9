#include "CCommandLine.h"

#include "CProductTable.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace
{
// Options QGuiApplication and QApplication take themselves; with a value
// or without one.
const char* const qtValueOptions[] = {"platform",
                                      "platformpluginpath",
                                      "platformtheme",
                                      "plugin",
                                      "qwindowgeometry",
                                      "qwindowicon",
                                      "qwindowtitle",
                                      "display",
                                      "geometry",
                                      "style",
                                      "stylesheet",
                                      "session",
                                      "name",
                                      "title",
                                      "qmljsdebugger",
                                      "fn",
                                      "font",
                                      "bg",
                                      "background",
                                      "fg",
                                      "foreground",
                                      "btn",
                                      "button",
                                      "visual",
                                      "ncols",
                                      "cmap",
                                      "im",
                                      "inputstyle",
                                      "dialogs"};
// These are registered without a value name, so they do not consume the next argument. In
// "-reverse list", the word "list" is left over and refused as unexpected.
const char* const qtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

// Joins name and version with a plain space, unlike the About box, which puts " v" between them.
std::string CCommandLine::VersionText()
{
    return CProductTable::DisplayName(CProductTable::lotwickIndex) + " " +
           CProductTable::VersionText(CProductTable::lotwickIndex);
}

CCommandLine::Outcome CCommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-platform xcb" is one option, as Qt spells its own, not -p -l -a...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Watches eBay auctions and counts them down against the site's clock."));
    // Our own help and version options: Qt's would ask the application
    // object, which does not exist yet.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the program's version and exits."));
    const QCommandLineOption minimized(
        QStringLiteral("minimized"),
        QStringLiteral("Starts with the main window hidden in the tray (minimised when there "
                       "is no tray)."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(minimized);
    parser.addPositionalArgument(
        QStringLiteral("URL"),
        QStringLiteral("Item page addresses to add, as a paste adds them: to the copy of "
                       "Lotwick already running, or to this one."),
        QStringLiteral("[URL...]"));
    for (const char* name : qtValueOptions)
    {
        QCommandLineOption option(Latin(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlagOptions)
    {
        QCommandLineOption option(Latin(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    Outcome outcome;
    if (!parser.parse(arguments))
    {
        outcome.exitCode = 2;
        outcome.error = true;
        outcome.output = "Lotwk: " + parser.errorText().toStdString() +
                         "\nTry 'Lotwk --help' for the options.\n";
        return outcome;
    }
    if (parser.isSet(version))
    {
        outcome.exitCode = 0;
        outcome.output = VersionText() + "\n";
        return outcome;
    }
    if (parser.isSet(help))
    {
        outcome.exitCode = 0;
        // Qt names the program by the path it was started with, or not at
        // all before the application object exists; the usage line names it
        // the way a user types it.
        QString text = parser.helpText();
        text = QStringLiteral("Usage: Lotwk [options] [URL...]") +
               text.mid(text.indexOf(QLatin1Char('\n')));
        outcome.output = text.toStdString() +
                         "\nQt's own options (-platform, -display, -style...) are accepted too.\n";
        return outcome;
    }
    outcome.minimized = parser.isSet(minimized);
    outcome.urls = parser.positionalArguments();
    return outcome;
}

CCommandLine::Outcome CCommandLine::Handle(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Outcome outcome = Parse(arguments);
    if (!outcome.output.empty())
        std::fputs(outcome.output.c_str(), outcome.error ? stderr : stdout);
    return outcome;
}
