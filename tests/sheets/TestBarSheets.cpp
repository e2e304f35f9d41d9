/*
 * Works the property sheets of the digital, caption and message bars through their widgets and
 * compares the bar before and after. A typical test starts the display in a mode, adds a bar,
 * makes its sheet and edits a page; the edits stay in the page until Apply or OK writes them to
 * the bar and the host gets a code. Answers for colour, font and rate buttons are queued in the
 * scripted services before the click that asks for them. Some tests build a page alone, without a
 * sheet, and call its handlers directly.
 */
#include "CCaptionPage.h"
#include "CClockPage.h"
#include "CColorButton.h"
#include "CDigitalPage.h"
#include "CFontButton.h"
#include "CFormatPage.h"
#include "CKivoPropertySheet.h"
#include "CMessagePage.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>

namespace
{
class BarSheetsTest : public SheetTest
{
protected:
    QStringList Titles(CKivoPropertySheet& sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet.Tabs()->count(); ++i)
            titles << sheet.Tabs()->tabText(i);
        return titles;
    }
    QStringList Items(QListWidget* list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        return items;
    }
};

TEST_F(BarSheetsTest, DigitalSheetHasTheClockPageOnlyInClockMode)
{
    Start(CW_MODE_CLOCK);
    auto* bar = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    auto clock = MakeDigitalSheet(*bar);
    EXPECT_EQ(clock->windowTitle(), "Digital Display Properties");
    EXPECT_EQ(Titles(*clock), (QStringList{"Digital Display", "Format", "Clock"}));
    // The same bar gets a second sheet after the mode change, since the pages are compared on a
    // freshly made one.
    display.SetMode(CW_MODE_TIMER);
    EXPECT_EQ(Titles(*MakeDigitalSheet(*bar)), (QStringList{"Digital Display", "Format"}));
}

// Each value is held in its range, which follows the values above it, and
// each label says the range.
TEST_F(BarSheetsTest, DigitalPageClampsInOrderAndApplyRebuildsTheDigits)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    auto sheet = MakeDigitalSheet(*bar);
    sheet->show();
    auto* page = dynamic_cast<CDigitalPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // The upper limit of the width, 31, is the height the bar has at this point; the limits below
    // it follow from the values above them in turn.
    EXPECT_EQ(page->Label(CDigitalPage::height)->text(), "&Height (10-200):");
    EXPECT_EQ(page->Label(CDigitalPage::width)->text(), "&Width (3-31):");
    EXPECT_EQ(page->Label(CDigitalPage::border)->text(), "B&order (0-7):");
    EXPECT_EQ(page->Label(CDigitalPage::weight)->text(), "W&eight (1-6):");
    EXPECT_EQ(page->Label(CDigitalPage::gap)->text(), "&Gap (0-3)");

    // Height 12 pulls the width down to 12, which pulls border, weight and
    // gap with it.
    page->Spin(CDigitalPage::border)->setValue(7);
    // All three are asked for above what a height of 12 will allow (4, 1 and 1), so the lower
    // values read afterwards must come from the clamping. The height is changed last for that
    // reason.
    page->Spin(CDigitalPage::weight)->setValue(3);
    page->Spin(CDigitalPage::gap)->setValue(3);
    page->Spin(CDigitalPage::height)->setValue(12);
    EXPECT_EQ(page->Spin(CDigitalPage::width)->value(), 12);
    EXPECT_EQ(page->Spin(CDigitalPage::border)->value(), 4);
    EXPECT_EQ(page->Spin(CDigitalPage::weight)->value(), 1);
    EXPECT_EQ(page->Spin(CDigitalPage::gap)->value(), 1);
    // The label is rewritten along with the range: with a border of 4 in a width of 12, a weight
    // of 1 is the only one left.
    EXPECT_EQ(page->Label(CDigitalPage::weight)->text(), "W&eight (1-1):");
    // The page has 12 by now, but the bar keeps its old height until Apply.
    EXPECT_EQ(bar->m_nDigitHeight, 31);

    // Queued before the click, because the button asks for its colour while the click is handled;
    // an empty queue would count as Cancel and leave the colour alone.
    services->colors.push_back(Colors::green);
    QTest::mouseClick(page->ColorButton(0)->Button(), Qt::LeftButton);
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_nDigitHeight, 12);
    EXPECT_EQ(bar->m_nDigitWidth, 12);
    EXPECT_EQ(bar->m_nBorder, 4);
    EXPECT_EQ(bar->m_nSegmentWeight, 1);
    EXPECT_EQ(bar->m_crBright, Colors::green);
    // The size of a digit image shows that the images were made anew, not just the numbers stored.
    EXPECT_EQ(bar->GetDigitImage(8).size(), QSize(12, 12));
    // Several values changed, yet the host is told once for the whole Apply.
    EXPECT_EQ(host.codes, std::vector<int>{10});

    // Defaults do not mean the bar's present values: the bar now holds 12, 12, 4 and 1, and the
    // page goes back to 31, 18, 2 and 3.
    QTest::mouseClick(page->findChild<QPushButton*>("defaultButton"), Qt::LeftButton);
    EXPECT_EQ(page->Spin(CDigitalPage::height)->value(), 31);
    EXPECT_EQ(page->Spin(CDigitalPage::width)->value(), 18);
    EXPECT_EQ(page->Spin(CDigitalPage::border)->value(), 2);
    EXPECT_EQ(page->Spin(CDigitalPage::weight)->value(), 3);
    EXPECT_EQ(page->Spin(CDigitalPage::gap)->value(), 1);
    EXPECT_EQ(page->ColorButton(0)->GetColor(), 255u);
}

