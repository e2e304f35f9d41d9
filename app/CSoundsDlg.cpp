/*
 * Builds one row of label, path field and browse button per sound and moves the paths between
 * Windows-1252 strings and Qt text. A row is known by its field number, which the constructor's
 * arrays, OnBrowse and the accessors share. Browsing and typing change just the text in the edits;
 * after construction the stored strings are written in OnOK alone, so rejecting the dialog needs
 * no undo.
 */
#include "CSoundsDlg.h"

#include "Cp1252.h"
#include "DialogButtons.h"
#include "HelpContexts.h"
#include "KivoBrowseButton.h"
#include "ProgramIcon.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Room for a typical path without scrolling.
constexpr int pathFieldChars = 64;
} // namespace

CSoundsDlg::CSoundsDlg(const std::string& good, const std::string& bad, const std::string& exist,
                       QWidget* parent)
    : QDialog(parent), m_strGood(good), m_strBad(bad), m_strExist(exist),
      m_dialogHelp(*this, WindowHelpContext(IDD_SOUNDS))
{
    setObjectName(QStringLiteral("soundsDlg"));
    setWindowTitle(tr("Sounds"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_SOUNDS));

    // These arrays run in the order of the Field enum: GoodField is 0, BadField 1, ExistField 2.
    // OnOK reads the edits back by enumerator, so an entry out of place would save one sound's
    // path as another's.
    const QString labels[fieldCount] = {tr("&Successful URL paste:"),
                                        tr("&Unsuccessful URL paste:"), tr("&Existing URL paste:")};
    const QString names[fieldCount] = {QStringLiteral("good"), QStringLiteral("bad"),
                                       QStringLiteral("exist")};
    const std::string* paths[fieldCount] = {&m_strGood, &m_strBad, &m_strExist};

    auto* fields = new QVBoxLayout;
    fields->setSpacing(2);
    for (int field = 0; field < fieldCount; ++field)
    {
        auto* label = new QLabel(labels[field], this);
        m_edits[field] = new QLineEdit(FromCp1252(*paths[field]), this);
        m_edits[field]->setObjectName(names[field] + QStringLiteral("Edit"));
        m_edits[field]->setMinimumWidth(m_edits[field]->fontMetrics().averageCharWidth() *
                                        pathFieldChars);
        // A line edit filled with text has its cursor at the end, so a long path would show its
        // tail; position 0 shows its start.
        m_edits[field]->setCursorPosition(0);
        label->setBuddy(m_edits[field]);
        m_browseButtons[field] =
            MakeBrowseButton(this, names[field] + QStringLiteral("Browse"), *m_edits[field]);
        // The field number is captured by value because the loop variable is gone when a click
        // arrives.
        connect(m_browseButtons[field], &QPushButton::clicked, this,
                [this, field] { OnBrowse(field); });

        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(m_edits[field], 1);
        row->addWidget(m_browseButtons[field]);
        if (field > 0)
            fields->addSpacing(8);
        fields->addWidget(label);
        fields->addLayout(row);
    }
    fields->addStretch(1);

    m_ok = MakeDialogButton(this, tr("OK"), QStringLiteral("okButton"), true);
    m_cancel = MakeDialogButton(this, tr("Cancel"), QStringLiteral("cancelButton"));
    m_helpButton = MakeDialogButton(this, tr("&Help..."), QStringLiteral("helpButton"));
    QVBoxLayout* buttons = StackButtons({m_ok, m_cancel, m_helpButton});

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &CSoundsDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CSoundsDlg::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &CSoundsDlg::OnHelp);
}

CSoundsDlg::~CSoundsDlg() = default;

QString CSoundsDlg::FileFilter()
{
    return tr("WAV (*.wav);;All Files (*)");
}

void CSoundsDlg::SetFileChooser(std::function<QString(const QString& filter)> choose)
{
    m_chooseFile = std::move(choose);
}

void CSoundsDlg::SetHelpHandler(std::function<void(int context)> help)
{
    m_dialogHelp.SetHandler(std::move(help));
}

QString CSoundsDlg::ChooseFile(const QString& current)
{
    // A chooser that was set replaces the file dialog and gets the filter but not the current
    // path.
    if (m_chooseFile)
        return m_chooseFile(FileFilter());
    // A field holding C:/wav/a.wav starts the dialog in C:/wav; a bare file name resolves against
    // the working directory.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    return QFileDialog::getOpenFileName(this, tr("Open"), folder, FileFilter());
}

void CSoundsDlg::OnBrowse(int field)
{
    if (!IsField(field))
        return;
    const QString path = ChooseFile(m_edits[field]->text());
    if (path.isEmpty())
        return;
    m_edits[field]->setText(path);
    m_edits[field]->setCursorPosition(0);
}

void CSoundsDlg::OnOK()
{
    // The texts are copied before accept(), since that ends the dialog and the caller may read the
    // getters at once.
    m_strGood = ToCp1252(m_edits[GoodField]->text());
    m_strBad = ToCp1252(m_edits[BadField]->text());
    m_strExist = ToCp1252(m_edits[ExistField]->text());
    accept();
}

void CSoundsDlg::OnHelp()
{
    m_dialogHelp.Show();
}

QLineEdit* CSoundsDlg::Edit(int field) const
{
    return IsField(field) ? m_edits[field] : nullptr;
}

QPushButton* CSoundsDlg::BrowseButton(int field) const
{
    return IsField(field) ? m_browseButtons[field] : nullptr;
}

void CSoundsDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 with a modifier is not taken here. QDialog must see the remaining keys, or Escape would
    // no longer reject the dialog and Enter would not press the default button.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
