/*
 * Turns a CClockActions value into rows of check boxes and fields, and turns the widgets back into
 * such a value. The box keeps no link to the value it was built from: GetActions assembles a fresh
 * one from the widgets, and the owner stores it. Edits by the user reach the owner through
 * Changed, which calls the handler if one is set.
 */
#include "CActionsBox.h"

#include "CFileField.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

CActionsBox::CActionsBox(const QString& title, const CClockActions& actions, bool withProgram,
                         QWidget* parent)
    : QGroupBox(title, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    auto box = [this](const QString& text, const QString& name, bool checked)
    {
        QCheckBox* check = MakeCheckBox(this, text, name, checked);
        connect(check, &QCheckBox::toggled, this, [this] { Changed(); });
        return check;
    };
    // The row number moves on with the last widget of a row. With the program row WAV lands in row
    // 2 and the message in row 3; without it they move up to 1 and 2.
    int row = 0;
    m_beep = box(tr("Beep"), QStringLiteral("beepBox"), actions.m_bBeep);
    grid->addWidget(m_beep, row++, 0);
    if (withProgram)
    {
        m_program = box(tr("Run Program"), QStringLiteral("programBox"), actions.m_bRunProgram);
        m_programPath = new CFileField(QStringLiteral("program"), tr("Programs (*)"),
                                       actions.m_strProgram, this, CFileField::ExecutableFile);
        m_programPath->SetChangedHandler([this] { Changed(); });
        grid->addWidget(m_program, row, 0);
        grid->addWidget(m_programPath, row++, 1);
    }
    m_wav = box(tr("Play WAV"), QStringLiteral("wavBox"), actions.m_bPlayWav);
    m_wavPath =
        new CFileField(QStringLiteral("wav"), tr("WAV File (*.wav)"), actions.m_strWavFile, this);
    m_wavPath->SetChangedHandler([this] { Changed(); });
    grid->addWidget(m_wav, row, 0);
    grid->addWidget(m_wavPath, row++, 1);
    m_message = box(tr("Display Message"), QStringLiteral("messageBox"), actions.m_bShowMessage);
    m_messageText = new QLineEdit(FromCp1252(actions.m_strMessage), this);
    m_messageText->setObjectName(QStringLiteral("messageEdit"));
    // textEdited fires when the user types but not on setText, so text set by code does not count
    // as a change.
    connect(m_messageText, &QLineEdit::textEdited, this, [this] { Changed(); });
    grid->addWidget(m_message, row, 0);
    grid->addWidget(m_messageText, row++, 1);
}

void CActionsBox::Changed()
{
    // The handler stays empty until the owner sets one, and calling an empty std::function throws.
    if (m_onChanged)
        m_onChanged();
}

CClockActions CActionsBox::GetActions() const
{
    CClockActions actions;
    actions.m_bBeep = m_beep->isChecked();
    // Without the program row its widgets are null, and the program members keep what a new
    // CClockActions holds.
    if (m_program != nullptr)
    {
        actions.m_bRunProgram = m_program->isChecked();
        actions.m_strProgram = m_programPath->GetPath();
    }
    actions.m_bPlayWav = m_wav->isChecked();
    actions.m_strWavFile = m_wavPath->GetPath();
    actions.m_bShowMessage = m_message->isChecked();
    actions.m_strMessage = ToCp1252(m_messageText->text());
    return actions;
}
