/*
 * These tests drive the pages of the display's property sheet as a user would, with clicks and
 * keys, and then read the display manager and its clock engine to see what was stored. Pickers,
 * file choosers and questions are answered from queues in the scripted services and prompter, so
 * an answer has to be queued before the click that asks for it. The tested settings pages hold
 * their edits until Apply or OK, while the bar page changes the display at once. The recording
 * host notes the codes it is sent, which shows when a change was reported.
 */
#include "CActionsBox.h"
#include "CAddBarDlg.h"
#include "CBackgroundPage.h"
#include "CBarsPage.h"
#include "CColorButton.h"
#include "CCountdownPage.h"
#include "CDisplayPage.h"
#include "CFileField.h"
#include "CKivoPropertySheet.h"
#include "CSoundsPage.h"
#include "CStopwatchPage.h"
#include "CTimeField.h"
#include "CTimerPage.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace
{
class DisplayPagesTest : public SheetTest
{
protected:
    // Builds a new sheet on the fixture's display, shows it and turns to the page with that title.
    // Assigning to the member destroys the sheet of an earlier call. The cast gives null for a
    // missing page or one of another type; since ASSERT_NE cannot be used in a function that
    // returns a value, callers have to check the result themselves.
    template <typename Page> Page* OpenPage(const char* title)
    {
        sheet = MakeDisplaySheet(display, &host);
        sheet->show();
        auto* page = dynamic_cast<Page*>(sheet->FindPage(QString::fromLatin1(title)));
        EXPECT_NE(page, nullptr) << title;
        if (page != nullptr)
            sheet->SetActivePage(page);
        return page;
    }
    // The Add dialog answers with the entry of that type.
    void AddBarOfType(CBarsPage& page, int type)
    {
        // The runner stands in for the dialog's modal loop and must be set before the click on
        // Add. It picks the row whose user data holds the type and accepts only if the dialog then
        // reports that type, so a type the list doesn't offer ends like Cancel.
        page.SetAddDialogRunner(
            [type](CAddBarDlg& dialog)
            {
                QListWidget* list = dialog.TypeList();
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->data(Qt::UserRole).toInt() == type)
                        list->setCurrentRow(row);
                return dialog.GetType() == type ? static_cast<int>(QDialog::Accepted)
                                                : static_cast<int>(QDialog::Rejected);
            });
        QTest::mouseClick(Find<QPushButton>(&page, "addButton"), Qt::LeftButton);
    }
    // The texts come in row order, so comparing two lists checks the order of the entries as well.
    QStringList Names(QListWidget* list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }

    // As a member of the derived class it is destroyed before the base fixture's display and host,
    // from which it is made.
    std::unique_ptr<CKivoPropertySheet> sheet;
};

TEST_F(DisplayPagesTest, AddBarListsTheTypesTheProfileAllows)
{
    Start(CW_MODE_STOPWATCH);
    const QStringList base = {"Digital time", "Analog time",  "Font time",  "Bitmap time",
                              "Caption",      "Day and date", "Indicators", "Control buttons"};
    CAddBarDlg plain(display.GetProfile(), nullptr);
    EXPECT_EQ(plain.windowTitle(), "Add Display Bar");
    EXPECT_EQ(Names(plain.TypeList()), base);
    // A copy, so the two switches leave the display's own profile alone. They add their entries
    // after the eight basic ones, Scoreboard first.
    CDisplayProfile everything = display.GetProfile();
    everything.m_bScoreboard = 1;
    everything.m_bRemoteMessage = 1;
    CAddBarDlg all(everything, nullptr);
    EXPECT_EQ(Names(all.TypeList()), base + QStringList({"Scoreboard", "Remote Message"}));
}

