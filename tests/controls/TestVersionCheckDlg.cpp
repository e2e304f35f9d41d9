/*
 * Drives the version check dialog with simulated mouse and key input, either directly or through
 * CKivoControls::CheckVersion. Before each test the fixture puts a scripted prompter, a recording
 * browser launcher, a frozen clock and a demo site in place, so outcomes can be compared exactly.
 * Open shows a dialog that the test body can inspect, while RunCheckVersion acts from inside the
 * blocking call and lets the caller look at the two integers afterwards. Widgets are found by
 * their object names, which ties these tests to the names the dialog gives its controls.
 */
#include "CBrowserLauncher.h"
#include "CClock.h"
#include "CDemoSite.h"
#include "CDialogUnits.h"
#include "CProductTable.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTempHome.h"
#include "CVersionCheck.h"
#include "CVersionCheckDlg.h"
#include "DateTime.h"
#include "KivoControls.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kLotwick = CProductTable::lotwickIndex;

// Typed text goes to this inner line edit, because that is the child of the spin box that holds
// the text and its selection.
QLineEdit* EditOf(QSpinBox* box)
{
    return box->findChild<QLineEdit*>();
}

// Where the style draws an arrow of the box.
QRect ArrowRect(QSpinBox* box, QStyle::SubControl arrow)
{
    // The option is filled by hand because the box's own initStyleOption is protected. Both steps
    // are marked as enabled whatever the value is, and the rectangle returned is in the box's own
    // coordinates.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box);
}

class VersionCheckDlgTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        CPrompter::Install(m_prompter);
        CBrowserLauncher::Install(m_browser);
        // The clock takes milliseconds while ToUnixTime is in seconds. The cast comes before the
        // multiplication so that the product is computed in 64 bits.
        CClock::Freeze(static_cast<std::int64_t>(DateTime(2009, 11, 2, 9, 30, 0).ToUnixTime()) *
                       1000);
        // Read before the working directory changes, so that TearDown can go back to it.
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_home.path()));
        CDemoSite::Options options;
        options.sampleItems = false;
        ASSERT_TRUE(m_site.Start(options));
        ASSERT_TRUE(m_site.WriteHostSettings());
    }
    // The dialog goes first, while the site, the working directory and the frozen clock it was
    // opened under are still there.
    void TearDown() override
    {
        m_dialog.reset();
        m_site.Stop();
        QDir::setCurrent(m_previousDir);
        CBrowserLauncher::Install(nullptr);
        CClock::UseSystem();
    }

    // Can be called repeatedly in one test: the new dialog is built first, and the assignment then
    // destroys the one before it. Waiting for the active window matters because the key events
    // sent later need a window that has the focus.
    void Open(int automaticCheck, int intervalDays)
    {
        m_dialog = std::make_unique<CVersionCheckDlg>(kLotwick, automaticCheck, intervalDays);
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    // Gives null when no descendant has both this type and this object name. It is static and
    // takes the dialog as an argument so that it also serves the modal dialog of RunCheckVersion,
    // which is not m_dialog.
    template <typename T> static T* Child(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QSpinBox* Interval() const { return Child<QSpinBox>(m_dialog.get(), "interval"); }
    QCheckBox* Automatic() const { return Child<QCheckBox>(m_dialog.get(), "automaticCheck"); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(m_dialog.get(), name); }

    // Clicks the middle of the arrow as the current style lays it out, so no pixel position is
    // fixed here.
    void ClickArrow(QStyle::SubControl arrow)
    {
        QTest::mouseClick(Interval(), Qt::LeftButton, Qt::NoModifier,
                          ArrowRect(Interval(), arrow).center());
    }

    // Reads the date as the raw bytes of a double, the same form as DateTime's m_dt. A key that
    // does not open and a value that cannot be read both give nullopt, which keeps "never stored"
    // apart from a stored 0.0.
    static std::optional<double> StoredDate()
    {
        auto key = OpenSettingsKey(CProductTable::KeyPath(kLotwick));
        double date = 0.0;
        if (!key || !key->QueryBinary(CVersionCheck::dateValueName, &date, sizeof date))
            return std::nullopt;
        return date;
    }

    // Runs CheckVersion with the values given; act works on the open dialog.
    void RunCheckVersion(int& automaticCheck, int& intervalDays,
                         const std::function<void(CVersionCheckDlg*)>& act)
    {
        // CheckVersion blocks while its dialog is open, so the action has to be queued beforehand;
        // the zero timer fires once the dialog's own event loop runs. The act must close the
        // dialog, or the call would not return. The flag shows that the timer really found a
        // dialog, since without it a call that opened nothing could pass unnoticed.
        bool acted = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog = qobject_cast<CVersionCheckDlg*>(
                                   QApplication::activeModalWidget());
                               ASSERT_NE(dialog, nullptr);
                               acted = true;
                               act(dialog);
                           });
        CKivoControls().CheckVersion(&automaticCheck, &intervalDays, kLotwick);
        EXPECT_TRUE(acted);
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
    std::shared_ptr<CRecordingBrowserLauncher> m_browser =
        std::make_shared<CRecordingBrowserLauncher>();
    CDemoSite m_site;
    std::unique_ptr<CVersionCheckDlg> m_dialog;
    QString m_previousDir;
};

