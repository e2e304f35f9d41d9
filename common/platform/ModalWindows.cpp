/*
 * Clears popups and modal windows in a loop that takes the active one each round, and can repeat
 * this from a timer.
 */
#include "ModalWindows.h"

#include "CDismissingPrompter.h"
#include "CPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

void DismissModalWindows()
{
    // A bounded number, as a dialog may refuse to go.
    for (int i = 0; i < 32; ++i)
    {
        if (QWidget* popup = QApplication::activePopupWidget())
        {
            popup->close();
            continue;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A window that ignored the request would be found again in every round; hiding it lets
        // the next round reach the one beneath.
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}

std::unique_ptr<QTimer> DismissFromNowOn(std::shared_ptr<CPrompter> prompter)
{
    CPrompter::Install(prompter ? std::move(prompter) : std::make_shared<CDismissingPrompter>());
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [] { DismissModalWindows(); });
    timer->start(50);
    // The timer first fires after 50 ms and needs a running event loop, so the first pass is made
    // here.
    DismissModalWindows();
    return timer;
}
