// The two item dialogs: "Edit Auction Item Data" (Item > Add and Edit) and
// "Edit Item Notes", driven through their widgets.
#include "CItemDlg.h"
#include "CNotesDlg.h"

#include "CItem.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "HelpContexts.h"
#include "PicturePath.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <tuple>

namespace
{
// The cast is unchecked: the current prompter must be a CScriptedPrompter before any fixture here
// is set up.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// An item with every field set, texts with bytes beyond ASCII among them.
CItem TableItem()
{
    CItem item;
    item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=3456789012&rd=1";
    // Works from m_strUrl, so the URL has to be set first. The number taken from it, 3456789012,
    // is what later tests expect to survive an edit of the URL.
    item.ComputeItemNumber();
    // In Windows-1252 the byte E9 is é and 80 is the euro sign. The tests expect the edits to show
    // these as U+00E9 and U+20AC.
    item.m_strDescription = "Caf\xE9 clock \x80 12 \"boxed\"";
    // The literal is split because a \x escape takes in every hex digit that follows; joined,
    // "\x8045" would be read as a single character.
    item.m_strNotes = "bid at \x80"
                      "45";
    item.m_dtEnd = DateTime(2026, 3, 5, 14, 7, 9);
    item.m_strPrice = "US $12.50";
    item.m_strBuyItNow = "US $20.00";
    item.m_strShipping = "\xA3"
                         "7.85";
    item.m_strBidder = "bidder1 ( 42)";
    item.m_strSeller = "seller9";
    item.m_bMyItem = 1;
    item.m_bDontUpdate = 0;
    item.m_nFlags = 5;
    // Differs from the 14:07:09 in m_dtEnd, so a dialog that showed this text in place of the
    // date-time would be noticed.
    item.m_strEnds = "Mar 05 11:07:09";
    // 1.25 days are one day and six hours, in step with the text in m_strTimeLeft.
    item.m_tsTimeLeft = DateTimeSpan(1.25);
    item.m_strTimeLeft = "1d 6h";
    item.m_bEndedUpdated = 1;
    return item;
}

// Every member, the date-times by their raw value and status, so that two
// items compare equal only when nothing at all differs.
auto Fields(const CItem& i)
{
    // make_tuple copies the values, so a result does not change with the item. A member added to
    // CItem has to be added here by hand, or the tests that compare whole items will not see it
    // change.
    return std::make_tuple(i.m_bDontUpdate, i.m_bMyItem, i.m_dItemNumber, i.m_strShipping,
                           i.m_nFlags, i.m_strEnds, i.m_tsTimeLeft.GetTotalDays(),
                           static_cast<int>(i.m_tsTimeLeft.GetStatus()), i.m_strTimeLeft,
                           i.m_strSeller, i.m_strBidder, i.m_strPrice, i.m_strDescription,
                           i.m_strUrl, i.m_strBuyItNow, i.m_strNotes, i.m_dtEnd.m_dt,
                           static_cast<int>(i.m_dtEnd.m_status), i.m_bEndedUpdated, i.m_bEnded);
}

// Typed key by key; characters outside Latin-1 arrive as text-only key events,
// as an input method delivers them.
void Type(QWidget* widget, const QString& text)
{
    // The split is at 0x80, so é (U+00E9) goes the text-only way just as the euro sign does. Only
    // ASCII characters are sent through the char form of keyClick.
    for (const QChar ch : text)
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Clicks into the field, selects what it holds and types over it.
void Retype(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Deleting is a step of its own, so that an empty text really leaves the field empty; typing
    // nothing over a selection would keep the old content.
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, text);
}

// A click on the box itself, wherever the layout has stretched the widget.
void ClickBox(QCheckBox* box)
{
    // The style works out the indicator's place from the widget's own state and size, which
    // initFrom copies. The centre of the whole widget could lie in the empty stretch beside the
    // text, where a click may not toggle the box.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, area.center());
}

// Shared by both suites. Every test starts with an empty prompter and must end with one, so a
// message that a dialog raises unexpectedly fails the test even if the test never looks for it.
class DialogTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        Prompter().Clear();
    }
    void TearDown() override { EXPECT_TRUE(Prompter().Texts().empty()); }

    // Focus and mnemonics work only in the active window, so tests that depend on them must wait
    // until the window system has activated the dialog. If that fails, the ASSERT leaves only this
    // helper and the test goes on.
    static void ShowActive(QWidget& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    CTempHome m_home;
};