TEST_F(VersionCheckDlgTest, OpensWithTheFlagAndTheInterval)
{
    struct Case
    {
        int automaticCheck;
        int intervalDays;
    };
    // Covers both states of the flag and the smallest interval, 1.
    for (const Case c : {Case{1, 14}, Case{0, 7}, Case{1, 1}})
    {
        SCOPED_TRACE(c.intervalDays);
        Open(c.automaticCheck, c.intervalDays);
        EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Check Program Version"));
        // The expected size is given in dialog units and converted with the dialog font, so it
        // follows the font instead of being a fixed number of pixels.
        EXPECT_EQ(m_dialog->size(), CDialogUnits(CDialogUnits::DialogFont()).Size(200, 66));
        EXPECT_EQ(Automatic()->text(),
                  QStringLiteral("&Automatically check for new version on startup"));
        EXPECT_EQ(Automatic()->isChecked(), c.automaticCheck != 0);
        EXPECT_EQ(Interval()->value(), c.intervalDays);

        // The labels are looked up by their text, in no particular order.
        QStringList labels;
        for (const QLabel* label : m_dialog->findChildren<QLabel*>())
            labels.append(label->text());
        EXPECT_TRUE(labels.contains(QStringLiteral("Check for new version every")));
        EXPECT_TRUE(labels.contains(QStringLiteral("days.")));
        EXPECT_EQ(Button("checkNowButton")->text(), QStringLiteral("Check Version Now"));
        EXPECT_EQ(Button("okButton")->text(), QStringLiteral("OK"));
        EXPECT_EQ(Button("cancelButton")->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(Button("okButton")->isDefault());
    }
}

TEST_F(VersionCheckDlgTest, ArrowsMoveByADayAndStopAtOne)
{
    constexpr auto Up = QStyle::SC_SpinBoxUp;
    constexpr auto Down = QStyle::SC_SpinBoxDown;
    struct Case
    {
        int start;
        std::vector<QStyle::SubControl> clicks;
        int result;
    };
    // Starting from 2, three clicks down give 1, 1, 1. Starting from 1, up, down, down gives 2, 1,
    // 1, so a click at the limit is ignored and does not wrap round.
    const Case cases[] = {
        {1, {Down}, 1},           {5, {Up}, 6},
        {5, {Down, Down}, 3},     {2, {Down, Down, Down}, 1},
        {1, {Up, Down, Down}, 1}, {14, {Up, Up, Down}, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        Open(1, c.start);
        for (const QStyle::SubControl arrow : c.clicks)
            ClickArrow(arrow);
        EXPECT_EQ(Interval()->value(), c.result);
    }

    // The keyboard's arrows follow the same rule.
    Open(1, 2);
    // The first key press goes from 2 to 1 and the second must leave it there.
    QTest::keyClick(Interval(), Qt::Key_Down);
    QTest::keyClick(Interval(), Qt::Key_Down);
    EXPECT_EQ(Interval()->value(), 1);
}

TEST_F(VersionCheckDlgTest, OkWritesBothValuesBackAndCancelNeither)
{
    struct Case
    {
        const char* name;
        const char* typed; // null: the interval is left alone
        bool toggle;
        bool ok;
        int automaticCheck;
        int intervalDays;
    };
    // Each case starts from flag 1 and interval 14. The cancelled one changes both controls and
    // still expects 1 and 14, whereas the cleared check box with OK gives 0 and leaves the
    // interval at 14.
    const Case cases[] = {
        {"typed 0 becomes 1", "0", false, true, 1, 1},
        {"typed 30", "30", false, true, 1, 30},
        {"check box cleared", nullptr, true, true, 0, 14},
        {"cancelled", "30", true, false, 1, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int automaticCheck = 1;
        int intervalDays = 14;
        RunCheckVersion(
            automaticCheck, intervalDays,
            [&](CVersionCheckDlg* dialog)
            {
                if (c.typed)
                {
                    auto* box = Child<QSpinBox>(dialog, "interval");
                    QLineEdit* edit = EditOf(box);
                    // Selecting everything makes the typed digits replace the 14 instead of being
                    // added to it.
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
                }
                if (c.toggle)
                    QTest::mouseClick(Child<QCheckBox>(dialog, "automaticCheck"), Qt::LeftButton);
                // Either button closes the dialog, which lets the blocked CheckVersion call
                // return.
                QTest::mouseClick(Child<QPushButton>(dialog, c.ok ? "okButton" : "cancelButton"),
                                  Qt::LeftButton);
            });
        EXPECT_EQ(automaticCheck, c.automaticCheck);
        EXPECT_EQ(intervalDays, c.intervalDays);
    }
    // Checked after the loop, so it covers all four cases: neither OK nor Cancel asks anything or
    // contacts the site.
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_EQ(m_site.TotalRequests(), 0);
}

// "Check Version Now" runs the interactive check and closes the dialog as
// cancelled: what was changed in it is not written back.
TEST_F(VersionCheckDlgTest, CheckVersionNowChecksAndDiscardsTheChanges)
{
    struct Case
    {
        const char* name;
        const char* published; // null: the demo site's own PAD file
        CPrompter::Answer answer;
        std::vector<std::string> texts;
        bool opensDownload;
    };
    // 5.26 is the running version: publishing the same number below yields the "latest version"
    // text instead of this offer.
    const std::string offer = CVersionCheck::OfferText("Lotwick", "5.26", CDemoSite::padVersion,
                                                       CDemoSite::padChangeNotes);
    const Case cases[] = {
        {"newer, declined", nullptr, CPrompter::AnswerNo, {offer}, false},
        {"newer, accepted", nullptr, CPrompter::AnswerYes, {offer}, true},
        {"current",
         "5.26",
         CPrompter::AnswerOk,
         {"You are running the latest version of Lotwick."},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both recorders live as long as the fixture, so what the previous case left must go
        // before the exact comparisons below.
        m_prompter->Clear();
        m_browser->Clear();
        // One day in milliseconds, 24 * 3600 * 1000. Each case thus has its own "now", and a date
        // stored by the case before cannot satisfy the check at the end.
        CClock::Advance(86'400'000);
        if (c.published)
            m_site.AddStaticFile(CDemoSite::UnitedStates, CDemoSite::padPath, "text/xml",
                                 std::string("<XML_DIZ_INFO><Program_Info><Program_Version>") +
                                     c.published +
                                     "</Program_Version></Program_Info></XML_DIZ_INFO>");
        else
            m_site.RemoveStaticFile(CDemoSite::UnitedStates, CDemoSite::padPath);
        // Queued before the dialog opens, because the prompt comes up while RunCheckVersion is
        // still blocked.
        m_prompter->QueueAnswer(c.answer);

        int automaticCheck = 1;
        int intervalDays = 14;
        RunCheckVersion(
            automaticCheck, intervalDays,
            [](CVersionCheckDlg* dialog)
            {
                // Both controls are changed before the check starts, so that the unchanged 1 and
                // 14 below prove the changes were dropped.
                auto* box = Child<QSpinBox>(dialog, "interval");
                QLineEdit* edit = EditOf(box);
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("30"));
                QTest::mouseClick(Child<QCheckBox>(dialog, "automaticCheck"), Qt::LeftButton);
                QTest::mouseClick(Child<QPushButton>(dialog, "checkNowButton"), Qt::LeftButton);
            });

        EXPECT_EQ(automaticCheck, 1);
        EXPECT_EQ(intervalDays, 14);
        EXPECT_EQ(m_prompter->Texts(), c.texts);
        // The download page opens only when the offer is accepted; declining it or being up to
        // date opens nothing.
        EXPECT_EQ(m_browser->Urls(),
                  c.opensDownload
                      ? std::vector<std::string>{m_site.BaseUrl(CDemoSite::UnitedStates) +
                                                 CDemoSite::downloadPath}
                      : std::vector<std::string>{});
        // The check date is stored whatever the answer was. Exact equality of doubles works
        // because the clock stands still.
        EXPECT_EQ(StoredDate(), DateTime::Now().m_dt);
    }
}

TEST_F(VersionCheckDlgTest, TickingTheBoxDoesNothingYet)
{
    Open(0, 14);
    QTest::mouseClick(Automatic(), Qt::LeftButton);
    EXPECT_TRUE(Automatic()->isChecked());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(Interval()->isEnabled());
    EXPECT_EQ(Interval()->value(), 14);
    // A tick alone neither contacts the site nor stores a date, and AutomaticCheck still reports
    // the 0 the dialog was opened with although the box is now checked.
    EXPECT_EQ(m_site.TotalRequests(), 0);
    EXPECT_EQ(StoredDate(), std::nullopt);
    EXPECT_EQ(m_dialog->AutomaticCheck(), 0);
}

TEST_F(VersionCheckDlgTest, LooksRight)
{
    Open(1, 14);
    const QImage image = m_dialog->grab().toImage();
    // The grabbed image is in device pixels: at a ratio of 2, a dialog 300 wide gives an image 600
    // wide.
    EXPECT_EQ(image.size(), m_dialog->size() * image.devicePixelRatio());
    // Every control lies inside the dialog.
    for (const QWidget* child : m_dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(m_dialog->rect().contains(child->geometry()))
            << child->metaObject()->className() << " " << child->objectName().toStdString();
    // The picture is saved only when the variable is set and not empty. The folder is created
    // first because saving an image does not create it.
    if (const char* dir = std::getenv("LOTWICK_TEST_PNG_DIR"); dir && *dir)
    {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/version-check.png")));
    }
}

} // namespace
