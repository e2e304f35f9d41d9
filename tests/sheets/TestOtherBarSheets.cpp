/*
 * Tests the property sheets of the buttons, scoreboard, day and date, and indicators bars. A test
 * adds the bar to the display, builds that bar's own sheet, edits the pages through their widgets
 * and compares the bar's fields after Apply or OK. Until then the edits live in the pages, and two
 * tests check that the bar is still unchanged. What a page offers depends on the kind of bar and
 * on the host, so hidden boxes, absent controls and shortened lists are checked as well as stored
 * values.
 */
#include "CButtonFilesDlg.h"
#include "CButtonsPage.h"
#include "CClock.h"
#include "CClockPage.h"
#include "CColorButton.h"
#include "CDayDatePage.h"
#include "CFileField.h"
#include "CHardwarePage.h"
#include "CIndicatorsPage.h"
#include "CKivoPropertySheet.h"
#include "CScoreboardPage.h"
#include "Hardware.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <iterator>

namespace
{
// Adds two readers that turn a list or a tab bar into strings, so one comparison checks content
// and order together. Here a sheet is a local of its test, not a member of the fixture.
class OtherBarSheetsTest : public SheetTest
{
protected:
    QStringList Items(QListWidget* list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        return items;
    }
    QStringList Titles(CKivoPropertySheet& sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet.Tabs()->count(); ++i)
            titles << sheet.Tabs()->tabText(i);
        return titles;
    }
};

TEST_F(OtherBarSheetsTest, ButtonsPageMovesButtonsBetweenTheLists)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarButtons*>(display.AddBar(barButtons));
    // Given out of order on purpose: the page lists them by code, as Start (0), Stop (1) and Reset
    // (3). Opening the sheet does not reorder the bar's own list, which is still 3, 0, 1 just
    // before Apply.
    bar->SetUsedButtons({3, 0, 1});
    auto sheet = MakeButtonsSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Button Properties");
    sheet->show();
    auto* page = dynamic_cast<CButtonsPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // Code order in both lists; no log buttons for a host that does not log.
    EXPECT_EQ(Items(page->UsedList()), (QStringList{"Start", "Stop", "Reset"}));
    EXPECT_EQ(Items(page->UnusedList()),
              (QStringList{"Lap", "Clock Mode", "Stopwatch Mode", "Timer Mode", "Countdown Mode"}));
    auto* use = page->findChild<QPushButton*>("useButton");
    auto* unuse = page->findChild<QPushButton*>("unuseButton");
    // Row -1 means no selection in either list, so each of the two buttons has nothing to move and
    // beeps once.
    page->UnusedList()->setCurrentRow(-1);
    page->UsedList()->setCurrentRow(-1);
    QTest::mouseClick(use, Qt::LeftButton);
    QTest::mouseClick(unuse, Qt::LeftButton);
    EXPECT_EQ(services->beeps, 2);

    page->UnusedList()->setCurrentRow(3); // Timer Mode
    QTest::mouseClick(use, Qt::LeftButton);
    page->UsedList()->setCurrentRow(0); // Start
    QTest::mouseClick(unuse, Qt::LeftButton);
    EXPECT_EQ(Items(page->UsedList()), (QStringList{"Stop", "Reset", "Timer Mode"}));
    // A moved button goes to the end of the other list. Start has the lowest code but is now last,
    // so code order holds only when the page is first filled.
    EXPECT_EQ(Items(page->UnusedList()).back(), "Start");
    EXPECT_EQ(bar->GetUsedButtons(), (std::vector<int>{3, 0, 1}));
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    // Apply stores the codes in the order of the used list: Stop 1, Reset 3, Timer Mode 6.
    EXPECT_EQ(bar->GetUsedButtons(), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(host.codes, std::vector<int>{10});

    QTest::mouseClick(page->findChild<QPushButton*>("unuseAllButton"), Qt::LeftButton);
    EXPECT_EQ(page->UsedList()->count(), 0);
    // The unused list already held Lap, Clock Mode, Stopwatch Mode, Countdown Mode and Start.
    // Skipping the first four leaves Start, followed by the three buttons just moved, in the order
    // they had in the used list.
    EXPECT_EQ(Items(page->UnusedList()).mid(4),
              (QStringList{"Start", "Stop", "Reset", "Timer Mode"}));
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    // An empty selection is a valid result and is stored as such, not replaced by a default set.
    EXPECT_TRUE(bar->GetUsedButtons().empty());
}

