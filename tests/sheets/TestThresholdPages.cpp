#include "CColorButton.h"
#include "CEditThresholdDlg.h"
#include "CFileField.h"
#include "CHardwareOutputsDlg.h"
#include "CHardwarePage.h"
#include "CKivoPropertySheet.h"
#include "CThresholdsPage.h"
#include "CTimeField.h"
#include "Hardware.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace
{
// The sheet pointer is null until OpenSheet runs, so ThresholdsPage must not be called before it.
// Tests that build a dialog directly never open the sheet.
class ThresholdPagesTest : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        Start(CW_MODE_STOPWATCH);
        auto device = std::make_unique<CVirtualIODevice>("usb-pad-1", "Foot Pad", 3, 3);
        device->SetInputName(0, "Pedal");
        // The address is taken before the move below, which leaves the unique_ptr empty.
        pad = device.get();
        devices.AddDevice(std::move(device));
        display.m_pIODeviceManager = &devices;
    }
    void OpenSheet()
    {
        // The pages take their rows from the display at this point, so thresholds and mapped
        // inputs have to be added earlier.
        sheet = MakeDisplaySheet(display, &host);
        sheet->show();
    }
    CThresholdsPage* ThresholdsPage()
    {
        // The cast gives null for a missing page and for one of another class alike. Fatal
        // assertions need a void function, so this one only records the failure and callers assert
        // again before they use the pointer.
        auto* page = dynamic_cast<CThresholdsPage*>(sheet->FindPage("Thresholds"));
        EXPECT_NE(page, nullptr);
        return page;
    }
    QStringList Listed(QListWidget* list)
    {
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        return rows;
    }
    void AddThreshold(double time)
    {
        display.m_arThresholds.Add(
            std::make_unique<CThreshold>(time, Colors::yellow, Colors::darkYellow, 0));
    }

    // Members are destroyed in reverse order, so the sheet goes before the devices shown on its
    // pages.
    CIODeviceManager devices;
    CVirtualIODevice* pad = nullptr;
    std::unique_ptr<CKivoPropertySheet> sheet;
};

// Edit writes the copy back and puts it in its place by time; Apply rebuilds
// the display's list in that order.
TEST_F(ThresholdPagesTest, EditReSortsAndApplyReplacesTheList)
{
    AddThreshold(10);
    AddThreshold(20);
    // 3700 seconds are 3600 + 60 + 40, listed as 01:01:40.
    AddThreshold(3700);
    OpenSheet();
    CThresholdsPage* page = ThresholdsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Listed(page->ThresholdList()), (QStringList{"00:00:10", "00:00:20", "01:01:40"}));

    page->ThresholdList()->setCurrentRow(0);
    // The runner takes the place of a modal exec, which would block the test. The page hands it
    // the dialog and goes by the code it returns.
    page->SetDialogRunner(
        [this](QDialog& dialog)
        {
            auto& edit = static_cast<CEditThresholdDlg&>(dialog);
            EXPECT_EQ(edit.windowTitle(), "Edit Threshold");
            // The browse button takes its answer from this queue, so the time is pushed before the
            // click. It turns the 10 second threshold into one of 25.
            services->times.push_back(25);
            QTest::mouseClick(edit.TimeField()->BrowseButton(), Qt::LeftButton);
            edit.BlinkBox()->setChecked(true);
            edit.MessageBox()->setChecked(true);
            QTest::keyClicks(edit.MessageEdit(), "Last lap");
            edit.UseBox(CEditThresholdDlg::dim)->setChecked(false);
            // Storing the fields in the threshold is the work of accept; the code returned below
            // only tells the page how the dialog ended.
            edit.accept();
            return static_cast<int>(QDialog::Accepted);
        });
    QTest::mouseClick(page->EditButton(), Qt::LeftButton);
    // The edited row moves from 0 to 1, as 25 falls between 20 and 3700, and the selection moves
    // with it.
    EXPECT_EQ(Listed(page->ThresholdList()), (QStringList{"00:00:20", "00:00:25", "01:01:40"}));
    EXPECT_EQ(page->ThresholdList()->currentRow(), 1);
    EXPECT_EQ(page->InfoLabel(0)->text(), "ON");
    EXPECT_EQ(page->InfoLabel(1)->text(), "OFF");
    EXPECT_EQ(page->InfoLabel(2)->text(), "");
    EXPECT_EQ(page->InfoLabel(3)->text(), "Last lap");
    EXPECT_EQ(page->InfoLabel(4)->text(), "No outputs configured");
    // Dim is no longer in use: its square shows the button face.
    EXPECT_EQ(page->ColorSquare(1)->palette().color(QPalette::Window),
              page->ColorSquare(1)->palette().color(QPalette::Button));
    EXPECT_EQ(page->ColorSquare(0)->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(display.m_arThresholds.GetAt(0)->GetTime(), 10.0); // not yet applied

    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(display.m_arThresholds.GetSize(), 3);
    EXPECT_EQ(display.m_arThresholds.GetAt(0)->GetTime(), 20.0);
    // Fetched after Apply, which replaces the list; a pointer taken earlier could refer to a
    // threshold that is gone.
    const CThreshold* edited = display.m_arThresholds.GetAt(1);
    EXPECT_EQ(edited->GetTime(), 25.0);
    // The bright and background colours were in use from the start and were not touched. Dim was
    // cleared in the dialog, while blink and the message were ticked there.
    EXPECT_EQ(edited->GetFlags(), CThreshold::useHiColor | CThreshold::useBackground |
                                      CThreshold::blink | CThreshold::showMessage);
    // The cleared colour keeps its value.
    EXPECT_EQ(edited->GetLoColor(), Colors::darkYellow);
    EXPECT_EQ(edited->GetMessage(), "Last lap");
}

