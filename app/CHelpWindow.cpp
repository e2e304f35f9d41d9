/*
 * Puts a text browser under a row of buttons and brings the window forward with a requested page.
 * The browser keeps the history: the buttons call its slots, and its signals enable or disable
 * them.
 */
#include "CHelpWindow.h"

#include "ProgramIcon.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(const QUrl& contents, QWidget* parent)
    : QWidget(parent, Qt::Window), m_contents(contents)
{
    setWindowTitle(tr("Lotwick Help"));
    setWindowIcon(ProgramIcon());
    setObjectName(QStringLiteral("helpWindow"));
    // Closing the main window ends the program even while the help is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* contentsButton = new QToolButton(this);
    contentsButton->setText(tr("&Contents"));
    contentsButton->setObjectName(QStringLiteral("contentsButton"));
    m_back = new QToolButton(this);
    m_back->setText(tr("&Back"));
    m_back->setObjectName(QStringLiteral("backButton"));
    // There is no history yet; from here on the browser's signal sets the state.
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setText(tr("&Forward"));
    m_forward->setObjectName(QStringLiteral("forwardButton"));
    m_forward->setEnabled(false);

    m_browser = new QTextBrowser(this);
    // Pages of the help open here; a web address goes to the desktop's browser.
    m_browser->setOpenExternalLinks(true);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // This is an ordinary visit to a page, so Back afterwards returns to the page that was left.
    connect(contentsButton, &QToolButton::clicked, this, [this] { Open(m_contents); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(640, 560);
}

void CHelpWindow::Open(const QUrl& page)
{
    // Set before the window is shown, so it does not first appear with the previous page.
    m_browser->setSource(page);
    // show() alone would leave a minimized window minimized, while showNormal() in all cases would
    // undo a maximized one.
    if (isMinimized())
        showNormal();
    else
        show();
    // Raising changes the stacking order only; the keyboard focus has to be asked for separately.
    raise();
    activateWindow();
}

QUrl CHelpWindow::Source() const
{
    return m_browser->source();
}