// The files dialog hands its paths to the page; Apply loads only the group
// whose file changed (a file that cannot be used says so once).
TEST_F(OtherBarSheetsTest, ButtonFilesReachTheBarOnApplyAndOnlyChangedOnesLoad)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarButtons*>(display.AddBar(barButtons));
    bar->m_strModeBitmapFile = "/nowhere/modes.bmp"; // kept as it is
    auto sheet = MakeButtonsSheet(*bar);
    sheet->show();
    auto* page = dynamic_cast<CButtonsPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // This file is never created, so loading it must fail. That failure is how the test sees which
    // group was loaded.
    const std::string chosen = home.Path() + "/stopwatch.bmp";
    // Runs inside the click on the files button, in place of the modal dialog. It captures locals
    // by reference, which holds because the click happens while this test function is still
    // running.
    page->SetDialogRunner(
        [&](QDialog& dialog)
        {
            auto& files = static_cast<CButtonFilesDlg&>(dialog);
            EXPECT_EQ(files.windowTitle(), "Button Bitmap Files");
            EXPECT_TRUE(files.Field(CButtonFilesDlg::logFile)->isHidden());
            EXPECT_EQ(files.Field(CButtonFilesDlg::modeFile)->GetPath(), "/nowhere/modes.bmp");
            // Text typed but not yet accepted. Browsing for the stopwatch file must not refill the
            // other fields from stored values and so lose it.
            files.Field(CButtonFilesDlg::modeFile)->Edit()->setText("/nowhere/typed.bmp");
            services->files.push_back(QString::fromStdString(chosen));
            QTest::mouseClick(files.Field(CButtonFilesDlg::stopwatchFile)->BrowseButton(),
                              Qt::LeftButton);
            // The typed text of the other field stays.
            EXPECT_EQ(files.Field(CButtonFilesDlg::modeFile)->GetPath(), "/nowhere/typed.bmp");
            // Puts the bar's own path back, so on OK the mode group counts as unchanged although
            // its field was edited in between.
            files.Field(CButtonFilesDlg::modeFile)->Edit()->setText("/nowhere/modes.bmp");
            files.accept();
            return static_cast<int>(QDialog::Accepted);
        });
    QTest::mouseClick(page->findChild<QPushButton*>("filesButton"), Qt::LeftButton);
    // Accepting the dialog moves the path only as far as the page. Apply becomes available, and
    // the bar's own field is still empty.
    EXPECT_EQ(page->GetFile(CBarButtons::groupStopwatch), chosen);
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    EXPECT_TRUE(bar->m_strStopwatchBitmapFile.empty());
    // Discards earlier messages, so the list checked below holds only what OK caused.
    prompter->Clear();
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_strStopwatchBitmapFile, chosen);
    EXPECT_EQ(bar->m_strModeBitmapFile, "/nowhere/modes.bmp");
    // Exactly one message, from the stopwatch file. The mode file does not exist either, so
    // loading that group again would have added a second one.
    EXPECT_EQ(prompter->Texts(),
              std::vector<std::string>{"Invalid Digit Bitmap File, using default digit bitmaps."});

    // Cancel in the files dialog changes nothing.
    auto again = MakeButtonsSheet(*bar);
    auto* second = dynamic_cast<CButtonsPage*>(again->GetPage(0));
    second->SetDialogRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    // Called directly, since this second sheet is never shown. With the dialog rejected the page
    // must not count as modified.
    second->OnFiles();
    EXPECT_FALSE(second->IsModified());
}

