/*
 * Makes named check boxes and lets a list open its current item through a handler, using an event
 * filter for Enter and the itemActivated signal for other activation.
 */
#include "PageWidgets.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <utility>

namespace
{
class CEnterActivates : public QObject
{
public:
    CEnterActivates(QListWidget* list, std::function<void()> handler)
        : QObject(list), m_list(list), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // With no current item the handler is not run, but the key is still taken.
        if (m_list->currentItem() != nullptr)
            m_handler();
        // Stopping the event here also keeps the list from sending itemActivated for it, which
        // would run the handler a second time.
        return true;
    }

private:
    QListWidget* m_list;
    std::function<void()> m_handler;
};
} // namespace

QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, const QString& objectName,
                        bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setChecked(checked);
    return box;
}

void OnListActivate(QListWidget* list, const std::function<void()>& handler)
{
    // The list is the filter's parent and so deletes it.
    list->installEventFilter(new CEnterActivates(list, handler));
    QObject::connect(list, &QListWidget::itemActivated, list, [handler] { handler(); });
}
