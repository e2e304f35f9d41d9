#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

class CHelpWindow;

// The program's help: HTML pages in a help folder shipped beside the
// program, shown in the help window. Every help request of the menus, the
// dialogs and the keys ends in WinHelp.
class CHelp
{
    Q_DECLARE_TR_FUNCTIONS(CHelp)

public:
    enum Request
    {
        Context,  // the topic of a context number
        Contents, // the contents page
        Other     // any other kind of request: ignored
    };

    // The contents page, the file the failure message names.
    static constexpr const char* helpFileName = "Lotwk.html";
    // The failure message; %s is the help file.
    static constexpr const char* failedText = QT_TRANSLATE_NOOP(
        "CHelp",
        "HELP FAILED: Make sure help file exists (%s), and that you have Internet Explorer 5.0 "
        "or greater installed on your computer.");

    // folder holds the help pages; DefaultFolder() when none is given.
    explicit CHelp(const QString& folder = DefaultFolder());
    ~CHelp();
    CHelp(const CHelp&) = delete;
    CHelp& operator=(const CHelp&) = delete;

    // The help folder both programs share (HelpFolder).
    static QString DefaultFolder();

    const QString& Folder() const { return m_folder; }
    // The full path of the contents page.
    QString HelpFile() const;

    // Context: opens the topic of the context; without a topic page, the
    // contents. Contents: the contents page. When that is missing too, says
    // so naming the help file. Returns whether a page was opened.
    bool WinHelp(int context, Request request = Context);

    // Null until the first page has been opened.
    CHelpWindow* Window() const { return m_window.get(); }

private:
    bool OpenPage(const QString& topic);

    QString m_folder;
    std::unique_ptr<CHelpWindow> m_window;
};
