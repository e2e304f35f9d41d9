/*
 * Assembles the property sheets for a display and its bars, choosing pages by kind of bar, mode
 * and profile, and runs them modally. Each Make function returns a sheet that its caller owns, and
 * RunSheet takes over that ownership, so the sheet is gone once it has closed. ShowBarSheet finds
 * the right Make function by trying a table of type tests, while ShowDisplaySheet goes straight to
 * MakeDisplaySheet.
 */
#include "SheetFactory.h"

#include "CAlertPage.h"
#include "CAnalogPage.h"
#include "CBackgroundPage.h"
#include "CBarButtons.h"
#include "CBarCaption.h"
#include "CBarDayDate.h"
#include "CBarIndicators.h"
#include "CBarMessage.h"
#include "CBarScoreboard.h"
#include "CBarTimeAnalog.h"
#include "CBarTimeBitmap.h"
#include "CBarTimeDigital.h"
#include "CBarTimeFont.h"
#include "CBarsPage.h"
#include "CBitmapPage.h"
#include "CButtonsPage.h"
#include "CCaptionPage.h"
#include "CClockPage.h"
#include "CCountdownPage.h"
#include "CDayDatePage.h"
#include "CDigitalPage.h"
#include "CDisplayMgr.h"
#include "CDisplayPage.h"
#include "CFontTimePage.h"
#include "CFormatPage.h"
#include "CHandsPage.h"
#include "CHardwarePage.h"
#include "CIndicatorsPage.h"
#include "CKivoPropertySheet.h"
#include "CMessagePage.h"
#include "CScoreboardPage.h"
#include "CSoundsPage.h"
#include "CStopwatchPage.h"
#include "CThresholdsPage.h"
#include "CTimerPage.h"
#include "PropertySheets.h"

#include <QApplication>
#include <QCoreApplication>

namespace
{
// Makes the still empty sheet for a bar. The title has to be marked for translation in the
// SheetFactory context, since it is looked up in that context here, and valueName gives each kind
// of bar its own position key.
std::unique_ptr<CKivoPropertySheet> MakeBarSheet(CBar& bar, const char* title,
                                                 const char* valueName)
{
    CDisplayMgr* display = bar.GetDisplayMgr();
    // Opened from the display's sheet, a bar's sheet stands over it.
    QWidget* parent = QApplication::activeModalWidget();
    // With no modal window open the display's parent is used; a bar without a display then gets a
    // sheet without a parent.
    if (parent == nullptr && display != nullptr)
        parent = display->GetParent();
    auto sheet = std::make_unique<CKivoPropertySheet>(
        QCoreApplication::translate("SheetFactory", title), parent);
    // The settings key belongs to the display, so without one no position key is set.
    if (display != nullptr)
        sheet->SetPositionKey(display->m_strSettingsKey, valueName);
    return sheet;
}

// What every time bar's sheet ends with: its format and, in clock mode, the
// clock offset.
void AddTimePages(CKivoPropertySheet& sheet, CBarTime& bar)
{
    sheet.AddPage(new CFormatPage(bar));
    // A bar without a display has no mode to test and gets the format page alone.
    const CDisplayMgr* display = bar.GetDisplayMgr();
    if (display != nullptr && display->GetMode() == CW_MODE_CLOCK)
        sheet.AddPage(new CClockPage(bar, true));
}
} // namespace