// Adds nothing to the base; the separate type gives the item dialog's tests a suite name of their
// own.
class ItemDlgTest : public DialogTestBase
{
};

class NotesDlgTest : public DialogTestBase
{
};

// The fields in the dialog's order, with the item member each one edits.
struct TextField
{
    // The exact label text, with the "&" that marks the mnemonic, since LabelNamed compares it
    // literally.
    const char* label;
    // Pointers to members let one loop reach both the edit of a given dialog and the matching
    // string of a given item.
    QLineEdit* (CItemDlg::*edit)() const;
    std::string CItem::*member;
};
// The typed and expected arrays of the OK test run parallel to this table, so a row added or moved
// here must be added or moved there too. End Time is absent because its edit is read-only and only
// the picker changes it.
const TextField textFields[] = {
    {"&Web Page (URL):", &CItemDlg::UrlEdit, &CItem::m_strUrl},
    {"&Description:", &CItemDlg::DescriptionEdit, &CItem::m_strDescription},
    {"&Notes:", &CItemDlg::NotesEdit, &CItem::m_strNotes},
    {"&Price:", &CItemDlg::PriceEdit, &CItem::m_strPrice},
    {"&Buy It Now:", &CItemDlg::BuyItNowEdit, &CItem::m_strBuyItNow},
    {"S&hipping:", &CItemDlg::ShippingEdit, &CItem::m_strShipping},
    {"&High Bidder:", &CItemDlg::BidderEdit, &CItem::m_strBidder},
    {"&Seller:", &CItemDlg::SellerEdit, &CItem::m_strSeller},
};

// Returns the first label with exactly this text, or null if there is none, which callers check
// before they use it.
QLabel* LabelNamed(const QWidget& dialog, const char* text)
{
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QString::fromLatin1(text))
            return label;
    return nullptr;
}
} // namespace

TEST_F(ItemDlgTest, OpensWithEveryFieldOfTheItem)
{
    CItem item = TableItem();
    CItemDlg dialog(item);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Auction Item Data"));

    // The stored bytes must arrive decoded: E9 as U+00E9, 80 as U+20AC and A3 as U+00A3. The end
    // time is shown from m_dtEnd, so 14:07:09 reads 02:07:09 PM.
    const std::pair<QLineEdit*, QString> expected[] = {
        {dialog.UrlEdit(),
         QStringLiteral("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=3456789012&rd=1")},
        {dialog.DescriptionEdit(), QStringLiteral("Caf\u00E9 clock \u20AC 12 \"boxed\"")},
        {dialog.NotesEdit(), QStringLiteral("bid at \u20AC45")},
        {dialog.EndTimeEdit(), QStringLiteral("Mar 05, 2026 02:07:09 PM")},
        {dialog.PriceEdit(), QStringLiteral("US $12.50")},
        {dialog.BuyItNowEdit(), QStringLiteral("US $20.00")},
        {dialog.ShippingEdit(), QStringLiteral("\u00A37.85")},
        {dialog.BidderEdit(), QStringLiteral("bidder1 ( 42)")},
        {dialog.SellerEdit(), QStringLiteral("seller9")},
    };
    for (const auto& [edit, text] : expected)
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    EXPECT_TRUE(dialog.MyItemBox()->isChecked());
    EXPECT_FALSE(dialog.DontUpdateBox()->isChecked());
    EXPECT_EQ(dialog.GetEndTime(), item.m_dtEnd);

    // The two flags each reach their own box.
    CItem other = TableItem();
    // Both flags are the reverse of those in TableItem, so boxes that were swapped or always in
    // one state would fail in one of the two dialogs.
    other.m_bMyItem = 0;
    other.m_bDontUpdate = 1;
    CItemDlg second(other);
    EXPECT_FALSE(second.MyItemBox()->isChecked());
    EXPECT_TRUE(second.DontUpdateBox()->isChecked());
}

