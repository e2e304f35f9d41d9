/*
 * Turns a talk into editable texts and back. The constructor fills the fields from the talk it is
 * given and keeps a copy in m_talk; accept() has CTalkTimer read the texts and replaces that copy
 * only when they are all taken. Until an accept succeeds, Talk() still returns the talk the dialog
 * was opened with.
 */
#include "CTalkTimerDlg.h"

#include "CPrompter.h"
#include "Cp1252.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CTalkTimerDlg::CTalkTimerDlg(const CTalkTimer& talk, QWidget* parent)
    : QDialog(parent), m_talk(talk)
{
    setWindowTitle(tr("Talk Timer"));
    m_title = new QLineEdit(FromCp1252(talk.m_strTitle), this);
    m_title->setPlaceholderText(tr("Shown above the time"));
    m_duration = new QLineEdit(CTalkTimer::TimeText(talk.m_dLength), this);
    // A warning the talk lacks becomes an empty field, which FromFields reads back as no warning.
    m_wrapUp =
        new QLineEdit(talk.m_wrapUp ? CTalkTimer::TimeText(*talk.m_wrapUp) : QString(), this);
    m_final = new QLineEdit(talk.m_final ? CTalkTimer::TimeText(*talk.m_final) : QString(), this);
    for (QLineEdit* field : {m_duration, m_wrapUp, m_final})
        field->setPlaceholderText(tr("h:mm:ss, m:ss or minutes"));
    m_wrapUp->setToolTip(tr("Time left when the digits turn yellow; empty for none."));
    m_final->setToolTip(tr("Time left when the digits turn red; empty for none."));
    m_countOn = new QCheckBox(tr("&Count on past zero"), this);
    m_countOn->setChecked(talk.m_bCountOn);
    m_countOn->setToolTip(tr("After zero the time goes on as overtime, red and blinking."));
    m_fullScreen = new QCheckBox(tr("F&ull screen on start"), this);
    m_fullScreen->setChecked(talk.m_bFullScreenOnStart);

    auto* form = new QFormLayout;
    // addRow makes each label the buddy of its field, so Alt with the marked letter moves the
    // focus there. F belongs to the final time, hence the U of the full screen box.
    form->addRow(tr("&Title:"), m_title);
    form->addRow(tr("&Duration:"), m_duration);
    form->addRow(tr("&Wrap up at:"), m_wrapUp);
    form->addRow(tr("&Final at:"), m_final);
    auto* hint = new QLabel(tr("Wrap up and final are the times left before zero."), this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTalkTimerDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTalkTimerDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(m_countOn);
    layout->addWidget(m_fullScreen);
    layout->addWidget(buttons);
    m_duration->setFocus();
    m_duration->selectAll();
}

void CTalkTimerDlg::accept()
{
    // Filled instead of m_talk, so that a refused entry leaves the kept talk untouched.
    CTalkTimer talk;
    QString error;
    CTalkTimer::Field bad = CTalkTimer::durationField;
    if (!CTalkTimer::FromFields(m_title->text(), m_duration->text(), m_wrapUp->text(),
                                m_final->text(), m_countOn->isChecked(), m_fullScreen->isChecked(),
                                talk, error, &bad))
    {
        Prompt(ToCp1252(error), CPrompter::Ok, CPrompter::Warning);
        // Back in the field at fault, its text selected for typing over.
        QLineEdit* field = bad == CTalkTimer::wrapUpField  ? m_wrapUp
                           : bad == CTalkTimer::finalField ? m_final
                                                           : m_duration;
        field->setFocus();
        field->selectAll();
        return;
    }
    // Stored before the base class closes the dialog and signals acceptance, so that whoever
    // reacts to that reads the new talk.
    m_talk = talk;
    QDialog::accept();
}
