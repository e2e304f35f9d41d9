/*
 * Edits the stopwatch's start time and its reset-on-start flag. The flag is bound through the base
 * page, while the start time sits in a CTimeField until Applied carries it into the clock engine.
 * The field formats times with the engine's own timer, so the engine must outlive the page.
 */
#include "CStopwatchPage.h"

#include "CDisplayMgr.h"
#include "CTimeField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CStopwatchPage::CStopwatchPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Stopwatch")), m_display(display)
{
    setObjectName(QStringLiteral("stopwatchPage"));
    CClockWorks& engine = display.GetClockWorks();
    auto* startLabel = new QLabel(tr("Start &Time:"), this);
    m_start = new CTimeField(
        QStringLiteral("start"), engine.m_dStopwatchStartTime,
        display.GetProfile().m_bNegativeTimes != 0,
        [&engine](double t) { return engine.m_timer.GetTimeString(t); }, this);
    startLabel->setBuddy(m_start->BrowseButton());
    // The time field is not made by a Bind helper, so its changes have to mark the page as
    // modified here.
    m_start->SetChangedHandler([this] { SetModified(); });
    m_reset = BindCheck(tr("&Reset on Start"), QStringLiteral("resetBox"),
                        engine.m_bStopwatchResetOnStart);

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startLabel);
    startRow->addWidget(m_start, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(startRow);
    layout->addWidget(m_reset);
    layout->addStretch(1);
}

void CStopwatchPage::Applied()
{
    CClockWorks& engine = m_display.GetClockWorks();
    // The comparison comes before the next line overwrites the old value, or no change would ever
    // be seen.
    const bool startChanged = engine.m_dStopwatchStartTime != m_start->GetTime();
    engine.m_dStopwatchStartTime = m_start->GetTime();
    // A new start time shows at once on a stopped stopwatch.
    if (startChanged && !engine.IsRunning())
        engine.SetTime();
}
