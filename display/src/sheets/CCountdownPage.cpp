/*
 * Edits the countdown's end date, its stop at zero and the actions carried out there. The end date
 * and the actions are held in the page until Applied copies them into the clock engine, while the
 * stop flag is bound directly to the engine's field.
 */
#include "CCountdownPage.h"

#include "CActionsBox.h"
#include "CDisplayMgr.h"
#include "CSheetServices.h"
#include "Cp1252.h"
#include "KivoBrowseButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CCountdownPage::CCountdownPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Countdown")), m_display(display)
{
    setObjectName(QStringLiteral("countdownPage"));
    CClockWorks& engine = display.GetClockWorks();
    // A working copy: the picker changes this one, and the engine keeps its own date until
    // Applied.
    m_dtEnd = engine.m_dtCountdownEnd;
    auto* endLabel = new QLabel(tr("&End Date:"), this);
    m_endEdit = new QLineEdit(this);
    m_endEdit->setObjectName(QStringLiteral("endEdit"));
    m_endEdit->setReadOnly(true);
    m_endBrowse = MakeBrowseButton(this, QStringLiteral("endBrowse"), *m_endEdit);
    // The text field is read-only, so the label's shortcut leads to the browse button instead.
    endLabel->setBuddy(m_endBrowse);
    connect(m_endBrowse, &QPushButton::clicked, this, [this] { OnBrowseEnd(); });
    m_stopAtZero = BindCheck(tr("&Stop Timer At Zero"), QStringLiteral("stopAtZeroBox"),
                             engine.m_bCountdownStopAtZero);
    // The engine carries out the countdown's actions at zero too, so the
    // page edits them like the timer's.
    m_actions = new CActionsBox(tr("At zero"), engine.m_countdownAtZero, true, this);
    m_actions->SetChangedHandler([this] { SetModified(); });

    auto* endRow = new QHBoxLayout;
    endRow->addWidget(endLabel);
    endRow->addWidget(m_endEdit, 1);
    endRow->addWidget(m_endBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(endRow);
    layout->addWidget(m_stopAtZero);
    layout->addWidget(m_actions);
    layout->addStretch(1);
    ShowEnd();
}

void CCountdownPage::ShowEnd()
{
    m_endEdit->setText(FromCp1252(m_dtEnd.Format("%m/%d/%Y %H:%M:%S")));
}

void CCountdownPage::OnBrowseEnd()
{
    // The picker works on a local copy, so any result other than 1 leaves the end date, its text
    // and the modified state as they were.
    DateTime when = m_dtEnd;
    if (CSheetServices::Current()->BrowseDateTime(when) != 1)
        return;
    m_dtEnd = when;
    ShowEnd();
    SetModified();
}

void CCountdownPage::Applied()
{
    CClockWorks& engine = m_display.GetClockWorks();
    engine.m_dtCountdownEnd = m_dtEnd;
    engine.m_countdownAtZero = m_actions->GetActions();
}