// The first four pages are added in every mode, and the rest depend on mode and profile. A
// stopwatch with thresholds, hardware input and a device manager gets bars, display, background,
// sounds, thresholds, alert, hardware and stopwatch pages, in that order; a clock gets just the
// first four.
std::unique_ptr<CKivoPropertySheet> MakeDisplaySheet(CDisplayMgr& display, QWidget* parent)
{
    auto sheet = std::make_unique<CKivoPropertySheet>(
        QCoreApplication::translate("SheetFactory", "Display Properties"), parent);
    sheet->SetPositionKey(display.m_strSettingsKey, "ConfigDisplayPos");
    const CDisplayProfile& profile = display.GetProfile();
    const int mode = display.GetMode();
    sheet->AddPage(new CBarsPage(display));
    sheet->AddPage(new CDisplayPage(display));
    sheet->AddPage(new CBackgroundPage(display));
    sheet->AddPage(new CSoundsPage(display));
    if (mode != CW_MODE_CLOCK && profile.m_bThresholds)
        sheet->AddPage(new CThresholdsPage(display));
    if (mode == CW_MODE_STOPWATCH || mode == CW_MODE_TIMER)
    {
        sheet->AddPage(new CAlertPage(display));
        // Input or output alone is enough, but without a device manager the page is left out.
        if ((profile.m_bHardwareInput || profile.m_bHardwareOutput) &&
            display.m_pIODeviceManager != nullptr)
            sheet->AddPage(new CHardwarePage(display));
    }
    if (mode == CW_MODE_STOPWATCH)
        sheet->AddPage(new CStopwatchPage(display));
    else if (mode == CW_MODE_TIMER)
        sheet->AddPage(new CTimerPage(display));
    else if (mode == CW_MODE_COUNTDOWN)
        sheet->AddPage(new CCountdownPage(display));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeDigitalSheet(CBarTimeDigital& bar)
{
    // The macro only marks the text for translation and passes it on unchanged; MakeBarSheet does
    // the translating.
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Digital Display Properties"),
                              "BarTimeDigitalPos");
    sheet->AddPage(new CDigitalPage(bar));
    AddTimePages(*sheet, bar);
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeAnalogSheet(CBarTimeAnalog& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Analog Display Properties"),
                              "BarTimeAnalogPos");
    sheet->AddPage(new CAnalogPage(bar));
    sheet->AddPage(new CHandsPage(bar));
    AddTimePages(*sheet, bar);
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeFontTimeSheet(CBarTimeFont& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Font Display Properties"),
                              "BarTimeFontPos");
    sheet->AddPage(new CFontTimePage(bar));
    AddTimePages(*sheet, bar);
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeBitmapSheet(CBarTimeBitmap& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Bitmap Display Properties"),
                              "BarTimeBitmapPos");
    sheet->AddPage(new CBitmapPage(bar));
    AddTimePages(*sheet, bar);
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeCaptionSheet(CBarCaption& bar)
{
    auto sheet =
        MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Caption Properties"), "BarCaptionPos");
    sheet->AddPage(new CCaptionPage(bar));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeMessageSheet(CBarMessage& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Remote Message Properties"),
                              "BarMessagePos");
    sheet->AddPage(new CMessagePage(bar));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeDayDateSheet(CBarDayDate& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Day & Date Properties"),
                              "BarDayDatePos");
    sheet->AddPage(new CDayDatePage(bar));
    // The date follows the clock offset in every mode.
    sheet->AddPage(new CClockPage(bar, false));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeIndicatorsSheet(CBarIndicators& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Indicators Properties"),
                              "BarIndicatorsPos");
    sheet->AddPage(new CIndicatorsPage(bar));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeButtonsSheet(CBarButtons& bar)
{
    auto sheet =
        MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Button Properties"), "BarButtonsPos");
    sheet->AddPage(new CButtonsPage(bar));
    return sheet;
}

std::unique_ptr<CKivoPropertySheet> MakeScoreboardSheet(CBarScoreboard& bar)
{
    auto sheet = MakeBarSheet(bar, QT_TRANSLATE_NOOP("SheetFactory", "Scoreboard Properties"),
                              "BarScoreboardPos");
    sheet->AddPage(new CScoreboardPage(bar));
    CDisplayMgr* display = bar.GetDisplayMgr();
    // The score actions page depends on hardware input alone, unlike the display's sheet, where
    // output is enough too. The null test comes first because the profile is read through the
    // display.
    if (display != nullptr && display->GetProfile().m_bHardwareInput &&
        display->m_pIODeviceManager != nullptr)
        sheet->AddPage(new CHardwarePage(*display, CHardwarePage::ScoreActions));
    return sheet;
}

// Blocks until the sheet is closed and returns the result of exec. The parameter owns the sheet,
// which is destroyed once the call is over.
int RunSheet(std::unique_ptr<CKivoPropertySheet> sheet)
{
    return sheet->exec();
}

namespace
{
// Tries one kind of bar: a failed cast returns false and shows nothing, otherwise the sheet is run
// and the result is true however it was closed. As make is a template argument, each instance has
// the plain signature bool(CBar&) and fits the table below.
template <class Bar, std::unique_ptr<CKivoPropertySheet> (*make)(Bar&)> bool ShowIf(CBar& bar)
{
    // The cast also accepts classes derived from Bar, so table order would matter if one listed
    // kind derived from another.
    auto* own = dynamic_cast<Bar*>(&bar);
    if (own == nullptr)
        return false;
    RunSheet(make(*own));
    return true;
}

// Each kind of bar with its sheet.
constexpr bool (*barSheets[])(CBar&) = {
    ShowIf<CBarButtons, MakeButtonsSheet>,     ShowIf<CBarCaption, MakeCaptionSheet>,
    ShowIf<CBarDayDate, MakeDayDateSheet>,     ShowIf<CBarIndicators, MakeIndicatorsSheet>,
    ShowIf<CBarMessage, MakeMessageSheet>,     ShowIf<CBarScoreboard, MakeScoreboardSheet>,
    ShowIf<CBarTimeAnalog, MakeAnalogSheet>,   ShowIf<CBarTimeBitmap, MakeBitmapSheet>,
    ShowIf<CBarTimeDigital, MakeDigitalSheet>, ShowIf<CBarTimeFont, MakeFontTimeSheet>,
};
} // namespace

bool ShowBarSheet(CBar& bar)
{
    // The first match ends the search, so at most one sheet is shown. A kind of bar without an
    // entry in the table gives false.
    for (auto show : barSheets)
        if (show(bar))
            return true;
    return false;
}

void ShowDisplaySheet(CDisplayMgr& display, QWidget* parent)
{
    // The call returns only after the sheet has closed, and its result is not used.
    RunSheet(MakeDisplaySheet(display, parent));
}
