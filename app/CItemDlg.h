#pragma once

#include "DateTime.h"

#include "CDialogHelp.h"

#include <QDialog>
#include <functional>
#include <mutex>

class CItem;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Edit Auction Item Data": every field of one item, for Item > Add and Edit.
// The fields are copied from the item when the dialog is made and back into
// it on OK only; Cancel, Escape and the close box leave the item as it was.
// The end time is shown as text and changed only through the date-and-time
// picker behind "...". OK keeps the item's number as it is, even for an
// edited URL.
class CItemDlg : public QDialog
{
    Q_OBJECT

public:
    // lock: the item list's lock, held while fields are copied from and to
    // the item (may be null).
    CItemDlg(CItem& item, std::recursive_mutex* lock = nullptr, QWidget* parent = nullptr);
    ~CItemDlg() override;

    // The date-and-time picker; the default runs CKivoControls().BrowseDateTime.
    void SetDateTimePicker(std::function<int(DateTime&)> pick) { m_pick = std::move(pick); }
    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help)
    {
        m_dialogHelp.SetHandler(std::move(help));
    }

    // The end time as picked so far; it reaches the item on OK.
    const DateTime& GetEndTime() const { return m_dtEnd; }

    void OnBrowseEndTime();
    void OnOK();
    void OnHelp();

    QLineEdit* UrlEdit() const { return m_url; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QLineEdit* NotesEdit() const { return m_notes; }
    QLineEdit* EndTimeEdit() const { return m_endTime; }
    QPushButton* BrowseButton() const { return m_browse; }
    QLineEdit* PriceEdit() const { return m_price; }
    QLineEdit* BuyItNowEdit() const { return m_buyItNow; }
    QLineEdit* ShippingEdit() const { return m_shipping; }
    QLineEdit* BidderEdit() const { return m_bidder; }
    QLineEdit* SellerEdit() const { return m_seller; }
    QCheckBox* MyItemBox() const { return m_myItem; }
    QCheckBox* DontUpdateBox() const { return m_dontUpdate; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_helpButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowEndTime();

    CItem* m_pItem;
    std::recursive_mutex* m_pLock;
    DateTime m_dtEnd;
    std::function<int(DateTime&)> m_pick;

    QLineEdit* m_url = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_notes = nullptr;
    QLineEdit* m_endTime = nullptr;
    QPushButton* m_browse = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_buyItNow = nullptr;
    QLineEdit* m_shipping = nullptr;
    QLineEdit* m_bidder = nullptr;
    QLineEdit* m_seller = nullptr;
    QCheckBox* m_myItem = nullptr;
    QCheckBox* m_dontUpdate = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_helpButton = nullptr;
    CDialogHelp m_dialogHelp;
};
