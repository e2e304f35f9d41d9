/*
 * Keeps a stopwatch's laps as rows of a read-only table and gives them out as text. The caller
 * passes just the stopwatch reading at the end of a lap; the lap's own length is the difference
 * from the reading kept with the row before, so the rows and that kept reading are emptied
 * together. Copying, by key or by menu, reads the cells back, so the pasted times match the shown
 * ones. Keys the list has no use for are ignored so that they reach the parent.
 */
#include "CLapList.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>

namespace
{
constexpr int lapColumns = 3;
} // namespace

CLapList::CLapList(QWidget* parent) : QTableWidget(0, lapColumns, parent)
{
    setHorizontalHeaderLabels({tr("Lap"), tr("Lap Time"), tr("Split")});
    verticalHeader()->hide();
    // Beside the display or below it, the columns share the width.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000 0:00:00.00 0:00:00.00")));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    // The window keeps the keyboard unless the list is clicked.
    setFocusPolicy(Qt::ClickFocus);
    setTabKeyNavigation(false);
}

QString CLapList::TimeText(double seconds)
{
    const bool negative = seconds < 0;
    // Rounded once, before the value is split, so a carry runs through all the parts: 59.996 gives
    // 6000 hundredths and shows as 1:00.00, not 0:60.00.
    const long long hundredths = std::llround(std::fabs(seconds) * 100.0);
    const long long hours = hundredths / 360000;
    const long long minutes = hundredths / 6000 % 60;
    const long long secs = hundredths / 100 % 60;
    const long long rest = hundredths % 100;
    const QChar zero(QLatin1Char('0'));
    QString text =
        hours == 0
            ? QStringLiteral("%1:%2.%3").arg(minutes).arg(secs, 2, 10, zero).arg(rest, 2, 10, zero)
            : QStringLiteral("%1:%2:%3.%4")
                  .arg(hours)
                  .arg(minutes, 2, 10, zero)
                  .arg(secs, 2, 10, zero)
                  .arg(rest, 2, 10, zero);
    return negative ? QLatin1Char('-') + text : text;
}

void CLapList::AddLap(double split, double startTime)
{
    // With laps at 10 and 25 and a start time of 0, the second row shows 0:15.00 and 0:25.00.
    // startTime counts just while the list is empty.
    const double from = rowCount() == 0 ? startTime : m_dLastSplit;
    m_dLastSplit = split;
    const int row = rowCount();
    insertRow(row);
    const QString texts[lapColumns] = {QString::number(row + 1), TimeText(split - from),
                                       TimeText(split)};
    for (int column = 0; column < lapColumns; ++column)
    {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, item);
    }
    scrollToBottom();
}

void CLapList::Clear()
{
    setRowCount(0);
    m_dLastSplit = 0.0;
}

QString CLapList::Text() const
{
    QString text = tr("Lap") + QLatin1Char('\t') + tr("Lap time") + QLatin1Char('\t') +
                   tr("Split") + QLatin1Char('\n');
    for (int row = 0; row < rowCount(); ++row)
    {
        for (int column = 0; column < lapColumns; ++column)
        {
            if (column > 0)
                text += QLatin1Char('\t');
            // AddLap fills each cell of the row it inserts, so item() has something to return.
            text += item(row, column)->text();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void CLapList::CopyToClipboard() const
{
    QApplication::clipboard()->setText(Text());
}

void CLapList::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
    {
        CopyToClipboard();
        event->accept();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableWidget::keyPressEvent(event);
        return;
    default:
        // Not a search by the typed letter: the window's keys.
        event->ignore();
        return;
    }
}

void CLapList::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, [this] { CopyToClipboard(); });
    // The menu lives only while it is open, so this labels the entry; the key itself is handled in
    // keyPressEvent.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(rowCount() > 0);
    menu.exec(event->globalPos());
    event->accept();
}
