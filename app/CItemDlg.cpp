/*
 * Builds the form for editing one item, fills it from the item and writes it back on OK. In
 * between, the widgets and m_dtEnd hold the user's version, so cancelling needs no undo. The
 * dialog keeps a pointer to the item, which therefore has to outlive it. The optional lock is held
 * for the copying in and the copying out, not while the user is editing. The end time takes its
 * own path: the picker changes m_dtEnd, and ShowEndTime turns that into text.
 */
#include "CItemDlg.h"

#include "CItem.h"
#include "Cp1252.h"
#include "DialogButtons.h"
#include "HelpContexts.h"
#include "KivoBrowseButton.h"
#include "KivoControls.h"
#include "ProgramIcon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <limits>

namespace
{
// Twelve-hour clock: 15:07:09 is shown as 03:07:09 PM.
constexpr const char* endTimeFormat = "%b %d, %Y %I:%M:%S %p";

// Widths in average characters: item page URLs run long, the notes and the
// title get nearly as much room, the amounts and user IDs far less.
constexpr int wideChars = 80;
constexpr int shortChars = 26;

// The returned guard holds the mutex until the caller's scope ends. A null lock gives an empty
// guard that unlocks nothing, so callers need no branch of their own. As the mutex is recursive, a
// thread that already holds it may come through here.
std::unique_lock<std::recursive_mutex> LockOf(std::recursive_mutex* lock)
{
    return lock ? std::unique_lock<std::recursive_mutex>(*lock)
                : std::unique_lock<std::recursive_mutex>();
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int chars)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // A field loaded from the data file must come back whole, however long.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // The width follows the font: at 7 pixels per average character, 26 characters give 26 * 7 +
    // 12 = 194 pixels.
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * chars + 12);
    return edit;
}
} // namespace

CItemDlg::CItemDlg(CItem& item, std::recursive_mutex* lock, QWidget* parent)
    : QDialog(parent), m_pItem(&item), m_pLock(lock),
      m_pick([](DateTime& when) { return CKivoControls().BrowseDateTime(when); }),
      m_dialogHelp(*this, WindowHelpContext(IDD_ITEM))
{
    setObjectName(QStringLiteral("itemDlg"));
    setWindowTitle(tr("Edit Auction Item Data"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_ITEM));

    m_url = MakeEdit(this, "urlEdit", wideChars);
    m_description = MakeEdit(this, "descriptionEdit", wideChars);
    m_notes = MakeEdit(this, "notesEdit", wideChars);
    m_endTime = MakeEdit(this, "endTimeEdit", shortChars);
    // The text is for display and is not parsed back, so typing into it would have no effect on
    // the stored time.
    m_endTime->setReadOnly(true);
    // The average character width can fall short of a full date and time, so the box takes the
    // larger of the usual width and that of a wide sample.
    m_endTime->setFixedWidth(std::max(
        m_endTime->width(),
        m_endTime->fontMetrics().horizontalAdvance(QStringLiteral("MMM 00, 0000 00:00:00 MM")) +
            12));
    m_browse = MakeBrowseButton(this, QStringLiteral("browseButton"), *m_endTime);
    m_price = MakeEdit(this, "priceEdit", shortChars);
    m_buyItNow = MakeEdit(this, "buyItNowEdit", shortChars);
    m_shipping = MakeEdit(this, "shippingEdit", shortChars);
    m_bidder = MakeEdit(this, "bidderEdit", shortChars);
    m_seller = MakeEdit(this, "sellerEdit", shortChars);
    m_myItem = new QCheckBox(tr("&My Item"), this);
    m_myItem->setObjectName(QStringLiteral("myItemBox"));
    m_dontUpdate = new QCheckBox(tr("Don't &update this item from eBay"), this);
    m_dontUpdate->setObjectName(QStringLiteral("dontUpdateBox"));

    m_ok = MakeDialogButton(this, tr("OK"), QStringLiteral("okButton"), true);
    m_cancel = MakeDialogButton(this, tr("Cancel"), QStringLiteral("cancelButton"));
    m_helpButton = MakeDialogButton(this, tr("Help..."), QStringLiteral("helpButton"));

    auto* fields = new QGridLayout;
    int row = 0;
    // Adds one labelled line and moves on to the next grid row. The buddy makes the label's Alt
    // key put the focus into the field. A button given as beside shares the field's cell, so the
    // grid keeps two columns.
    auto addRow = [&](const QString& text, QLineEdit* edit, QPushButton* beside = nullptr)
    {
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        if (beside)
        {
            auto* line = new QHBoxLayout;
            line->setSpacing(4);
            line->addWidget(edit);
            line->addWidget(beside);
            line->addStretch(1);
            fields->addLayout(line, row, 1);
        }
        else
            fields->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    };
    addRow(tr("&Web Page (URL):"), m_url);
    addRow(tr("&Description:"), m_description);
    addRow(tr("&Notes:"), m_notes);
    addRow(tr("&End Time (in Pacific Time):"), m_endTime, m_browse);
    addRow(tr("&Price:"), m_price);
    addRow(tr("&Buy It Now:"), m_buyItNow);
    addRow(tr("S&hipping:"), m_shipping);
    addRow(tr("&High Bidder:"), m_bidder);
    addRow(tr("&Seller:"), m_seller);
    fields->addWidget(m_myItem, row++, 1, Qt::AlignLeft);
    fields->addWidget(m_dontUpdate, row++, 1, Qt::AlignLeft);

    QVBoxLayout* buttons = StackButtons({m_ok, m_cancel, m_helpButton});

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its size from its contents, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The loop below links neighbours, 15 widgets making 14 pairs, so a new field also needs its
    // place in this array to be reached in the right order.
    QWidget* order[] = {m_url,    m_description, m_notes,    m_endTime, m_browse,
                        m_price,  m_buyItNow,    m_shipping, m_bidder,  m_seller,
                        m_myItem, m_dontUpdate,  m_ok,       m_cancel,  m_helpButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_browse, &QPushButton::clicked, this, &CItemDlg::OnBrowseEndTime);
    connect(m_ok, &QPushButton::clicked, this, &CItemDlg::OnOK);
    // Cancel goes straight to reject and so never touches the item.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &CItemDlg::OnHelp);

    {
        // One guard spans all the reads, so the form shows the item as it stood at a single
        // moment.
        const auto guard = LockOf(m_pLock);
        m_url->setText(FromCp1252(item.m_strUrl));
        m_description->setText(FromCp1252(item.m_strDescription));
        m_notes->setText(FromCp1252(item.m_strNotes));
        // Kept as a value beside the text, so an invalid end time survives the dialog unchanged
        // unless a new one is picked.
        m_dtEnd = item.m_dtEnd;
        m_price->setText(FromCp1252(item.m_strPrice));
        m_buyItNow->setText(FromCp1252(item.m_strBuyItNow));
        m_shipping->setText(FromCp1252(item.m_strShipping));
        m_bidder->setText(FromCp1252(item.m_strBidder));
        m_seller->setText(FromCp1252(item.m_strSeller));
        m_myItem->setChecked(item.m_bMyItem != 0);
        m_dontUpdate->setChecked(item.m_bDontUpdate != 0);
    }
    // Works from the dialog's own copy, so the lock is no longer needed.
    ShowEndTime();
    // Long texts show from their start.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
    m_url->setFocus();
}

