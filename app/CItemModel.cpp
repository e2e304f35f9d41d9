/*
 * Holds the item list's rows as pointers to items and answers the table view's questions about
 * them. SetRows, InsertAtTop, RemoveRows and SortBy change the rows between the signals that Qt's
 * model rules ask for. Three things must stay in step with the rows: one time-left stamp per row,
 * the flag that TakeStampsTouched hands on, and the lookup table behind FindRow, marked stale
 * whenever the rows change. Item fields are read under the list's lock; the row vector itself has
 * none.
 */
#include "CItemModel.h"

#include "CItem.h"
#include "CItemList.h"
#include "Cp1252.h"
#include "ItemSort.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <utility>

// The position in this table is the column number used by the cases in CellText, so a column moved
// here must move there too. Titles are only marked for translation; headerData translates them
// when asked.
const CItemModel::ColumnInfo CItemModel::columns[numColumns] = {
    {QT_TRANSLATE_NOOP("CItemModel", "Flags"), 50, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Item #"), 90, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("CItemModel", "Time Left"), 90, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Ends"), 170, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Price"), 90, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("CItemModel", "Buy It Now"), 90, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("CItemModel", "Shipping"), 90, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("CItemModel", "Bidder"), 100, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Seller"), 100, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Description"), 350, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("CItemModel", "Notes"), 350, Qt::AlignLeft},
};

CItemModel::CItemModel(CItemList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
}

int CItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : numColumns;
}

// Takes no lock itself: data holds the list's lock around the call, and another caller must do the
// same while items can change.
QString CItemModel::CellText(const CItem& item, int column) const
{
    switch (column)
    {
    case 1:
    {
        // The number is a double printed without decimals, so 123456789012.0 becomes 123456789012.
        // Even the largest double has 309 digits, which fits the buffer.
        char number[400];
        std::snprintf(number, sizeof number, "%.0f", item.m_dItemNumber);
        return QString::fromLatin1(number);
    }
    // The item keeps the site's English words; the list shows them in the
    // user's language.
    case 2:
        return item.IsEnded() && item.m_strTimeLeft == "Ended" ? tr("Ended")
                                                               : FromCp1252(item.m_strTimeLeft);
    case 3:
        return item.HasNoEnd() ? tr(noEndText) : FromCp1252(item.m_strEnds);
    case 4:
        return FromCp1252(item.m_strPrice);
    case 5:
        return FromCp1252(item.m_strBuyItNow);
    case 6:
        return FromCp1252(item.m_strShipping);
    case 7:
        return FromCp1252(item.m_strBidder);
    case 8:
        return FromCp1252(item.m_strSeller);
    case 9:
        return FromCp1252(item.m_strDescription);
    case 10:
        return FromCp1252(item.m_strNotes);
    default:
        return QString();
    }
}

QVariant CItemModel::data(const QModelIndex& index, int role) const
{
    CItem* item = index.isValid() ? ItemAt(index.row()) : nullptr;
    if (!item || index.column() < 0 || index.column() >= numColumns)
        return QVariant();
    switch (role)
    {
    case Qt::DisplayRole:
    {
        std::lock_guard lock(m_list.Lock());
        return CellText(*item, index.column());
    }
    case Qt::DecorationRole:
        if (index.column() == 0)
        {
            std::lock_guard lock(m_list.Lock());
            return FlagImage(item->m_nFlags);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::AccessibleTextRole:
    {
        // What a screen reader says of a cell: its text, and for the flags
        // column (pictures only) the flags' names.
        std::lock_guard lock(m_list.Lock());
        if (index.column() != 0)
            return CellText(*item, index.column());
        QStringList flags;
        if (item->IsFlaggedRed())
            flags.append(QStringLiteral("Red flag"));
        if (item->IsFlaggedWhite())
            flags.append(QStringLiteral("White flag"));
        if (item->IsFlaggedBlue())
            flags.append(QStringLiteral("Blue flag"));
        return flags.isEmpty() ? QStringLiteral("No flag") : flags.join(QStringLiteral(", "));
    }
    case Qt::AccessibleDescriptionRole:
        return headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
    default:
        return QVariant();
    }
}

QVariant CItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= numColumns)
        return QVariant();
    if (role == Qt::DisplayRole)
        return tr(columns[section].title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns[section].alignment | Qt::AlignVCenter);
    return QVariant();
}

void CItemModel::SetFlagImages(const std::array<QImage, FlagImages::imageCount>& images)
{
    m_flagImages = images;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

const QImage& CItemModel::FlagImage(std::uint32_t flags) const
{
    // Only the three lowest bits choose the picture: flags of 13 give 13 & 7 = 5, the same as
    // flags of 5.
    return m_flagImages[flags & 7];
}

CItem* CItemModel::ItemAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)];
}