TEST_F(ThresholdPagesTest, AddDeleteAndTheButtonsWithoutSelection)
{
    AddThreshold(60);
    OpenSheet();
    CThresholdsPage* page = ThresholdsPage();
    ASSERT_NE(page, nullptr);
    // One time per click on Add, used from first to last.
    services->times = {-5, 60, 30};
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Find<QPushButton>(page, "addButton"), Qt::LeftButton);
    // A new threshold goes after the ones of equal time.
    EXPECT_EQ(Listed(page->ThresholdList()),
              (QStringList{"-00:00:05", "00:00:30", "00:01:00", "00:01:00"}));
    // The last time added is selected: 30 goes in between -5 and the two 60s, at row 1.
    EXPECT_EQ(page->ThresholdList()->currentRow(), 1);
    // Each of the three requests for a time allowed negative values, which the first answer needs.
    EXPECT_EQ(services->negativeAllowed, (std::vector<int>{1, 1, 1}));
    // Tells the two equal times apart: the new threshold starts without flags, so finding none in
    // row 3 shows that it follows the older one.
    EXPECT_EQ(page->GetThreshold(3).GetFlags(), 0);

    // The first answer cancels and leaves four rows. The second confirms, and the selected row, 30
    // seconds, goes.
    prompter->QueueAnswer(CPrompter::AnswerCancel);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(page->GetCount(), 4);
    prompter->QueueAnswer(CPrompter::AnswerOk);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(page->GetCount(), 3);
    ASSERT_EQ(prompter->Texts().size(), 2u);
    EXPECT_EQ(prompter->Texts()[0], "Are you sure you want to delete this threshold?");
    EXPECT_EQ(prompter->Messages()[0].buttons, CPrompter::OkCancel);

    page->ThresholdList()->setCurrentRow(-1);
    EXPECT_FALSE(page->EditButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    // Called directly because disabled buttons ignore clicks. Without a selection each handler
    // beeps and does nothing more, so the count of prompts stays at 2.
    page->OnEdit();
    page->OnDelete();
    EXPECT_EQ(services->beeps, 2);
    EXPECT_EQ(prompter->Texts().size(), 2u);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    // The times left are -5, 60 and 60.
    ASSERT_EQ(display.m_arThresholds.GetSize(), 3);
    EXPECT_EQ(display.m_arThresholds.GetAt(0)->GetTime(), -5.0);
    EXPECT_EQ(display.m_arThresholds.GetAt(1)->GetTime(), 60.0);
}

// Outputs left at no change are neither listed as set nor stored.
TEST_F(ThresholdPagesTest, OutputsDialogKeepsOnlyOutputsTurnedOnOrOff)
{
    CThreshold threshold;
    threshold.GetOutputs().AddOutput("usb-pad-1", 1, CHardwareTrigger::outputOn);
    // No device of this name is registered, so its row below reads "Unavailable Device", yet the
    // setting must survive.
    threshold.GetOutputs().AddOutput("relay-box", 4, CHardwareTrigger::outputOff);
    CHardwareOutputsDlg dialog(threshold.GetOutputs(), &devices, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Configure Hardware Outputs");
    QTreeWidget* list = dialog.OutputList();
    EXPECT_EQ(list->headerItem()->text(0), "Action");
    EXPECT_EQ(list->headerItem()->text(1), "Hardware Output");
    EXPECT_EQ(list->columnWidth(0), 50);
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows << list->topLevelItem(row)->text(0) + "|" + list->topLevelItem(row)->text(1);
    // The pad's outputs without an action come first, here 2 before 0, followed by those that are
    // set. The steps below pick rows by position and rely on this order: row 0 is output 2 and row
    // 2 is output 1.
    EXPECT_EQ(rows,
              (QStringList{"|Output 2 - Foot Pad (usb-pad-1)", "|Output 0 - Foot Pad (usb-pad-1)",
                           "On|Output 1 - Foot Pad (usb-pad-1)",
                           "Off|Output 4 - Unavailable Device (relay-box)"}));
    list->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("offButton"), Qt::LeftButton);
    // The action buttons work on the selected rows. With row 0 still selected, the next click
    // could take its "Off" away again.
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("noChangeButton"), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Off");
    EXPECT_EQ(list->topLevelItem(2)->text(0), "");
    dialog.accept();
    const CHardwareTriggerList& outputs = threshold.GetOutputs();
    // Output 2 was added, output 1 went back to no change and was dropped, and relay-box 4 stayed,
    // which makes two.
    ASSERT_EQ(outputs.GetCount(), 2);
    EXPECT_EQ(outputs.FindOutput("usb-pad-1", 1), nullptr);
    ASSERT_NE(outputs.FindOutput("usb-pad-1", 2), nullptr);
    EXPECT_EQ(outputs.FindOutput("usb-pad-1", 2)->m_nValue, CHardwareTrigger::outputOff);
    ASSERT_NE(outputs.FindOutput("relay-box", 4), nullptr);
    EXPECT_EQ(outputs.FindOutput("relay-box", 4)->m_nValue, CHardwareTrigger::outputOff);
}