TEST_F(ItemDlgTest, EndTimeShowsAsMonthDayYearAndTwelveHourTime)
{
    // The cases sit at the edges of the twelve-hour clock: midnight shows as 12 AM and half past
    // noon as 12:30 PM, never as hour 0. February 30 makes an invalid DateTime, which must show as
    // empty text.
    const struct
    {
        DateTime end;
        const char* text;
    } cases[] = {
        {DateTime(2026, 3, 5, 14, 7, 9), "Mar 05, 2026 02:07:09 PM"},
        {DateTime(2009, 12, 31, 0, 0, 0), "Dec 31, 2009 12:00:00 AM"},
        {DateTime(2010, 7, 4, 12, 30, 59), "Jul 04, 2010 12:30:59 PM"},
        {DateTime(2011, 9, 30, 23, 59, 59), "Sep 30, 2011 11:59:59 PM"},
        {DateTime(2011, 2, 30, 0, 0, 0), ""}, // not a date
    };
    for (const auto& c : cases)
    {
        CItem item;
        item.m_dtEnd = c.end;
        CItemDlg dialog(item);
        EXPECT_EQ(dialog.EndTimeEdit()->text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_TRUE(dialog.EndTimeEdit()->isReadOnly());
    }
}

TEST_F(ItemDlgTest, LabelsAndControlsInOrderWithWorkingMnemonics)
{
    CItem item = TableItem();
    CItemDlg dialog(item);

    for (const TextField& field : textFields)
    {
        QLabel* label = LabelNamed(dialog, field.label);
        ASSERT_NE(label, nullptr) << field.label;
        // The buddy is the widget that receives the focus when the label's mnemonic is pressed, so
        // a wrong one would send the user to another field.
        EXPECT_EQ(label->buddy(), (dialog.*field.edit)()) << field.label;
    }
    QLabel* endLabel = LabelNamed(dialog, "&End Time (in Pacific Time):");
    ASSERT_NE(endLabel, nullptr);
    EXPECT_EQ(endLabel->buddy(), dialog.EndTimeEdit());
    EXPECT_EQ(dialog.BrowseButton()->text(), QStringLiteral("..."));
    EXPECT_EQ(dialog.MyItemBox()->text(), QStringLiteral("&My Item"));
    EXPECT_EQ(dialog.DontUpdateBox()->text(), QStringLiteral("Don't &update this item from eBay"));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.HelpButton()->text(), QStringLiteral("Help..."));
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    // Browse, OK, Cancel and Help.
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 4);
    // The eight edits of textFields and the read-only end time.
    EXPECT_EQ(dialog.findChildren<QLineEdit*>().size(), 9);

    ShowActive(dialog);
    // The Tab walk below counts on this start: its list begins with the field after the URL and
    // ends with the URL itself.
    EXPECT_EQ(QApplication::focusWidget(), dialog.UrlEdit());

    // Tab walks the controls in the order of the form, and round again.
    const std::vector<QWidget*> order = {
        dialog.DescriptionEdit(), dialog.NotesEdit(),     dialog.EndTimeEdit(),
        dialog.BrowseButton(),    dialog.PriceEdit(),     dialog.BuyItNowEdit(),
        dialog.ShippingEdit(),    dialog.BidderEdit(),    dialog.SellerEdit(),
        dialog.MyItemBox(),       dialog.DontUpdateBox(), dialog.OkButton(),
        dialog.CancelButton(),    dialog.HelpButton(),    dialog.UrlEdit()};
    std::vector<QWidget*> visited;
    // Fifteen presses for fifteen controls. Each key goes to whatever holds the focus at that
    // moment, so a single wrong step shifts the rest of the list as well.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, order);

    // The letters here belong to labels and only move the focus. The mnemonics of the two check
    // boxes are left out, since pressing them also toggles the box, and the shared H is handled
    // below.
    const struct
    {
        Qt::Key key;
        QWidget* target;
    } mnemonics[] = {
        {Qt::Key_D, dialog.DescriptionEdit()}, {Qt::Key_N, dialog.NotesEdit()},
        {Qt::Key_E, dialog.EndTimeEdit()},     {Qt::Key_P, dialog.PriceEdit()},
        {Qt::Key_B, dialog.BuyItNowEdit()},    {Qt::Key_S, dialog.SellerEdit()},
        {Qt::Key_W, dialog.UrlEdit()},
    };
    for (const auto& m : mnemonics)
    {
        QTest::keyClick(QApplication::focusWidget(), m.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), m.target) << QTest::toString(m.key);
    }
    // Shipping and High Bidder share their letter: pressing it again moves on.
    std::set<QWidget*> reached;
    // Which of the two fields comes first is left open; collecting into a set asks only that two
    // presses reach both.
    for (int press = 0; press < 2; ++press)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::set<QWidget*>{dialog.ShippingEdit(), dialog.BidderEdit()}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ItemDlgTest, OkCopiesEveryTypedFieldBackButKeepsTheItemNumber)
{
    CItem item = TableItem();
    const CItem before = item;
    CItemDlg dialog(item);
    // Stands in for the picker window: it writes the new time through the reference, and a result
    // of 1 confirms it.
    dialog.SetDateTimePicker(
        [](DateTime& when)
        {
            when = DateTime(2027, 1, 2, 3, 4, 5);
            return 1;
        });
    ShowActive(dialog);

    // One entry for each row of textFields, in the same order. The empty string clears Buy It Now,
    // and the spaces around "free" must come back untrimmed.
    const QString typed[] = {
        QStringLiteral("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=5550001"),
        QStringLiteral("Th\u00E9 new title \u20AC5"),
        QStringLiteral("go to \u20AC60"),
        QStringLiteral("US $1.00"),
        QString(),
        QStringLiteral("  free  "),
        QStringLiteral("new_bidder"),
        QStringLiteral("other \u00E9seller"),
    };
    // The same texts as the item must store them, one byte per character: the euro sign as 80, é
    // as E9. Literals are split where a digit would otherwise join the escape.
    const std::string bytes[] = {
        "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=5550001",
        "Th\xE9 new title \x80"
        "5",
        "go to \x80"
        "60",
        "US $1.00",
        "",
        "  free  ",
        "new_bidder",
        "other \xE9seller",
    };
    for (std::size_t i = 0; i < std::size(textFields); ++i)
        Retype((dialog.*textFields[i].edit)(), typed[i]);
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    // TableItem starts with My Item on and the other box off, so one click on each must turn them
    // into 0 and 1.
    ClickBox(dialog.MyItemBox());
    ClickBox(dialog.DontUpdateBox());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    for (std::size_t i = 0; i < std::size(textFields); ++i)
        EXPECT_EQ(item.*textFields[i].member, bytes[i]) << textFields[i].label;
    EXPECT_EQ(item.m_dtEnd, DateTime(2027, 1, 2, 3, 4, 5));
    EXPECT_EQ(item.m_bMyItem, 0);
    EXPECT_EQ(item.m_bDontUpdate, 1);
    // Not the number of the new URL: that is taken when the item joins the list.
    EXPECT_EQ(item.m_dItemNumber, before.m_dItemNumber);
    // Recomputed from the typed URL, the number would be 5550001. Comparing doubles with == is
    // sound here because whole numbers of this size are held exactly.
    EXPECT_EQ(item.m_dItemNumber, 3456789012.0);
    // What the dialog does not show stays as it was.
    EXPECT_EQ(item.m_nFlags, before.m_nFlags);
    EXPECT_EQ(item.m_strEnds, before.m_strEnds);
    EXPECT_EQ(item.m_strTimeLeft, before.m_strTimeLeft);
    EXPECT_EQ(item.m_tsTimeLeft, before.m_tsTimeLeft);
    EXPECT_EQ(item.m_bEndedUpdated, before.m_bEndedUpdated);
}

