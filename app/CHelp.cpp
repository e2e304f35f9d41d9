/*
 * Shows help topics from a folder of HTML pages, falling back from a topic to the contents page
 * and from there to an error prompt. WinHelp chooses the page, and OpenPage checks the file and
 * reports whether it could be shown.
 */
#include "CHelp.h"

#include "CHelpWindow.h"
#include "CPrompter.h"
#include "Cp1252.h"
#include "HelpContexts.h"
#include "HelpFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

CHelp::CHelp(const QString& folder) : m_folder(folder) {}

CHelp::~CHelp() = default;

QString CHelp::DefaultFolder()
{
    return HelpFolder();
}

QString CHelp::HelpFile() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(helpFileName));
}

bool CHelp::WinHelp(int context, Request request)
{
    if (request == Other)
        return false;
    if (request == Context && OpenPage(HelpTopicOf(context)))
        return true;
    if (OpenPage(QString::fromLatin1(helpFileName)))
        return true;

    //: %s is the help file
    QString text = tr(failedText);
    // The place is replaced by hand, so a translation without %s is shown as it is.
    const qsizetype place = text.indexOf(QLatin1String("%s"));
    if (place >= 0)
        text.replace(place, 2, QDir::toNativeSeparators(HelpFile()));
    Prompt(ToCp1252(text));
    return false;
}

bool CHelp::OpenPage(const QString& topic)
{
    if (topic.isEmpty())
        return false;
    // The file check needs the bare file name: "a.html#b" gives the page "a.html" and the fragment
    // "b".
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? topic : topic.left(hash);
    const QFileInfo file(QDir(m_folder).filePath(page));
    if (!file.isFile() || !file.isReadable())
        return false;

    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    // Made only after a readable page was found, then reused for later requests.
    if (!m_window)
        m_window = std::make_unique<CHelpWindow>(
            QUrl::fromLocalFile(QFileInfo(HelpFile()).absoluteFilePath()));
    m_window->Open(url);
    return true;
}