// The bar page acts at once: adding, hiding, moving and deleting change the
// display before OK, and Cancel undoes none of it.
TEST_F(DisplayPagesTest, BarsPageActsAtOnceAndCancelKeepsIt)
{
    Start(CW_MODE_STOPWATCH);
    // The digital bar is put in directly, ahead of the sheet, so the caption added through the
    // page lands at index 1 and has a place to move up to.
    display.AddBar(barTimeDigital);
    auto* page = OpenPage<CBarsPage>("Bars");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->findChild<QLabel*>("importantLabel"), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("importantLabel")->text(),
              "IMPORTANT:  Pressing Cancel will not undo any changes made on this tab.");

    AddBarOfType(*page, barCaption);
    ASSERT_EQ(display.GetBarCount(), 2);
    EXPECT_EQ(display.GetBar(1)->GetType(), barCaption);
    EXPECT_EQ(page->BarList()->currentRow(), 1);
    EXPECT_EQ(host.codes, std::vector<int>{10});

    // Hiding the caption: its box stores the visible flags and tells the host.
    page->BarList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(display.GetBar(1)->m_bVisible, 0);
    EXPECT_EQ(display.GetBar(0)->m_bVisible, 1);
    EXPECT_EQ(host.codes, (std::vector<int>{10, 10}));

    // Move Up brings the caption to the top; at the top it only beeps.
    CBar* caption = display.GetBar(1);
    QTest::mouseClick(Find<QPushButton>(page, "upButton"), Qt::LeftButton);
    EXPECT_EQ(display.GetBar(0), caption);
    EXPECT_EQ(page->BarList()->currentRow(), 0);
    // The cleared check mark has to travel with its row, or the list would show the wrong bar as
    // hidden.
    EXPECT_EQ(page->BarList()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(services->beeps, 0);
    QTest::mouseClick(Find<QPushButton>(page, "upButton"), Qt::LeftButton);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(display.GetBar(0), caption);
    // Row 1 is the last of two, so Move Down has nowhere to go and brings the second beep.
    page->BarList()->setCurrentRow(1);
    QTest::mouseClick(Find<QPushButton>(page, "downButton"), Qt::LeftButton);
    EXPECT_EQ(services->beeps, 2);

    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
    ASSERT_EQ(display.GetBarCount(), 2);
    EXPECT_EQ(display.GetBar(0), caption);
    EXPECT_EQ(caption->m_bVisible, 0);
}

