/*
 * Edits the sheets of the analog, font and bitmap time bars, then checks the bar's fields and the
 * codes the host receives on Apply or OK. Each test adds a bar to a running display, builds its
 * sheet and reaches the pages by position with a checked cast. Colours, fonts and files are queued
 * in the services first, because the buttons take their answers from there. The bar changes only
 * when the sheet is applied.
 */
#include "CAnalogPage.h"
#include "CBitmapPage.h"
#include "CColorButton.h"
#include "CFileField.h"
#include "CFontButton.h"
#include "CFontTimePage.h"
#include "CHandsPage.h"
#include "CKivoPropertySheet.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace
{
// Adds a reader of the tab texts, so that a test can check which pages a sheet has and in which
// order.
class TimeBarSheetsTest : public SheetTest
{
protected:
    QStringList Titles(CKivoPropertySheet& sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet.Tabs()->count(); ++i)
            titles << sheet.Tabs()->tabText(i);
        return titles;
    }
};

TEST_F(TimeBarSheetsTest, AnalogSheetEditsTheFaceAndTheHands)
{
    Start(CW_MODE_CLOCK);
    auto* bar = static_cast<CBarTimeAnalog*>(display.AddBar(barTimeAnalog));
    auto sheet = MakeAnalogSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Analog Display Properties");
    EXPECT_EQ(Titles(*sheet), (QStringList{"Analog Display", "Hands", "Format", "Clock"}));
    sheet->show();
    auto* analog = dynamic_cast<CAnalogPage*>(sheet->GetPage(0));
    auto* hands = dynamic_cast<CHandsPage*>(sheet->GetPage(1));
    ASSERT_NE(analog, nullptr);
    ASSERT_NE(hands, nullptr);
    // The scroll bar limits the diameter to 75 through 800, so the 300 set below is kept as it is.
    EXPECT_EQ(analog->DiameterBar()->minimum(), 75);
    EXPECT_EQ(analog->DiameterBar()->maximum(), 800);
    analog->DiameterBar()->setValue(300);
    analog->PartBox(CAnalogPage::numbers)->setChecked(false);
    services->colors.push_back(Colors::yellow);
    // The button clicked next has to be on the visible page.
    sheet->SetActivePage(analog);
    QTest::mouseClick(analog->PartColor(CAnalogPage::face)->Button(), Qt::LeftButton);

    // The width goes round from 10 to 1.
    hands->WidthSpin(CHandsPage::minute)->setValue(10);
    hands->WidthSpin(CHandsPage::minute)->stepUp();
    EXPECT_EQ(hands->WidthSpin(CHandsPage::minute)->value(), 1);
    // A new bar's second hand is 1 wide, so a single step down goes round to 10.
    hands->WidthSpin(CHandsPage::second)->stepDown();
    EXPECT_EQ(hands->WidthSpin(CHandsPage::second)->value(), 10);
    EXPECT_EQ(hands->LengthSpin(CHandsPage::hour)->maximum(), 100);
    hands->LengthSpin(CHandsPage::hour)->setValue(40);

    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_nDiameter, 300);
    EXPECT_EQ(bar->m_bNumbers, 0);
    EXPECT_EQ(bar->m_crBackground, Colors::yellow);
    // The value after the wrap from 10 is the one stored.
    EXPECT_EQ(bar->m_minute.nWidth, 1);
    EXPECT_EQ(bar->m_second.nWidth, 10);
    EXPECT_EQ(bar->m_hour.nLength, 40);
    // The hands page tells of new hands; the others of a new layout.
    EXPECT_EQ(host.codes, (std::vector<int>{10, 9}));
}

TEST_F(TimeBarSheetsTest, FontSheetRendersTheDigitsInTheNewFont)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarTimeFont*>(display.AddBar(barTimeFont));
    auto sheet = MakeFontTimeSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Font Display Properties");
    EXPECT_EQ(Titles(*sheet), (QStringList{"Font Display", "Format"}));
    sheet->show();
    auto* page = dynamic_cast<CFontTimePage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // Measured before the new font is applied, to compare with the digit drawn afterwards.
    const int before = bar->GetDigitImage(0).height();
    // Starts from the bar's own font, so the height is the only difference.
    LogFont font = bar->GetLogFont();
    font.height = -90;
    services->fonts.push_back(font);
    QTest::mouseClick(page->FontButton()->Button(), Qt::LeftButton);
    services->colors.push_back(Colors::green);
    QTest::mouseClick(page->TextButton()->Button(), Qt::LeftButton);
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(bar->m_crBright, Colors::green);
    EXPECT_EQ(bar->GetLogFont().height, -90);
    // Shows that Apply draws the digit images again and does not just store the font.
    EXPECT_GT(bar->GetDigitImage(0).height(), before);
    EXPECT_EQ(host.codes, std::vector<int>{10});
}

TEST_F(TimeBarSheetsTest, BitmapSheetFileFieldFollowsTheInternalBox)
{
    Start(CW_MODE_STOPWATCH);
    auto* bar = static_cast<CBarTimeBitmap*>(display.AddBar(barTimeBitmap));
    auto sheet = MakeBitmapSheet(*bar);
    EXPECT_EQ(sheet->windowTitle(), "Bitmap Display Properties");
    sheet->show();
    auto* page = dynamic_cast<CBitmapPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // A new bar uses the internal digits, so the file field and its button start disabled.
    EXPECT_FALSE(page->FileField()->Edit()->isEnabled());
    EXPECT_FALSE(page->FileField()->BrowseButton()->isEnabled());
    page->InternalBox()->setChecked(false);
    EXPECT_TRUE(page->FileField()->BrowseButton()->isEnabled());
    // Nothing creates this file, so loading it must fail when OK is pressed.
    const QString missing = home.path() + "/digits.bmp";
    services->files.push_back(missing);
    QTest::mouseClick(page->FileField()->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(services->filters, std::vector<QString>{"Bitmap File (*.bmp)"});
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    // The path is stored although loading failed. The user gets one warning, the default digits
    // are used, and the host is still told of a new layout.
    EXPECT_EQ(bar->m_strDigitBitmapFile, missing.toStdString());
    EXPECT_EQ(prompter->Texts(),
              std::vector<std::string>{"Unable to load digit bitmaps from " +
                                       missing.toStdString() + ", using default digit bitmaps."});
    EXPECT_EQ(host.codes, std::vector<int>{10});
}
} // namespace
