/*
 * Shows the alert settings of the display's engine and writes them back on apply. CAlert holds its
 * actions as separate members while CActionsBox works with a CClockActions, so the constructor
 * copies them one way and Applied the other. Edits to the delay or the actions mark the page
 * modified and stay in the widgets until then.
 */
#include "CAlertPage.h"

#include "CActionsBox.h"
#include "CDisplayMgr.h"
#include "CTimeField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAlertPage::CAlertPage(CDisplayMgr& display) : CKivoPropertyPage(tr("Alert")), m_display(display)
{
    setObjectName(QStringLiteral("alertPage"));
    const CAlert& alert = display.GetClockWorks().m_alert;
    // The alert reference above is const, so the member to bind is reached through the display
    // again. Applied does not store this one.
    m_enable = BindCheck(tr("&Enable Alert"), QStringLiteral("enableBox"),
                         display.GetClockWorks().m_alert.m_bEnabled);
    auto* delayLabel = new QLabel(tr("&Delay Time:"), this);
    // The formatter lives on in the field after the constructor ends. It refers to the CAlert
    // inside the display's engine, which must outlive this page.
    m_delay = new CTimeField(
        QStringLiteral("delay"), alert.m_dDelayTime, false,
        [&alert](double t) { return alert.GetTimeString(t); }, this);
    delayLabel->setBuddy(m_delay->BrowseButton());
    m_delay->SetChangedHandler([this] { SetModified(); });

    CClockActions actions;
    actions.m_bBeep = alert.m_bBeep;
    actions.m_bPlayWav = alert.m_bPlayWav;
    actions.m_strWavFile = alert.m_strWavFile;
    actions.m_bShowMessage = alert.m_bShowMessage;
    actions.m_strMessage = alert.m_strMessage;
    // The false leaves out the program row, so the program members of actions stay unused here and
    // in Applied.
    m_actions = new CActionsBox(tr("When the delay has passed"), actions, false, this);
    m_actions->SetChangedHandler([this] { SetModified(); });

    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(delayLabel);
    delayRow->addWidget(m_delay, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addLayout(delayRow);
    layout->addWidget(m_actions);
    layout->addStretch(1);
}

void CAlertPage::Applied()
{
    CAlert& alert = m_display.GetClockWorks().m_alert;
    const CClockActions actions = m_actions->GetActions();
    alert.m_dDelayTime = m_delay->GetTime();
    alert.m_bBeep = actions.m_bBeep;
    alert.m_bPlayWav = actions.m_bPlayWav;
    alert.m_strWavFile = actions.m_strWavFile;
    alert.m_bShowMessage = actions.m_bShowMessage;
    alert.m_strMessage = actions.m_strMessage;
}
