// The site selection dialog asked at the first start.
#include "CCountryDlg.h"

#include "CHelp.h"
#include "CHelpWindow.h"
#include "CScriptedPrompter.h"
#include "Fixtures.h"
#include "HelpContexts.h"
#include "PicturePath.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// The cast is unchecked, so a CScriptedPrompter must already be the current prompter when a test
// calls this; its recorded messages are what the tests below read.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// cleanPath folds the two ".." steps into a plain path by text alone, without looking at the disk.
QString HelpSourceFolder()
{
    return QDir::cleanPath(QString::fromLocal8Bit(FixturePath("../../help").c_str()));
}

// googletest builds a new fixture for each test, so every test gets an empty home folder of its
// own, removed again with m_home.
class CountryDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs with paths
        // built on a folder that could not be created.
        ASSERT_TRUE(m_home.isValid());
        // The variables have to be set before a test builds its dialog. They belong to the whole
        // process, and each SetUp replaces the values the test before it left.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("LOTWICK_MACHINE_CONFIG_DIR",
                m_home.filePath(QStringLiteral("machine")).toLocal8Bit());
        // The prompter is shared by all tests, so messages of an earlier one would otherwise be
        // counted in this one.
        Prompter().Clear();
    }

    // Only the help test sets this variable; unsetting it here keeps its folder from reaching the
    // tests that run later.
    void TearDown() override { qunsetenv("LOTWICK_HELP_DIR"); }

    // Selects the row showing the name, as a click on it does.
    static void ClickName(CCountryDlg& dialog, const QString& name)
    {
        QListWidget* list = dialog.List();
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list itself.
        const QRect cell = list->visualItemRect(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QTemporaryDir m_home;
};

// Pairs each row's text with the site number stored under Qt::UserRole, from the top row down, so
// one comparison checks names, numbers and order together.
std::vector<std::pair<QString, int>> Entries(const CCountryDlg& dialog)
{
    std::vector<std::pair<QString, int>> entries;
    for (int row = 0; row < dialog.List()->count(); ++row)
        entries.emplace_back(dialog.List()->item(row)->text(),
                             dialog.List()->item(row)->data(Qt::UserRole).toInt());
    return entries;
}
} // namespace

TEST_F(CountryDlgTest, ListsTheFourSitesSortedByNameEachWithItsNumber)
{
    CCountryDlg dialog;
    // From top to bottom the numbers run 1, 3, 2, 0, so the row index is not the site number:
    // Canada stands in row 1 but is site 3.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("Australia"), 1},
        {QStringLiteral("Canada"), 3},
        {QStringLiteral("United Kingdom"), 2},
        {QStringLiteral("United States"), 0},
    };
    EXPECT_EQ(Entries(dialog), expected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select eBay Site Country"));
}

TEST_F(CountryDlgTest, HasOkAndHelpButtonsAndNoCancel)
{
    CCountryDlg dialog;
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    // Sorting makes the comparison independent of the order in which the buttons were created. "&"
    // sorts before "O", so Help comes first, and comparing the whole list rules out any further
    // button.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Help..."), QStringLiteral("OK")}));
    EXPECT_TRUE(dialog.OkButton()->isDefault());
}

TEST_F(CountryDlgTest, OpensWithTheCurrentSiteSelected)
{
    // A site of -1 means that SetSite is not called at all, which must end in the same selection
    // as SetSite(0).
    const struct
    {
        int site;
        const char* name;
    } cases[] = {{-1, "United States"}, // not set: site 0
                 {0, "United States"},
                 {1, "Australia"},
                 {2, "United Kingdom"},
                 {3, "Canada"}};
    for (const auto& c : cases)
    {
        CCountryDlg dialog;
        if (c.site >= 0)
            dialog.SetSite(c.site);
        dialog.show();
        const QList<QListWidgetItem*> selected = dialog.List()->selectedItems();
        // This has to be fatal, as front() on an empty list is undefined.
        ASSERT_EQ(selected.size(), 1) << c.site;
        EXPECT_EQ(selected.front()->text(), QString::fromLatin1(c.name)) << c.site;
    }
}