TEST_F(BarSheetsTest, DigitalPageMaximizeFillsTheScreenWidth)
{
    Start(CW_MODE_STOPWATCH, 0); // digits at most 50 high
    auto* bar = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    CDigitalPage page(*bar);
    // Called directly on a page without a sheet, so the results are read from the spin boxes and
    // nothing is applied to the bar.
    page.OnMaximize();
    // 11 characters on the screen leave room for digits taller than 50.
    EXPECT_EQ(page.Spin(CDigitalPage::height)->value(), 50);
    EXPECT_EQ(page.Spin(CDigitalPage::width)->value(), 30);
    EXPECT_EQ(page.Spin(CDigitalPage::weight)->value(), 6);
    EXPECT_EQ(page.Spin(CDigitalPage::border)->value(), 1);
    EXPECT_EQ(page.Spin(CDigitalPage::gap)->value(), 1);
}

TEST_F(BarSheetsTest, FormatPageOffersTheModesFormatsAndSetsTheDigits)
{
    Start(CW_MODE_CLOCK);
    auto* bar = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    // A temporary page is built for each mode, so each list is filled under the mode set just
    // before it.
    EXPECT_EQ(Items(CFormatPage(*bar).FormatList()), (QStringList{"HH:MM", "HH:MM:SS"}));
    display.SetMode(CW_MODE_COUNTDOWN);
    EXPECT_EQ(Items(CFormatPage(*bar).FormatList()),
              (QStringList{"S", "M:SS", "H:MM:SS", "D HH:MM", "D HH:MM:SS"}));
    display.SetMode(CW_MODE_TIMER);
    // The two values belong together: format 11 is "H:MM:SS.tht", which is 11 characters long.
    bar->m_nFormat = 11;
    bar->m_nCharCount = 11;
    auto sheet = MakeDigitalSheet(*bar);
    sheet->show();
    auto* page = dynamic_cast<CFormatPage*>(sheet->GetPage(1));
    ASSERT_NE(page, nullptr);
    sheet->SetActivePage(page);
    // Row and format number agree only up to 11. Row 12 holds format 18 and row 13 holds 14, so a
    // row must be looked up in this list and not used as the format.
    EXPECT_EQ(page->GetFormats(),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 14, 15, 16, 17}));
    EXPECT_EQ(page->FormatList()->currentItem()->text(), "H:MM:SS.tht");
    // Choosing a format also sets the digit count to the length of its text, here 7 in place of
    // the 11 from before.
    page->FormatList()->setCurrentRow(6); // "M:SS.th"
    EXPECT_EQ(page->DigitsSpin()->value(), 7);
    // Has to follow the choice of format, which would otherwise overwrite the 9 with 7.
    page->DigitsSpin()->setValue(9);
    page->LeadingZerosBox()->setChecked(true);
    page->TicksCombo()->setCurrentIndex(2); // 100
    // The rate can be edited only while taxi mode is checked, so the box is ticked before the
    // browse button is used.
    EXPECT_FALSE(page->RateEdit()->isEnabled());
    page->TaxiBox()->setChecked(true);
    EXPECT_TRUE(page->RateEdit()->isEnabled());
    // The times queue serves both time and number requests, so the answer arrives whichever of the
    // two the button makes.
    services->times.push_back(2.5);
    QTest::mouseClick(page->findChild<QPushButton*>("rateBrowse"), Qt::LeftButton);
    EXPECT_EQ(page->RateEdit()->text(), "2.50");
    // Five settings have been edited, but the bar still has its old format until OK.
    EXPECT_EQ(bar->m_nFormat, 11);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_nFormat, 6);
    EXPECT_EQ(bar->m_nCharCount, 9);
    EXPECT_EQ(bar->m_bLeadingZeros, 1);
    EXPECT_EQ(bar->m_nTicksPerSecond, 100);
    EXPECT_EQ(bar->m_bTaxiMode, 1);
    EXPECT_EQ(bar->m_dTaxiRate, 2.5);
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