TEST_F(ItemDlgTest, EnterInAFieldIsOk)
{
    CItem item = TableItem();
    CItemDlg dialog(item);
    bool acted = false;
    // exec blocks until the dialog closes, so the typing is queued first and runs inside its event
    // loop. Passing the dialog as context drops the call if the dialog is gone by then.
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           acted = true;
                           Retype(dialog.SellerEdit(), QStringLiteral("someone"));
                           QTest::keyClick(dialog.SellerEdit(), Qt::Key_Return);
                           // If Enter did not close the dialog, -1 ends exec with a value that is
                           // neither Accepted nor Rejected, so the test fails instead of hanging.
                           if (dialog.isVisible())
                               dialog.done(-1);
                       });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(acted);
    EXPECT_EQ(item.m_strSeller, "someone");
}

TEST_F(ItemDlgTest, UntouchedFieldsComeBackByteForByte)
{
    CItem item = TableItem();
    // Line ends set through the notes dialog, the bytes the code page leaves
    // undefined, spaces at the ends, and a text longer than an edit's usual
    // limit.
    item.m_strNotes = "line one\r\nline two\nthree";
    item.m_strDescription = "\x81\x8D\x8F\x90\x9D \xA0\xFF";
    item.m_strPrice = "  US $1.00  ";
    // A QLineEdit holds 32767 characters unless told otherwise, so the 40000 added here would be
    // cut off at the default limit.
    item.m_strUrl =
        "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=42&x=" + std::string(40000, 'a');
    const CItem before = item;
    CItemDlg dialog(item);
    ShowActive(dialog);
    // OK and not Cancel, so that the fields really go through the copy back into the item.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Fields(item), Fields(before));
}

