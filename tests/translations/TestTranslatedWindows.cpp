// The windows as a German user sees them: every menu and dialog with its
// accelerators unique, and pictures of them for a look when
// LOTWICK_SCREENSHOT_DIR names a folder.
#include "CColorsDlg.h"
#include "CCommandTable.h"
#include "CCommandTarget.h"
#include "CConfigureDlg.h"
#include "CCountryDlg.h"
#include "CHelp.h"
#include "CItem.h"
#include "CItemDlg.h"
#include "CKivoTimerWindow.h"
#include "CMainFrame.h"
#include "CNotesDlg.h"
#include "CSearchDlg.h"
#include "CSoundsDlg.h"
#include "CTalkTimer.h"
#include "CTalkTimerDlg.h"
#include "CTempHome.h"
#include "CTranslations.h"
#include "ClockWorks.h"
#include "TranslatedWindowChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace
{
// A client of the main frame that carries out every command, so that every
// menu entry is there.
class EveryCommand : public QWidget, public CCommandTarget
{
public:
    using QWidget::QWidget;
    // Returns true at once, since the widget has nothing of its own to build.
    bool Create() { return true; }
    bool MinimizeToTimer() { return false; }
    bool OnCommand(int) override { return true; }
    // Leaves the State argument untouched, so an entry keeps whatever state the caller passed in.
    bool QueryCommand(int, State&) const override { return true; }
};

// Installs the German texts before each test and takes them away afterwards. Translators belong to
// the whole application, so without the removal they would carry over into later tests.
class TranslatedWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here or in the next check keeps the test body from running, so no window
        // is compared while its texts are still English. TearDown runs all the same.
        ASSERT_TRUE(m_home.isValid());
        // Windows of both programs are opened below, so the kivotimer catalogue is added to the
        // Lotwick ones.
        ASSERT_EQ(CTranslations::Install(CTranslations::LotwickCatalogues() +
                                             QStringList{QStringLiteral("kivotimer")},
                                         QLocale(QStringLiteral("de_DE")),
                                         {QStringLiteral(LOTWICK_TRANSLATIONS_BUILD_DIR)}),
                  QStringLiteral("de"));
    }
    void TearDown() override { CTranslations::Uninstall(); }

    CTempHome m_home;
};
} // namespace

TEST_F(TranslatedWindows, TheMainWindowsMenusAreGermanWithUniqueAccelerators)
{
    CHelp help(QDir::tempPath());
    // The frame gets its client from this factory. The host argument is not needed by EveryCommand
    // and stays unnamed.
    CMainFrame frame(help, [](CFrameHost&, QWidget* parent)
                     { return CMainFrame::MakeClient(new EveryCommand(parent)); });
    ASSERT_TRUE(frame.Create());
    frame.resize(900, 400);
    frame.show();
    // Lets the pending show and layout events run before the picture is taken.
    QApplication::processEvents();
    Save(frame, "lotwick-main");
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles.append(action->text());
    // The marked letters are D, B, r, x, A and H. Artikel is marked at its r because Ansicht
    // already uses A.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                                   QStringLiteral("A&rtikel"), QStringLiteral("E&xtras"),
                                   QStringLiteral("&Ansicht"), QStringLiteral("&Hilfe")}));
    ExpectMenusUnique(*frame.menuBar(), "Lotwk");
    // These names stand in the order of the menu bar, and index advances only for actions that
    // have a menu. A menu that moves needs its name moved too.
    const char* names[] = {"lotwick-menu-file",  "lotwick-menu-edit", "lotwick-menu-item",
                           "lotwick-menu-tools", "lotwick-menu-view", "lotwick-menu-help"};
    int index = 0;
    for (QAction* action : frame.menuBar()->actions())
        if (QMenu* menu = action->menu(); menu && index < 6)
        {
            // popup() returns at once, where exec() would wait here until somebody closed the
            // menu.
            menu->popup(frame.mapToGlobal(QPoint(0, 0)));
            QApplication::processEvents();
            Save(*menu, names[index++]);
            menu->hide();
        }
}