// The outputs edited from "Edit Threshold" reach the display only with the
// page's Apply; cancelling the edit dialog drops them.
TEST_F(ThresholdPagesTest, OutputsEditedFromTheEditDialogFollowItsOkAndCancel)
{
    AddThreshold(30);
    OpenSheet();
    CThresholdsPage* page = ThresholdsPage();
    ASSERT_NE(page, nullptr);
    // Makes a runner that turns on one output through the nested dialog and then ends the edit
    // dialog with OK or Cancel. The flag is captured by value, because the runner is called after
    // this lambda has returned.
    auto runEdit = [](bool keep)
    {
        return [keep](QDialog& dialog)
        {
            auto& edit = static_cast<CEditThresholdDlg&>(dialog);
            // The edit dialog opens the outputs dialog itself, so it needs a runner of its own,
            // set before the button is clicked.
            edit.SetDialogRunner(
                [](QDialog& outputs)
                {
                    auto& dlg = static_cast<CHardwareOutputsDlg&>(outputs);
                    // Nothing is set yet, so row 0 is the pad's output 2, the one looked up at the
                    // end of the test.
                    dlg.OutputList()->topLevelItem(0)->setSelected(true);
                    dlg.SetSelected(CHardwareTrigger::outputOn);
                    dlg.accept();
                    return static_cast<int>(QDialog::Accepted);
                });
            EXPECT_TRUE(edit.OutputsButton()->isEnabled());
            QTest::mouseClick(edit.OutputsButton(), Qt::LeftButton);
            // The outputs dialog has been accepted by now, but the edit dialog has not, so the
            // page must drop the output.
            if (!keep)
                return static_cast<int>(QDialog::Rejected);
            edit.accept();
            return static_cast<int>(QDialog::Accepted);
        };
    };
    page->SetDialogRunner(runEdit(false));
    page->OnEdit();
    EXPECT_EQ(page->InfoLabel(4)->text(), "No outputs configured");
    page->SetDialogRunner(runEdit(true));
    page->OnEdit();
    EXPECT_EQ(page->InfoLabel(4)->text(), "1 outputs configured");
    // The page already counts one output while the display still has none, which shows that the
    // page works on its own copy.
    EXPECT_TRUE(display.m_arThresholds.GetAt(0)->GetOutputs().IsEmpty());
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CHardwareTriggerList& outputs = display.m_arThresholds.GetAt(0)->GetOutputs();
    ASSERT_EQ(outputs.GetCount(), 1);
    EXPECT_NE(outputs.FindOutput("usb-pad-1", 2), nullptr);
}

