#include "CKivoPropertyPage.h"
#include "CKivoPropertySheet.h"
#include "CSettingsKey.h"
#include "Hardware.h"
#include "SettingsKeyAccess.h"
#include "SheetFactory.h"
#include "SheetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <array>
#include <fstream>
#include <optional>

namespace
{
class PropertySheetTest : public SheetTest
{
protected:
    // The rectangle stored under the value, or nothing.
    std::optional<std::array<std::int32_t, 4>> StoredRect(const char* valueName)
    {
        // A missing key or value gives nothing, which callers use to check that no position was
        // stored. A value of the wrong length also gives nothing but fails the test as well.
        auto key = OpenSettingsKey(settingsKey);
        std::string bytes;
        if (key == nullptr || !key->QueryRaw(valueName, bytes))
            return std::nullopt;
        EXPECT_EQ(bytes.size(), 16u);
        // The expectation above does not stop the function, so this check keeps the loop from
        // reading past a short value.
        if (bytes.size() != 16)
            return std::nullopt;
        std::array<std::int32_t, 4> rect{};
        // Four 32-bit little-endian numbers in a row: left, top, right, bottom. For example, i = 2
        // reads the right edge from bytes 8 to 11.
        for (int i = 0; i < 4; ++i)
            rect[i] = qFromLittleEndian<std::int32_t>(bytes.data() + 4 * i);
        return rect;
    }

    QStringList PageTitles(CKivoPropertySheet& sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet.Tabs()->count(); ++i)
            titles << sheet.Tabs()->tabText(i);
        return titles;
    }
};

// No stored place: the sheet opens where the window system puts it, and
// closing stores its rectangle; the next sheet opens there.
TEST_F(PropertySheetTest, MissingPositionIsCreatedOnCloseAndUsedNextTime)
{
    Start(CW_MODE_STOPWATCH);
    ASSERT_FALSE(StoredRect("ConfigDisplayPos"));
    QRect area;
    {
        auto sheet = MakeDisplaySheet(display, &host);
        sheet->show();
        sheet->move(150, 110);
        QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet->isVisible());
        // The sheet's own area, without the frame round it.
        area = sheet->geometry();
        const auto rect = StoredRect("ConfigDisplayPos");
        ASSERT_TRUE(rect);
        EXPECT_EQ((*rect)[0], area.left());
        EXPECT_EQ((*rect)[1], area.top());
        EXPECT_EQ((*rect)[2], area.left() + area.width());
        EXPECT_EQ((*rect)[3], area.top() + area.height());
    }
    auto again = MakeDisplaySheet(display, &host);
    again->show();
    EXPECT_EQ(again->geometry(), area);
    EXPECT_EQ(again->frameGeometry().topLeft(), QPoint(150, 110));
    again->reject();
}

TEST_F(PropertySheetTest, StoredPositionMovesTheSheetAndEachSheetHasItsOwnValue)
{
    Start(CW_MODE_CLOCK);
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, settingsKey);
        ASSERT_NE(key, nullptr);
        std::array<unsigned char, 16> bytes{};
        const std::int32_t values[4] = {40, 30, 41, 31}; // far smaller than the sheet
        for (int i = 0; i < 4; ++i)
            qToLittleEndian(values[i], bytes.data() + 4 * i);
        key->SetBinary("BarCaptionPos", bytes.data(), bytes.size());
        ASSERT_TRUE(key->Flush());
    }
    auto* caption = static_cast<CBarCaption*>(display.AddBar(barCaption));
    auto sheet = MakeCaptionSheet(*caption);
    sheet->show();
    EXPECT_EQ(sheet->geometry().topLeft(), QPoint(40, 30));
    EXPECT_GT(sheet->width(), 1);
    sheet->accept();
    EXPECT_TRUE(StoredRect("BarCaptionPos"));
    EXPECT_FALSE(StoredRect("ConfigDisplayPos"));
}

// Neither hive can be written: the message, and the sheet closes all the same.
TEST_F(PropertySheetTest, UnwritableSettingsShowTheMessageAndTheSheetStillCloses)
{
    Start(CW_MODE_STOPWATCH);
    const std::string blocker = home.Path() + "/blocker";
    // The temporary stream is closed at the end of this statement, so a regular file exists from
    // here on. Directories cannot be created beneath a file, whatever rights the user has, so both
    // settings locations below fail.
    std::ofstream(blocker) << "x";
    setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (blocker + "/machine").c_str(), 1);
    auto sheet = MakeDisplaySheet(display, &host);
    sheet->show();
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    // The failed save must not turn OK into a cancel: the sheet still reports Accepted.
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to save registry settings"});
}