TEST_F(CountryDlgTest, OkGivesTheSiteOfTheClickedName)
{
    const struct
    {
        const char* name;
        int site;
    } cases[] = {{"Australia", 1}, {"Canada", 3}, {"United Kingdom", 2}, {"United States", 0}};
    for (const auto& c : cases)
    {
        // Each name gets a fresh dialog, so a result left by the previous case cannot satisfy the
        // checks.
        CCountryDlg dialog;
        dialog.show();
        ClickName(dialog, QString::fromLatin1(c.name));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.GetSite(), c.site) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
    }
    // Looked at once after the loop: none of the four accepted choices may have raised a message.
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(CountryDlgTest, DoubleClickOnANameChoosesIt)
{
    CCountryDlg dialog;
    dialog.show();
    QListWidget* list = dialog.List();
    QListWidgetItem* canada = list->findItems(QStringLiteral("Canada"), Qt::MatchExactly).front();
    const QPoint at = list->visualItemRect(canada).center();
    // A user's double click begins with a plain click, so one is sent first at the same point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSite(), 3);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CountryDlgTest, OkWithoutASelectionSaysSoAndStaysOpen)
{
    CCountryDlg dialog;
    dialog.SetSite(2);
    dialog.show();
    // clearSelection leaves the list's current row in place, so OK has to go by the selection;
    // going by the current row, it would accept United Kingdom here.
    dialog.List()->clearSelection();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    // Fatal, because the next lines index the first message.
    ASSERT_EQ(Prompter().Messages().size(), 1u);
    EXPECT_EQ(Prompter().Messages()[0].text, "You must select a country.");
    EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::Ok);
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK must not disturb the site set before.
    EXPECT_EQ(dialog.GetSite(), 2);

    // Choosing a name afterwards still works.
    ClickName(dialog, QStringLiteral("Australia"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetSite(), 1);
}

TEST_F(CountryDlgTest, AskGivesTheChosenSiteAndZeroWhenDismissed)
{
    // What happens to the modal dialog once it is up.
    const struct
    {
        const char* what;
        std::function<void(CCountryDlg&)> act;
        int site;
    } cases[] = {
        {"Escape after choosing another name",
         [](CCountryDlg& d)
         {
             // Row 1 is Canada, site 3, in the sorted list. The expected 0 thus shows that Escape
             // drops the choice instead of returning it.
             d.List()->setCurrentRow(1);
             QTest::keyClick(d.List(), Qt::Key_Escape);
         },
         0},
        {"close box", [](CCountryDlg& d) { d.close(); }, 0},
        {"Enter on United Kingdom",
         [](CCountryDlg& d)
         {
             // Row 2 is United Kingdom, whose site number also happens to be 2.
             d.List()->setCurrentRow(2);
             QTest::keyClick(d.List(), Qt::Key_Return);
         },
         2},
        {"OK on Canada",
         [](CCountryDlg& d)
         {
             d.List()->setCurrentRow(1);
             QTest::mouseClick(d.OkButton(), Qt::LeftButton);
         },
         3},
    };
    for (const auto& c : cases)
    {
        bool acted = false;
        // Ask does not return until its dialog closes, so the action is queued beforehand and runs
        // from the dialog's own event loop.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog =
                                   qobject_cast<CCountryDlg*>(QApplication::activeModalWidget());
                               // Without a modal country dialog the callback does nothing, and
                               // acted stays false for the check after Ask.
                               if (!dialog)
                                   return;
                               acted = true;
                               c.act(*dialog);
                               // Whatever the case did, the dialog must not stay up.
                               if (dialog->isVisible())
                                   dialog->done(QDialog::Rejected);
                           });
        EXPECT_EQ(CCountryDlg::Ask(nullptr), c.site) << c.what;
        EXPECT_TRUE(acted) << c.what;
    }
}

TEST_F(CountryDlgTest, HelpButtonAndF1AskForTheDialogsTopic)
{
    CCountryDlg dialog;
    std::vector<int> contexts;
    dialog.SetHelpHandler([&](int context) { contexts.push_back(context); });
    dialog.show();
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    // The key goes to the list, not to the dialog, so help has to work from a child that holds the
    // focus.
    QTest::keyClick(dialog.List(), Qt::Key_F1);
    EXPECT_EQ(contexts,
              (std::vector<int>{WindowHelpContext(IDD_COUNTRY), WindowHelpContext(IDD_COUNTRY)}));
    // Asking for help must not close the dialog or count as an answer.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(HelpTopicOf(contexts.front()), QStringLiteral("country.html"));
}

TEST_F(CountryDlgTest, HelpWithoutTheMainWindowOpensTheTopicOrNamesTheMissingFile)
{
    QTemporaryDir empty;
    const struct
    {
        QString folder;
        bool opens;
    } cases[] = {{HelpSourceFolder(), true}, {empty.path(), false}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so the message count below belongs to this case alone.
        Prompter().Clear();
        qputenv("LOTWICK_HELP_DIR", c.folder.toLocal8Bit());
        // No help handler is set this time, so the dialog has to deal with the help request
        // itself.
        CCountryDlg dialog;
        dialog.show();
        QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
        const std::vector<std::string> texts = Prompter().Texts();
        if (c.opens)
        {
            EXPECT_TRUE(texts.empty());
            auto* window = dialog.findChild<CHelpWindow*>();
            bool shown = false;
            // The help window is not a child of the dialog, so it is searched for among the
            // application's top-level windows.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* help = qobject_cast<CHelpWindow*>(top); help && help->isVisible())
                {
                    shown = true;
                    EXPECT_EQ(help->Source().fileName(), QStringLiteral("country.html"));
                }
            EXPECT_TRUE(shown);
            EXPECT_EQ(window, nullptr); // a window of its own, not inside the dialog
        }
        else
        {
            ASSERT_EQ(texts.size(), 1u);
            // The message must hold the full path of the missing Lotwk.html in parentheses,
            // written with the platform's separators; the rest of its wording is left open.
            EXPECT_NE(
                texts[0].find("(" +
                              QDir::toNativeSeparators(empty.filePath(QStringLiteral("Lotwk.html")))
                                  .toStdString() +
                              ")"),
                std::string::npos)
                << texts[0];
        }
    }
}

TEST_F(CountryDlgTest, Screenshot)
{
    CCountryDlg dialog;
    dialog.show();
    // Fails only if the picture cannot be written; its content is not compared with anything.
    EXPECT_TRUE(dialog.grab().save(PicturePath(QStringLiteral("lotwick-country-dialog.png"))));
}