TEST_F(ItemDlgTest, PickedEndTimeIsShownAndTypedFieldsStayAsTyped)
{
    CItem item = TableItem();
    const DateTime opened = item.m_dtEnd;
    CItemDlg dialog(item);
    const DateTime picks[] = {DateTime(2026, 4, 1, 9, 15, 0), DateTime(2026, 4, 2, 21, 0, 30)};
    std::vector<DateTime> startedOn;
    dialog.SetDateTimePicker(
        [&](DateTime& when)
        {
            // Stored before it is overwritten, so startedOn lists the times the picker was opened
            // on, not those it returned.
            startedOn.push_back(when);
            // The first call has one entry in startedOn and takes picks[0], the second takes
            // picks[1]. A third click on Browse would run past the array.
            when = picks[startedOn.size() - 1];
            return 1;
        });
    ShowActive(dialog);

    Retype(dialog.DescriptionEdit(), QStringLiteral("Typed title \u00E9"));
    Retype(dialog.UrlEdit(),
           QStringLiteral("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=99"));
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    // The new time has to appear without reloading the other edits from the item, which would wipe
    // out the title and URL typed just before.
    EXPECT_EQ(dialog.EndTimeEdit()->text(), QStringLiteral("Apr 01, 2026 09:15:00 AM"));
    EXPECT_EQ(dialog.GetEndTime(), picks[0]);
    EXPECT_EQ(dialog.DescriptionEdit()->text(), QStringLiteral("Typed title \u00E9"));
    EXPECT_EQ(dialog.UrlEdit()->text(),
              QStringLiteral("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=99"));
    // Nothing reaches the item before OK.
    EXPECT_EQ(item.m_dtEnd, opened);
    // The item still holds the old title, so it is compared with a fresh TableItem and not with
    // the edit.
    EXPECT_EQ(item.m_strDescription, TableItem().m_strDescription);

    // The picker starts from the time picked last.
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    // The second start is picks[0], although the item still holds the opening time: the dialog
    // keeps the picked time itself until OK.
    EXPECT_EQ(startedOn, (std::vector<DateTime>{opened, picks[0]}));
    EXPECT_EQ(dialog.EndTimeEdit()->text(), QStringLiteral("Apr 02, 2026 09:00:30 PM"));

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(item.m_strDescription, "Typed title \xE9");
    EXPECT_EQ(item.m_strUrl, "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=99");
    EXPECT_EQ(item.m_dtEnd, picks[1]);
    // The typed URL names item 99, yet the number stays the one computed before the dialog opened.
    EXPECT_EQ(item.m_dItemNumber, 3456789012.0);
    EXPECT_EQ(item.m_strSeller, "seller9");
}

TEST_F(ItemDlgTest, CancelledPickerLeavesTheTimeAndItsText)
{
    // A picker that is cancelled may still have moved its value.
    const struct
    {
        const char* what;
        bool changesValue;
        int result;
    } cases[] = {{"untouched", false, 0}, {"moved, then cancelled", true, 0}};
    for (const auto& c : cases)
    {
        CItem item = TableItem();
        CItemDlg dialog(item);
        // Returns 0, cancelled, in both cases. In the second the reference has already been moved
        // to 2030, so the dialog must not take over the value without looking at the result.
        dialog.SetDateTimePicker(
            [&](DateTime& when)
            {
                if (c.changesValue)
                    when = DateTime(2030, 1, 1, 0, 0, 0);
                return c.result;
            });
        ShowActive(dialog);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.GetEndTime(), TableItem().m_dtEnd) << c.what;
        EXPECT_EQ(dialog.EndTimeEdit()->text(), QStringLiteral("Mar 05, 2026 02:07:09 PM"))
            << c.what;
        // Pressing OK afterwards shows that the cancelled value is not merely hidden but never
        // gets into the item.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(item.m_dtEnd, TableItem().m_dtEnd) << c.what;
    }
}

