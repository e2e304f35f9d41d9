// The Search dialog: its controls, Add, Delete, Search, Enter and Escape, and
// what it leaves in SearchStrings.lw5 and "SearchDesc".
#include "CSearchDlg.h"

#include "CBrowserLauncher.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteTable.h"
#include "CTempHome.h"
#include "CommandIds.h"
#include "Fixtures.h"
#include "HelpContexts.h"
#include "PicturePath.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// The cast is unchecked, so the current prompter must already be a CScriptedPrompter when this is
// called; the fixture only clears it and does not install one.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Path and query expected without (q1) and with (q2) the descriptions flag. Tests put the site's
// host in front, and With() fills in the %s.
const char* const q1 = "/sch/i.html?_nkw=%s";
const char* const q2 = "/sch/i.html?_nkw=%s&LH_TitleDesc=1";

std::string With(const char* pattern, const std::string& search)
{
    // Plain text replacement rather than printf formatting, so percent signs in the search stay as
    // they are: With(q1, "100%25+wool") ends in "_nkw=100%25+wool". The pattern must contain %s;
    // without it, replace() would throw std::out_of_range.
    std::string url = pattern;
    return url.replace(url.find("%s"), 2, search);
}

// Each test works in its own temporary home. It usually prepares the file and the flag first, then
// calls Open(), drives the widgets with simulated input, and checks three results: the rows on
// screen, the addresses recorded by m_browser and the strings read back from disk.
class SearchDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The prompter is shared by all tests, so messages left by an earlier one would spoil the
        // checks on Texts().
        Prompter().Clear();
        m_browser = std::make_shared<CRecordingBrowserLauncher>();
        CBrowserLauncher::Install(m_browser);
    }
    void TearDown() override { CBrowserLauncher::Install(nullptr); }

    std::string Folder() const { return m_home.Path() + "/data"; }
    std::string FilePath() const { return CSavedSearches::FilePathIn(Folder()); }

    // Starts from an empty collection, so the file afterwards holds just these strings; loops use
    // this to reset it between rounds. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    void SaveStrings(const std::vector<std::string>& strings) const
    {
        CSavedSearches searches;
        for (const std::string& s : strings)
            searches.Insert(s);
        ASSERT_TRUE(searches.Save(FilePath()));
    }
    // Reads the file into a fresh object, so the result shows what reached the disk and not what
    // the dialog holds in memory.
    std::vector<std::string> SavedStrings() const
    {
        CSavedSearches searches;
        searches.Load(FilePath());
        return searches.Strings();
    }
    static void StoreSearchDesc(std::uint32_t flag)
    {
        auto key = CreateSettingsKey();
        ASSERT_NE(key, nullptr);
        key->SetBinary("SearchDesc", &flag, sizeof flag);
        ASSERT_TRUE(key->Flush());
    }

    // Rows are returned in display order, so comparing them checks the sorting as well as the
    // content.
    static QStringList Rows(const CSearchDlg& dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog.List()->count(); ++row)
            rows << dialog.List()->item(row)->text();
        return rows;
    }
    // Gives -1 when nothing is selected, and only the first entry if several were.
    static int SelectedRow(const CSearchDlg& dialog)
    {
        const QList<QListWidgetItem*> selected = dialog.List()->selectedItems();
        return selected.isEmpty() ? -1 : dialog.List()->row(selected.front());
    }
    static void ClickRow(CSearchDlg& dialog, int row)
    {
        // visualItemRect() is in viewport coordinates, so the click must go to the viewport and
        // not to the list widget itself. The row must exist and the dialog must be shown, or there
        // is no cell to hit.
        const QRect cell = dialog.List()->visualItemRect(dialog.List()->item(row));
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Replaces whatever the box held and leaves the focus there; an empty text just empties it.
    // Moving the focus does not clear the list's selection, which the Enter tests depend on.
    static void Type(CSearchDlg& dialog, const QString& text)
    {
        dialog.NewText()->setFocus();
        dialog.NewText()->clear();
        // Key clicks can only type ASCII; other letters are put in as typed text.
        bool ascii = true;
        // One letter outside ASCII sends the whole string through insert(): the é (0xE9) of "café
        // £" is enough.
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(dialog.NewText(), text);
        else
            dialog.NewText()->insert(text);
    }

    // The dialog, shown as the opener shows it but without waiting.
    std::unique_ptr<CSearchDlg> Open(int site = 0)
    {
        auto dialog = std::make_unique<CSearchDlg>(site, Folder());
        // show() returns at once, where exec() would block the test in its own event loop.
        dialog->show();
        // Clicks need a window that is laid out and on screen. This is EXPECT because ASSERT can
        // only be used in functions returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    CTempHome m_home;
    // Shared with CBrowserLauncher, so a test can still read the recorded addresses after the
    // dialog has closed.
    std::shared_ptr<CRecordingBrowserLauncher> m_browser;
};
} // namespace

