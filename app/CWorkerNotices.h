#pragma once

#include "CPageRefusal.h"
#include "CUpdateObserver.h"

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CItem;
class CItemList;
class CItemView;
class CUpdateNotifier;
class CUpdateWorker;

// The update worker as the list window sees it: the worker itself and the
// notices it sends about each item and each run, handed over on the
// window's thread. The first notice of a run wakes the window; while the
// worker runs the window then looks for more every little while by itself.
// What a notice changes (the status text, a row, a report of refused pages)
// goes to the view.
class CWorkerNotices : public QObject, public CUpdateObserver
{
public:
    CWorkerNotices(CItemView& view, CItemList& list);
    // Stops the worker (ShutDown) if that has not been done.
    ~CWorkerNotices() override;

    CWorkerNotices(const CWorkerNotices&) = delete;
    CWorkerNotices& operator=(const CWorkerNotices&) = delete;

    CUpdateWorker& Worker() { return *m_worker; }

    // How many notices the window may fall behind before the worker waits
    // for it (see CItemView::SetNotificationAllowance).
    void SetAllowance(std::size_t notices);
    // The Update command (the selected items) asked for the coming run: a
    // refusal at its end is told in a message box.
    void NoteSelectedUpdateAsked() { m_bSelectedUpdateAsked = true; }

    // The window goes: the worker is asked to stop and waited for, its
    // notices handed over meanwhile; nothing is told after this.
    void ShutDown();

    // CUpdateObserver
    void OnUpdatingItem(CItem* item, const std::string& shown) override;
    void OnItemUpdated(CItem* item) override;
    void OnRunFinished() override;

    // Tells once, at the end of a run, of the items whose pages the site did
    // not send: in a message box after the Update command, otherwise in the
    // status bar and a desktop notification.
    void ReportRefusedRun(const std::vector<CPageRefusal>& refusals);

private:
    // On the worker's thread: makes the window's thread take the notices.
    void Wake();
    void Poll();

    CItemView& m_view;
    CItemList& m_list;
    std::unique_ptr<CUpdateNotifier> m_notifier;
    std::unique_ptr<CUpdateWorker> m_worker;
    // Looks for the worker's notices while it runs.
    QTimer m_poll;
    bool m_bSelectedUpdateAsked = false;
    bool m_bShuttingDown = false;
};