TEST_F(ItemDlgTest, DefaultPickerIsTheDateAndTimePickerOnTheEndTime)
{
    const struct
    {
        const char* what;
        bool confirm;
    } cases[] = {{"OK", true}, {"Cancel", false}};
    for (const auto& c : cases)
    {
        CItem item = TableItem();
        CItemDlg dialog(item);
        ShowActive(dialog);
        bool opened = false;
        QWidget* pickerParent = nullptr;
        // No picker is set, so the click on Browse opens the real one and returns only when that
        // closes. The callback that closes it must therefore be queued before the click.
        QTimer::singleShot(0, &dialog,
                           [&]
                           {
                               auto* picker =
                                   qobject_cast<QDialog*>(QApplication::activeModalWidget());
                               // Without a picker in front, the callback leaves opened false, and
                               // the ASSERT after the click reports it.
                               if (!picker || picker == &dialog)
                                   return;
                               opened = true;
                               pickerParent = picker->parentWidget();
                               picker->done(c.confirm ? QDialog::Accepted : QDialog::Rejected);
                           });
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        ASSERT_TRUE(opened) << c.what;
        // The picker must have the item dialog as its parent, which keeps it in front of that
        // dialog.
        EXPECT_EQ(pickerParent, &dialog) << c.what;
        // Confirmed without a change, the picker gives back the time it was
        // opened on.
        EXPECT_EQ(dialog.GetEndTime(), TableItem().m_dtEnd) << c.what;
        EXPECT_EQ(dialog.EndTimeEdit()->text(), QStringLiteral("Mar 05, 2026 02:07:09 PM"))
            << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
    }
}

TEST_F(ItemDlgTest, CancelEscapeAndCloseLeaveTheItemExactlyAsItWas)
{
    const struct
    {
        const char* what;
        std::function<void(CItemDlg&)> dismiss;
    } cases[] = {
        {"Cancel", [](CItemDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](CItemDlg& d) { QTest::keyClick(d.PriceEdit(), Qt::Key_Escape); }},
        {"close box", [](CItemDlg& d) { d.close(); }},
    };
    for (const auto& c : cases)
    {
        CItem item = TableItem();
        const CItem before = item;
        CItemDlg dialog(item);
        // Confirms a new time, so the dialog holds a changed end time as well when it is
        // dismissed.
        dialog.SetDateTimePicker(
            [](DateTime& when)
            {
                when = DateTime(2030, 6, 1, 12, 0, 0);
                return 1;
            });
        bool acted = false;
        QTimer::singleShot(0, &dialog,
                           [&]
                           {
                               // Checks that the dialog is really the modal window, and records it
                               // for the test after exec.
                               acted = QApplication::activeModalWidget() == &dialog;
                               for (const TextField& field : textFields)
                                   Retype((dialog.*field.edit)(), QStringLiteral("changed \u00E9"));
                               // Every editable field, the time and both flags are changed before
                               // the dismissal; had any of them been written to the item early,
                               // the comparison at the end would show it.
                               QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
                               ClickBox(dialog.MyItemBox());
                               ClickBox(dialog.DontUpdateBox());
                               c.dismiss(dialog);
                               // A dismissal that fails ends the loop with -1, which the
                               // comparison with Rejected then reports.
                               if (dialog.isVisible())
                                   dialog.done(-1);
                           });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << c.what;
        EXPECT_TRUE(acted) << c.what;
        EXPECT_EQ(Fields(item), Fields(before)) << c.what;
    }
}