TEST_F(SearchDlgTest, HasItsControlsAndNoOkButton)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Search"));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList{QStringLiteral("Search Strings:")});
    QStringList buttons;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        buttons << button->text();
    // findChildren() follows the order of the child objects, so this fixes that order too, and one
    // button more, such as OK, would fail it. The & marks the shortcut letter.
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Search..."), QStringLiteral("&Delete"),
                                    QStringLiteral("Help..."), QStringLiteral("&Add")}));
    EXPECT_EQ(dialog->DescriptionsBox()->text(),
              QStringLiteral("Search in &titles and descriptions"));
    EXPECT_FALSE(dialog->DescriptionsBox()->isChecked());
    EXPECT_EQ(dialog->List()->count(), 0);
    EXPECT_EQ(dialog->FilePath(), Folder() + "/SearchStrings.lw5");
    // A first use says nothing.
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(SearchDlgTest, OpensWithTheSavedStringsSortedAndTheFlag)
{
    SaveStrings({"zither", "Banjo", "accordion"});
    StoreSearchDesc(1);
    auto dialog = Open();
    // The order ignores letter case: sorted by bytes, "Banjo" would come first, since B (0x42) is
    // below a (0x61).
    EXPECT_EQ(Rows(*dialog), (QStringList{QStringLiteral("accordion"), QStringLiteral("Banjo"),
                                          QStringLiteral("zither")}));
    EXPECT_TRUE(dialog->DescriptionsBox()->isChecked());
    EXPECT_EQ(SelectedRow(*dialog), -1);
}

TEST_F(SearchDlgTest, FolderComesFromTheDataPathWhenNoneIsGiven)
{
    {
        auto key = CreateSettingsKey();
        key->SetText("DataPath", m_home.Path() + "/mine");
        ASSERT_TRUE(key->Flush());
    }
    // An empty folder makes the dialog take DataPath from the settings, which is why the key is
    // written and flushed first.
    CSearchDlg dialog(0, std::string());
    EXPECT_EQ(dialog.FilePath(), m_home.Path() + "/mine/SearchStrings.lw5");
}

TEST_F(SearchDlgTest, AddSavesTheTypedTextWithPlusForSpacesAndSelectsIt)
{
    SaveStrings({"LAMP", "zither"});
    auto dialog = Open();

    // Two spaces in each gap must give two plus signs; runs of spaces are not collapsed.
    Type(*dialog, QStringLiteral("old  radio  sets"));
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog),
              (QStringList{QStringLiteral("LAMP"), QStringLiteral("old++radio++sets"),
                           QStringLiteral("zither")}));
    EXPECT_EQ(SelectedRow(*dialog), 1);
    EXPECT_TRUE(dialog->NewText()->text().isEmpty());

    // A duplicate in another letter case: nothing changes, the text stays.
    Type(*dialog, QStringLiteral("Lamp"));
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->List()->count(), 3);
    // The selection stays on "old++radio++sets" and does not jump to the "LAMP" that the text
    // matched.
    EXPECT_EQ(SelectedRow(*dialog), 1);
    EXPECT_EQ(dialog->NewText()->text(), QStringLiteral("Lamp"));

    // An empty edit box adds nothing.
    dialog->NewText()->clear();
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->List()->count(), 3);
    EXPECT_TRUE(m_browser->Urls().empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDlgTest, DeleteRemovesTheSelectedStringOnly)
{
    SaveStrings({"banjo", "lute", "zither"});
    auto dialog = Open();
    // Nothing selected: nothing happens.
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->List()->count(), 3);

    ClickRow(*dialog, 1);
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog), (QStringList{QStringLiteral("banjo"), QStringLiteral("zither")}));
    // The selection does not move on to the next entry, so a second press of Delete removes
    // nothing.
    EXPECT_EQ(SelectedRow(*dialog), -1);
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->List()->count(), 2);

    dialog->reject();
    // Closing must leave the deletion in the file, not just in the list on screen.
    EXPECT_EQ(SavedStrings(), (std::vector<std::string>{"banjo", "zither"}));
}

