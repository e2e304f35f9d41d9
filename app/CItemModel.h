#pragma once

#include "FlagImages.h"

#include <QAbstractTableModel>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

class CItem;
class CItemList;

// The rows of the item list window: one per listed item, in the window's
// order, each pointing at its item (the rows never own items). Texts are read
// from the items under the item list's lock whenever the view asks.
class CItemModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int numColumns = 11;

    struct ColumnInfo
    {
        const char* title;
        int defaultWidth;
        Qt::Alignment alignment;
    };
    static const ColumnInfo columns[numColumns];

    CItemModel(CItemList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text of a cell as the list shows it (empty for the Flags column).
    QString CellText(const CItem& item, int column) const;

    void SetFlagImages(const std::array<QImage, FlagImages::imageCount>& images);
    const QImage& FlagImage(std::uint32_t flags) const;

    CItem* ItemAt(int row) const;
    int FindRow(const CItem* item) const;
    const std::vector<CItem*>& Rows() const { return m_rows; }

    // Replaces every row.
    void SetRows(std::vector<CItem*> rows);
    void InsertAtTop(CItem* item);
    // Takes the rows of these items out, keeping the order of the others.
    void RemoveRows(const std::vector<CItem*>& items);
    // Reorders the rows by a list column; selections follow their rows.
    void SortBy(int column);

    // The last second of the clock in which a row's time-left text is known
    // to stay as it is; the tick passes over the row until then. A stamp
    // made new (never computed) is before every second.
    struct TimeLeftStamp
    {
        std::int64_t validUntil = std::numeric_limits<std::int64_t>::min();
    };
    TimeLeftStamp& StampAt(int row) { return m_stamps[static_cast<std::size_t>(row)]; }
    // The row's remaining time is computed afresh by the next tick.
    void ResetStamp(int row);
    // Every row's remaining time is computed afresh by the next tick.
    void ResetStamps();
    // Whether a stamp was made new (rows set, inserted, removed, sorted or
    // reset) since the last call.
    bool TakeStampsTouched();

    // The item behind a row changed in these columns.
    void RowChanged(int row, int firstColumn, int lastColumn);
    void RowsChanged(int firstRow, int lastRow, int column);

private:
    CItemList& m_list;
    std::vector<CItem*> m_rows;
    std::vector<TimeLeftStamp> m_stamps; // one per row
    bool m_bStampsTouched = true;
    // Row of each item, made on demand by FindRow.
    mutable std::unordered_map<const CItem*, int> m_rowIndex;
    mutable bool m_rowIndexValid = false;
    std::array<QImage, FlagImages::imageCount> m_flagImages;
};
