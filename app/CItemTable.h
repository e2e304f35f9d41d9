#pragma once

#include <QTableView>

// The list control of the item list window. A click selects the whole row,
// so it keeps the list where it is sideways: bringing the clicked cell into
// view (which the view does a moment after a click) would move the row under
// the mouse. Only moving through the cells with the keyboard scrolls
// sideways to the current cell; rows brought into view by a click or by the
// program scroll up or down only.
class CItemTable : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bKeyboard = false;
};
