#include "CWorkerNotices.h"

#include "CDesktopPresence.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CListClock.h"
#include "CPrompter.h"
#include "CUpdateNotifier.h"
#include "CUpdateWorker.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <QTableView>
#include <chrono>

CWorkerNotices::CWorkerNotices(CItemView& view, CItemList& list)
    : m_view(view), m_list(list),
      m_notifier(std::make_unique<CUpdateNotifier>(*this, [this] { Wake(); })),
      m_worker(std::make_unique<CUpdateWorker>(list, *m_notifier))
{
    m_poll.setInterval(CUpdateNotifier::pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &CWorkerNotices::Poll);
}

CWorkerNotices::~CWorkerNotices()
{
    ShutDown();
}

void CWorkerNotices::SetAllowance(std::size_t notices)
{
    m_notifier->SetMaxPending(notices);
}

void CWorkerNotices::Wake()
{
    // Called on the worker's thread: the notices are handed over on the
    // window's thread, from its event loop. Woken for the first of a run,
    // the window then looks for more every little while by itself, so the
    // worker need not wake it for each.
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            m_notifier->Deliver();
            if (!m_poll.isActive() && !m_bShuttingDown)
            {
                m_notifier->SetPolling(true);
                m_poll.start();
            }
        },
        Qt::QueuedConnection);
}

void CWorkerNotices::Poll()
{
    if (m_notifier->Deliver() || m_worker->IsRunning())
        return;
    // The run is over: from now on the first notice wakes the window again.
    // One posted just before that is still found here.
    m_poll.stop();
    m_notifier->SetPolling(false);
    m_notifier->Deliver();
}

void CWorkerNotices::ShutDown()
{
    if (m_bShuttingDown)
        return;
    m_bShuttingDown = true;
    // A worker whose fetch fails tells the user through the prompter, which
    // hands the message to this thread's event queue and waits. The event
    // loop may be gone by now, so those calls are handed over here as well
    // as the worker's notices.
    while (m_worker->IsRunning())
    {
        m_list.RequestStop();
        m_notifier->WaitAndDeliver(std::chrono::milliseconds(20));
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    m_worker->StopAndWait();
    m_poll.stop();
}

void CWorkerNotices::OnUpdatingItem(CItem*, const std::string& shown)
{
    //: %1 is the item being updated
    m_view.SetStatusText(CItemView::tr("Updating: %1").arg(FromCp1252(shown)));
    if (QTableView* table = m_view.ListControl())
        table->viewport()->update();
}

void CWorkerNotices::OnItemUpdated(CItem* item)
{
    m_view.SetStatusText(QString());
    const int row = m_view.FindRow(item);
    if (row >= 0)
        m_view.UpdateRowTexts(row, item);
    else
        m_view.Clock().NoteHiddenItemUpdated(item);
    if (QTableView* table = m_view.ListControl())
        table->viewport()->update();
}

void CWorkerNotices::OnRunFinished()
{
    if (QTableView* table = m_view.ListControl())
        table->viewport()->update();
    const std::vector<CPageRefusal> refusals = m_list.TakeRunRefusals();
    if (!refusals.empty())
        ReportRefusedRun(refusals);
    m_bSelectedUpdateAsked = false;
}

void CWorkerNotices::ReportRefusedRun(const std::vector<CPageRefusal>& refusals)
{
    if (m_bShuttingDown)
        return;
    const std::string text = RefusedRunMessage(refusals);
    if (m_bSelectedUpdateAsked)
    {
        // Shown from the event loop rather than from inside the hand-over of
        // the notices; the window may be gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, text]
            {
                if (!m_bShuttingDown)
                    Prompt(text, CPrompter::Ok, CPrompter::Warning);
            },
            Qt::QueuedConnection);
        return;
    }
    m_view.SetStatusText(FromCp1252(text));
    m_view.Desktop().NotifyText(FromCp1252(text));
}
