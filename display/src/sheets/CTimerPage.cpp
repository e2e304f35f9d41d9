/*
 * Edits the timer's start time, its flags and its actions at zero. Check boxes that the profile
 * offers are bound through the base page, while the start time and the actions sit in widgets of
 * their own, mark the page as modified through handlers and are written to the timer by Applied.
 * The page keeps references into the display, which must outlive it.
 */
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
    // The same timer as above, but writable, as the flags are bound through it.
    CTimer& values = display.GetClockWorks().m_timer;
    m_continuous = BindCheck(tr("&Continuous Loop Timer"), QStringLiteral("continuousBox"),
                             values.m_bContinuous);
    m_reset = BindCheck(tr("&Reset on Start"), QStringLiteral("resetBox"), values.m_bResetOnStart);
    // Options the profile does not offer are hidden and keep what they were.
    auto offered = [this](bool offer, const QString& text, const QString& name, bool& flag)
    {
        // Only an offered box is bound to the flag; otherwise a plain one just takes its current
        // value. Both ways give a real widget, so the layout loop below needs no null check.
        QCheckBox* box = offer ? BindCheck(text, name, flag) : MakeCheckBox(this, text, name, flag);
        box->setVisible(offer);
        return box;
    };
    m_stopAtZero = offered(profile.m_bNegativeTimes != 0, tr("&Stop Timer At Zero"),
                           QStringLiteral("stopAtZeroBox"), values.m_bStopAtZero);
    m_closeHost = offered(profile.m_bCloseAtZero != 0, tr("Shutdown App At Zero"),
                          QStringLiteral("closeHostBox"), values.m_bCloseHostAtZero);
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

void CTimerPage::Applied()
{
    CClockWorks& engine = m_display.GetClockWorks();
    CTimer& timer = engine.m_timer;
    // The old start time is compared before it is overwritten, since the refresh at the end
    // depends on the difference.
    const bool startChanged = timer.m_dStartTime != m_start->GetTime();
    timer.m_dStartTime = m_start->GetTime();
    timer.m_atZero = m_actions->GetActions();
    // A new start time shows at once on a stopped timer.
    if (startChanged && !engine.IsRunning())
        engine.SetTime();
}