TEST_F(OtherBarSheetsTest, ScoreboardSheetEditsContestantsAndMapsScoreInputs)
{
    Start(CW_MODE_STOPWATCH);
    CIODeviceManager devices;
    // The name buzzers is the one the hardware map is asked for at the end; Buzzers is the display
    // text.
    devices.AddDevice(std::make_unique<CVirtualIODevice>("buzzers", "Buzzers", 4, 0));
    display.m_pIODeviceManager = &devices;
    auto* bar = static_cast<CBarScoreboard*>(display.AddBar(barScoreboard));
    auto sheet = MakeScoreboardSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Scoreboard Properties");
    EXPECT_EQ(Titles(*sheet), (QStringList{"Scoreboard", "Hardware Control"}));
    sheet->show();
    auto* page = dynamic_cast<CScoreboardPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    QTest::keyClicks(page->NameEdit(0), "Red team");
    QTest::keyClicks(page->NameEdit(1), "Blue team");
    page->ScoreSpin(1)->setValue(-3);
    // One key press steps the first score from 0 to 1, while the second is set directly to a
    // negative value, which the page must accept.
    QTest::keyClick(page->ScoreSpin(0), Qt::Key_Up);
    services->colors.push_back(Colors::blue);
    QTest::mouseClick(page->ColorButton(1)->Button(), Qt::LeftButton);

    auto* hardware = dynamic_cast<CHardwarePage*>(sheet->GetPage(1));
    ASSERT_NE(hardware, nullptr);
    QStringList actions;
    for (int i = 0; i < hardware->ActionCombo()->count(); ++i)
        actions << hardware->ActionCombo()->itemText(i);
    EXPECT_EQ(actions, (QStringList{"Inc Score 1", "Inc Score 2", "Inc Score 3", "Inc Score 4",
                                    "Dec Score 1", "Dec Score 2", "Dec Score 3", "Dec Score 4"}));
    // For a scoreboard the hardware page has no mode buttons and no start-on-lap box at all. The
    // getters return null, so code shared with other sheets must check before using them.
    EXPECT_EQ(hardware->ModeButton(0), nullptr);
    EXPECT_EQ(hardware->StartOnLapBox(), nullptr);
    hardware->ActionCombo()->setCurrentIndex(1); // Inc Score 2
    hardware->DeviceList()->item(2)->setSelected(true);

    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_strName[0], "Red team");
    EXPECT_EQ(bar->m_strName[1], "Blue team");
    EXPECT_EQ(bar->m_nScore[0], 1);
    EXPECT_EQ(bar->m_nScore[1], -3);
    EXPECT_EQ(bar->m_crColor[1], Colors::blue);
    // List row 2 is input 2 of the device. Inc Score 2 is entry 1 of the combo but is stored as
    // action 9, so the page translates the position into an action code.
    EXPECT_EQ(display.m_hardwareMap.FindAction("buzzers", 2), 9);
    // Both pages had changes, yet OK tells the host once.
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

TEST_F(OtherBarSheetsTest, DayDateSheetStoresFormatsAndOffset)
{
    Start(CW_MODE_STOPWATCH);
    // Done before the sheet is built, because the combo entries are samples of the current date
    // and the texts below expect this fixed day.
    FreezeClock(); // Sunday 2009-06-14
    auto* bar = static_cast<CBarDayDate*>(display.AddBar(barDayDate));
    auto sheet = MakeDayDateSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Day & Date Properties");
    // The doubled ampersand is how Qt writes a literal one in a tab title; a single one would mark
    // a shortcut key. The window title needs no doubling.
    EXPECT_EQ(Titles(*sheet), (QStringList{"Day && Date", "Clock"}));
    sheet->show();
    auto* page = dynamic_cast<CDayDatePage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DayCombo()->itemText(2), "Sunday");
    EXPECT_EQ(page->DateCombo()->currentText(), "2009/06/14");
    EXPECT_EQ(page->DateCombo()->itemText(9), "June 14, 2009");
    // The combo index is itself the format number stored in the bar, so adding or reordering
    // entries would change the meaning of stored values.
    page->DayCombo()->setCurrentIndex(1);
    page->DateCombo()->setCurrentIndex(8);
    page->DayOfYearBox()->setChecked(true);
    auto* clock = dynamic_cast<CClockPage*>(sheet->GetPage(1));
    ASSERT_NE(clock, nullptr);
    // The shared clock page hides its 24-hour box for this bar but still offers the offset, which
    // is changed next.
    EXPECT_TRUE(clock->TwentyFourBox()->isHidden());
    clock->OffsetSpin()->setValue(3);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_nDayFormat, 1);
    EXPECT_EQ(bar->m_nDateFormat, 8);
    EXPECT_EQ(bar->m_bShowDayOfYear, 1);
    EXPECT_EQ(bar->m_nClockOffset, 3);
    CClock::UseSystem();
}

TEST_F(OtherBarSheetsTest, IndicatorsPageOffersLogLampsOnlyToLoggingHosts)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarIndicators*>(display.AddBar(barIndicators));
    auto sheet = MakeIndicatorsSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Indicators Properties");
    sheet->show();
    auto* page = dynamic_cast<CIndicatorsPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    const int shown[] = {0, 2, 7, 11}; // am/pm, lap, time, hide inactive
    // Goes through each flag so that an unexpected lamp fails as surely as a missing one: a box
    // must be hidden exactly when its number is not in the list above. The flag number is printed
    // on failure.
    for (int flag = 0; flag < CIndicatorsPage::flagCount; ++flag)
        EXPECT_EQ(page->FlagBox(flag)->isHidden(),
                  std::find(std::begin(shown), std::end(shown), flag) == std::end(shown))
            << flag;
    EXPECT_TRUE(page->FlagBox(0)->isChecked());
    page->FlagBox(0)->setChecked(false);
    page->FlagBox(11)->setChecked(true);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_bAmPm, 0);
    EXPECT_EQ(bar->m_bTransparentDim, 1);
    // This box was not touched, so OK must write back the value the page was loaded with.
    EXPECT_EQ(bar->m_bTime, 1);
}
} // namespace