TEST_F(DisplayPagesTest, DeleteAsksAndTheLastBarLeavesAnEmptyDisplayOfTheMinimumWidth)
{
    Start(CW_MODE_STOPWATCH);
    display.m_nMinDisplayWidth = 120;
    display.AddBar(barTimeDigital);
    auto* page = OpenPage<CBarsPage>("Bars");
    ASSERT_NE(page, nullptr);
    auto* remove = Find<QPushButton>(page, "deleteButton");

    // The question is asked and answered within the click, so the answer is queued first. No
    // leaves the bar in place, and the same button with Yes then removes it.
    prompter->QueueAnswer(CPrompter::AnswerNo);
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(prompter->Messages().size(), 1u);
    EXPECT_EQ(prompter->Messages()[0].text,
              "Are you sure you want to delete the selected display bar?");
    EXPECT_EQ(prompter->Messages()[0].buttons, CPrompter::YesNo);
    EXPECT_EQ(display.GetBarCount(), 1);

    prompter->QueueAnswer(CPrompter::AnswerYes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(display.GetBarCount(), 0);
    EXPECT_EQ(page->BarList()->count(), 0);
    // With no bars the height is 0, and the width comes from the minimum of 120 set above.
    EXPECT_EQ(display.GetDisplaySize(nullptr), QSize(120, 0));

    // Nothing left to delete, move or open: a beep each, and no question.
    prompter->Clear();
    // Clearing the prompter drops the two earlier questions, so the empty list at the end proves
    // that none of these three clicks asked anything. Each click accounts for one of the three
    // beeps.
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(page, "downButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(page, "propertiesButton"), Qt::LeftButton);
    EXPECT_EQ(services->beeps, 3);
    EXPECT_TRUE(prompter->Texts().empty());
}

// The minimum width is forced into 40-1000 when the field is left.
TEST_F(DisplayPagesTest, MinimumWidthIsForcedIntoRangeWhenLeft)
{
    Start(CW_MODE_STOPWATCH);
    auto* page = OpenPage<CDisplayPage>("Display");
    ASSERT_NE(page, nullptr);
    // Qt delivers focus changes only in an active window, and the range check hangs on the field
    // losing focus, so the test waits for activation before typing.
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    QLineEdit* width = page->WidthEdit();
    // Pairs of typed and kept text: 5 rises to 40, 5000 falls to 1000, both limits stay as they
    // are, and an empty field becomes 40.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"5", "40"}, {"40", "40"}, {"640", "640"}, {"1000", "1000"}, {"5000", "1000"}, {"", "40"}};
    for (const auto& [typed, kept] : cases)
    {
        width->setFocus();
        width->selectAll();
        // Backspace removes the selected old text. The empty case relies on it, as keyClicks with
        // an empty string sends no key and so would replace nothing.
        QTest::keyClick(width, Qt::Key_Backspace);
        QTest::keyClicks(width, typed);
        page->NameEdit()->setFocus(); // leaving the field
        EXPECT_EQ(width->text(), kept) << typed;
    }
    // Focus already went to the name field in the last pass, so here the field isn't left after
    // the change. Apply has to force the range itself: 7 is stored as 40. The single host code
    // shows that typing alone reported nothing.
    width->setText("7");
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(display.m_nMinDisplayWidth, 40);
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

TEST_F(DisplayPagesTest, BackgroundPageStoresAndReloadsOnlyAChangedBitmap)
{
    Start(CW_MODE_STOPWATCH);
    const QString bitmap = home.path() + "/back.bmp";
    // The unequal sides of 8 by 6 make the loaded bitmap easy to tell from an empty one or one
    // with its sides swapped.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    auto* page = OpenPage<CBackgroundPage>("Background");
    ASSERT_NE(page, nullptr);
    // Both answers wait in their queues for the two browse clicks below; a picker that finds its
    // queue empty answers like Cancel and would leave the field as it was.
    services->files.push_back(bitmap);
    services->colors.push_back(Colors::green);
    QTest::mouseClick(page->FileField()->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(services->filters, std::vector<QString>{"Bitmap File (*.bmp)"});
    page->ModeButton(CBackground::modeTile)->click();
    QTest::mouseClick(page->ColorButton()->Button(), Qt::LeftButton);
    // The page has its new values, but the display still has an empty path until Apply.
    EXPECT_EQ(display.GetBackground().m_strBitmapPath, "");
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    // A reference, so the checks after the second Apply read the display's current background and
    // not a copy from the first.
    const CBackground& background = display.GetBackground();
    EXPECT_EQ(background.m_strBitmapPath, bitmap.toStdString());
    EXPECT_EQ(background.m_nMode, CBackground::modeTile);
    EXPECT_EQ(background.m_crColor, Colors::green);
    EXPECT_EQ(background.GetBitmap().size(), QSize(8, 6));

    // The same path again: the bitmap in memory stays, even though the file
    // went away.
    QFile::remove(bitmap);
    page->TransparentBox()->setChecked(true);
    // The changed transparency shows that this Apply did store the page. A reload would now fail
    // to find the file, so the size of 8 by 6 can only come from the bitmap already held.
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(background.m_bTransparent, 1);
    EXPECT_EQ(background.GetBitmap().size(), QSize(8, 6));
}

TEST_F(DisplayPagesTest, SoundsPageChoosesWavFiles)
{
    Start(CW_MODE_STOPWATCH);
    auto* page = OpenPage<CSoundsPage>("Sounds");
    ASSERT_NE(page, nullptr);
    services->files.push_back(home.path() + "/down.wav");
    // One sound comes from the file chooser and the other is typed, so both ways into a file field
    // are covered. Only the browse click asks for a file, which is why a single filter is
    // recorded.
    QTest::mouseClick(page->DownField()->BrowseButton(), Qt::LeftButton);
    QTest::keyClicks(page->UpField()->Edit(), "/sounds/up.wav");
    EXPECT_EQ(services->filters, std::vector<QString>{"WAV (*.wav);;All Files (*)"});
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(display.m_strButtonDownSound, home.Path() + "/down.wav");
    EXPECT_EQ(display.m_strButtonUpSound, "/sounds/up.wav");
}

// "Run Program" takes only a file this user may run.
TEST_F(DisplayPagesTest, TimerPageRunProgramMustBeExecutable)
{
    Start(CW_MODE_TIMER);
    const QString script = home.path() + "/at zero.sh";
    const QString text = home.path() + "/notes.txt";
    for (const QString& path : {script, text})
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Both files have the same content and differ only in the owner's execute permission, so a
    // refusal can't come from the name of the interpreter or an empty file. The blank in the
    // script's name also checks that the path is kept whole.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner);
    auto* page = OpenPage<CTimerPage>("Timer");
    ASSERT_NE(page, nullptr);
    CFileField* program = page->Actions()->ProgramField();

    // Choosing the file without execute permission leaves the field empty and shows one message
    // that names it.
    services->files.push_back(text);
    QTest::mouseClick(program->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(program->GetPath(), "");
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_NE(prompter->Texts()[0].find("notes.txt"), std::string::npos);

    services->files.push_back(script);
    QTest::mouseClick(program->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(program->GetPath(), script.toStdString());
    // The count is still one, so the executable script was taken without a further message.
    EXPECT_EQ(prompter->Texts().size(), 1u);
    // The box and the path are separate settings; both must reach the timer's at-zero actions on
    // OK.
    page->Actions()->ProgramBox()->setChecked(true);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CTimer& timer = display.GetClockWorks().m_timer;
    EXPECT_TRUE(timer.m_atZero.m_bRunProgram);
    EXPECT_EQ(timer.m_atZero.m_strProgram, script.toStdString());
}

TEST_F(DisplayPagesTest, TimerPageStoresItsSettingsAndShowsProfileOptions)
{
    Start(CW_MODE_TIMER);
    auto* page = OpenPage<CTimerPage>("Timer");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->StopAtZeroBox()->isHidden()); // profile 10 has negative times
    EXPECT_TRUE(page->CloseHostBox()->isHidden());   // but not the close-host option
    // The default start time is 300 seconds, shown without a fraction.
    EXPECT_EQ(page->StartField()->Edit()->text(), "00:05:00");
    // -90.5 seconds is one minute and 30.5 seconds below zero, shown as -00:01:30.500. The
    // recorded 1 shows that the page told the picker negative times are allowed.
    services->times.push_back(-90.5);
    QTest::mouseClick(page->StartField()->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(services->negativeAllowed, std::vector<int>{1});
    EXPECT_EQ(page->StartField()->Edit()->text(), "-00:01:30.500");
    page->ContinuousBox()->setChecked(true);
    page->StopAtZeroBox()->setChecked(false);
    page->Actions()->BeepBox()->setChecked(true);
    QTest::keyClicks(page->Actions()->MessageEdit(), "Pens down");
    // Until OK the engine keeps its 300 seconds, although the field already shows the new time.
    EXPECT_EQ(display.GetClockWorks().m_timer.m_dStartTime, 300.0);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CTimer& timer = display.GetClockWorks().m_timer;
    EXPECT_EQ(timer.m_dStartTime, -90.5);
    EXPECT_TRUE(timer.m_bContinuous);
    EXPECT_FALSE(timer.m_bStopAtZero);
    EXPECT_TRUE(timer.m_atZero.m_bBeep);
    EXPECT_EQ(timer.m_atZero.m_strMessage, "Pens down");
    // A stopped timer shows its new start time at once.
    EXPECT_EQ(display.GetTime(), -90.5);
}

TEST_F(DisplayPagesTest, AlertAndStopwatchPagesWriteTheEngine)
{
    // This test needs another profile, so it uses a manager of its own and builds the sheet by
    // hand; OpenPage would take the fixture's display.
    CDisplayMgr plain; // profile without negative times
    plain.Initialize(&host, 0);
    plain.SetMode(CW_MODE_STOPWATCH);
    sheet = MakeDisplaySheet(plain, &host);
    sheet->show();
    auto* stopwatch = dynamic_cast<CStopwatchPage*>(sheet->FindPage("Stopwatch"));
    ASSERT_NE(stopwatch, nullptr);
    // Answers are taken in the order of the clicks: 12 seconds for the stopwatch's start, then 75
    // for the alert's delay. Swapping the clicks would swap the values.
    services->times = {12.0, 75.0};
    QTest::mouseClick(stopwatch->StartField()->BrowseButton(), Qt::LeftButton);
    stopwatch->ResetBox()->setChecked(true);
    auto* alert = sheet->FindPage("Alert");
    ASSERT_NE(alert, nullptr);
    Find<QCheckBox>(alert, "enableBox")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>(alert, "delayBrowse"), Qt::LeftButton);
    // One entry for each time asked for, and neither request allows a negative value under this
    // profile.
    EXPECT_EQ(services->negativeAllowed, (std::vector<int>{0, 0}));
    Find<QCheckBox>(alert, "wavBox")->setChecked(true);
    QTest::keyClicks(Find<QLineEdit>(alert, "wavEdit"), "/sounds/alert.wav");
    // One OK stores both pages, the alert page last shown by its widgets and the stopwatch page
    // edited before it.
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CClockWorks& engine = plain.GetClockWorks();
    EXPECT_EQ(engine.m_dStopwatchStartTime, 12.0);
    EXPECT_TRUE(engine.m_bStopwatchResetOnStart);
    EXPECT_TRUE(engine.m_alert.m_bEnabled);
    EXPECT_EQ(engine.m_alert.m_dDelayTime, 75.0);
    EXPECT_TRUE(engine.m_alert.m_bPlayWav);
    EXPECT_EQ(engine.m_alert.m_strWavFile, "/sounds/alert.wav");
}

TEST_F(DisplayPagesTest, CountdownPageSetsTheEndThroughTheDateTimePicker)
{
    Start(CW_MODE_COUNTDOWN);
    auto* page = OpenPage<CCountdownPage>("Countdown");
    ASSERT_NE(page, nullptr);
    // Month 3 and day 9 differ, so the text shows that the month comes first, and hour 14 shows
    // the 24-hour clock.
    services->dateTimes.push_back(DateTime(2027, 3, 9, 14, 5, 30));
    QTest::mouseClick(page->EndBrowse(), Qt::LeftButton);
    EXPECT_EQ(page->EndEdit()->text(), "03/09/2027 14:05:30");
    page->StopAtZeroBox()->setChecked(true);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CClockWorks& engine = display.GetClockWorks();
    EXPECT_EQ(engine.m_dtCountdownEnd, DateTime(2027, 3, 9, 14, 5, 30));
    EXPECT_TRUE(engine.m_bCountdownStopAtZero);
}
} // namespace

namespace
{
// Enter on the bar list opens the bar's sheet; leaving that with Escape
// leaves the display sheet open, and what other pages hold unapplied stays
// unapplied.
TEST_F(DisplayPagesTest, EnterOnTheBarListKeepsTheDisplaySheetOpen)
{
    Start(CW_MODE_STOPWATCH);
    display.AddBar(barCaption);
    display.m_strDisplayName = "Before";
    auto* names = OpenPage<CDisplayPage>("Display");
    ASSERT_NE(names, nullptr);
    names->NameEdit()->setText("Pending");
    auto* page = OpenPage<CBarsPage>("Bars");
    ASSERT_NE(page, nullptr);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    page->BarList()->setCurrentRow(0);
    // The key has to arrive at the list with focus in an active window, as it would from a user.
    page->BarList()->setFocus();

    QString opened;
    // The timer is set before the key press because the press doesn't return until the bar's modal
    // sheet is closed. It fires inside that sheet's event loop, reads the title and closes the
    // sheet with Escape.
    QTimer::singleShot(0,
                       [&opened]
                       {
                           QWidget* barSheet = QApplication::activeModalWidget();
                           // This ASSERT only leaves the lambda; the test goes on, and the check
                           // of the title below then fails on the empty string.
                           ASSERT_NE(barSheet, nullptr);
                           opened = barSheet->windowTitle();
                           QTest::keyClick(barSheet, Qt::Key_Escape);
                       });
    QTest::keyClick(page->BarList(), Qt::Key_Return);
    EXPECT_EQ(opened, "Caption Properties");
    // Neither the Return that opened the bar's sheet nor the Escape that closed it may also act on
    // the display sheet and close it.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(display.m_strDisplayName, "Before");
}
} // namespace