// Without a settings key nothing is read or written, and nothing is said.
TEST_F(PropertySheetTest, NoSettingsKeyStoresNothing)
{
    Start(CW_MODE_STOPWATCH);
    display.m_strSettingsKey.clear();
    auto sheet = MakeDisplaySheet(display, &host);
    sheet->show();
    sheet->reject();
    EXPECT_TRUE(prompter->Texts().empty());
    // Looks under the fixture's usual key in both hives, to show that the sheet did not fall back
    // to it once the display's own key name was empty.
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::UserHive, settingsKey, false), nullptr);
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::MachineHive, settingsKey, false), nullptr);
}

TEST_F(PropertySheetTest, PagesFollowTheModeAndTheProfile)
{
    // One combination of mode, profile and device manager, with the tab titles expected for it in
    // order.
    struct Case
    {
        int mode;
        int profile;
        bool withDevices;
        QStringList pages;
    };
    const QStringList common = {"Bars", "Display", "Background", "Sounds"};
    // The first three pages after the common four depend on more than the mode. Hardware Control
    // needs both a profile with hardware and a device manager: stopwatch loses it without devices,
    // and the timer with profile 0 loses it although devices are there.
    const std::vector<Case> cases = {
        {CW_MODE_CLOCK, 10, true, common},
        {CW_MODE_STOPWATCH, 10, true,
         common + QStringList{"Thresholds", "Alert", "Hardware Control", "Stopwatch"}},
        {CW_MODE_STOPWATCH, 10, false, common + QStringList{"Thresholds", "Alert", "Stopwatch"}},
        {CW_MODE_TIMER, 10, true,
         common + QStringList{"Thresholds", "Alert", "Hardware Control", "Timer"}},
        {CW_MODE_COUNTDOWN, 10, true, common + QStringList{"Thresholds", "Countdown"}},
        // A profile without thresholds or hardware.
        {CW_MODE_TIMER, 0, true, common + QStringList{"Alert", "Timer"}},
    };
    // Holds no devices at all. The page appears as soon as the display has a manager, however many
    // devices are in it.
    CIODeviceManager devices;
    for (const Case& c : cases)
    {
        // A new display for each case, so no mode or profile carries over. The sheet is declared
        // after it and is therefore destroyed first.
        CDisplayMgr manager;
        manager.Initialize(&host, c.profile);
        manager.SetMode(c.mode);
        manager.m_pIODeviceManager = c.withDevices ? &devices : nullptr;
        auto sheet = MakeDisplaySheet(manager, &host);
        EXPECT_EQ(sheet->windowTitle(), "Display Properties");
        EXPECT_EQ(PageTitles(*sheet), c.pages) << c.mode << " " << c.profile;
    }
}

// A page writes into the display only on Apply or OK; Apply is offered once
// something changed; Cancel after a change leaves the display as it was.
TEST_F(PropertySheetTest, PagesApplyOnlyOnApplyOrOk)
{
    Start(CW_MODE_STOPWATCH);
    display.m_strDisplayName = "Before";
    auto sheet = MakeDisplaySheet(display, &host);
    sheet->show();
    auto* name = Find<QLineEdit>(sheet.get(), "nameEdit");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    sheet->SetActivePage(sheet->FindPage("Display"));
    // The typed text must replace the old name, not extend it.
    name->selectAll();
    QTest::keyClicks(name, "Finish line");
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    EXPECT_EQ(display.m_strDisplayName, "Before");
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(display.m_strDisplayName, "Finish line");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());

    // Typed after an Apply, so Cancel drops only this last edit. What Apply already stored stays.
    QTest::keyClicks(name, " 2");
    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(display.m_strDisplayName, "Finish line");

    auto second = MakeDisplaySheet(display, &host);
    second->show();
    auto* name2 = Find<QLineEdit>(second.get(), "nameEdit");
    name2->selectAll();
    QTest::keyClicks(name2, "Lap board");
    QTest::mouseClick(second->OkButton(), Qt::LeftButton);
    EXPECT_EQ(display.m_strDisplayName, "Lap board");
}

// Configure shows the sheet modally and is true once it has closed.
TEST_F(PropertySheetTest, ConfigureOpensTheDisplaySheet)
{
    Start(CW_MODE_TIMER);
    QString title;
    // Scheduled before Configure, which does not return until the sheet closes. The timer fires
    // inside the modal loop, where the sheet is the active modal widget, and closes it; without
    // this the test would hang.
    QTimer::singleShot(0,
                       [&title]
                       {
                           auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(sheet, nullptr);
                           title = sheet->windowTitle();
                           sheet->reject();
                       });
    // True although the sheet was rejected, so callers cannot use the result to tell OK from
    // Cancel.
    EXPECT_TRUE(display.Configure());
    EXPECT_EQ(title, "Display Properties");
}
} // namespace