TEST_F(TranslatedWindows, LotwicksDialogsHaveUniqueAccelerators)
{
    {
        // Each dialog has a block of its own, so it is destroyed before the next one is built.
        CConfigureDlg dialog{CConfigureDlg::Values{}};
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        ExpectUniqueIn(dialog, "lotwick-configure");
    }
    {
        const std::uint32_t colors[5] = {0x0000ff, 0x00ff00, 0xffffff, 0xc0c0c0, 0x808080};
        CColorsDlg dialog(LogFont{}, colors);
        ExpectUniqueIn(dialog, "lotwick-colors");
    }
    {
        CItem item;
        CItemDlg dialog(item);
        ExpectUniqueIn(dialog, "lotwick-item");
    }
    {
        CSearchDlg dialog(0, m_home.Path());
        ExpectUniqueIn(dialog, "lotwick-search");
    }
    {
        const std::string none;
        CSoundsDlg dialog(none, none, none);
        ExpectUniqueIn(dialog, "lotwick-sounds");
    }
    {
        CCountryDlg dialog;
        ExpectUniqueIn(dialog, "lotwick-country");
    }
    {
        CNotesDlg dialog(std::string("Notiz"));
        ExpectUniqueIn(dialog, "lotwick-notes");
    }
}

TEST_F(TranslatedWindows, KivoTimersMenusDialogsAndPropertySheetHaveUniqueAccelerators)
{
    CKivoTimerWindow window;
    window.resize(640, 360);
    window.show();
    QApplication::processEvents();
    Save(window, "kivotimer-main");
    ExpectMenusUnique(*window.menuBar(), "Kivo Timer");
    {
        CTalkTimer talk;
        CTalkTimerDlg dialog(talk);
        ExpectUniqueIn(dialog, "kivotimer-talk");
    }
    // Each mode has pages of its own.
    for (int mode : {CW_MODE_CLOCK, CW_MODE_STOPWATCH, CW_MODE_TIMER, CW_MODE_COUNTDOWN})
    {
        // The mode is set before the sheet is opened, so ShowProperties builds the sheet for this
        // mode.
        window.SetDisplayMode(mode);
        // The sheet runs modally: each page is looked at and the sheet closed
        // from inside.
        bool seen = false;
        // Must be queued before ShowProperties, which does not return while the sheet is open. The
        // timer then fires in the sheet's own event loop. The captured locals are still alive
        // then, because ShowProperties returns before the loop body ends.
        QTimer::singleShot(
            0,
            [&]
            {
                QWidget* sheet = QApplication::activeModalWidget();
                // With no sheet up, seen stays false and the check after ShowProperties reports
                // it.
                if (!sheet)
                    return;
                seen = true;
                EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Anzeigeeigenschaften"));
                auto* tabs = sheet->findChild<QTabWidget*>();
                // A sheet without tabs counts as one page and is checked once as a whole.
                const int pages = tabs ? tabs->count() : 1;
                for (int page = 0; page < pages; ++page)
                {
                    if (tabs)
                        tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    // Mode and page number are both in the name, so no picture overwrites another.
                    // The temporary string lives until Save returns, which keeps the c_str()
                    // pointer valid.
                    Save(*sheet, ("kivotimer-properties-" + std::to_string(mode) + "-" +
                                  std::to_string(page))
                                     .c_str());
                    EXPECT_EQ(Clashes(DialogTexts(*sheet)), QStringList())
                        << "mode " << mode << ": "
                        << (tabs ? tabs->tabText(page).toStdString() : std::string());
                }
                // Ends the modal loop. Without it ShowProperties would not return and the test
                // would hang.
                sheet->close();
            });
        window.ShowProperties();
        // Without this, a sheet that never appeared would pass unnoticed, as the checks in the
        // lambda would not have run.
        EXPECT_TRUE(seen);
    }
}

TEST(TranslatedWindowsChecks, ClashesAreFoundAndDoubledAmpersandsAreNoAccelerators)
{
    // Both D texts share the key d, given in lower case, and are joined with a slash. The b of the
    // third text is used once and is not reported.
    EXPECT_EQ(
        Clashes({QStringLiteral("&Datei"), QStringLiteral("&Drucken"), QStringLiteral("A&b")}),
        QStringList{QStringLiteral("d: &Datei / &Drucken")});
    // Both texts hold a doubled ampersand. If its first half counted as a mark for the second,
    // they would clash with each other.
    EXPECT_EQ(Clashes({QStringLiteral("&Schrift && Farben"), QStringLiteral("S&&P")}),
              QStringList());
}