TEST_F(SearchDlgTest, SearchOpensTheSitesResultsAndCloses)
{
    struct Case
    {
        int site;
        bool descriptions;
        std::string host;
        const char* query;
    };
    const Case cases[] = {
        {0, false, "https://www.ebay.com", q1},
        {0, true, "https://www.ebay.com", q2},
        {1, false, "https://www.ebay.com.au", q1},
        // The United Kingdom with the flag: its description-search page.
        {2, true, "https://www.ebay.co.uk", q2},
        {3, true, "https://www.ebay.ca", q2},
    };
    // Saved once for all rounds: each dialog writes the list back on closing, and the next round
    // still needs "old++radio" at row 1.
    SaveStrings({"banjo", "old++radio"});
    for (const Case& c : cases)
    {
        m_browser->Clear();
        auto dialog = Open(c.site);
        // Set in both directions, because the flag stored by one round is loaded by the next: the
        // second case leaves 1, and the third must bring it back to 0.
        dialog->DescriptionsBox()->setChecked(c.descriptions);
        ClickRow(*dialog, 1);
        QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
        // Comparing the whole vector also proves that just one address was opened. The plus signs
        // stand for spaces and go out unchanged, not as %2B.
        EXPECT_EQ(m_browser->Urls(), std::vector<std::string>{c.host + With(c.query, "old++radio")})
            << c.site;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(CSavedSearches::LoadSearchDesc(), c.descriptions ? 1u : 0u);
    }
}

