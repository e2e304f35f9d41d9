#include "CNotesDlg.h"

#include "Cp1252.h"
#include "DialogButtons.h"
#include "HelpContexts.h"
#include "ProgramIcon.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace
{
// Any stored line end, "\r\n", "\r" or "\n", is one line break in the edit.
QString ToEditText(const std::string& notes)
{
    QString text = FromCp1252(notes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The raw text, not toPlainText(): that one would also turn no-break spaces
// into plain ones.
std::string FromEditText(const QTextDocument& document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToCp1252(text);
}
} // namespace

CNotesDlg::CNotesDlg(const std::string& notes, QWidget* parent)
    : QDialog(parent), m_strNotes(notes), m_dialogHelp(*this, WindowHelpContext(IDD_NOTES))
{
    setObjectName(QStringLiteral("notesDlg"));
    setWindowTitle(tr("Edit Item Notes"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_NOTES));

    auto* label = new QLabel(tr("&Notes:"), this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("notesEdit"));
    // Tab moves on to the buttons, as in any other field of a dialog.
    m_edit->setTabChangesFocus(true);
    m_edit->setPlainText(ToEditText(notes));
    m_strShown = m_edit->document()->toRawText();
    const QFontMetrics metrics = m_edit->fontMetrics();
    m_edit->setMinimumSize(metrics.averageCharWidth() * 56, metrics.lineSpacing() * 8 + 12);
    label->setBuddy(m_edit);

    m_ok = MakeDialogButton(this, tr("OK"), QStringLiteral("okButton"), true);
    m_cancel = MakeDialogButton(this, tr("Cancel"), QStringLiteral("cancelButton"));

    QVBoxLayout* buttons = StackButtons({m_ok, m_cancel});

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edit, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(m_edit, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &CNotesDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->setFocus();
}

CNotesDlg::~CNotesDlg() = default;

void CNotesDlg::OnOK()
{
    // Notes that read as they came go back exactly as they came, line ends
    // included.
    if (m_edit->document()->toRawText() != m_strShown)
        m_strNotes = FromEditText(*m_edit->document());
    accept();
}

void CNotesDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        m_dialogHelp.Show();
        return;
    }
    QDialog::keyPressEvent(event);
}
