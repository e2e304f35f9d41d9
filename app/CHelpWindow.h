#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The help viewer: the program's HTML help pages in a window of their own,
// with back and forward through the pages seen and a way back to the
// contents.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    // contents is the contents page, the target of the Contents button.
    explicit CHelpWindow(const QUrl& contents, QWidget* parent = nullptr);

    // Shows the page (scrolled to the URL's anchor, if any) and brings the
    // window to the front.
    void Open(const QUrl& page);
    QUrl Source() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    QUrl m_contents;
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};