TEST_F(ItemDlgTest, LockIsTakenOnlyWhileFieldsAreCopied)
{
    CItem item = TableItem();
    // Recursive, because OnOK is called below while this thread already holds it; locking a plain
    // mutex twice on one thread is undefined and typically hangs.
    std::recursive_mutex lock;
    // Another thread, as the update worker would be.
    const auto freeElsewhere = [&]
    {
        // try_lock has to come from another thread, since a recursive mutex lets its owner in
        // again. launch::async guarantees that thread, where a deferred call would run on this
        // one, and get waits for the answer.
        return std::async(std::launch::async,
                          [&]
                          {
                              const bool got = lock.try_lock();
                              if (got)
                                  lock.unlock();
                              return got;
                          })
            .get();
    };
    CItemDlg dialog(item, &lock);
    // The constructor has read the item by now, so it must have given the lock back and not keep
    // it while the dialog is open.
    EXPECT_TRUE(freeElsewhere());
    EXPECT_EQ(dialog.SellerEdit()->text(), QStringLiteral("seller9"));
    dialog.SellerEdit()->setText(QStringLiteral("locked"));
    {
        // Taken again on the same thread, as the list window may hold it.
        const std::lock_guard held(lock);
        // Called directly instead of through a click, so that it runs inside the scope that holds
        // the lock.
        dialog.OnOK();
    }
    // A recursive mutex becomes free only after as many unlocks as locks, so one left over from
    // OnOK would still shut the other thread out.
    EXPECT_TRUE(freeElsewhere());
    EXPECT_EQ(item.m_strSeller, "locked");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ItemDlgTest, HelpButtonAndF1AskForTheDialogsTopic)
{
    CItem item = TableItem();
    CItemDlg dialog(item);
    std::vector<int> contexts;
    dialog.SetHelpHandler([&](int context) { contexts.push_back(context); });
    ShowActive(dialog);
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    // F1 is tried from an edit and from a check box, and must give the same context as the button
    // from both.
    QTest::keyClick(dialog.DescriptionEdit(), Qt::Key_F1);
    QTest::keyClick(dialog.MyItemBox(), Qt::Key_F1);
    const int context = WindowHelpContext(IDD_ITEM);
    EXPECT_EQ(contexts, (std::vector<int>{context, context, context}));
    EXPECT_EQ(HelpTopicOf(context), QStringLiteral("item.html"));
    // The context can also be looked up from a child widget, which gives the context of its
    // dialog.
    EXPECT_EQ(HelpContextOf(dialog.UrlEdit()), context);
    EXPECT_TRUE(dialog.isVisible());
    // Neither help nor the keys sent may have written to the item.
    EXPECT_EQ(Fields(item), Fields(TableItem()));
}

TEST_F(ItemDlgTest, Screenshot)
{
    CItem item = TableItem();
    CItemDlg dialog(item);
    ShowActive(dialog);
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(PicturePath(QStringLiteral("lotwick-item-dialog.png"))));
}

namespace
{
// Each paragraph of the document is one text block, so this shows how the notes were split,
// without joining them with line ends again. An empty document still has one block and gives one
// empty string.
QStringList Lines(const CNotesDlg& dialog)
{
    QStringList lines;
    for (QTextBlock block = dialog.NotesEdit()->document()->begin(); block.isValid();
         block = block.next())
        lines << block.text();
    return lines;
}
} // namespace

TEST_F(NotesDlgTest, StoredLineBreaksShowAsSeparateLines)
{
    // CR LF counts as one break, and a lone CR or LF as one too, so "a\rb\nc\r\n\r\nd" gives a, b,
    // c, an empty line and d. A break at the very end leaves an empty last line.
    const struct
    {
        const char* notes;
        QStringList lines;
    } cases[] = {
        {"one\r\ntwo", {QStringLiteral("one"), QStringLiteral("two")}},
        {"a\rb\nc\r\n\r\nd",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(),
          QStringLiteral("d")}},
        {"ends\r\n", {QStringLiteral("ends"), QString()}},
        {"Caf\xE9 \x80"
         "5",
         {QStringLiteral("Caf\u00E9 \u20AC5")}},
        {"", {QString()}},
    };
    for (const auto& c : cases)
    {
        CNotesDlg dialog(c.notes);
        EXPECT_EQ(Lines(dialog), c.lines) << c.notes;
    }
}

TEST_F(NotesDlgTest, EnterStartsANewLineAndOkGivesCrLfLineEnds)
{
    // A0 is the no-break space, which Qt's toPlainText turns into an ordinary space; the byte must
    // nevertheless come back as A0 after the edit.
    CNotesDlg dialog("max\xA0"
                     "50");
    ShowActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.NotesEdit());
    QWidget* edit = dialog.NotesEdit()->viewport();
    QTest::mouseClick(edit, Qt::LeftButton);
    // The click puts the cursor wherever it landed, so Ctrl+End moves it behind the last character
    // before anything is typed.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Return);
    Type(dialog.NotesEdit(), QStringLiteral("second"));
    // The keypad's Enter is a different key from Return and must start a line as well instead of
    // pressing the default button.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    Type(dialog.NotesEdit(), QStringLiteral("third \u20AC"));
    // Shift+Return makes Qt insert a line separator character inside the paragraph rather than a
    // new paragraph. It too must come out as CR LF.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Return, Qt::ShiftModifier);
    Type(dialog.NotesEdit(), QStringLiteral("caf\u00E9"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetNotes(), "max\xA0"
                                 "50"); // not before OK

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // All three breaks, each made by a different key, are stored alike as CR LF, and the typed
    // characters are back in their one-byte form.
    EXPECT_EQ(dialog.GetNotes(), "max\xA0"
                                 "50\r\nsecond\r\nthird \x80\r\ncaf\xE9");
}

