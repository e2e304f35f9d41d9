/*
 * Lets QTableView scroll as usual, then puts the horizontal position back unless a key press is
 * being handled, which m_bKeyboard marks meanwhile.
 */
#include "CItemTable.h"

#include <QScrollBar>

void CItemTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (m_bKeyboard)
    {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* bar = horizontalScrollBar();
    const int kept = bar->value();
    QTableView::scrollTo(index, hint);
    bar->setValue(kept);
}

void CItemTable::keyPressEvent(QKeyEvent* event)
{
    m_bKeyboard = true;
    QTableView::keyPressEvent(event);
    m_bKeyboard = false;
}
