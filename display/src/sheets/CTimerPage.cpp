#include "CTimerPage.h"

#include "CActionsBox.h"
#include "CDisplayMgr.h"
#include "CTimeField.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTimerPage::CTimerPage(CDisplayMgr& display) : CKivoPropertyPage(tr("Timer")), m_display(display)
{
    setObjectName(QStringLiteral("timerPage"));
    const CDisplayProfile& profile = display.GetProfile();
    const CTimer& timer = display.GetClockWorks().m_timer;
    auto* startLabel = new QLabel(tr("Start &Time:"), this);
    m_start = new CTimeField(
        QStringLiteral("start"), timer.m_dStartTime, profile.m_bNegativeTimes != 0,
        [&timer](double t) { return timer.GetTimeString(t); }, this);
    startLabel->setBuddy(m_start->BrowseButton());
    m_start->SetChangedHandler([this] { SetModified(); });
    auto box = [this](const QString& text, const QString& name, bool checked)
    {
        QCheckBox* check = MakeCheckBox(this, text, name, checked);
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });
        return check;
    };
    m_continuous =
        box(tr("&Continuous Loop Timer"), QStringLiteral("continuousBox"), timer.m_bContinuous);
    m_reset = box(tr("&Reset on Start"), QStringLiteral("resetBox"), timer.m_bResetOnStart);
    m_stopAtZero =
        box(tr("&Stop Timer At Zero"), QStringLiteral("stopAtZeroBox"), timer.m_bStopAtZero);
    m_stopAtZero->setVisible(profile.m_bNegativeTimes != 0);
    m_closeHost =
        box(tr("Shutdown App At Zero"), QStringLiteral("closeHostBox"), timer.m_bCloseHostAtZero);
    m_closeHost->setVisible(profile.m_bCloseAtZero != 0);
    m_actions = new CActionsBox(tr("At zero"), timer.m_atZero, true, this);
    m_actions->SetChangedHandler([this] { SetModified(); });

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startLabel);
    startRow->addWidget(m_start, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(startRow);
    for (QCheckBox* check : {m_continuous, m_reset, m_stopAtZero, m_closeHost})
        layout->addWidget(check);
    layout->addWidget(m_actions);
    layout->addStretch(1);
}

void CTimerPage::OnApply()
{
    CClockWorks& engine = m_display.GetClockWorks();
    CTimer& timer = engine.m_timer;
    const CDisplayProfile& profile = m_display.GetProfile();
    const bool startChanged = timer.m_dStartTime != m_start->GetTime();
    timer.m_dStartTime = m_start->GetTime();
    timer.m_bContinuous = m_continuous->isChecked();
    timer.m_bResetOnStart = m_reset->isChecked();
    // Options the profile does not offer keep what they were.
    if (profile.m_bNegativeTimes)
        timer.m_bStopAtZero = m_stopAtZero->isChecked();
    if (profile.m_bCloseAtZero)
        timer.m_bCloseHostAtZero = m_closeHost->isChecked();
    timer.m_atZero = m_actions->GetActions();
    // A new start time shows at once on a stopped timer.
    if (startChanged && !engine.IsRunning())
        engine.SetTime();
}