TEST_F(SearchDlgTest, SearchWithNothingSelectedDoesNothing)
{
    SaveStrings({"banjo"});
    auto dialog = Open();
    QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    EXPECT_TRUE(m_browser->Urls().empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDlgTest, DoubleClickSearchesForTheEntry)
{
    SaveStrings({"banjo", "lute"});
    auto dialog = Open();
    const QRect cell = dialog->List()->visualItemRect(dialog->List()->item(0));
    QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {}, cell.center());
    // The plain click before it must not search, and the double click must search once, so a
    // single address is expected for both.
    QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(m_browser->Urls(),
              std::vector<std::string>{"https://www.ebay.com" + With(q1, "banjo")});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SearchDlgTest, EnterAddsThenSearches)
{
    struct Case
    {
        const char* name;
        QString typed;
        int selectRow;        // -1: none
        std::string searched; // empty: no search
        QStringList rows;     // the list afterwards
    };
    const QStringList saved = {QStringLiteral("LAMP"), QStringLiteral("zither")};
    // New text is added and searched for, even when another entry is selected. Text that adds
    // nothing falls back on the selection: "Lamp" duplicates "LAMP", so with row 1 selected the
    // search is for "zither", and with no selection nothing happens.
    const Case cases[] = {
        {"empty box, entry selected", QString(), 1, "zither", saved},
        {"empty box, nothing selected", QString(), -1, "", saved},
        {"new text",
         QStringLiteral("old  radio"),
         -1,
         "old++radio",
         {QStringLiteral("LAMP"), QStringLiteral("old++radio"), QStringLiteral("zither")}},
        {"new text, other entry selected",
         QStringLiteral("banjo"),
         1,
         "banjo",
         {QStringLiteral("banjo"), QStringLiteral("LAMP"), QStringLiteral("zither")}},
        {"duplicate, nothing selected", QStringLiteral("Lamp"), -1, "", saved},
        {"duplicate, entry selected", QStringLiteral("Lamp"), 1, "zither", saved},
    };
    for (const Case& c : cases)
    {
        // Rounds that add a string save it, so the file is put back each time.
        SaveStrings({"LAMP", "zither"});
        m_browser->Clear();
        auto dialog = Open();
        if (c.selectRow >= 0)
            ClickRow(*dialog, c.selectRow);
        Type(*dialog, c.typed);
        QTest::keyClick(dialog->NewText(), Qt::Key_Return);

        EXPECT_EQ(Rows(*dialog), c.rows) << c.name;
        if (c.searched.empty())
        {
            EXPECT_TRUE(m_browser->Urls().empty()) << c.name;
            EXPECT_TRUE(dialog->isVisible()) << c.name;
            EXPECT_EQ(dialog->NewText()->text(), c.typed) << c.name;
            // The dialog is still open in this branch; closing it makes it write its list before
            // the file is compared below.
            dialog->reject();
        }
        else
        {
            EXPECT_EQ(m_browser->Urls(),
                      std::vector<std::string>{"https://www.ebay.com" + With(q1, c.searched)})
                << c.name;
            EXPECT_FALSE(dialog->isVisible()) << c.name;
        }
        std::vector<std::string> rows;
        // toStdString() gives UTF-8, which matches the bytes in the file only because these rows
        // are all ASCII.
        for (const QString& row : c.rows)
            rows.push_back(row.toStdString());
        EXPECT_EQ(SavedStrings(), rows) << c.name;
    }
}