TEST_F(BarSheetsTest, ClockPageStoresOffsetAnd24Hours)
{
    Start(CW_MODE_CLOCK);
    CBar* bar = display.AddBar(barTimeDigital);
    CClockPage page(*bar, true);
    EXPECT_EQ(page.OffsetSpin()->minimum(), -12);
    EXPECT_EQ(page.OffsetSpin()->maximum(), 12);
    page.OffsetSpin()->setValue(-5);
    page.TwentyFourBox()->setChecked(true);
    // The edits alone mark the page as modified; OnApply is then called directly, as no sheet is
    // there to do it.
    EXPECT_TRUE(page.IsModified());
    page.OnApply();
    EXPECT_EQ(bar->m_nClockOffset, -5);
    EXPECT_EQ(bar->m_b24Hour, 1);
    // With false as the second argument the page keeps the 24-hour box hidden, so that choice is
    // not offered.
    CClockPage dayDate(*bar, false);
    EXPECT_TRUE(dayDate.TwentyFourBox()->isHidden());
}

TEST_F(BarSheetsTest, CaptionPageEditsTheCaptionOnApply)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarCaption*>(display.AddBar(barCaption));
    auto sheet = MakeCaptionSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Caption Properties");
    sheet->show();
    auto* page = dynamic_cast<CCaptionPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SpeedSlider()->maximum(), 250);
    // The colours box depends on the messages box, so it must be enabled by the one before it can
    // be checked.
    EXPECT_FALSE(page->ThresholdColorsBox()->isEnabled());
    page->MessagesBox()->setChecked(true);
    EXPECT_TRUE(page->ThresholdColorsBox()->isEnabled());
    page->ThresholdColorsBox()->setChecked(true);
    // Emptied first, as typed keys are added to what the field holds; the old caption would
    // otherwise remain in front of or behind "Round 3".
    page->CaptionEdit()->setText("");
    QTest::keyClicks(page->CaptionEdit(), "Round 3");
    page->SpeedSlider()->setValue(120);
    // Starts from the bar's own font, so height and weight are the only differences the page has
    // to carry over.
    LogFont font = bar->GetLogFont();
    font.height = -40;
    font.weight = 700;
    services->fonts.push_back(font);
    // The click makes one font request, which logs its two size limits and takes the queued font.
    QTest::mouseClick(page->FontButton()->Button(), Qt::LeftButton);
    // Sizes from 8 points to the profile's limit.
    ASSERT_EQ(services->fontLimits.size(), 2u);
    EXPECT_EQ(services->fontLimits[0], 8);
    EXPECT_EQ(services->fontLimits[1], display.GetProfile().m_nMaxFontSize);
    // The old caption is still on the bar, although the field already reads "Round 3".
    EXPECT_EQ(bar->GetCaptionText(), "Kivodial");
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->GetCaptionText(), "Round 3");
    EXPECT_EQ(bar->m_nScrollSpeed, 120);
    EXPECT_EQ(bar->m_bShowThresholdMessages, 1);
    EXPECT_EQ(bar->m_bUseThresholdColors, 1);
    EXPECT_EQ(bar->GetLogFont().height, -40);
    EXPECT_EQ(bar->GetLogFont().weight, 700);
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