CItemDlg::~CItemDlg() = default;

void CItemDlg::ShowEndTime()
{
    m_endTime->setText(FromCp1252(m_dtEnd.Format(endTimeFormat)));
    // Setting a text moves the cursor to its end; back at the start, the beginning of the date is
    // in view.
    m_endTime->setCursorPosition(0);
}

void CItemDlg::OnBrowseEndTime()
{
    // The picker works on a copy, so that a cancelled one cannot have
    // touched the time.
    DateTime when = m_dtEnd;
    // An item without an end date (or whose end was never read) opens the
    // picker at today rather than at the calendar's day zero.
    if (!when.IsValid())
        when = DateTime::Now();
    // Only a result of 1 takes the new time over; with another result, or without a picker, the
    // old one stays, including an invalid one that was replaced by today just for the picker.
    if (m_pick && m_pick(when) == 1)
    {
        m_dtEnd = when;
        ShowEndTime();
    }
}

void CItemDlg::OnOK()
{
    {
        // All fields are written under one guard, so code that takes the same lock never sees a
        // half-stored edit.
        const auto guard = LockOf(m_pLock);
        CItem& item = *m_pItem;
        item.m_strUrl = ToCp1252(m_url->text());
        item.m_strDescription = ToCp1252(m_description->text());
        item.m_strNotes = ToCp1252(m_notes->text());
        // Taken from the value and not from the box, whose text is only a formatted copy.
        item.m_dtEnd = m_dtEnd;
        item.m_strPrice = ToCp1252(m_price->text());
        item.m_strBuyItNow = ToCp1252(m_buyItNow->text());
        item.m_strShipping = ToCp1252(m_shipping->text());
        item.m_strBidder = ToCp1252(m_bidder->text());
        item.m_strSeller = ToCp1252(m_seller->text());
        item.m_bMyItem = m_myItem->isChecked() ? 1 : 0;
        item.m_bDontUpdate = m_dontUpdate->isChecked() ? 1 : 0;
    }
    // Called after the guard's block, because accept emits signals and the connected code should
    // not run under this lock.
    accept();
}

void CItemDlg::OnHelp()
{
    m_dialogHelp.Show();
}

void CItemDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a plain F1 opens the help. Other keys must reach QDialog, which handles Escape and
    // Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