TEST_F(ThresholdPagesTest, EditDialogEnablesPathAndMessageOnlyWithTheirBoxes)
{
    CThreshold threshold;
    // The second argument says whether the sound is in use: with 0 the path is kept and shown, but
    // its field starts disabled. The message below is given 1 and starts enabled.
    threshold.SetSoundPath("/sounds/bell.wav", 0);
    threshold.SetMessage("Hurry", 1);
    CEditThresholdDlg dialog(threshold, display, nullptr);
    EXPECT_FALSE(dialog.SoundField()->Edit()->isEnabled());
    EXPECT_EQ(dialog.SoundField()->Edit()->text(), "/sounds/bell.wav");
    EXPECT_TRUE(dialog.MessageEdit()->isEnabled());
    dialog.SoundBox()->setChecked(true);
    EXPECT_TRUE(dialog.SoundField()->Edit()->isEnabled());
    services->files.push_back("/sounds/gong.wav");
    QTest::mouseClick(dialog.SoundField()->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(services->filters, std::vector<QString>{"WAV File (*.wav)"});
    dialog.MessageBox()->setChecked(false);
    EXPECT_FALSE(dialog.MessageEdit()->isEnabled());
    services->colors.push_back(Colors::blue);
    QTest::mouseClick(dialog.ColorButton(CEditThresholdDlg::background)->Button(), Qt::LeftButton);
    dialog.accept();
    EXPECT_EQ(threshold.GetSoundPath(), "/sounds/gong.wav");
    // The mask leaves out the colour flags, which are not under test here.
    EXPECT_EQ(threshold.GetFlags() & (CThreshold::playSound | CThreshold::showMessage),
              CThreshold::playSound);
    // Clearing the box takes away only the flag; the text stays for the next time the message is
    // turned on.
    EXPECT_EQ(threshold.GetMessage(), "Hurry");
    EXPECT_EQ(threshold.GetBackgroundColor(), Colors::blue);
}

// Choosing an action selects its inputs; selecting inputs maps them; a
// mapped input of a missing device stays; Apply drops what has no action.
TEST_F(ThresholdPagesTest, HardwarePageMapsSelectedInputsToTheChosenAction)
{
    // The arguments are device, input and action. The action is a position in the combo box, so 0
    // is Start/Stop, 3 is Lap and 4 is Reset.
    display.m_hardwareMap.AddInput("usb-pad-1", 0, 0);
    display.m_hardwareMap.AddInput("usb-pad-1", 2, 3);
    display.m_hardwareMap.AddInput("gone-pad", 7, 4);
    OpenSheet();
    auto* page = dynamic_cast<CHardwarePage*>(sheet->FindPage("Hardware Control"));
    ASSERT_NE(page, nullptr);
    QListWidget* list = page->DeviceList();
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    // A named input shows its name in place of "Input 0". The mapped input of the absent device
    // gets a row after those of the pad.
    EXPECT_EQ(rows, (QStringList{"Pedal - Foot Pad (usb-pad-1)", "Input 1 - Foot Pad (usb-pad-1)",
                                 "Input 2 - Foot Pad (usb-pad-1)",
                                 "Input 7 - Unavailable Device (gone-pad)"}));
    QStringList actions;
    for (int i = 0; i < page->ActionCombo()->count(); ++i)
        actions << page->ActionCombo()->itemText(i);
    EXPECT_EQ(actions, (QStringList{"Start/Stop", "Start", "Stop", "Lap", "Reset", "Snapshot"}));

    // Start/Stop is chosen: its input is selected.
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(list->item(2)->isSelected());
    page->ActionCombo()->setCurrentIndex(3); // Lap
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(2)->isSelected());
    // Input 1 joins Lap, input 2 leaves it.
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(false);
    EXPECT_EQ(page->GetInputAction(1), 3);
    // -1 stands for an input without an action.
    EXPECT_EQ(page->GetInputAction(2), -1);
    // Input 0 lost its selection when the combo box moved to Lap, yet keeps action 0. Selecting
    // rows to match a newly chosen action must not count as a change of the mapping.
    EXPECT_EQ(page->GetInputAction(0), 0);

    page->ModeButton(1)->setChecked(true);
    page->StartOnLapBox()->setChecked(true);
    // The display still has the old mapping, as nothing is written before OK.
    EXPECT_EQ(display.m_hardwareMap.FindAction("usb-pad-1", 2), 3);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    const CHardwareTriggerList& map = display.m_hardwareMap;
    // Inputs 0 and 1 of the pad and input 7 of the absent one are left; input 2 has no action and
    // is dropped.
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.FindAction("usb-pad-1", 0), 0);
    EXPECT_EQ(map.FindAction("usb-pad-1", 1), 3);
    EXPECT_EQ(map.FindInput("usb-pad-1", 2), nullptr);
    EXPECT_EQ(map.FindAction("gone-pad", 7), 4);
    EXPECT_EQ(display.m_nStartStopMode, 1);
    EXPECT_EQ(display.m_bStartOnLap, 1);
}
} // namespace

namespace
{
// Enter on the threshold list edits the threshold; cancelling that leaves
// the display sheet open.
TEST_F(ThresholdPagesTest, EnterOnTheListKeepsTheDisplaySheetOpen)
{
    AddThreshold(10);
    OpenSheet();
    CThresholdsPage* page = ThresholdsPage();
    ASSERT_NE(page, nullptr);
    sheet->SetActivePage(page);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    page->ThresholdList()->setCurrentRow(0);
    page->ThresholdList()->setFocus();
    int edits = 0;
    page->SetDialogRunner(
        [&edits](QDialog&)
        {
            ++edits;
            return static_cast<int>(QDialog::Rejected);
        });
    QTest::keyClick(page->ThresholdList(), Qt::Key_Return);
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_NE(sheet->result(), QDialog::Accepted);
}
} // namespace
