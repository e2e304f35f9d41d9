#pragma once

#include <QStyledItemDelegate>
#include <cstdint>

class CItem;
class CItemList;
class CItemModel;

// Paints the rows of the item list window in their own colours: the time
// colour on the background, the time colour on the updating colour for the
// item the update worker is fetching, and inverted for selected rows, so
// that the platform's selection highlight never hides the colours.
class CItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Space between a cell's edge and its text or image.
    static constexpr int cellPadding = 3;

    CItemDelegate(CItemList& list, CItemModel& model, QObject* parent = nullptr);

    struct RowColors
    {
        QColor text;
        QColor background;
    };
    // The colours of an item's row (taking the item list's lock).
    RowColors ColorsOf(const CItem& item, bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // 0x00BBGGRR, as the colours setting keeps them.
    static QColor FromColorRef(std::uint32_t color);

private:
    CItemList& m_list;
    CItemModel& m_model;
};
