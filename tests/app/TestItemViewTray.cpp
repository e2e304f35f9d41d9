#include "ItemViewTestSupport.h"

#include "CDesktopPresence.h"
#include "CItemList.h"
#include "CTrayIcon.h"
#include "CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TEST_F(ItemViewTest, TheTrayMenuShowsTheWindowsPastesAndExits)
{
    StoreSettings();
    MakeView();
    CTrayIcon* tray = View().Desktop().TrayIcon();
    ASSERT_NE(tray, nullptr);
    QStringList texts;
    for (const QAction* action : tray->Menu()->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Show"), QStringLiteral("&Timer Window"),
                                  QStringLiteral("&Paste"), QStringLiteral("E&xit")}));

    tray->TimerAction()->trigger();
    EXPECT_TRUE(View().IsTimerWindowOpen());
    EXPECT_TRUE(m_frame.hidden);
    tray->RefreshMenu();
    EXPECT_TRUE(tray->TimerAction()->isChecked());
    // Show brings the main window back in place of the timer window.
    tray->ShowAction()->trigger();
    EXPECT_FALSE(View().IsTimerWindowOpen());
    EXPECT_FALSE(m_frame.hidden);

    // A click on the icon hides a shown main window and shows a hidden one.
    m_frame.widget.show();
    View().Desktop().ToggleMainWindowFromTray();
    EXPECT_TRUE(m_frame.hidden);
    m_frame.widget.hide();
    View().Desktop().ToggleMainWindowFromTray();
    EXPECT_FALSE(m_frame.hidden);

    tray->ExitAction()->trigger();
    EXPECT_EQ(m_frame.posted, std::vector<int>{ID_APP_EXIT});
}

TEST_F(ItemViewTest, TheTrayTooltipNamesTheNextItemToEndAndItsTimeLeft)
{
    StoreSettings();
    MakeView();
    EXPECT_EQ(View().Desktop().TrayTooltip(), QStringLiteral("Lotwick"));
    AddItem("Later lot", 7200);
    AddItem("Soonest lot", 3600 + 62);
    Refresh();
    EXPECT_EQ(View().Desktop().TrayTooltip(),
              QStringLiteral("Lotwick\nSoonest lot\nTime left: 1h 1m 2s"));
}

TEST_F(ItemViewTest, WithoutATrayOrAServiceNothingFailsAndNothingIsSaid)
{
    // The test platform has no system tray, and the bus named here does not
    // exist (a desktop's own bus and its notification service stay out of it).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lotwick-test-bus");
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetInt(key, "UseAlarm", 1);
            SetDouble(key, "AlarmTime", 600.0);
        });
    MakeView();
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_FALSE(View().Desktop().TrayIcon()->IsShown());
    CItem* mine = AddItem("Mine", 2);
    mine->m_bMyItem = 1;
    Refresh();
    for (int i = 0; i < 5; ++i)
        AdvanceAndTick(1000);
    EXPECT_TRUE(mine->IsEnded());
    EXPECT_TRUE(m_prompter->Texts().empty());
}
