// The Configure dialog: its fields, limits, pickers and what OK hands back.
#include "AcceleratorClashes.h"
#include "CConfigureDlg.h"

#include "CItemModel.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "HelpContexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Values = CConfigureDlg::Values;

// The cast is not checked at run time, so a CScriptedPrompter must already be the current prompter
// when a test first calls this. With another kind of prompter current, or none, the reference
// would be invalid.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Values as the list window might hand them over: every column at its
// default width.
Values StartValues()
{
    Values values;
    // Two minutes and five seconds, 125 seconds in all, which is the starting number the offset
    // picker test expects to be handed.
    values.m_tsTimeOffset = DateTimeSpan(0, 0, 2, 5);
    // The strings here hold Latin-1 bytes, and 0xE9 is é. A non-ASCII character in the user ID and
    // in the WAV path makes a wrong conversion show up on the way into the dialog and on the way
    // out.
    values.m_strUserID = "bidder\xe9";
    // The flags alternate between on and off, so a box tied to its neighbour's flag is noticed.
    // Flags not set here keep the defaults of Values, and later tests count on those: minimizing
    // to the timer and the alarm are off, desktop notifications and the tray icon are on.
    values.m_bUpdateOpenOnStart = 1;
    values.m_bUpdateEndedOnStart = 0;
    values.m_bUpdateEndedItem = 1;
    values.m_bAutoPaste = 0;
    values.m_bAutoUpdate = 1;
    values.m_nAutoCount = 4;
    values.m_nAutoTime = 15;
    values.m_dAlarmTime = 300.0;
    values.m_strAlarmWAV = "/home/user/caf\xe9.wav";
    values.m_nSite = 2;
    for (int column = 0; column < CItemModel::numColumns; ++column)
        values.m_nColumnWidths[column] = CItemModel::columns[column].defaultWidth;
    // Choice 1 is Medium, height 80. A height that belongs to a choice passes through OK
    // unchanged, which tests comparing all values before and after need; a height in between would
    // be replaced.
    values.m_nDigitHeight = CConfigureDlg::DigitHeightOf(1);
    return values;
}

// Compares field by field with non-fatal checks, so one run reports every difference. A field
// added to Values has to be added here too, or the tests for Cancel, for a refused OK and for
// reading all fields will not notice when it changes.
void ExpectSameValues(const Values& actual, const Values& expected)
{
    EXPECT_EQ(actual.m_tsTimeOffset.GetTotalSeconds(), expected.m_tsTimeOffset.GetTotalSeconds());
    // The status is compared besides the seconds because a span carries its own validity, which
    // the number alone does not show.
    EXPECT_EQ(actual.m_tsTimeOffset.GetStatus(), expected.m_tsTimeOffset.GetStatus());
    EXPECT_EQ(actual.m_strUserID, expected.m_strUserID);
    EXPECT_EQ(actual.m_bUpdateOpenOnStart, expected.m_bUpdateOpenOnStart);
    EXPECT_EQ(actual.m_bUpdateEndedOnStart, expected.m_bUpdateEndedOnStart);
    EXPECT_EQ(actual.m_bUpdateEndedItem, expected.m_bUpdateEndedItem);
    EXPECT_EQ(actual.m_bAutoPaste, expected.m_bAutoPaste);
    EXPECT_EQ(actual.m_bMinimizeToTimer, expected.m_bMinimizeToTimer);
    EXPECT_EQ(actual.m_bUseAlarm, expected.m_bUseAlarm);
    EXPECT_EQ(actual.m_bAutoUpdate, expected.m_bAutoUpdate);
    EXPECT_EQ(actual.m_nAutoCount, expected.m_nAutoCount);
    EXPECT_EQ(actual.m_nAutoTime, expected.m_nAutoTime);
    EXPECT_EQ(actual.m_dAlarmTime, expected.m_dAlarmTime);
    EXPECT_EQ(actual.m_strAlarmWAV, expected.m_strAlarmWAV);
    EXPECT_EQ(actual.m_nSite, expected.m_nSite);
    EXPECT_EQ(actual.m_bDesktopNotifications, expected.m_bDesktopNotifications);
    EXPECT_EQ(actual.m_bTrayIcon, expected.m_bTrayIcon);
    for (int column = 0; column < CItemModel::numColumns; ++column)
        EXPECT_EQ(actual.m_nColumnWidths[column], expected.m_nColumnWidths[column]) << column;
    EXPECT_EQ(actual.m_nDigitHeight, expected.m_nDigitHeight);
}

