/*
 * Paints each cell of the item list directly instead of leaving it to the style. paint gets the
 * item from the model and its two colours from ColorsOf, fills the background, then draws the flag
 * image in column 0 or the shortened text in the others. The list's lock is taken for short reads
 * and is not held by paint while it draws.
 */
#include "CItemDelegate.h"

#include "CItem.h"
#include "CItemList.h"
#include "CItemModel.h"

#include <QPainter>
#include <mutex>

CItemDelegate::CItemDelegate(CItemList& list, CItemModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_model(model)
{
}

QColor CItemDelegate::FromColorRef(std::uint32_t color)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

CItemDelegate::RowColors CItemDelegate::ColorsOf(const CItem& item, bool selected) const
{
    std::lock_guard lock(m_list.Lock());
    const std::uint32_t* colors = m_list.m_colors;
    // The expired colour stands unless the item has no end or a valid time left above zero; a time
    // left of exactly zero, or an invalid one, keeps it.
    std::uint32_t time = colors[CItemList::ExpiredColor];
    if (item.HasNoEnd() || (item.m_tsTimeLeft.IsValid() && item.m_tsTimeLeft > DateTimeSpan(0.0)))
        time = item.GetTimeLeftColor(static_cast<int>(colors[CItemList::ShortChannel]),
                                     static_cast<int>(colors[CItemList::LongChannel]));

    // Tested before the selection, so a selected row still shows that it is being fetched.
    if (m_list.GetUpdatingItem() == &item)
        return {FromColorRef(time), FromColorRef(colors[CItemList::UpdatingColor])};
    if (selected)
        return {FromColorRef(colors[CItemList::BackgroundColor]), FromColorRef(time)};
    return {FromColorRef(time), FromColorRef(colors[CItemList::BackgroundColor])};
}

void CItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const CItem* item = m_model.ItemAt(index.row());
    if (!item)
        return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const RowColors colors = ColorsOf(*item, selected);

    // The clip, pen and font set below must not leak into the cells painted next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(option.rect, colors.background);
    // A column 6 pixels wide leaves an inner width of 0; its background is filled but no text is
    // drawn.
    const QRect inner = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
    if (index.column() == 0)
    {
        std::uint32_t flags = 0;
        {
            std::lock_guard lock(m_list.Lock());
            flags = item->m_nFlags;
        }
        const QImage& image = m_model.FlagImage(flags);
        // Centres the image: 16 pixels in a row of 20 start 2 below the top. A taller image gets a
        // negative offset, and the clip keeps it out of the neighbouring rows.
        const int y = option.rect.top() + (option.rect.height() - image.height()) / 2;
        painter->setClipRect(option.rect);
        painter->drawImage(QPoint(option.rect.left() + 2, y), image);
    }
    else if (inner.width() > 0)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const Qt::Alignment alignment = CItemModel::columns[index.column()].alignment;
        painter->setFont(option.font);
        painter->setPen(colors.text);
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width());
        painter->drawText(
            inner, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }
    painter->restore();
}