TEST_F(SearchDlgTest, EnterFromTheListOrTheBoxAlsoSearches)
{
    for (int target = 0; target < 3; ++target)
    {
        SaveStrings({"banjo"});
        m_browser->Clear();
        auto dialog = Open();
        ClickRow(*dialog, 0);
        // The targets are the list, the check box and the dialog itself. The casts give the
        // branches one common type. The check box gets Key_Enter, the keypad's key, so both Enter
        // keys are covered.
        QWidget* focus = target == 0   ? static_cast<QWidget*>(dialog->List())
                         : target == 1 ? static_cast<QWidget*>(dialog->DescriptionsBox())
                                       : static_cast<QWidget*>(dialog.get());
        focus->setFocus();
        QTest::keyClick(focus, target == 1 ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_EQ(m_browser->Urls(),
                  std::vector<std::string>{"https://www.ebay.com" + With(q1, "banjo")})
            << target;
        EXPECT_FALSE(dialog->isVisible()) << target;
    }
}

TEST_F(SearchDlgTest, EnterOnAFocusedButtonPressesThatButton)
{
    SaveStrings({"banjo", "lute"});
    auto dialog = Open();
    ClickRow(*dialog, 0);
    dialog->DeleteButton()->setFocus();
    QTest::keyClick(dialog->DeleteButton(), Qt::Key_Return);
    // "banjo" was selected, so a Return taken as Search would have opened its page; instead it is
    // deleted.
    EXPECT_EQ(Rows(*dialog), QStringList{QStringLiteral("lute")});
    EXPECT_TRUE(m_browser->Urls().empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDlgTest, EscapeAndTheCloseBoxSaveTheListAndTheFlag)
{
    for (const bool escape : {true, false})
    {
        SaveStrings({"banjo"});
        // The previous round left the flag at 1. It must start at 0 so that the click below ticks
        // the box rather than clearing it.
        StoreSearchDesc(0);
        auto dialog = Open();
        Type(*dialog, QStringLiteral("lute"));
        QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->DescriptionsBox(), Qt::LeftButton);
        ASSERT_TRUE(dialog->DescriptionsBox()->isChecked());
        if (escape)
            QTest::keyClick(dialog->List(), Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(SavedStrings(), (std::vector<std::string>{"banjo", "lute"})) << escape;
        EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 1u) << escape;
        EXPECT_TRUE(m_browser->Urls().empty());
    }
}

TEST_F(SearchDlgTest, TheStringIsSavedAsTypedAndSearchedForFormEncoded)
{
    // Each string goes into the file byte for byte, only its spaces
    // changed; the search page gets it form-encoded in UTF-8.
    struct Case
    {
        QString typed;
        std::string stored;
        std::string url;
    };
    // "50%s off" shows that typed text is never used as a format string. In the last case é is the
    // single byte E9 in the file but the UTF-8 pair C3 A9 in the address.
    const Case cases[] = {
        {QStringLiteral("fish & chips"), "fish+&+chips", "fish+%26+chips"},
        {QStringLiteral("#1 hits"), "#1+hits", "%231+hits"},
        {QStringLiteral("100% wool"), "100%+wool", "100%25+wool"},
        {QStringLiteral("50%s off"), "50%s+off", "50%25s+off"},
        {QStringLiteral("\"quoted\" 'words'"), "\"quoted\"+'words'", "%22quoted%22+%27words%27"},
        {QStringLiteral("a;$(b)`c`"), "a;$(b)`c`", "a%3B%24%28b%29%60c%60"},
        {QStringLiteral("caf\u00E9 \u00A3"), "caf\xE9+\xA3", "caf%C3%A9+%C2%A3"},
    };
    for (const Case& c : cases)
    {
        // Each round starts without a file, so the list holds only its own string. The result is
        // ignored because the first round has nothing to remove.
        std::remove(FilePath().c_str());
        m_browser->Clear();
        auto dialog = Open();
        Type(*dialog, c.typed);
        QTest::keyClick(dialog->NewText(), Qt::Key_Return);
        EXPECT_EQ(m_browser->Urls(),
                  std::vector<std::string>{"https://www.ebay.com" + With(q1, c.url)})
            << c.stored;
        EXPECT_EQ(SavedStrings(), std::vector<std::string>{c.stored});
        EXPECT_TRUE(Prompter().Texts().empty());
    }
}

TEST_F(SearchDlgTest, UnwritableFileIsReportedAndTheDialogStillCloses)
{
    // A plain file stands where a parent folder is needed, so the save fails whatever the user's
    // rights; permission bits would not stop root.
    WriteFileBytes(m_home.Path() + "/plain", "x");
    const std::string folder = m_home.Path() + "/plain/sub";
    StoreSearchDesc(0);
    // Built directly because Open() always uses the fixture's own folder.
    CSearchDlg dialog(0, folder);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.DescriptionsBox()->setChecked(true);
    QTest::keyClick(dialog.List(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Prompter().Texts(), std::vector<std::string>{"Unable to save searches.  " + folder +
                                                           "/SearchStrings.lw5 may be read only."});
    // The flag is lost with the list.
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 0u);
}

TEST_F(SearchDlgTest, HelpOpensTheSearchTopic)
{
    auto dialog = Open();
    std::vector<int> contexts;
    dialog->SetHelpHandler([&contexts](int context) { contexts.push_back(context); });
    QTest::mouseClick(dialog->HelpButton(), Qt::LeftButton);
    QTest::keyClick(dialog->List(), Qt::Key_F1);
    // The button and F1 must each report the same topic once.
    EXPECT_EQ(contexts, (std::vector<int>{CommandHelpContext(ID_TOOLS_SEARCH),
                                          CommandHelpContext(ID_TOOLS_SEARCH)}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDlgTest, Picture)
{
    SaveStrings({"banjo", "old++radio++sets", "LAMP", "fish+&+chips", "caf\xE9"});
    auto dialog = Open();
    // Sorted, row 2 is "fish+&+chips", after "banjo" and "café". The picture shows it selected,
    // with text typed but not yet added.
    ClickRow(*dialog, 2);
    Type(*dialog, QStringLiteral("brass lamp"));
    // Only the writing of the picture is checked, not how it looks.
    EXPECT_TRUE(dialog->grab().save(PicturePath(QStringLiteral("lotwick-search.png"))));
}
