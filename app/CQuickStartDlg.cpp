/*
 * Shows a modal page of instructions with one tick box and carries the answer back to the caller's
 * start-up flag. ShowAtStartup tests the flag and calls Run, which reads the tick only after exec
 * returns; by then done has copied it from the box.
 */
#include "CQuickStartDlg.h"

#include "HelpContexts.h"
#include "ProgramIcon.h"
#include "ScreenPlacement.h"

#include <QCheckBox>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

CQuickStartDlg::CQuickStartDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("quickStartDlg"));
    setWindowTitle(tr("How to add eBay items to Lotwick"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_QUICKSTART));

    m_text = new QLabel(InstructionsText(), this);
    m_text->setObjectName(QStringLiteral("quickStartText"));
    // Set outright, as a QLabel otherwise guesses between plain and rich text from the contents.
    m_text->setTextFormat(Qt::PlainText);

    m_dontShow = new QCheckBox(tr("Don't show this message on startup."), this);
    m_dontShow->setObjectName(QStringLiteral("dontShowBox"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(m_text);
    layout->addWidget(m_dontShow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CQuickStartDlg::~CQuickStartDlg() = default;

QString CQuickStartDlg::InstructionsText()
{
    return QStringList{
        tr("1) Go to eBay using your internet browsing software."),
        tr("2) Bring up a list of auction items."),
        tr("3) Right-click on an item link and select \"Copy Shortcut\"."),
        tr("4) Run Lotwick."),
        tr("5) Press the Clipboard button or select Edit->Paste."),
        QString(),
        tr("You can now monitor the selected item."),
    }
        .join(QLatin1Char('\n'));
}

void CQuickStartDlg::done(int result)
{
    // The close box and Escape both arrive here through reject, so the tick counts whatever the
    // result code is.
    m_bDontShow = m_dontShow->isChecked();
    QDialog::done(result);
}

bool CQuickStartDlg::Run(QWidget* parent)
{
    CQuickStartDlg dialog(parent);
    // At start-up the main window is not shown yet.
    if (!parent || !parent->window()->isVisible())
        CentreOnScreen(dialog);
    dialog.exec();
    return dialog.DontShowAgain();
}

bool CQuickStartDlg::ShowAtStartup(QWidget* parent, std::uint8_t& bShowQuickstart)
{
    if (!bShowQuickstart)
        return false;
    // An unticked box leaves the flag's value alone; once it is 0, later calls return false
    // without building a dialog.
    if (Run(parent))
        bShowQuickstart = 0;
    return true;
}