// Replaces a field's text by typing, as the user would.
void Type(QLineEdit* edit, const QString& text)
{
    // Focus comes first so that a later move away counts as leaving the field. Selecting all and
    // pressing Backspace empties it, so an empty text leaves the field blank, as the case of an
    // empty number needs.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    bool ascii = true;
    for (const QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    // The test library types ASCII only; other characters arrive as input
    // would, at the cursor.
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// A click on the box itself: the space to the right of a box's text does
// not toggle it.
void Click(QCheckBox* box)
{
    // Half the height in from the left and from the top is the middle of the square indicator at
    // the left edge: for a box 20 pixels high, the point (10, 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// The text must match exactly, including any ampersand. The result is null when no label has it,
// so callers check before they use it.
QLabel* LabelWithText(const QDialog& dialog, const QString& text)
{
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Row rectangles are in viewport coordinates, so the click goes to the viewport and not to the
// list itself. The row has to be in view, which needs a shown dialog. With the list's
// multi-selection each click flips that row alone.
void ClickRow(QListWidget* list, int row)
{
    const QRect cell = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// The test library makes a new fixture object for each test, and with it a new m_home, but the
// prompter is shared by the whole process. Clearing it in SetUp keeps messages of an earlier test
// from being counted by checks such as Texts().empty(). The tests take their dialog from Open when
// they need focus, clicks or keys, and build one directly when they only look at its state.
class ConfigureDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test library skip the test body, so no dialog is
        // opened without a valid home.
        ASSERT_TRUE(m_home.isValid());
        Prompter().Clear();
    }

    // A shown, active dialog, so that focus moves deliver their events.
    std::unique_ptr<CConfigureDlg> Open(const Values& values)
    {
        auto dialog = std::make_unique<CConfigureDlg>(values);
        dialog->show();
        dialog->activateWindow();
        // This waits until the window is active or a timeout passes. It has to be an EXPECT, since
        // the ASSERT macros return without a value and cannot be used in a function that returns
        // one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // As a member it is made before the test body runs and outlives the dialogs the body creates.
    CTempHome m_home;
};
} // namespace

TEST_F(ConfigureDlgTest, ControlsCarryTheirTexts)
{
    // The dialog is never shown here: its texts, read-only states and default button must already
    // be in place after construction.
    CConfigureDlg dialog(StartValues());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configure"));

    QStringList boxes;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        boxes << box->title();
    // Sorting makes the check independent of the order in which the group boxes were created.
    boxes.sort();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Alarm"), QStringLiteral("Digit Height")}));

    const char* digits[] = {"&Small", "&Medium", "&Large", "&Huge"};
    for (int choice = 0; choice < 4; ++choice)
    {
        ASSERT_NE(dialog.DigitButton(choice), nullptr);
        // text() returns the ampersand that marks the shortcut letter, so these comparisons pin
        // the letters as well as the words.
        EXPECT_EQ(dialog.DigitButton(choice)->text(), QString::fromLatin1(digits[choice]));
    }

    const std::pair<QCheckBox*, const char*> checks[] = {
        {dialog.UpdateOpenBox(), "&On startup, update all open items"},
        {dialog.UpdateEndedBox(), "On startup, update items that have ended"},
        {dialog.UpdateEndedItemBox(), "Update item when auction &ends"},
        {dialog.AutoPasteBox(), "&Automatically paste items from the clipboard"},
        {dialog.MinimizeToTimerBox(), "Minimize to &Timer Window"},
        {dialog.DesktopNotificationsBox(), "Desktop &notifications"},
        {dialog.TrayIconBox(), "Show in the system tra&y"},
        {dialog.StartAtLoginBox(), "Start Lotwick &when I log in"},
        {dialog.AutoUpdateBox(), "Auto update the next"},
        {dialog.AlarmBox(), "Enable Alarm"},
    };
    for (const auto& [box, text] : checks)
        EXPECT_EQ(box->text(), QString::fromLatin1(text));

    const std::pair<QPushButton*, const char*> buttons[] = {
        {dialog.AlarmTimeButton(), "..."}, {dialog.AlarmWavButton(), "..."},
        {dialog.OffsetButton(), "..."},    {dialog.OkButton(), "OK"},
        {dialog.CancelButton(), "Cancel"}, {dialog.HelpButton(), "&Help..."},
    };
    for (const auto& [button, text] : buttons)
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
    // The default button is what Return in a field presses, and the test of Enter in a number
    // field depends on it.
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    EXPECT_TRUE(dialog.AlarmTimeEdit()->isReadOnly());
    EXPECT_TRUE(dialog.OffsetEdit()->isReadOnly());
    EXPECT_FALSE(dialog.AlarmWavEdit()->isReadOnly());
    EXPECT_FALSE(dialog.UserIdEdit()->isReadOnly());
    EXPECT_FALSE(dialog.SiteCombo()->isEditable());
    // In this mode a click ticks or unticks one row and leaves the others alone. An extended
    // selection would drop the other rows on a plain click, and OK would then hide their columns.
    EXPECT_EQ(dialog.ColumnList()->selectionMode(), QAbstractItemView::MultiSelection);
}

// The boxes the dialog has beyond its long-standing texts take letters that
// no other control of it takes.
TEST_F(ConfigureDlgTest, BoxesOfTheirOwnTakeLettersNoOtherControlTakes)
{
    CConfigureDlg dialog(StartValues());
    const QStringList texts = DialogTexts(dialog);
    for (const QCheckBox* box :
         {dialog.DesktopNotificationsBox(), dialog.TrayIconBox(), dialog.StartAtLoginBox()})
    {
        const QChar key = Mnemonic(box->text());
        ASSERT_FALSE(key.isNull()) << box->text().toStdString();
        // The box's own text is among those counted, so a letter used by nobody else gives one,
        // not zero.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [key](const QString& text) { return Mnemonic(text) == key; }),
                  1)
            << box->text().toStdString();
    }
}

TEST_F(ConfigureDlgTest, LabelsAreBuddiesOfTheirFields)
{
    CConfigureDlg dialog(StartValues());
    const std::pair<const char*, QWidget*> labels[] = {
        {"items every", dialog.CountEdit()},
        {"minutes.", dialog.MinutesEdit()},
        {"Alarm Time:", dialog.AlarmTimeEdit()},
        {"Alarm WAV file path:", dialog.AlarmWavEdit()},
        {"&Local to eBay time difference:", dialog.OffsetEdit()},
        {"&eBay Site Country:", dialog.SiteCombo()},
        {"&Online Auction User ID:", dialog.UserIdEdit()},
        {"List &Columns:", dialog.ColumnList()},
    };
    // A shortcut letter in a label acts through its buddy: Alt+C for "List &Columns:" can move the
    // focus to the list only while the two are tied together.
    for (const auto& [text, field] : labels)
    {
        QLabel* label = LabelWithText(dialog, QString::fromLatin1(text));
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->buddy(), field) << text;
    }
}

TEST_F(ConfigureDlgTest, OpensWithTheGivenValues)
{
    // Flags that StartValues leaves off are switched on here, so both states of those boxes are
    // seen across the tests. The minimize box stays off, to show that the dialog does not simply
    // tick everything.
    Values values = StartValues();
    values.m_bUpdateEndedOnStart = 1;
    values.m_bAutoPaste = 1;
    values.m_bUseAlarm = 1;
    values.m_nDigitHeight = CConfigureDlg::DigitHeightOf(2);
    CConfigureDlg dialog(values);

    EXPECT_TRUE(dialog.UpdateOpenBox()->isChecked());
    EXPECT_TRUE(dialog.UpdateEndedBox()->isChecked());
    EXPECT_TRUE(dialog.UpdateEndedItemBox()->isChecked());
    EXPECT_TRUE(dialog.AutoPasteBox()->isChecked());
    EXPECT_FALSE(dialog.MinimizeToTimerBox()->isChecked());
    EXPECT_TRUE(dialog.DesktopNotificationsBox()->isChecked());
    EXPECT_TRUE(dialog.TrayIconBox()->isChecked());
    EXPECT_TRUE(dialog.AutoUpdateBox()->isChecked());
    EXPECT_TRUE(dialog.AlarmBox()->isChecked());
    EXPECT_EQ(dialog.CountEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog.MinutesEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(dialog.AlarmTimeEdit()->text(), QStringLiteral("00:05:00"));
    // The single byte 0xE9 must appear as U+00E9. Read as UTF-8 it would not be a valid character,
    // so this fails if the path is converted with the wrong encoding.
    EXPECT_EQ(dialog.AlarmWavEdit()->text(), QStringLiteral(u"/home/user/caf\u00e9.wav"));
    EXPECT_EQ(dialog.OffsetEdit()->text(), QStringLiteral("00:02:05"));
    EXPECT_EQ(dialog.SiteCombo()->currentText(), QStringLiteral("United Kingdom"));
    EXPECT_EQ(dialog.UserIdEdit()->text(), QStringLiteral(u"bidder\u00e9"));
    EXPECT_TRUE(dialog.DigitButton(2)->isChecked());
    for (int choice : {0, 1, 3})
        EXPECT_FALSE(dialog.DigitButton(choice)->isChecked()) << choice;
}

TEST_F(ConfigureDlgTest, CountryListIsSortedEachEntryCarryingItsSite)
{
    CConfigureDlg dialog(StartValues());
    QComboBox* combo = dialog.SiteCombo();
    std::vector<std::pair<QString, int>> entries;
    for (int index = 0; index < combo->count(); ++index)
        entries.emplace_back(combo->itemText(index), combo->itemData(index).toInt());
    // The position in the list is not the site number: Australia stands at index 0 but is site 1,
    // and United States stands last but is site 0. Each entry therefore carries its site as item
    // data. Comparing whole vectors also checks the order and that there are no further entries.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("Australia"), 1},
        {QStringLiteral("Canada"), 3},
        {QStringLiteral("United Kingdom"), 2},
        {QStringLiteral("United States"), 0},
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(ConfigureDlgTest, OpensOnTheCurrentSiteAndOkGivesTheChosenOne)
{
    // The shown name follows from the stored site, and the result from the chosen entry. Opening
    // with 0 shows United States; picking Canada, which is at index 1, must give 3 and not 1. The
    // last case chooses the entry already shown and keeps its site.
    const struct
    {
        int site;
        const char* shown;
        const char* chosen;
        int result;
    } cases[] = {
        {0, "United States", "Canada", 3},
        {1, "Australia", "United Kingdom", 2},
        {2, "United Kingdom", "Australia", 1},
        {3, "Canada", "United States", 0},
        {3, "Canada", "Canada", 3},
    };
    for (const auto& c : cases)
    {
        Values values = StartValues();
        values.m_nSite = c.site;
        auto dialog = Open(values);
        EXPECT_EQ(dialog->SiteCombo()->currentText(), QString::fromLatin1(c.shown)) << c.site;
        dialog->SiteCombo()->setCurrentIndex(
            dialog->SiteCombo()->findText(QString::fromLatin1(c.chosen)));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.site;
        EXPECT_EQ(dialog->GetValues().m_nSite, c.result) << c.site;
    }
}

TEST_F(ConfigureDlgTest, ColumnListHoldsTheTitlesInColumnOrderSelectedFromWidthThree)
{
    // A column counts as shown from a width of 3 upwards. Widths 0, 2 and -4 therefore open
    // unselected, while column 5 with exactly 3 is selected.
    Values values = StartValues();
    values.m_nColumnWidths[1] = 0;
    values.m_nColumnWidths[4] = 2; // dragged nearly shut
    values.m_nColumnWidths[5] = 3;
    values.m_nColumnWidths[9] = -4;
    CConfigureDlg dialog(values);

    QStringList titles;
    for (const CItemModel::ColumnInfo& column : CItemModel::columns)
        titles << QString::fromLatin1(column.title);
    EXPECT_EQ(ListTexts(dialog.ColumnList()), titles);
    // The expected titles come from the same table the model uses, so these two fixed names pin
    // which column comes first and which comes last.
    EXPECT_EQ(titles.first(), QStringLiteral("Flags"));
    EXPECT_EQ(titles.last(), QStringLiteral("Notes"));

    for (int column = 0; column < CItemModel::numColumns; ++column)
        EXPECT_EQ(dialog.ColumnList()->item(column)->isSelected(),
                  column != 1 && column != 4 && column != 9)
            << column;
}

TEST_F(ConfigureDlgTest, OkHidesUntickedColumnsAndGivesReTickedOnesTheirDefaultWidth)
{
    // OK treats a column by its tick and its former width. An unticked one gets 0, a ticked one
    // that was at least 3 wide keeps its width, and a ticked one that was narrower gets its
    // default. Here 123 becomes 0 when unticked, 0 and 1 become 170 and 90 when ticked, and 3
    // stays 3.
    Values values = StartValues();
    values.m_nColumnWidths[2] = 123; // a width of the user's own
    values.m_nColumnWidths[3] = 0;   // hidden
    values.m_nColumnWidths[6] = 1;   // dragged narrower than 3
    values.m_nColumnWidths[7] = 2;
    values.m_nColumnWidths[8] = 3;
    auto dialog = Open(values);
    QListWidget* list = dialog->ColumnList();

    // Clicks flip the state a row opened with, so the same action unticks columns 2 and 10, which
    // were shown, and ticks columns 3 and 6, which were too narrow to count as shown.
    ClickRow(list, 2);  // untick the Time Left column
    ClickRow(list, 3);  // tick Ends again
    ClickRow(list, 6);  // tick Shipping
    ClickRow(list, 10); // untick Notes
    EXPECT_FALSE(list->item(2)->isSelected());
    EXPECT_TRUE(list->item(3)->isSelected());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    std::int32_t expected[CItemModel::numColumns];
    for (int column = 0; column < CItemModel::numColumns; ++column)
        expected[column] = CItemModel::columns[column].defaultWidth;
    expected[2] = 0;
    // The loop above has already put the default widths here, so 170 and 90 also pin those two
    // defaults. Changing them in CItemModel::columns means changing them here.
    expected[3] = 170;
    expected[6] = 90;
    // Column 7 opened unticked because its width was 2, and nobody clicked it. OK still writes 0,
    // so a nearly shut column ends up properly hidden.
    expected[7] = 0; // left unticked
    expected[8] = 3;
    expected[10] = 0;
    for (int column = 0; column < CItemModel::numColumns; ++column)
        EXPECT_EQ(dialog->GetValues().m_nColumnWidths[column], expected[column]) << column;

    // Ticking the hidden column again brings back its default width, not the
    // 123 it had before.
    auto again = Open(dialog->GetValues());
    EXPECT_FALSE(again->ColumnList()->item(2)->isSelected());
    ClickRow(again->ColumnList(), 2);
    QTest::mouseClick(again->OkButton(), Qt::LeftButton);
    EXPECT_EQ(again->GetValues().m_nColumnWidths[2], 90);
}

TEST_F(ConfigureDlgTest, EnableAlarmEnablesThePathAndBothAlarmButtons)
{
    for (const int useAlarm : {0, 1})
    {
        Values values = StartValues();
        values.m_bUseAlarm = useAlarm;
        auto dialog = Open(values);
        for (const int click : {0, 1, 2})
        {
            // The checks run before the click of the same round, so the loop variable counts the
            // clicks already made. Starting from an unticked box, the rounds expect disabled,
            // enabled and disabled; starting from a ticked one, the reverse.
            const bool enabled = (useAlarm + click) % 2 == 1;
            EXPECT_EQ(dialog->AlarmWavEdit()->isEnabled(), enabled) << useAlarm << click;
            EXPECT_EQ(dialog->AlarmWavButton()->isEnabled(), enabled) << useAlarm << click;
            EXPECT_EQ(dialog->AlarmTimeButton()->isEnabled(), enabled) << useAlarm << click;
            // The time text itself is not part of the rule.
            EXPECT_TRUE(dialog->AlarmTimeEdit()->isEnabled());
            // Nothing else follows the alarm box.
            EXPECT_EQ(dialog->CountEdit()->isEnabled(), true);
            Click(dialog->AlarmBox());
        }
    }
}

TEST_F(ConfigureDlgTest, AutoUpdateEnablesBothNumbersAndTheirArrows)
{
    for (const int autoUpdate : {0, 1})
    {
        Values values = StartValues();
        values.m_bAutoUpdate = autoUpdate;
        // With the alarm on, the path field starts enabled, so the check further down can show
        // that it does not follow the auto-update box.
        values.m_bUseAlarm = 1;
        auto dialog = Open(values);
        for (const int click : {0, 1, 2})
        {
            const bool enabled = (autoUpdate + click) % 2 == 1;
            // The element type is spelled out because line edits and tool buttons have different
            // pointer types, from which no common one would be deduced.
            for (QWidget* widget : std::initializer_list<QWidget*>{
                     dialog->CountEdit(), dialog->CountUpButton(), dialog->CountDownButton(),
                     dialog->MinutesEdit(), dialog->MinutesUpButton(), dialog->MinutesDownButton()})
                EXPECT_EQ(widget->isEnabled(), enabled)
                    << widget->objectName().toStdString() << " " << autoUpdate << click;
            EXPECT_TRUE(dialog->AlarmWavEdit()->isEnabled());
            Click(dialog->AutoUpdateBox());
        }
    }
}

TEST_F(ConfigureDlgTest, LeavingANumberFieldBringsATypedNumberWithinItsLimits)
{
    // A whole number is brought into 1 to 10 for the count and 1 to 60 for the minutes: 11 becomes
    // 10, 99 becomes 60 and -3 becomes 1. Blanks around a number are accepted and removed, as " 8
    // " shows. Text that is no whole number, such as 2.5, stays as typed and is not rounded.
    const struct
    {
        bool count;
        const char* typed;
        const char* shown;
    } cases[] = {
        {true, "0", "1"},      {true, "11", "10"},   {true, "-3", "1"}, {true, "7", "7"},
        {true, " 8 ", "8"},    {false, "99", "60"},  {false, "0", "1"}, {false, "60", "60"},
        {false, "1", "1"},     {true, "abc", "abc"}, // not a number: left for OK to refuse
        {false, "2.5", "2.5"},
    };
    for (const auto& c : cases)
    {
        auto dialog = Open(StartValues());
        QLineEdit* edit = c.count ? dialog->CountEdit() : dialog->MinutesEdit();
        Type(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)); // nothing happens while typing
        QTest::keyClick(edit, Qt::Key_Tab);
        // Without this check, a Tab that failed to move the focus would let the cases whose text
        // stays the same pass for the wrong reason.
        EXPECT_NE(QApplication::focusWidget(), edit) << c.typed;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.count << " " << c.typed;
    }

    // Focus taken away by a click elsewhere counts as leaving too.
    auto dialog = Open(StartValues());
    Type(dialog->MinutesEdit(), QStringLiteral("500"));
    dialog->UserIdEdit()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(dialog->MinutesEdit()->text(), QStringLiteral("60"));
}

TEST_F(ConfigureDlgTest, SpinButtonsStepByOneAndStopAtTheLimits)
{
    auto dialog = Open(StartValues());
    struct Field
    {
        QLineEdit* edit;
        QToolButton* up;
        QToolButton* down;
        int high;
    };
    const Field fields[] = {
        {dialog->CountEdit(), dialog->CountUpButton(), dialog->CountDownButton(), 10},
        {dialog->MinutesEdit(), dialog->MinutesUpButton(), dialog->MinutesDownButton(), 60},
    };
    for (const Field& f : fields)
    {
        // Starting one below the limit, the first click reaches it and the second must change
        // nothing: for the count 9, 10, 10, and then 9 after the step down. The lower end is tried
        // the same way from 2.
        f.edit->setText(QString::number(f.high - 1));
        QTest::mouseClick(f.up, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QString::number(f.high));
        QTest::mouseClick(f.up, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QString::number(f.high));
        QTest::mouseClick(f.down, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QString::number(f.high - 1));

        f.edit->setText(QStringLiteral("2"));
        QTest::mouseClick(f.down, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QStringLiteral("1"));
        QTest::mouseClick(f.down, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QStringLiteral("1"));

        // The step applies to the typed number, then the limits.
        f.edit->setText(QStringLiteral("99"));
        // 99 less one is 98, which is cut to 10 for the count and to 60 for the minutes. Applying
        // the limits first would give 9 and 59. Likewise -7 plus one is -6 and becomes 1, where
        // limiting first would give 2.
        QTest::mouseClick(f.down, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QString::number(f.high));
        f.edit->setText(QStringLiteral("-7"));
        QTest::mouseClick(f.up, Qt::LeftButton);
        EXPECT_EQ(f.edit->text(), QStringLiteral("1"));

        // The arrow keys in the field do the same.
        f.edit->setText(QStringLiteral("5"));
        QTest::keyClick(f.edit, Qt::Key_Up);
        EXPECT_EQ(f.edit->text(), QStringLiteral("6"));
        QTest::keyClick(f.edit, Qt::Key_Down);
        QTest::keyClick(f.edit, Qt::Key_Down);
        EXPECT_EQ(f.edit->text(), QStringLiteral("4"));
    }
    // Running into a limit or starting from a number outside it is settled silently; the spin
    // buttons bring up no message.
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(ConfigureDlgTest, SpinningAFieldThatHoldsNoNumberStepsFromItsLastNumber)
{
    auto dialog = Open(StartValues()); // count 4
    // Setting the text directly does not replace the last number the dialog knows, which is still
    // the 4 it opened with. The click therefore gives 4 + 1 = 5.
    dialog->CountEdit()->setText(QStringLiteral("x"));
    QTest::mouseClick(dialog->CountUpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->CountEdit()->text(), QStringLiteral("5"));
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(ConfigureDlgTest, OkRefusesAFieldThatIsNotAWholeNumberAndStaysOpen)
{
    // The whole text has to be a number, so "3x" is not read as 3 and "1.5" not as 1. Blank and
    // empty fields are refused too, not taken as zero. Numbers merely out of range are not among
    // these cases, since they are corrected instead of refused.
    const struct
    {
        bool count;
        const char* typed;
    } cases[] = {
        {true, "abc"}, {true, ""}, {true, "1.5"}, {false, "ten"}, {false, "3x"}, {false, " "},
    };
    for (const auto& c : cases)
    {
        // One dialog after another is refused in this loop, so the record is emptied each time for
        // the count of exactly one message to hold.
        Prompter().Clear();
        const Values values = StartValues();
        auto dialog = Open(values);
        QLineEdit* edit = c.count ? dialog->CountEdit() : dialog->MinutesEdit();
        Type(edit, QString::fromLatin1(c.typed));
        // This changes a valid field before the refused OK. If OK stored fields before it had
        // checked the numbers, the comparison with the starting values below would catch the
        // altered flag.
        dialog->UpdateOpenBox()->setChecked(false);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);

        ASSERT_EQ(Prompter().Messages().size(), 1u) << c.typed;
        EXPECT_EQ(Prompter().Messages()[0].text, "Please enter an integer.");
        EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::Ok);
        EXPECT_TRUE(dialog->isVisible()) << c.typed;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.typed;
        // Clicking OK may move the focus away, so the refusal has to bring it back to the faulty
        // field. With all its text selected there, the next typed key replaces it.
        EXPECT_EQ(QApplication::focusWidget(), edit) << c.typed;
        EXPECT_EQ(edit->selectedText(), edit->text()) << c.typed;
        ExpectSameValues(dialog->GetValues(), values);

        // Put right, the same OK goes through.
        Type(edit, QStringLiteral("6"));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        // The count is still one from the refusal, which shows that the second OK raised no
        // message of its own.
        EXPECT_EQ(Prompter().Messages().size(), 1u) << c.typed;
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(c.count ? dialog->GetValues().m_nAutoCount : dialog->GetValues().m_nAutoTime, 6);
        EXPECT_EQ(dialog->GetValues().m_bUpdateOpenOnStart, 0);
    }
}

// Values nobody filled in are the program's defaults, as the settings table
// has them (automatic paste and the update of ended items on start both on),
// and OK hands them back as they came.
TEST_F(ConfigureDlgTest, FreshValuesShowTheSettingsDefaults)
{
    const CProgramSettings defaults;
    auto dialog = Open(Values());
    const struct
    {
        QCheckBox* box;
        std::int32_t setting;
    } boxes[] = {{dialog->UpdateOpenBox(), defaults.m_bUpdateOpenOnStart},
                 {dialog->UpdateEndedBox(), defaults.m_bUpdateEndedOnStart},
                 {dialog->UpdateEndedItemBox(), defaults.m_bUpdateEndedItem},
                 {dialog->AutoPasteBox(), defaults.m_bAutoPaste},
                 {dialog->MinimizeToTimerBox(), defaults.m_bMinimizeToTimer},
                 {dialog->DesktopNotificationsBox(), defaults.m_bDesktopNotifications},
                 {dialog->TrayIconBox(), defaults.m_bTrayIcon},
                 {dialog->AutoUpdateBox(), defaults.m_bAutoUpdate},
                 {dialog->AlarmBox(), defaults.m_bUseAlarm}};
    for (const auto& [box, setting] : boxes)
        EXPECT_EQ(box->isChecked(), setting != 0) << box->objectName().toStdString();
    // The loop only shows that dialog and settings agree. These two lines also pin that both
    // defaults are on, which would otherwise go unnoticed if both sides changed together.
    EXPECT_TRUE(dialog->AutoPasteBox()->isChecked());
    EXPECT_TRUE(dialog->UpdateEndedBox()->isChecked());
    EXPECT_EQ(dialog->CountEdit()->text(), QString::number(defaults.m_nAutoCount));
    EXPECT_EQ(dialog->MinutesEdit()->text(), QString::number(defaults.m_nAutoTime));
    EXPECT_TRUE(
        dialog->DigitButton(CConfigureDlg::DigitChoiceOf(defaults.m_nDigitHeight))->isChecked());

    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    CProgramSettings stored;
    // Both defaults are on, so these flags are switched off first. The comparisons after the store
    // then pass only if StoreEditedSettings really wrote them.
    stored.m_bAutoPaste = 0;
    stored.m_bUpdateEndedOnStart = 0;
    dialog->GetValues().StoreEditedSettings(stored);
    EXPECT_EQ(stored.m_bAutoPaste, defaults.m_bAutoPaste);
    EXPECT_EQ(stored.m_bUpdateEndedOnStart, defaults.m_bUpdateEndedOnStart);
    // This holds only while the default height is one of the four heights the choices stand for,
    // as OK replaces any other.
    EXPECT_EQ(dialog->GetValues().m_nDigitHeight, defaults.m_nDigitHeight);
}

TEST_F(ConfigureDlgTest, OkReadsEveryField)
{
    const Values start = StartValues();
    auto dialog = Open(start);
    QTest::mouseClick(dialog->DigitButton(3), Qt::LeftButton);
    Click(dialog->UpdateOpenBox());
    Click(dialog->UpdateEndedBox());
    Click(dialog->UpdateEndedItemBox());
    Click(dialog->AutoPasteBox());
    Click(dialog->MinimizeToTimerBox());
    Click(dialog->DesktopNotificationsBox());
    Click(dialog->TrayIconBox());
    // The alarm starts off, and its path field is disabled until this click, so it has to come
    // before the path is typed.
    Click(dialog->AlarmBox());
    Type(dialog->CountEdit(), QStringLiteral("9"));
    Type(dialog->MinutesEdit(), QStringLiteral("45"));
    // This comes after the typing because it switches auto update off and disables both number
    // fields, which would then take no keys. OK is still expected to read 9 and 45 from the
    // disabled fields.
    Click(dialog->AutoUpdateBox());
    Type(dialog->AlarmWavEdit(), QStringLiteral(u"/tmp/\u00e0larm.wav"));
    Type(dialog->UserIdEdit(), QStringLiteral("someone"));
    dialog->SiteCombo()->setCurrentIndex(dialog->SiteCombo()->findText(QStringLiteral("Canada")));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());

    // Starting from the original values means that everything not touched above, such as the time
    // offset, the alarm time and the column widths, must come through OK unchanged.
    Values expected = start;
    expected.m_nDigitHeight = CConfigureDlg::DigitHeightOf(3);
    expected.m_bUpdateOpenOnStart = 0;
    expected.m_bUpdateEndedOnStart = 1;
    expected.m_bUpdateEndedItem = 0;
    expected.m_bAutoPaste = 1;
    expected.m_bMinimizeToTimer = 1;
    expected.m_bDesktopNotifications = 0;
    expected.m_bTrayIcon = 0;
    expected.m_bUseAlarm = 1;
    expected.m_nAutoCount = 9;
    expected.m_nAutoTime = 45;
    expected.m_bAutoUpdate = 0;
    // The à typed as U+00E0 has to come back as the one byte 0xE0. The escape ends before the l
    // because that is no hex digit; a following letter from a to f would be swallowed by it.
    expected.m_strAlarmWAV = "/tmp/\xe0larm.wav";
    expected.m_strUserID = "someone";
    expected.m_nSite = 3;
    ExpectSameValues(dialog->GetValues(), expected);
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(ConfigureDlgTest, EnterInANumberFieldGivesTheNumberWithinItsLimits)
{
    const struct
    {
        const char* count;
        const char* minutes;
        int readCount;
        int readMinutes;
    } cases[] = {{"3", "30", 3, 30}, {"0", "99", 1, 60}, {"12", "0", 10, 1}};
    for (const auto& c : cases)
    {
        auto dialog = Open(StartValues());
        Type(dialog->CountEdit(), QString::fromLatin1(c.count));
        Type(dialog->MinutesEdit(), QString::fromLatin1(c.minutes));
        // Return arrives while the minutes field still has the focus, whereas the count was
        // already left when the minutes were typed. Both ways have to end within the limits: 99
        // minutes are read as 60 and a count of 12 as 10.
        QTest::keyClick(dialog->MinutesEdit(), Qt::Key_Return);
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.count;
        EXPECT_EQ(dialog->GetValues().m_nAutoCount, c.readCount) << c.count;
        EXPECT_EQ(dialog->GetValues().m_nAutoTime, c.readMinutes) << c.minutes;
    }
}

TEST_F(ConfigureDlgTest, CancelHandsBackNothingChanged)
{
    // Three ways of closing without OK are tried, and each has to end as Rejected with the values
    // untouched.
    const std::vector<std::pair<const char*, std::function<void(CConfigureDlg&)>>> closes = {
        {"Cancel", [](CConfigureDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](CConfigureDlg& d) { QTest::keyClick(d.UserIdEdit(), Qt::Key_Escape); }},
        {"close box", [](CConfigureDlg& d) { d.close(); }},
    };
    for (const auto& [what, close] : closes)
    {
        const Values start = StartValues();
        auto dialog = Open(start);
        dialog->SetTimePicker(
            [](double* value, int, int)
            {
                *value = -7200.0;
                return 1;
            });
        // The handlers are called directly because the alarm is off in these values and its time
        // button is disabled, so a click on it would do nothing.
        dialog->OnBrowseOffset();
        dialog->OnBrowseAlarmTime();
        // This makes sure the dialog really took an edit before it is closed. Otherwise unchanged
        // values at the end would prove nothing.
        ASSERT_EQ(dialog->OffsetEdit()->text(), QStringLiteral("-02:00:00"));
        QTest::mouseClick(dialog->DigitButton(0), Qt::LeftButton);
        Click(dialog->UpdateOpenBox());
        ClickRow(dialog->ColumnList(), 0);
        Type(dialog->UserIdEdit(), QStringLiteral("other"));
        Type(dialog->CountEdit(), QStringLiteral("1"));
        dialog->SiteCombo()->setCurrentIndex(0);

        close(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << what;
        EXPECT_FALSE(dialog->isVisible()) << what;
        ExpectSameValues(dialog->GetValues(), start);
    }
}

TEST_F(ConfigureDlgTest, DigitChoiceFollowsTheStoredHeight)
{
    // Each choice reaches up to and including its own height: up to 50 is Small, 51 to 80 Medium,
    // 81 to 110 Large, and anything above is Huge. Zero and negative heights fall to Small, and
    // there is no upper end.
    const struct
    {
        std::int32_t height;
        int choice;
    } cases[] = {{-5, 0}, {0, 0},   {50, 0},  {51, 1},  {65, 1},  {80, 1},
                 {81, 2}, {110, 2}, {111, 3}, {140, 3}, {2000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CConfigureDlg::DigitChoiceOf(c.height), c.choice) << c.height;

    const std::int32_t heights[] = {50, 80, 110, 140};
    for (int choice = 0; choice < 4; ++choice)
    {
        EXPECT_EQ(CConfigureDlg::DigitHeightOf(choice), heights[choice]);
        // Going from choice to height and back must give the same choice, so opening the dialog
        // and pressing OK again and again does not shift the size.
        EXPECT_EQ(CConfigureDlg::DigitChoiceOf(heights[choice]), choice);
    }

    // A stored 65 opens on Medium, and OK without changes gives Medium's 80.
    Values values = StartValues();
    values.m_nDigitHeight = 65;
    auto dialog = Open(values);
    EXPECT_TRUE(dialog->DigitButton(1)->isChecked());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->GetValues().m_nDigitHeight, 80);

    // Each choice clicked is the one handed back.
    for (int choice = 0; choice < 4; ++choice)
    {
        auto d = Open(StartValues());
        QTest::mouseClick(d->DigitButton(choice), Qt::LeftButton);
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        EXPECT_EQ(d->GetValues().m_nDigitHeight, CConfigureDlg::DigitHeightOf(choice));
    }
}

TEST_F(ConfigureDlgTest, OffsetTextShowsTheSignAndTheTimeWithinADay)
{
    // Whole days are left out of the text: 26 hours are one day and two hours and read 02:00:00,
    // and a full 86400 seconds read 00:00:00. The sign applies to the text as a whole, so -90061,
    // which is minus one day, one hour, one minute and one second, reads -01:01:01.
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},           {-3600, "-01:00:00"}, {26 * 3600, "02:00:00"},
        {-26 * 3600, "-02:00:00"}, {125, "00:02:05"},    {-1, "-00:00:01"},
        {86399, "23:59:59"},       {86400, "00:00:00"},  {-90061, "-01:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConfigureDlg::OffsetText(CConfigureDlg::OffsetFromSeconds(c.seconds)),
                  QString::fromLatin1(c.text))
            << c.seconds;
}

TEST_F(ConfigureDlgTest, OffsetFromSecondsSplitsEachPartTowardZero)
{
    // 90061 is 86400 + 3600 + 60 + 1, so every part is 1, and its negative has every part at -1.
    // Rounding down instead of toward zero would break the negative cases: -59.9 has to give -59
    // seconds, not a whole minute less.
    const struct
    {
        double seconds;
        long days;
        int hours, minutes, wholeSeconds;
    } cases[] = {
        {0, 0, 0, 0, 0},          {90061, 1, 1, 1, 1},
        {-90061, -1, -1, -1, -1}, {-3600, 0, -1, 0, 0},
        {-59.9, 0, 0, 0, -59},    {59.9, 0, 0, 0, 59}, // fractions of a second are dropped
        {-172800.5, -2, 0, 0, 0}, {3 * 86400 + 7322, 3, 2, 2, 2},
    };
    for (const auto& c : cases)
    {
        const DateTimeSpan span = CConfigureDlg::OffsetFromSeconds(c.seconds);
        EXPECT_TRUE(span.IsValid());
        EXPECT_EQ(span.GetDays(), c.days) << c.seconds;
        EXPECT_EQ(span.GetHours(), c.hours) << c.seconds;
        EXPECT_EQ(span.GetMinutes(), c.minutes) << c.seconds;
        EXPECT_EQ(span.GetSeconds(), c.wholeSeconds) << c.seconds;
        // The total is built from the expected parts and not from the input, so a dropped fraction
        // must be gone from the span as well: -172800.5 gives exactly -172800.
        EXPECT_EQ(span.GetTotalSeconds(),
                  c.days * 86400.0 + c.hours * 3600.0 + c.minutes * 60.0 + c.wholeSeconds);
    }
}

TEST_F(ConfigureDlgTest, AlarmTimeTextShowsDaysOnlyWhenThereAreAny)
{
    // Unlike the offset text, this one keeps the days: 90000 is 86400 + 3600 and reads "1
    // 01:00:00". The day number is not padded and appears only from 86400 on; one second less
    // still reads 23:59:59.
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {90, "00:01:30"},      {90000, "1 01:00:00"},
        {86399, "23:59:59"}, {86400, "1 00:00:00"}, {12 * 86400 + 5, "12 00:00:05"},
        {3723, "01:02:03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConfigureDlg::AlarmTimeText(c.seconds), QString::fromLatin1(c.text))
            << c.seconds;
}

TEST_F(ConfigureDlgTest, AlarmTimePickerStartsFromTheAlarmTimeAndKeepsTypedFields)
{
    Values values = StartValues();
    values.m_bUseAlarm = 1;
    auto dialog = Open(values);
    std::vector<std::tuple<double, int, int>> calls;
    double answer = 90.0;
    int result = 1;
    // The picker captures by reference, so changing answer or result later in the test changes
    // what the next click gets. It notes the incoming value before overwriting it.
    dialog->SetTimePicker(
        [&](double* value, int withSeconds, int allowNegative)
        {
            calls.emplace_back(*value, withSeconds, allowNegative);
            // The keypad zeroes the value when cancelled.
            *value = result == 1 ? answer : 0.0;
            return result;
        });
    Type(dialog->AlarmWavEdit(), QStringLiteral("/typed/path.wav"));
    Type(dialog->UserIdEdit(), QStringLiteral("typed"));
    // This text is not a number, and OK would refuse it. Opening the picker must neither check it
    // nor bring up a message, and must leave it as typed.
    Type(dialog->CountEdit(), QStringLiteral("abc"));

    QTest::mouseClick(dialog->AlarmTimeButton(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    // The picker is handed the opening alarm time of 300 seconds, with seconds asked for and
    // negative times not allowed.
    EXPECT_EQ(calls[0], std::make_tuple(300.0, 1, 0));
    EXPECT_EQ(dialog->AlarmTimeEdit()->text(), QStringLiteral("00:01:30"));
    EXPECT_EQ(dialog->AlarmWavEdit()->text(), QStringLiteral("/typed/path.wav"));
    EXPECT_EQ(dialog->UserIdEdit()->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialog->CountEdit()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(Prompter().Texts().empty());

    answer = 90000.0;
    QTest::mouseClick(dialog->AlarmTimeButton(), Qt::LeftButton);
    // The second call begins at the 90 seconds just picked, so the dialog keeps its own working
    // value and does not go back to the one it opened with.
    EXPECT_EQ(std::get<0>(calls.at(1)), 90.0);
    EXPECT_EQ(dialog->AlarmTimeEdit()->text(), QStringLiteral("1 01:00:00"));

    // Cancelled: text and value stay.
    result = 0;
    // The picker writes 0.0 on this click while returning 0. The dialog has to go by the return
    // value, or cancelling would wipe the alarm time; the 90000 read after OK confirms it.
    QTest::mouseClick(dialog->AlarmTimeButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->AlarmTimeEdit()->text(), QStringLiteral("1 01:00:00"));

    // The count still holds "abc", so it has to be put right before OK can go through.
    Type(dialog->CountEdit(), QStringLiteral("3"));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetValues().m_dAlarmTime, 90000.0);
    EXPECT_EQ(dialog->GetValues().m_strAlarmWAV, "/typed/path.wav");
    EXPECT_EQ(dialog->GetValues().m_strUserID, "typed");
}

TEST_F(ConfigureDlgTest, OffsetPickerAllowsNegativeTimesAndCancelLeavesTheOffset)
{
    auto dialog = Open(StartValues()); // offset 00:02:05
    std::vector<std::tuple<double, int, int>> calls;
    double answer = -3600.0;
    int result = 1;
    dialog->SetTimePicker(
        [&](double* value, int withSeconds, int allowNegative)
        {
            calls.emplace_back(*value, withSeconds, allowNegative);
            *value = result == 1 ? answer : 0.0;
            return result;
        });
    Type(dialog->UserIdEdit(), QStringLiteral("typed"));

    QTest::mouseClick(dialog->OffsetButton(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    // 125 is the opening offset in seconds. The last argument is 1 here, since an offset may be
    // negative, while the alarm time passes 0.
    EXPECT_EQ(calls[0], std::make_tuple(125.0, 1, 1));
    EXPECT_EQ(dialog->OffsetEdit()->text(), QStringLiteral("-01:00:00"));
    EXPECT_EQ(dialog->UserIdEdit()->text(), QStringLiteral("typed"));

    answer = 26 * 3600.0;
    QTest::mouseClick(dialog->OffsetButton(), Qt::LeftButton);
    EXPECT_EQ(std::get<0>(calls.at(1)), -3600.0);
    EXPECT_EQ(dialog->OffsetEdit()->text(), QStringLiteral("02:00:00"));

    result = 0;
    QTest::mouseClick(dialog->OffsetButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->OffsetEdit()->text(), QStringLiteral("02:00:00"));

    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The field showed only 02:00:00 for this offset, yet the full 26 hours come back. The value
    // is therefore kept apart from the shown text and not read out of it, and the cancelled third
    // call did not disturb it.
    EXPECT_EQ(dialog->GetValues().m_tsTimeOffset.GetTotalSeconds(), 26 * 3600.0);
    EXPECT_EQ(dialog->GetValues().m_strUserID, "typed");
}

TEST_F(ConfigureDlgTest, WavChooserPutsThePathInItsFieldAndCancelKeepsTheTypedOne)
{
    Values values = StartValues();
    // The path field and its button are disabled while the alarm is off, so the clicks and typing
    // below need it on.
    values.m_bUseAlarm = 1;
    auto dialog = Open(values);
    std::vector<QString> filters;
    QString answer = QStringLiteral("/sounds/bell.wav");
    dialog->SetFileChooser(
        [&](const QString& filter)
        {
            filters.push_back(filter);
            return answer;
        });
    Type(dialog->UserIdEdit(), QStringLiteral("typed id"));
    Type(dialog->MinutesEdit(), QStringLiteral("33"));

    QTest::mouseClick(dialog->AlarmWavButton(), Qt::LeftButton);
    // Comparing the whole list also shows that one click asks for a file exactly once.
    EXPECT_EQ(filters, std::vector<QString>{QStringLiteral("WAV File (*.wav)")});
    EXPECT_EQ(dialog->AlarmWavEdit()->text(), QStringLiteral("/sounds/bell.wav"));
    EXPECT_EQ(dialog->UserIdEdit()->text(), QStringLiteral("typed id"));
    EXPECT_EQ(dialog->MinutesEdit()->text(), QStringLiteral("33"));

    // The typed path differs from the one chosen before, so the check after the cancelled chooser
    // tells keeping the field's text from going back to the last choice.
    Type(dialog->AlarmWavEdit(), QStringLiteral("/typed.wav"));
    answer.clear(); // cancelled
    QTest::mouseClick(dialog->AlarmWavButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->AlarmWavEdit()->text(), QStringLiteral("/typed.wav"));

    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetValues().m_strAlarmWAV, "/typed.wav");
    EXPECT_EQ(dialog->GetValues().m_nAutoTime, 33);
}

TEST_F(ConfigureDlgTest, HelpButtonAndF1AskForTheDialogsTopic)
{
    auto dialog = Open(StartValues());
    std::vector<int> contexts;
    dialog->SetHelpHandler([&](int context) { contexts.push_back(context); });
    QTest::mouseClick(dialog->HelpButton(), Qt::LeftButton);
    // The key goes to a field inside the dialog, not to the dialog itself, so F1 has to work from
    // wherever the focus is. Together with the button it gives two calls with the same context.
    QTest::keyClick(dialog->UserIdEdit(), Qt::Key_F1);
    EXPECT_EQ(contexts, (std::vector<int>{WindowHelpContext(IDD_CONFIGURE),
                                          WindowHelpContext(IDD_CONFIGURE)}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(HelpTopicOf(contexts.front()), QStringLiteral("configure.html"));
    // The list reports the context of the dialog it sits in, so asking for help on it leads to the
    // same topic.
    EXPECT_EQ(HelpContextOf(dialog->ColumnList()), WindowHelpContext(IDD_CONFIGURE));
}

TEST_F(ConfigureDlgTest, EveryTextFitsItsControl)
{
    // The dialog has to be shown, because the sizes are settled and the children count as visible
    // only then.
    auto dialog = Open(StartValues());
    const QRect inside = dialog->rect();
    for (QWidget* widget : dialog->findChildren<QWidget*>())
    {
        if (!widget->isVisible())
            continue;
        const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                             QStringLiteral(" ") + widget->objectName();
        // A child's own position is relative to its direct parent, which may be a group box.
        // Mapping it to the dialog puts every rectangle in the same coordinates as the dialog's
        // area.
        const QRect placed(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(inside.contains(placed)) << name.toStdString();
        // These controls need at least the size Qt suggests for their text. Push buttons have a
        // looser rule below, and the remaining kinds are only checked to lie within the dialog.
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) ||
            qobject_cast<QRadioButton*>(widget))
        {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name.toStdString();
            EXPECT_GE(widget->height(), widget->sizeHint().height()) << name.toStdString();
        }
        else if (auto* button = qobject_cast<QPushButton*>(widget))
        {
            // Buttons narrower than the style's usual minimum are fine as
            // long as their text fits.
            const QString text = QString(button->text()).remove(u'&');
            // The ampersand was removed because it marks the shortcut and is not drawn as a
            // character. The 8 pixels leave a little room around the text, so "Help..." needs its
            // own width plus 8.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(text) + 8)
                << name.toStdString();
        }
    }
    // All eleven titles without scrolling.
    QListWidget* list = dialog->ColumnList();
    // Row 10 is the last title, Notes. The rows run downwards from the top, so when its whole
    // rectangle lies in the unscrolled viewport, the ten above it are in view as well.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(10))));
}