// Typing right after the sheet opens goes into the page, not the tab row.
TEST_F(BarSheetsTest, TheOpenPagesFirstFieldHasTheKeyboard)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarCaption*>(display.AddBar(barCaption));
    auto sheet = MakeCaptionSheet(*bar);
    sheet->show();
    auto* page = dynamic_cast<CCaptionPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // The sheet is asked which child holds its focus, which Qt answers even when the window is not
    // the active one; hasFocus would depend on the window system.
    EXPECT_EQ(sheet->focusWidget(), page->CaptionEdit());
}

TEST_F(BarSheetsTest, CaptionPageHidesThresholdChoicesWithoutThresholds)
{
    // Profile code 0 instead of the default 10: here the page has no thresholds to offer choices
    // for.
    Start(CW_MODE_STOPWATCH, 0);
    auto* bar = static_cast<CBarCaption*>(display.AddBar(barCaption));
    CCaptionPage page(*bar);
    EXPECT_TRUE(page.MessagesBox()->isHidden());
    EXPECT_TRUE(page.ThresholdColorsBox()->isHidden());
}

TEST_F(BarSheetsTest, MessagePageStoresLinesColoursAndFont)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarMessage*>(display.AddBar(barMessage));
    auto sheet = MakeMessageSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Remote Message Properties");
    sheet->show();
    auto* page = dynamic_cast<CMessagePage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LinesSpin()->minimum(), 1);
    EXPECT_EQ(page->LinesSpin()->maximum(), 10);
    page->LinesSpin()->setValue(3);
    // Answers are taken from the front, so the click order below decides: white goes to the text,
    // blue to the background.
    services->colors = {Colors::white, Colors::blue};
    QTest::mouseClick(page->TextButton()->Button(), Qt::LeftButton);
    QTest::mouseClick(page->BackgroundButton()->Button(), Qt::LeftButton);
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_nLines, 3);
    EXPECT_EQ(bar->m_crBright, Colors::white);
    EXPECT_EQ(bar->m_crBackground, Colors::blue);
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

// The bar page's Properties... opens the selected bar's own sheet.
TEST_F(BarSheetsTest, BarsPagePropertiesOpensTheBarsSheet)
{
    Start(CW_MODE_STOPWATCH);
    // The order of adding gives the rows: the digital bar is row 0 and the message bar row 1,
    // which is selected below.
    display.AddBar(barTimeDigital);
    display.AddBar(barMessage);
    auto sheet = MakeDisplaySheet(display, &host);
    sheet->show();
    auto* list = sheet->findChild<QListWidget*>("barList");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    QString title;
    // The click further down does not return while the modal sheet is open, so the timer must be
    // started before it. It fires inside the sheet's own event loop, reads the title and rejects
    // the sheet, which lets the click return. The title is captured by reference and outlives that
    // loop.
    QTimer::singleShot(0,
                       [&title]
                       {
                           QWidget* modal = QApplication::activeModalWidget();
                           // A failure here leaves only the lambda, not the test; the title then
                           // stays empty and the comparison after the click fails too.
                           ASSERT_NE(modal, nullptr);
                           title = modal->windowTitle();
                           static_cast<QDialog*>(modal)->reject();
                       });
    QTest::mouseClick(sheet->findChild<QPushButton*>("propertiesButton"), Qt::LeftButton);
    EXPECT_EQ(title, "Remote Message Properties");
    sheet->reject();
}
} // namespace