TEST_F(NotesDlgTest, NotesLeftAloneComeBackExactly)
{
    // The bare LF in "a\nb" must stay as it is, although edited notes get CR LF: notes that were
    // not touched come back as stored, not rebuilt from the edit.
    const char* const cases[] = {"a\nb", "x\xA0y", "\x81\x8D\x8F\x90\x9D", "one\r\ntwo\r\n", ""};
    for (const char* notes : cases)
    {
        CNotesDlg dialog(notes);
        ShowActive(dialog);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << notes;
        EXPECT_EQ(dialog.GetNotes(), notes);
    }
}

TEST_F(NotesDlgTest, CancelEscapeAndCloseKeepTheNotes)
{
    const struct
    {
        const char* what;
        std::function<void(CNotesDlg&)> dismiss;
    } cases[] = {
        {"Cancel", [](CNotesDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](CNotesDlg& d) { QTest::keyClick(d.NotesEdit(), Qt::Key_Escape); }},
        {"close box", [](CNotesDlg& d) { d.close(); }},
    };
    for (const auto& c : cases)
    {
        CNotesDlg dialog("keep\r\nthis");
        bool acted = false;
        QTimer::singleShot(0, &dialog,
                           [&]
                           {
                               acted = QApplication::activeModalWidget() == &dialog;
                               // Return adds a line here, so the dialog is still open with changed
                               // text when it is dismissed.
                               QTest::keyClick(dialog.NotesEdit(), Qt::Key_Return);
                               Type(dialog.NotesEdit(), QStringLiteral("more"));
                               c.dismiss(dialog);
                               // Ends exec with a value that is not Rejected if the dismissal did
                               // not work, so the test cannot hang.
                               if (dialog.isVisible())
                                   dialog.done(-1);
                           });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << c.what;
        EXPECT_TRUE(acted) << c.what;
        // GetNotes must go on giving the text the dialog was opened with, whatever the edit holds
        // by now.
        EXPECT_EQ(dialog.GetNotes(), "keep\r\nthis") << c.what;
    }
}

TEST_F(NotesDlgTest, OneLabelledEditOkCancelAndF1ForHelp)
{
    CNotesDlg dialog("x");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Item Notes"));
    QLabel* label = LabelNamed(dialog, "&Notes:");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), dialog.NotesEdit());
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons << button->text();
    // Compared unsorted, so OK has to come before Cancel. There is no Help button, which leaves F1
    // as the way to the topic.
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    std::vector<int> contexts;
    dialog.SetHelpHandler([&](int context) { contexts.push_back(context); });
    ShowActive(dialog);
    // Sent once to the edit and once to a button, since the request must not depend on which child
    // has the focus.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_F1);
    QTest::keyClick(dialog.OkButton(), Qt::Key_F1);
    const int context = WindowHelpContext(IDD_NOTES);
    EXPECT_EQ(contexts, (std::vector<int>{context, context}));
    EXPECT_EQ(HelpTopicOf(context), QStringLiteral("notes.html"));
    EXPECT_TRUE(dialog.isVisible());

    // Tab leaves the edit for the buttons rather than typing a tab.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Tab);
    // The focus has to arrive at OK, and the text check after it shows that no tab character was
    // left behind in the notes.
    EXPECT_EQ(QApplication::focusWidget(), dialog.OkButton());
    EXPECT_EQ(dialog.NotesEdit()->toPlainText(), QStringLiteral("x"));
}

TEST_F(NotesDlgTest, Screenshot)
{
    // Holds a euro sign and a line break, so the picture shows both a decoded character and a
    // second line.
    CNotesDlg dialog("Bid no more than \x80"
                     "45.\r\nAsk about shipping to Canada.");
    ShowActive(dialog);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(PicturePath(QStringLiteral("lotwick-notes-dialog.png"))));
}
