#include "AcceleratorClashes.h"
#include "CAddBarDlg.h"
#include "CButtonFilesDlg.h"
#include "CEditThresholdDlg.h"
#include "CHardwareOutputsDlg.h"
#include "CKivoPropertyPage.h"
#include "CKivoPropertySheet.h"
#include "Hardware.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <cstdlib>

namespace
{
// Every sheet with every page, and the dialogs they open, drawn as the user
// sees them. With LOTWICK_SHEET_PNG_DIR set the pictures are also written
// there to be looked at.
class SheetImagesTest : public SheetTest
{
protected:
    void Save(QWidget& widget, const QString& name)
    {
        const QImage image = widget.grab().toImage();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        if (const char* dir = std::getenv("LOTWICK_SHEET_PNG_DIR"))
            image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
        // The buttons, labelled fields, tabs and switchable groups of one
        // page with the sheet's own buttons, or of one dialog.
        if (checkAccelerators)
        {
            EXPECT_EQ(Clashes(DialogTexts(widget)), QStringList()) << name.toStdString();
        }
    }
    // Each page, shown in turn, gets at least the room its widgets ask for.
    void SaveSheet(CKivoPropertySheet& sheet, const QString& prefix)
    {
        sheet.show();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
        {
            CKivoPropertyPage* page = sheet.GetPage(i);
            sheet.SetActivePage(page);
            const QSize need = page->minimumSizeHint();
            EXPECT_GE(page->width(), need.width()) << page->GetTitle().toStdString();
            EXPECT_GE(page->height(), need.height()) << page->GetTitle().toStdString();
            Save(sheet, prefix + "-" + QString(page->GetTitle()).replace(' ', '_'));
        }
        sheet.reject();
    }

    void ShowEverySheetAndDialog();

    bool checkAccelerators = false;
};

TEST_F(SheetImagesTest, EverySheetAndDialogDraws)
{
    ShowEverySheetAndDialog();
}

// In English as in German, each letter belongs to one control of a page or
// dialog.
TEST_F(SheetImagesTest, EachPageAndDialogGivesEveryLetterToOneControl)
{
    checkAccelerators = true;
    ShowEverySheetAndDialog();
}

// With a larger font (or a scaled screen) a page can need more than the
// sheet's usual width: it gets that room, its texts are not cut.
TEST_F(SheetImagesTest, PagesGetTheRoomALargerFontAsksFor)
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(before.pointSizeF() * 1.3);
    QApplication::setFont(large);
    ShowEverySheetAndDialog();
    QApplication::setFont(before);
}

void SheetImagesTest::ShowEverySheetAndDialog()
{
    CIODeviceManager devices;
    auto pad = std::make_unique<CVirtualIODevice>("usb-pad-1", "Foot Pad", 4, 2);
    pad->SetInputName(0, "Pedal");
    devices.AddDevice(std::move(pad));
    for (int mode : {CW_MODE_STOPWATCH, CW_MODE_TIMER, CW_MODE_COUNTDOWN})
    {
        CDisplayMgr manager;
        manager.Initialize(&host, 10);
        manager.SetMode(mode);
        manager.m_pIODeviceManager = &devices;
        manager.m_hardwareMap.AddInput("usb-pad-1", 0, 0);
        manager.AddBar(barCaption);
        manager.AddBar(barTimeDigital)->m_bVisible = 0;
        manager.AddBar(barMessage);
        manager.m_arThresholds.Add(std::make_unique<CThreshold>(60, 0x00FFFF, 0x003030, 0));
        manager.m_arThresholds.Add(std::make_unique<CThreshold>(300, 0x0000FF, 0x000030, 0));
        manager.m_arThresholds.GetAt(0)->SetMessage("One minute", 1);
        auto sheet = MakeDisplaySheet(manager, &host);
        SaveSheet(*sheet, QStringLiteral("display-mode%1").arg(mode));
        if (mode == CW_MODE_TIMER)
        {
            CThreshold threshold(manager.m_arThresholds.GetAt(0));
            threshold.GetOutputs().AddOutput("usb-pad-1", 0, CHardwareTrigger::outputOn);
            CEditThresholdDlg edit(threshold, manager, nullptr);
            Save(edit, "edit-threshold");
            CHardwareOutputsDlg outputs(threshold.GetOutputs(), &devices, nullptr);
            Save(outputs, "hardware-outputs");
            CAddBarDlg add(manager.GetProfile(), nullptr);
            Save(add, "add-bar");
        }
    }
    Start(CW_MODE_CLOCK);
    auto* digital = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    auto* caption = static_cast<CBarCaption*>(display.AddBar(barCaption));
    auto* message = static_cast<CBarMessage*>(display.AddBar(barMessage));
    SaveSheet(*MakeDisplaySheet(display, &host), "display-clock");
    SaveSheet(*MakeDigitalSheet(*digital), "digital");
    SaveSheet(*MakeCaptionSheet(*caption), "caption");
    SaveSheet(*MakeMessageSheet(*message), "message");
    SaveSheet(*MakeAnalogSheet(*static_cast<CBarTimeAnalog*>(display.AddBar(barTimeAnalog))),
              "analog");
    SaveSheet(*MakeFontTimeSheet(*static_cast<CBarTimeFont*>(display.AddBar(barTimeFont))),
              "fonttime");
    SaveSheet(*MakeBitmapSheet(*static_cast<CBarTimeBitmap*>(display.AddBar(barTimeBitmap))),
              "bitmap");
    display.SetMode(CW_MODE_TIMER);
    SaveSheet(*MakeDigitalSheet(*digital), "digital-timer");
    display.m_pIODeviceManager = &devices;
    SaveSheet(*MakeDayDateSheet(*static_cast<CBarDayDate*>(display.AddBar(barDayDate))), "daydate");
    SaveSheet(*MakeIndicatorsSheet(*static_cast<CBarIndicators*>(display.AddBar(barIndicators))),
              "indicators");
    auto* buttons = static_cast<CBarButtons*>(display.AddBar(barButtons));
    SaveSheet(*MakeButtonsSheet(*buttons), "buttons");
    const std::string files[3] = {"/usr/share/lotwick/start.bmp", "", ""};
    CButtonFilesDlg filesDialog(files, true, nullptr);
    Save(filesDialog, "button-files");
    auto* board = static_cast<CBarScoreboard*>(display.AddBar(barScoreboard));
    board->m_strName[0] = "Home";
    board->m_strName[1] = "Away";
    SaveSheet(*MakeScoreboardSheet(*board), "scoreboard");
}
} // namespace