int CItemModel::FindRow(const CItem* item) const
{
    // An update run asks for one row per item: a table of rows, made again
    // after the rows have changed, keeps that from growing with the square
    // of the list.
    if (!m_rowIndexValid)
    {
        m_rowIndex.clear();
        m_rowIndex.reserve(m_rows.size());
        // Filled from the last row up, so that an item listed twice keeps its first row: with rows
        // 2 and 5, 5 is stored first and then overwritten by 2.
        for (std::size_t row = m_rows.size(); row-- > 0;)
            m_rowIndex[m_rows[row]] = static_cast<int>(row);
        m_rowIndexValid = true;
    }
    const auto it = m_rowIndex.find(item);
    return it == m_rowIndex.end() ? -1 : it->second;
}

void CItemModel::SetRows(std::vector<CItem*> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_stamps.assign(m_rows.size(), TimeLeftStamp());
    m_bStampsTouched = true;
    m_rowIndexValid = false;
    endResetModel();
}

void CItemModel::InsertAtTop(CItem* item)
{
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.insert(m_rows.begin(), item);
    m_stamps.insert(m_stamps.begin(), TimeLeftStamp());
    m_bStampsTouched = true;
    m_rowIndexValid = false;
    endInsertRows();
}

void CItemModel::RemoveRows(const std::vector<CItem*>& items)
{
    // The rows are closed up in place in one pass: with B taken out of A B C D, C and D move one
    // place up and kept ends at 3. A stamp moves with its row, so the remaining rows keep what is
    // known of their texts. Items that are not listed have no effect.
    const std::unordered_set<const CItem*> doomed(items.begin(), items.end());
    beginResetModel();
    std::size_t kept = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row)
    {
        if (doomed.count(m_rows[row]) != 0)
            continue;
        m_rows[kept] = m_rows[row];
        m_stamps[kept] = m_stamps[row];
        ++kept;
    }
    m_rows.resize(kept);
    m_stamps.resize(kept);
    m_bStampsTouched = true;
    m_rowIndexValid = false;
    endResetModel();
}

void CItemModel::SortBy(int column)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old order is needed below, as persistent indexes still carry the row numbers from before
    // the sort.
    const std::vector<CItem*> before = m_rows;
    {
        std::lock_guard lock(m_list.Lock());
        // Sorting compares fields of the items, so the lock covers it. The second step works on
        // the sorted rows and has to come after; CItemView::RebuildList uses the same pair, so a
        // refill and a column click order the rows alike.
        SortItemRows(m_rows, column);
        PutNoEndRowsInListOrder(m_rows, column, m_list.Items());
    }
    m_rowIndexValid = false;
    // Sorting is rare; the next tick computes every row again.
    m_stamps.assign(m_rows.size(), TimeLeftStamp());
    m_bStampsTouched = true;
    // Selection and current row are kept as persistent indexes: move them
    // with their items.
    const QModelIndexList persistent = persistentIndexList();
    if (!persistent.isEmpty())
    {
        std::vector<std::pair<CItem*, int>> rowOf;
        rowOf.reserve(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            rowOf.emplace_back(m_rows[i], static_cast<int>(i));
        const auto byItem = [](const std::pair<CItem*, int>& a, const std::pair<CItem*, int>& b)
        { return std::less<CItem*>()(a.first, b.first); };
        std::sort(rowOf.begin(), rowOf.end(), byItem);
        QModelIndexList moved;
        moved.reserve(persistent.size());
        for (const QModelIndex& old : persistent)
        {
            // The old row leads to the item and the item to its new row: an index on row 4 whose
            // item now stands in row 0 moves to row 0, same column.
            CItem* item = before[static_cast<std::size_t>(old.row())];
            // byItem looks at the pointer only, so the -1 plays no part. The result is used
            // without a check, which relies on the sort having only reordered the rows.
            const auto it = std::lower_bound(rowOf.begin(), rowOf.end(),
                                             std::pair<CItem*, int>(item, -1), byItem);
            moved.append(index(it->second, old.column()));
        }
        changePersistentIndexList(persistent, moved);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CItemModel::ResetStamp(int row)
{
    // Ignores a row outside the list, such as the -1 that FindRow gives for an unlisted item;
    // StampAt makes no such check.
    if (row < 0 || row >= rowCount())
        return;
    m_stamps[static_cast<std::size_t>(row)] = TimeLeftStamp();
    m_bStampsTouched = true;
}

void CItemModel::ResetStamps()
{
    m_stamps.assign(m_rows.size(), TimeLeftStamp());
    m_bStampsTouched = true;
}

bool CItemModel::TakeStampsTouched()
{
    // Reads and clears the flag in one step, so a change is reported once, to whichever caller
    // asks first.
    return std::exchange(m_bStampsTouched, false);
}

void CItemModel::RowChanged(int row, int firstColumn, int lastColumn)
{
    if (row < 0 || row >= rowCount())
        return;
    Q_EMIT dataChanged(index(row, firstColumn), index(row, lastColumn));
}

void CItemModel::RowsChanged(int firstRow, int lastRow, int column)
{
    // lastRow is included. In an empty list a range of 0 to -1 fails the last test and nothing is
    // sent. Only texts are announced, so pictures are not asked for again.
    if (firstRow < 0 || lastRow >= rowCount() || firstRow > lastRow)
        return;
    Q_EMIT dataChanged(index(firstRow, column), index(lastRow, column), {Qt::DisplayRole});
}
