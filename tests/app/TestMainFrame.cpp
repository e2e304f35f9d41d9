// The main window around a stand-in list window: menus, toolbar, status bar,
// command routing, the Position setting, the minimise hook, focus and help.
#include "CCommandTable.h"
#include "CCountryDlg.h"
#include "CDemoSite.h"
#include "CFileSizeLimit.h"
#include "CHelp.h"
#include "CHelpWindow.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CLotwickApp.h"
#include "CMainFrame.h"
#include "CQuickStartDlg.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTempHome.h"
#include "CTimerWindow.h"
#include "CommandIds.h"
#include "Fixtures.h"
#include "HelpContexts.h"
#include "PicturePath.h"
#include "SettingsKeyAccess.h"
#include "ToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace
{
CScriptedPrompter& Prompter()
{
    // The cast is unchecked, so a CScriptedPrompter must already be the current prompter when a
    // test gets here; with another kind the behaviour would be undefined.
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Lets the tables below hold plain char literals and still compare with Qt strings. An empty
// literal gives an empty QString, which equals a null one, so "" in a table also matches a text
// that was not set.
QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}

QString HelpSourceFolder()
{
    // cleanPath folds the ../.. in the text of the path alone, without asking the disk, so paths
    // built from this folder have one tidy spelling.
    return QDir::cleanPath(QString::fromLocal8Bit(FixturePath("../../help").c_str()));
}

// The commands the item list window carries out.
const std::vector<int> listCommands = {ID_EDIT_PASTE,
                                       ID_ITEM_ADD,
                                       ID_ITEM_EDIT,
                                       ID_ITEM_DELETE,
                                       ID_FLAG_RED,
                                       ID_FLAG_WHITE,
                                       ID_FLAG_BLUE,
                                       ID_ITEM_NOTES,
                                       ID_SELECT_ALL,
                                       ID_SELECT_OPEN,
                                       ID_SELECT_ENDED,
                                       ID_ITEM_GOTO,
                                       ID_ITEM_UPDATE,
                                       ID_ITEM_UPDATE5,
                                       ID_ITEM_STOP_UPDATE,
                                       ID_TOOLS_CONFIGURE,
                                       ID_TOOLS_FONT_COLORS,
                                       ID_TOOLS_SOUNDS,
                                       ID_TOOLS_GOTO_EBAY,
                                       ID_TOOLS_SEARCH,
                                       ID_TOOLS_REFRESH_OFFSET,
                                       ID_VIEW_DISPLAY,
                                       ID_VIEW_TIMER,
                                       ID_VIEW_OPEN_ITEMS,
                                       ID_VIEW_ENDED_ITEMS,
                                       ID_VIEW_MY_ITEMS,
                                       ID_HELP_CHECK_VERSION,
                                       ID_HELP_REQUEST_SUPPORT,
                                       ID_APP_ABOUT};

// Stands in for the item list window: handles the commands it is given,
// records what reaches it, and reports to the frame as the real one does.
class FakeView : public QWidget, public CCommandTarget
{
public:
    // The log belongs to the fixture and is held by reference, because it must still be there to
    // take the entry written by the destructor after the view's last use in a test.
    FakeView(CFrameHost& frame, QWidget* parent, std::vector<std::string>& log)
        : QWidget(parent), m_frame(frame), m_log(log)
    {
        m_list = new QListWidget(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_list);
        // Focus given to this window lands on the inner list, as the focus test expects: there the
        // frame's focus has to arrive at m_list and not at this outer widget.
        setFocusProxy(m_list);
        m_log.push_back("constructed");
    }
    ~FakeView() override
    {
        // The real window reports its last status and saves its settings here:
        // the frame must still be whole.
        m_frame.SetStatusText(QStringLiteral("shutting down"));
        // std::to_string turns the bool into "1" or "0", unlike the yes and no written by Create.
        // A test that compares this entry has to look for the digit.
        m_log.push_back("destroyed, frame visible " +
                        std::to_string(m_frame.FrameWidget()->isVisible()));
    }

    bool Create()
    {
        // The visibility is taken at the moment of the call, so the log shows whether the client
        // was created before or after the frame appeared.
        m_log.push_back(std::string("create; frame visible ") +
                        (m_frame.FrameWidget()->isVisible() ? "yes" : "no"));
        // Reports a text before the frame has finished its own creation. The creation test then
        // checks that building the status bar did not lose it.
        m_frame.SetStatusText(QStringLiteral("from creation"));
        return m_createResult;
    }
    // Answers whether the timer window takes the place of minimising. With m_minimizeToTimer set,
    // the frame is hidden before the true answer goes back; otherwise nothing changes and the
    // frame minimises itself. Calls are counted in both cases, so a double question for one
    // minimise would show.
    bool MinimizeToTimer()
    {
        ++m_minimizeCalls;
        if (m_minimizeToTimer)
            m_frame.HideFrame();
        return m_minimizeToTimer;
    }

    // False means the command is not this window's, which leaves it to the frame. The enabled flag
    // is deliberately not consulted: a disabled command that gets this far is still recorded, so
    // the tests can tell whether the frame held it back.
    bool OnCommand(int id) override
    {
        if (!m_states.count(id))
            return false;
        m_commands.push_back(id);
        return true;
    }
    // For an id that is not handled, state is left as the caller passed it and only the false
    // result counts.
    bool QueryCommand(int id, State& state) const override
    {
        const auto found = m_states.find(id);
        if (found == m_states.end())
            return false;
        state = found->second;
        return true;
    }

    // Marks the ids as handled with a default State, which the tests take as enabled. An id given
    // twice, or one already present, simply ends up with the default state again.
    void Handle(const std::vector<int>& ids)
    {
        for (int id : ids)
            m_states[id] = State{};
    }

    CFrameHost& m_frame;
    std::vector<std::string>& m_log;
    QListWidget* m_list = nullptr;
    // Holds two things at once: the presence of a key says that the command is handled, the value
    // says how it should look. Writing to a new key with [] therefore also makes that command
    // handled.
    std::map<int, State> m_states;
    std::vector<int> m_commands;
    bool m_createResult = true;
    bool m_minimizeToTimer = false;
    int m_minimizeCalls = 0;
};

// Each test gets a frame around a FakeView, with settings in a temporary folder. Tests set states
// on m_view, act on the frame through actions, keys or Route, and then read what arrived in
// m_view->m_commands, m_log, the stored position or the scripted prompter.
class MainFrameTest : public ::testing::Test
{
protected:
    // The folders must be redirected before a frame exists, because a frame reads its stored
    // position while it is created. The variables stay set after the test; the next SetUp points
    // them at its own new folder, so no position carries over from one test to another.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("LOTWICK_MACHINE_CONFIG_DIR",
                m_home.filePath(QStringLiteral("machine")).toLocal8Bit());
        // The prompter is shared by the whole test program, so messages left by an earlier test
        // would otherwise be counted in this one.
        Prompter().Clear();
    }
    void TearDown() override
    {
        // The frame was given a reference to the help object, so it has to go first. Its
        // destruction also stores the position and makes the view write to m_log, so it happens
        // while the temporary folder and the log still exist.
        m_frame.reset();
        m_help.reset();
    }

    // A frame around a stand-in that handles the given commands.
    CMainFrame& MakeFrame(const std::vector<int>& handled = listCommands, bool create = true,
                          const QString& helpFolder = HelpSourceFolder())
    {
        // A second call in one test replaces the first frame. The old frame must go before the
        // next line replaces the help object it refers to. m_log is not cleared, so its entries
        // add up over several calls.
        m_frame.reset();
        m_help = std::make_unique<CHelp>(helpFolder);
        m_frame = std::make_unique<CMainFrame>(*m_help,
                                               [&](CFrameHost& frame, QWidget* parent)
                                               {
                                                   // The view is a child widget of the parent it is
                                                   // given and is destroyed along with the frame.
                                                   // m_view only observes it and is valid until the
                                                   // next MakeFrame or reset of m_frame.
                                                   m_view = new FakeView(frame, parent, m_log);
                                                   m_view->Handle(handled);
                                                   return CMainFrame::MakeClient(m_view);
                                               });
        if (create)
        {
            // EXPECT is used because the ASSERT macros return without a value, which does not
            // compile in a function that returns a reference. After a failure the test goes on
            // with the frame as it is.
            EXPECT_TRUE(m_frame->Create());
        }
        return *m_frame;
    }

    // Titles come in the order of the menu bar and keep their & marks, so a comparison checks
    // order, wording and access keys together.
    static std::vector<QString> MenuTitles(const CMainFrame& frame)
    {
        std::vector<QString> titles;
        for (QAction* action : frame.menuBar()->actions())
            titles.push_back(action->text());
        return titles;
    }

    // Finds a menu by its exact title, & included. The result is null when the bar has no such
    // title, which is the normal case for a menu whose commands are all left out.
    static QMenu* Menu(const CMainFrame& frame, const char* title)
    {
        for (QAction* action : frame.menuBar()->actions())
            if (action->text() == Latin1(title))
                return action->menu();
        return nullptr;
    }

    // A menu's entries; "-" for a separator.
    static std::vector<QString> MenuTexts(const CMainFrame& frame, const char* title)
    {
        std::vector<QString> texts;
        if (QMenu* menu = Menu(frame, title))
            for (QAction* action : menu->actions())
                texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // The toolbar left to right: command ids, 0 for a gap.
    static std::vector<int> ToolbarIds(const CMainFrame& frame)
    {
        std::vector<int> ids;
        // Relies on each toolbar action carrying its command id as its data. An action without
        // data would read as 0 and look like a gap.
        for (QAction* action : frame.ToolBar()->actions())
            ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
        return ids;
    }

    static std::optional<QRect> Stored() { return CMainFrame::StoredPosition(); }

    // Writes the position as four 32-bit numbers: left, top, right, bottom. Right and bottom are
    // left + width and top + height, not QRect::right() and bottom(), which are one less. For
    // example (40, 50) with size 500 x 300 is stored as 40, 50, 540, 350.
    static void Store(const QRect& rect)
    {
        const std::int32_t raw[4] = {rect.left(), rect.top(), rect.left() + rect.width(),
                                     rect.top() + rect.height()};
        auto key = CreateSettingsKey();
        // An ASSERT in a helper leaves only the helper. The test that called it would go on
        // without a stored position and fail at its own checks.
        ASSERT_TRUE(key);
        key->SetBinary(CMainFrame::positionValue, raw, sizeof raw);
    }

    // Null until help has been opened for the first time, which is how tests check that nothing
    // was shown.
    CHelpWindow* HelpWindow() const { return m_help ? m_help->Window() : nullptr; }

    // The order of these members matters. Members are destroyed from last to first, so the frame
    // would go before the help, the log and the folder it uses even if TearDown had not run.
    QTemporaryDir m_home;
    std::vector<std::string> m_log;
    std::unique_ptr<CHelp> m_help;
    std::unique_ptr<CMainFrame> m_frame;
    FakeView* m_view = nullptr;
};
} // namespace

// ---- creation -------------------------------------------------------------------

TEST_F(MainFrameTest, CreatesTheClientFirstThenBarsTitleAndIcon)
{
    CMainFrame& frame = MakeFrame();
    // The exact log proves two things: the client is constructed and then created once each, and
    // both happen while the frame is still hidden.
    EXPECT_EQ(m_log, (std::vector<std::string>{"constructed", "create; frame visible no"}));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Lotwick"));
    EXPECT_FALSE(frame.windowIcon().pixmap(QSize(32, 32)).isNull());
    EXPECT_EQ(frame.centralWidget(), m_view);
    EXPECT_EQ(frame.toolBarArea(frame.ToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame.ToolBar()->iconSize(), QSize(16, 16));
    // A text the client reported while it came up stays in the message pane.
    EXPECT_EQ(frame.MessagePane()->text(), QStringLiteral("from creation"));
    // Create only builds the window. Showing it is left to the caller, which gives the program
    // room to ask its start questions first.
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, FailsWhenTheClientCannotBeCreated)
{
    // The frame is put together by hand because MakeFrame expects Create to succeed, and because
    // the failing result has to be set on the view before Create asks for it.
    m_help = std::make_unique<CHelp>(HelpSourceFolder());
    m_frame = std::make_unique<CMainFrame>(*m_help,
                                           [&](CFrameHost& frame, QWidget* parent)
                                           {
                                               m_view = new FakeView(frame, parent, m_log);
                                               m_view->m_createResult = false;
                                               return CMainFrame::MakeClient(m_view);
                                           });
    EXPECT_FALSE(m_frame->Create());
    // No menus and no toolbar exist after the failure, which shows that the frame builds them only
    // once the client has come up.
    EXPECT_TRUE(m_frame->menuBar()->actions().isEmpty());
    EXPECT_EQ(m_frame->ToolBar(), nullptr);
    // The frame is destroyed before the check because destruction is one of the moments at which a
    // position is stored. Checking earlier would prove nothing.
    m_frame.reset();
    // A window that never came up stores no position.
    EXPECT_FALSE(Stored());
}

TEST_F(MainFrameTest, StatusBarHasTheMessagePaneAndThreeIndicators)
{
    CMainFrame& frame = MakeFrame();
    LockKeyState keys;
    // The reader hands out the local variable, so the loop below can set any combination of lock
    // keys without touching the real keyboard.
    frame.SetLockKeyReader([&] { return keys; });

    QStatusBar* bar = frame.statusBar();
    std::vector<QLabel*> panes;
    // Only direct children count, so labels nested inside other widgets of the bar cannot disturb
    // the number of panes.
    for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        panes.push_back(label);
    frame.show();
    // findChildren returns widgets in the order of their parent's child list, which need not be
    // the order on the screen. Sorting by x gives left to right, and the x values mean something
    // only after show() has run the layout.
    std::sort(panes.begin(), panes.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    ASSERT_EQ(panes.size(), 4u);
    EXPECT_EQ(panes[0], frame.MessagePane());
    EXPECT_EQ(panes[1], frame.IndicatorPane(CMainFrame::CapsIndicator));
    EXPECT_EQ(panes[2], frame.IndicatorPane(CMainFrame::NumIndicator));
    EXPECT_EQ(panes[3], frame.IndicatorPane(CMainFrame::ScrollIndicator));
    // The message pane takes the width the indicators leave.
    EXPECT_GT(panes[0]->width(), panes[3]->width() * 3);

    // Each lock key is tried alone, then all of them together, so two swapped indicators would
    // show up in one of the single rows.
    const struct
    {
        LockKeyState keys;
        const char* caps;
        const char* num;
        const char* scroll;
    } cases[] = {
        {{false, false, false}, "", "", ""},        {{true, false, false}, "CAP", "", ""},
        {{false, true, false}, "", "NUM", ""},      {{false, false, true}, "", "", "SCRL"},
        {{true, true, true}, "CAP", "NUM", "SCRL"},
    };
    for (const auto& c : cases)
    {
        keys = c.keys;
        // The panes are refreshed by an explicit call, so the check does not have to wait for the
        // frame to notice the change itself.
        frame.UpdateIndicators();
        EXPECT_EQ(frame.IndicatorPane(CMainFrame::CapsIndicator)->text(), Latin1(c.caps));
        EXPECT_EQ(frame.IndicatorPane(CMainFrame::NumIndicator)->text(), Latin1(c.num));
        EXPECT_EQ(frame.IndicatorPane(CMainFrame::ScrollIndicator)->text(), Latin1(c.scroll));
    }
    // Each pane is wide enough for its text whether it shows or not.
    for (int i = 0; i < CMainFrame::indicatorCount; ++i)
    {
        QLabel* pane = frame.IndicatorPane(static_cast<CMainFrame::Indicator>(i));
        // The last row above left all three keys on, so every pane holds its text here and the
        // width is compared with real text and not with an empty string.
        EXPECT_GE(pane->contentsRect().width(),
                  pane->fontMetrics().horizontalAdvance(pane->text()));
    }

    frame.SetStatusText(QStringLiteral("Updating: Old clock"));
    EXPECT_EQ(frame.MessagePane()->text(), QStringLiteral("Updating: Old clock"));
}

// ---- menus and toolbar ------------------------------------------------------------

TEST_F(MainFrameTest, MenusShowEveryCommandWithItsExactText)
{
    CMainFrame& frame = MakeFrame();
    EXPECT_EQ(MenuTitles(frame),
              (std::vector<QString>{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                    QStringLiteral("&Item"), QStringLiteral("&Tools"),
                                    QStringLiteral("&View"), QStringLiteral("&Help")}));
    // The strings are raw action texts: & marks the access key, && shows as a single &, and what
    // follows a tab is drawn as the shortcut. "-" stands for a separator, so the grouping is
    // compared as well.
    const struct
    {
        const char* menu;
        std::vector<const char*> texts;
    } menus[] = {
        {"&File", {"E&xit"}},
        {"&Edit", {"&Paste\tCtrl+V"}},
        {"&Item",
         {"&Add...", "&Edit...", "&Delete", "-", "&Red Flag", "&White Flag", "&Blue Flag", "-",
          "&Notes...", "-", "Select All &Items", "Select &Open Items", "Select Ended Ite&ms", "-",
          "&Goto...", "-", "&Update", "Update &5", "&Stop Update"}},
        {"&Tools",
         {"&Configure...", "&Font && Colors...", "Soun&ds...", "-", "&Goto eBay...", "&Search...",
          "-", "&Refresh Time Offset"}},
        {"&View",
         {"&Toolbar", "&Status Bar", "-", "&Display", "Tim&er Window...", "-", "&Open Items",
          "E&nded Items", "&My Items"}},
        {"&Help",
         {"&Help Topics...", "-", "&Check Version", "Re&quest Support...", "-",
          "&About Lotwick..."}},
    };
    for (const auto& m : menus)
    {
        std::vector<QString> expected;
        for (const char* text : m.texts)
            expected.push_back(Latin1(text));
        EXPECT_EQ(MenuTexts(frame, m.menu), expected) << m.menu;
    }
}

TEST_F(MainFrameTest, EveryEntryCarriesItsPromptAndTooltipAsWritten)
{
    CMainFrame& frame = MakeFrame();
    const struct
    {
        int id;
        const char* status;
        const char* tip;
    } cases[] = {
        {ID_APP_EXIT, "Quit the application; prompts to save documents", "Exit"},
        {ID_EDIT_PASTE, "Insert Clipboard contents", "Paste"},
        {ID_ITEM_ADD, "Add", "Add a new item to the list"},
        {ID_ITEM_EDIT, "Edit", "Edit an exisiting item"},
        {ID_ITEM_DELETE, "Delete", "Delete all selected items"},
        {ID_FLAG_RED, "Red Flag Item", "Toggle red flag on the currently selected item"},
        {ID_FLAG_WHITE, "White Flag Item", "Toggle white flag on the currently selected item"},
        {ID_FLAG_BLUE, "Blue Flag Item", "Toggle blue flag on the currently selected item"},
        {ID_ITEM_NOTES, "Notes", "Edit item notes"},
        {ID_SELECT_ALL, "Select All", "Select all items in the list"},
        {ID_SELECT_OPEN, "Select Open Items", "Select all items that have not ended"},
        {ID_SELECT_ENDED, "Select Ended Items", "Select all items that have ended"},
        {ID_ITEM_GOTO, "Goto item page", "Go to the selected item's web page"},
        {ID_ITEM_UPDATE, "Update", "Update all selected items from the internet"},
        {ID_ITEM_UPDATE5, "Update 5", "Update the next 5 items to end from the internet"},
        {ID_ITEM_STOP_UPDATE, "Stop Update", "Stop updating items from the internet"},
        {ID_TOOLS_CONFIGURE, "Configure", "Configure program"},
        {ID_TOOLS_FONT_COLORS, "Font && Colors", "Configure list font and colors"},
        {ID_TOOLS_SOUNDS, "Configure Sounds", "Configure Sounds"},
        {ID_TOOLS_GOTO_EBAY, "Goto eBay", "Open eBay up in your internet browser"},
        {ID_TOOLS_SEARCH, "Search", "Search for items for sale"},
        {ID_TOOLS_REFRESH_OFFSET, "Refresh Time Offset",
         "Force a refresh of the time offset between your computer and eBay"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "", ""},
        {ID_VIEW_DISPLAY, "Show Display", "Show large digital display"},
        {ID_VIEW_TIMER, "View Timer", "View small Lotwick window"},
        {ID_VIEW_OPEN_ITEMS, "Show Open Items", "Show open items in the list"},
        {ID_VIEW_ENDED_ITEMS, "Show Ended Items", "Show ended items in the list"},
        {ID_VIEW_MY_ITEMS, "Show My Items", "Only show items that I have bid on or am selling"},
        {ID_HELP_TOPICS, "Display help for current task or command", "Help"},
        {ID_HELP_CHECK_VERSION, "", ""},
        {ID_HELP_REQUEST_SUPPORT, "", ""},
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
    };
    std::set<int> seen;
    for (const auto& c : cases)
    {
        QAction* action = frame.CommandAction(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->statusTip(), Latin1(c.status)) << c.id;
        // An action without a tooltip of its own answers with one made from its menu text. An
        // empty tip in the table therefore cannot be compared and is passed over.
        if (*c.tip)
        {
            EXPECT_EQ(action->toolTip(), Latin1(c.tip)) << c.id;
        }
        // The ids are collected so that the check also works the other way: the loop above shows
        // that each case has an action, the one below that no table entry lacks a case. A command
        // added to the table fails here until it gets a row.
        seen.insert(c.id);
    }
    // Every command of the table is among the cases above.
    for (const CommandEntry& entry : CCommandTable::Entries())
        EXPECT_TRUE(seen.count(entry.id)) << entry.id;
}

TEST_F(MainFrameTest, ToolbarButtonsInOrderWithGapsBetweenGroups)
{
    CMainFrame& frame = MakeFrame();
    // Zeros are the gaps between groups, in the form ToolbarIds returns them.
    const std::vector<int> expected = {ID_ITEM_ADD,
                                       ID_ITEM_EDIT,
                                       ID_ITEM_DELETE,
                                       0,
                                       ID_FLAG_RED,
                                       ID_FLAG_WHITE,
                                       ID_FLAG_BLUE,
                                       0,
                                       ID_ITEM_NOTES,
                                       0,
                                       ID_EDIT_PASTE,
                                       0,
                                       ID_ITEM_GOTO,
                                       ID_TOOLS_SEARCH,
                                       0,
                                       ID_ITEM_UPDATE,
                                       ID_ITEM_UPDATE5,
                                       ID_ITEM_STOP_UPDATE,
                                       0,
                                       ID_TOOLS_GOTO_EBAY,
                                       0,
                                       ID_VIEW_ENDED_ITEMS,
                                       ID_VIEW_OPEN_ITEMS,
                                       ID_VIEW_MY_ITEMS,
                                       ID_VIEW_DISPLAY,
                                       0,
                                       ID_APP_ABOUT};
    EXPECT_EQ(ToolbarIds(frame), expected);

    frame.show();
    // Counts buttons and not gaps, because the picture strip has no picture for a gap. Add, Edit
    // and Delete are 0, 1 and 2; the gap is passed over, so the red flag is 3 although it is the
    // fifth entry of the list.
    int index = 0;
    for (int id : expected)
    {
        if (id == 0)
            continue;
        QAction* action = frame.CommandAction(id);
        // The toolbar makes its own button for each action. The cast yields null if the action is
        // not on the bar or is shown by another kind of widget.
        auto* button = qobject_cast<QToolButton*>(frame.ToolBar()->widgetForAction(action));
        ASSERT_NE(button, nullptr) << id;
        // Flat buttons with their picture of the strip, tooltip and prompt.
        EXPECT_TRUE(button->autoRaise()) << id;
        EXPECT_EQ(button->toolTip(), action->toolTip()) << id;
        EXPECT_EQ(button->statusTip(), action->statusTip()) << id;
        EXPECT_FALSE(action->icon().isNull()) << id;
        EXPECT_EQ(CCommandTable::ToolbarImageIndex(id), index) << id;
        ++index;
    }
    // The list has 19 buttons, and the strip must hold just as many pictures. A larger count would
    // mean a picture without a button.
    EXPECT_EQ(index, CCommandTable::ToolbarButtonCount());
}

TEST_F(MainFrameTest, CommandsNobodyHandlesAreLeftOutWithoutDeadGaps)
{
    // The list window of today, before the dialogs arrive.
    const std::set<int> later = {ID_TOOLS_CONFIGURE, ID_TOOLS_FONT_COLORS,  ID_TOOLS_SOUNDS,
                                 ID_TOOLS_SEARCH,    ID_HELP_CHECK_VERSION, ID_HELP_REQUEST_SUPPORT,
                                 ID_APP_ABOUT,       ID_ITEM_ADD,           ID_ITEM_EDIT,
                                 ID_ITEM_NOTES,      ID_EDIT_PASTE};
    std::vector<int> handled;
    // What remains keeps the order of listCommands, though only membership matters to the view.
    for (int id : listCommands)
        if (!later.count(id))
            handled.push_back(id);
    CMainFrame& frame = MakeFrame(handled);

    // Edit disappears as a whole because Paste is its only entry. File stays although the view
    // handles nothing in it, since Exit belongs to the frame.
    EXPECT_EQ(MenuTitles(frame),
              (std::vector<QString>{QStringLiteral("&File"), QStringLiteral("&Item"),
                                    QStringLiteral("&Tools"), QStringLiteral("&View"),
                                    QStringLiteral("&Help")}));
    // With Notes gone its group is empty, and the separators on either side of it shrink to one
    // between Blue Flag and Select All Items.
    EXPECT_EQ(MenuTexts(frame, "&Item"),
              (std::vector<QString>{
                  QStringLiteral("&Delete"), QStringLiteral("-"), QStringLiteral("&Red Flag"),
                  QStringLiteral("&White Flag"), QStringLiteral("&Blue Flag"), QStringLiteral("-"),
                  QStringLiteral("Select All &Items"), QStringLiteral("Select &Open Items"),
                  QStringLiteral("Select Ended Ite&ms"), QStringLiteral("-"),
                  QStringLiteral("&Goto..."), QStringLiteral("-"), QStringLiteral("&Update"),
                  QStringLiteral("Update &5"), QStringLiteral("&Stop Update")}));
    EXPECT_EQ(MenuTexts(frame, "&Tools"),
              (std::vector<QString>{QStringLiteral("&Goto eBay..."), QStringLiteral("-"),
                                    QStringLiteral("&Refresh Time Offset")}));
    EXPECT_EQ(MenuTexts(frame, "&Help"), (std::vector<QString>{QStringLiteral("&Help Topics...")}));
    // Notes and Paste each had a group of their own, so three gaps in a row become one before
    // Goto. About was the last group, and the gap in front of it goes too, so the bar does not end
    // in a gap.
    EXPECT_EQ(ToolbarIds(frame),
              (std::vector<int>{ID_ITEM_DELETE, 0, ID_FLAG_RED, ID_FLAG_WHITE, ID_FLAG_BLUE, 0,
                                ID_ITEM_GOTO, 0, ID_ITEM_UPDATE, ID_ITEM_UPDATE5,
                                ID_ITEM_STOP_UPDATE, 0, ID_TOOLS_GOTO_EBAY, 0, ID_VIEW_ENDED_ITEMS,
                                ID_VIEW_OPEN_ITEMS, ID_VIEW_MY_ITEMS, ID_VIEW_DISPLAY}));
    for (int id : later)
        EXPECT_EQ(frame.CommandAction(id), nullptr) << id;
}

TEST_F(MainFrameTest, MenuEntriesFollowTheClientsStates)
{
    CMainFrame& frame = MakeFrame();
    // The two values of a State are enabled and then checked, as the expectations below read them
    // back.
    m_view->m_states[ID_ITEM_EDIT] = {false, false};
    m_view->m_states[ID_VIEW_OPEN_ITEMS] = {true, true};
    m_view->m_states[ID_VIEW_MY_ITEMS] = {true, false};
    QMenu* item = Menu(frame, "&Item");
    ASSERT_NE(item, nullptr);
    // Emitting the signal does what opening the menu would do, without putting a popup on the
    // screen. The Item menu's signal must also refresh the View commands, as the check marks
    // tested below show.
    Q_EMIT item->aboutToShow();
    EXPECT_FALSE(frame.CommandAction(ID_ITEM_EDIT)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(ID_ITEM_DELETE)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(ID_VIEW_OPEN_ITEMS)->isChecked());
    EXPECT_FALSE(frame.CommandAction(ID_VIEW_MY_ITEMS)->isChecked());

    // The states are turned round and the menu opened again, so an action that can only be
    // switched one way would be found out.
    m_view->m_states[ID_ITEM_EDIT] = {true, false};
    m_view->m_states[ID_VIEW_OPEN_ITEMS] = {true, false};
    Q_EMIT item->aboutToShow();
    EXPECT_TRUE(frame.CommandAction(ID_ITEM_EDIT)->isEnabled());
    EXPECT_FALSE(frame.CommandAction(ID_VIEW_OPEN_ITEMS)->isChecked());
}

TEST_F(MainFrameTest, HoveringAToolbarButtonShowsItsPromptInTheStatusBar)
{
    CMainFrame& frame = MakeFrame();
    frame.resize(900, 500);
    frame.show();
    // A mouse move has no dependable effect on a window that is not on the screen yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* button = frame.ToolBar()->widgetForAction(frame.CommandAction(ID_ITEM_UPDATE5));
    ASSERT_NE(button, nullptr);
    QTest::mouseMove(button);
    QApplication::processEvents();
    // currentMessage() is the status bar's temporary message, which is separate from the text in
    // MessagePane(). A hover prompt therefore does not overwrite the client's last status.
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Update 5"));
}

// ---- routing --------------------------------------------------------------------

TEST_F(MainFrameTest, CommandsGoToTheListWindowFirst)
{
    // The toolbar command appears twice, once left alone and once taken over by the client, so the
    // same id shows both ways through Route.
    const struct
    {
        const char* what;
        int id;
        bool clientHandles;
    } cases[] = {
        {"a list command", ID_ITEM_DELETE, true},
        {"a frame command the client leaves alone", ID_VIEW_TOOLBAR, false},
        {"a frame command the client takes over", ID_VIEW_TOOLBAR, true},
        {"help the client takes over", ID_HELP_TOPICS, true},
    };
    for (const auto& c : cases)
    {
        std::vector<int> handled = listCommands;
        // ID_ITEM_DELETE is in the list already; adding it again does no harm because the view
        // keeps its ids in a map.
        if (c.clientHandles)
            handled.push_back(c.id);
        CMainFrame& frame = MakeFrame(handled);
        frame.Route(c.id);
        EXPECT_EQ(m_view->m_commands, c.clientHandles ? std::vector<int>{c.id} : std::vector<int>{})
            << c.what;
        // The frame acts only on what the client left.
        if (c.id == ID_VIEW_TOOLBAR)
        {
            // The frame is not shown in this test, so isVisible() would be false in any case.
            // isHidden() tells whether the bar itself was switched off, which must happen only
            // when the client declined the command.
            EXPECT_EQ(frame.ToolBar()->isHidden(), !c.clientHandles) << c.what;
        }
        EXPECT_EQ(HelpWindow(), nullptr) << c.what;
    }
}

TEST_F(MainFrameTest, MenuToolbarAndKeysReachTheListWindowOnlyWhenAvailable)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Qt delivers shortcuts to the active window only, so without this the key cases might do
    // nothing.
    QApplication::setActiveWindow(&frame);
    const struct
    {
        const char* how;
        int id;
        // Each action is stored as a function and run later, because it has to happen once with
        // the command enabled and once with it disabled.
        std::function<void()> act;
    } cases[] = {
        {"menu entry", ID_FLAG_RED, [&] { frame.CommandAction(ID_FLAG_RED)->trigger(); }},
        {"toolbar button", ID_ITEM_UPDATE,
         [&]
         {
             QTest::mouseClick(
                 frame.ToolBar()->widgetForAction(frame.CommandAction(ID_ITEM_UPDATE)),
                 Qt::LeftButton);
         }},
        {"Delete key", ID_ITEM_DELETE, [&] { QTest::keyClick(m_view->m_list, Qt::Key_Delete); }},
        {"Enter key", ID_ITEM_GOTO, [&] { QTest::keyClick(m_view->m_list, Qt::Key_Return); }},
        {"Ctrl+V", ID_EDIT_PASTE,
         [&] { QTest::keyClick(m_view->m_list, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", ID_EDIT_PASTE,
         [&] { QTest::keyClick(m_view->m_list, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"F5", ID_ITEM_UPDATE, [&] { QTest::keyClick(m_view->m_list, Qt::Key_F5); }},
        {"Ctrl+A", ID_SELECT_ALL,
         [&] { QTest::keyClick(m_view->m_list, Qt::Key_A, Qt::ControlModifier); }},
    };
    for (const auto& c : cases)
    {
        for (bool enabled : {true, false})
        {
            m_view->m_commands.clear();
            m_view->m_states[c.id].enabled = enabled;
            // The view's states reach the actions only when they are asked for. No menu opens here
            // to cause that, so the test does it before each attempt.
            frame.UpdateCommandStates();
            c.act();
            // FakeView records disabled commands too, so an empty list means that the frame's
            // action stopped the command before it was routed.
            EXPECT_EQ(m_view->m_commands, enabled ? std::vector<int>{c.id} : std::vector<int>{})
                << c.how << (enabled ? " enabled" : " disabled");
        }
        m_view->m_states[c.id].enabled = true;
    }
}

TEST_F(MainFrameTest, AToolbarButtonClickedAsItsCommandBecomesAvailableActsAtOnce)
{
    // A row clicked and then the Delete button at once: the button still
    // shows the state of the last refresh, which runs only every so often.
    CMainFrame& frame = MakeFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* button = frame.ToolBar()->widgetForAction(frame.CommandAction(ID_ITEM_DELETE));
    ASSERT_NE(button, nullptr);
    m_view->m_states[ID_ITEM_DELETE].enabled = false;
    frame.UpdateCommandStates();
    ASSERT_FALSE(button->isEnabled());

    m_view->m_states[ID_ITEM_DELETE].enabled = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_view->m_commands, std::vector<int>{ID_ITEM_DELETE});
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(MainFrameTest, PostedCommandsAreRoutedLater)
{
    MakeFrame();
    m_frame->PostCommand(ID_VIEW_TIMER);
    // The command must not run inside PostCommand itself. It waits for the event loop, so a caller
    // can finish its own work first.
    EXPECT_TRUE(m_view->m_commands.empty());
    QApplication::processEvents();
    EXPECT_EQ(m_view->m_commands, std::vector<int>{ID_VIEW_TIMER});
}

TEST_F(MainFrameTest, ToolbarAndStatusBarToggleWithCheckMarks)
{
    CMainFrame& frame = MakeFrame();
    // isVisible() is true only when the parents are visible as well, so the frame has to be shown
    // before the bars can be tested this way.
    frame.show();
    const struct
    {
        int id;
        QWidget* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, frame.ToolBar()}, {ID_VIEW_STATUS_BAR, frame.statusBar()}};
    for (const auto& c : cases)
    {
        QAction* action = frame.CommandAction(c.id);
        ASSERT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked()) << c.id;
        action->trigger();
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        EXPECT_FALSE(action->isChecked()) << c.id;
        action->trigger();
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(action->isChecked()) << c.id;
    }
    // The view was not told to handle these two ids, so it declined them and the frame did the
    // toggling.
    EXPECT_TRUE(m_view->m_commands.empty());
}

TEST_F(MainFrameTest, ExitAndCtrlQCloseTheWindow)
{
    for (bool byKey : {false, true})
    {
        // A new frame for each turn, because the first turn leaves its window closed.
        CMainFrame& frame = MakeFrame();
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::setActiveWindow(&frame);
        if (byKey)
            QTest::keyClick(m_view->m_list, Qt::Key_Q, Qt::ControlModifier);
        else
            frame.CommandAction(ID_APP_EXIT)->trigger();
        EXPECT_FALSE(frame.isVisible()) << (byKey ? "Ctrl+Q" : "File > Exit");
    }
}

// ---- position -------------------------------------------------------------------

TEST_F(MainFrameTest, PositionIsStoredAtCloseOnlyInTheNormalState)
{
    const QRect before(40, 50, 500, 300);
    const QRect moved(120, 90, 640, 420);
    // In each row the frame is moved first and then put into a state. Only the normal row may
    // store the moved place; the others have to leave the earlier one, (40, 50) with size 500 x
    // 300, in the settings.
    const struct
    {
        const char* state;
        std::function<void(CMainFrame&)> enter;
        QRect expected;
    } cases[] = {
        {"normal", [](CMainFrame& f) { f.showNormal(); }, moved},
        {"maximised", [](CMainFrame& f) { f.showMaximized(); }, before},
        {"minimised", [](CMainFrame& f) { f.showMinimized(); }, before},
        {"full screen", [](CMainFrame& f) { f.showFullScreen(); }, before},
    };
    for (const auto& c : cases)
    {
        // Has to be repeated because the first row overwrites the value. MakeFrame destroys the
        // previous row's closed frame after this line, so the test also depends on a closed frame
        // not storing its position a second time.
        Store(before);
        CMainFrame& frame = MakeFrame();
        frame.show();
        frame.setGeometry(moved);
        c.enter(frame);
        frame.close();
        EXPECT_EQ(Stored(), c.expected) << c.state;
    }
}

TEST_F(MainFrameTest, StoredPositionPlacesTheWindowAndNoneLeavesTheDefault)
{
    const QRect stored(70, 80, 610, 350);
    Store(stored);
    CMainFrame& frame = MakeFrame();
    // The position is applied during Create, before the window is shown, and the check after
    // show() makes sure that showing does not move it.
    EXPECT_EQ(frame.geometry(), stored);
    frame.show();
    EXPECT_EQ(frame.geometry(), stored);
    // Destroying the frame stores its position again, so this has to come before the value is
    // deleted. The other way round, the next frame would find a position.
    m_frame.reset();

    auto key = CreateSettingsKey();
    ASSERT_TRUE(key);
    key->DeleteValue(CMainFrame::positionValue);
    key.reset();
    // The desktop places the window; it is given a working size, not the
    // sliver of its size hint, and no more than the screen.
    CMainFrame& fresh = MakeFrame();
    EXPECT_NE(fresh.geometry(), stored);
    EXPECT_GE(fresh.width(), 600);
    EXPECT_GE(fresh.height(), 400);
    EXPECT_LE(fresh.width(), fresh.screen()->availableGeometry().width());
    EXPECT_LE(fresh.height(), fresh.screen()->availableGeometry().height());
}

TEST_F(MainFrameTest, DestroyingTheFrameStoresThePositionAndTheClientGoesFirst)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    frame.setGeometry(QRect(30, 40, 700, 460));
    // close() is not called here, so the destructor alone has to store the position.
    m_frame.reset();
    // The view was destroyed while the frame was still visible, so the frame had not yet taken
    // itself apart. The view's last status report depends on that order.
    EXPECT_EQ(m_log.back(), "destroyed, frame visible 1");
    // The stored right and bottom edges lie one beyond those of a QRect. The comparison would be
    // off by one in the size if saving and loading did not agree on that.
    EXPECT_EQ(Stored(), QRect(30, 40, 700, 460));
}

// ---- minimise hook, hide and show, focus ------------------------------------------

TEST_F(MainFrameTest, MinimisingAsksTheListWindowFirst)
{
    // The window manager's minimise, and the program's own.
    const std::function<void(CMainFrame&)> minimise[] = {
        [](CMainFrame& f) { f.setWindowState(f.windowState() | Qt::WindowMinimized); },
        [](CMainFrame& f) { f.showMinimized(); }};
    for (const auto& how : minimise)
        for (bool toTimer : {false, true})
        {
            CMainFrame& frame = MakeFrame();
            // Set after MakeFrame because each turn has a new view, whose flag starts as false.
            m_view->m_minimizeToTimer = toTimer;
            frame.show();
            how(frame);
            // Gives a hook that acts on a window state event the chance to run before the result
            // is examined.
            QApplication::processEvents();
            // Exactly one question per minimise: a hook that ran for the call and again for the
            // state change it causes would count two.
            EXPECT_EQ(m_view->m_minimizeCalls, 1) << toTimer;
            if (toTimer)
            {
                // Hidden in favour of the timer window, not minimised.
                EXPECT_FALSE(frame.isVisible());
                // The minimised state must be gone as well as the window. If it stayed set,
                // ShowFrame would bring the window back as an icon.
                EXPECT_FALSE(frame.IsFrameMinimized());
                frame.ShowFrame();
                EXPECT_TRUE(frame.isVisible());
                EXPECT_FALSE(frame.isMinimized());
            }
            else
            {
                EXPECT_TRUE(frame.IsFrameMinimized());
            }
        }
}

TEST_F(MainFrameTest, FocusGivenToTheFrameGoesToTheListWindow)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    frame.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), m_view->m_list);
    // This is the window's own record of its focus widget, which holds whether or not the window
    // is active; the line before asks the application.
    EXPECT_EQ(frame.focusWidget(), m_view->m_list);
}

TEST_F(MainFrameTest, TitleAndHideShowForTheListWindow)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    frame.SetFrameTitle(QStringLiteral("0 00:04:59 - Lotwick"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("0 00:04:59 - Lotwick"));
    frame.HideFrame();
    EXPECT_FALSE(frame.isVisible());
    frame.ShowFrame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.FrameWidget(), &frame);
}

// ---- help -----------------------------------------------------------------------

TEST_F(MainFrameTest, HelpContextsMapToTopics)
{
    // A context is a window id or a command id wrapped by its own function, and a topic is a page
    // with an optional #anchor. Contexts without a topic give an empty string, which leaves the
    // fallback to the caller.
    const struct
    {
        int context;
        const char* topic;
    } cases[] = {
        {0, ""},
        {WindowHelpContext(IDR_MAINFRAME), "Lotwk.html"},
        {WindowHelpContext(IDC_ITEM_LIST), "list.html"},
        {WindowHelpContext(IDD_COUNTRY), "country.html"},
        {WindowHelpContext(IDD_CONFIGURE), "configure.html"},
        {WindowHelpContext(IDD_COLORS), "colors.html"},
        {WindowHelpContext(IDD_SOUNDS), "sounds.html"},
        {WindowHelpContext(IDD_ITEM), "item.html"},
        {WindowHelpContext(IDD_NOTES), "notes.html"},
        {WindowHelpContext(IDD_ABOUTBOX), "about.html"},
        {WindowHelpContext(IDD_QUICKSTART), "adding.html#quickstart"},
        {WindowHelpContext(IDD_TIMER), "displays.html#timer"},
        {CommandHelpContext(ID_ITEM_DELETE), "menus.html#delete"},
        {CommandHelpContext(ID_TOOLS_SEARCH), "search.html"},
        {CommandHelpContext(ID_VIEW_MY_ITEMS), "menus.html#myitems"},
        // Bare ids: a dialog's, then a command's.
        {IDD_CONFIGURE, "configure.html"},
        {ID_ITEM_UPDATE5, "menus.html#update5"},
        {WindowHelpContext(999), ""},
        {CommandHelpContext(1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpTopicOf(c.context), Latin1(c.topic)) << c.context;
}

TEST_F(MainFrameTest, EveryTopicPageAndAnchorExists)
{
    std::vector<int> contexts;
    // The command table itself supplies the ids, so a command added there fails this test until it
    // has a topic. Window ids have no such table and are listed by hand below.
    for (const CommandEntry& entry : CCommandTable::Entries())
        contexts.push_back(CommandHelpContext(entry.id));
    for (int id : {IDD_ABOUTBOX, IDC_ITEM_LIST, IDR_MAINFRAME, IDD_CONFIGURE, IDD_ITEM,
                   IDD_QUICKSTART, IDD_NOTES, IDD_COLORS, IDD_COUNTRY, IDD_SOUNDS, IDD_TIMER})
        contexts.push_back(WindowHelpContext(id));
    for (int context : contexts)
    {
        const QString topic = HelpTopicOf(context);
        ASSERT_FALSE(topic.isEmpty()) << context;
        // Splits at the #: "menus.html#delete" gives "menus.html" and "delete". A topic without #
        // is all page and leaves the anchor empty, so there is no anchor to look for.
        const QString page = topic.section(QLatin1Char('#'), 0, 0);
        const QString anchor = topic.section(QLatin1Char('#'), 1);
        const std::string html =
            ReadFileBytes(QDir(HelpSourceFolder()).filePath(page).toStdString());
        if (!anchor.isEmpty())
        {
            // Looks for a name="..." attribute with double quotes. An anchor written as an id, or
            // with single quotes, would not be found.
            EXPECT_NE(html.find("name=\"" + anchor.toStdString() + "\""), std::string::npos)
                << topic.toStdString();
        }
    }
}

TEST_F(MainFrameTest, HelpOpensTheTopicOrFallsBackToTheContents)
{
    QTemporaryDir partial;
    // This folder gets the contents page and nothing else, so a topic in menus.html has no page
    // there and the fallback can be seen.
    ASSERT_TRUE(QFile::copy(QDir(HelpSourceFolder()).filePath(QStringLiteral("Lotwk.html")),
                            partial.filePath(QStringLiteral("Lotwk.html"))));
    const struct
    {
        const char* what;
        QString folder;
        int context;
        CHelp::Request request;
        const char* page;
        const char* anchor;
    } cases[] = {
        {"a command's topic", HelpSourceFolder(), CommandHelpContext(ID_ITEM_DELETE),
         CHelp::Context, "menus.html", "delete"},
        {"a dialog's topic", HelpSourceFolder(), WindowHelpContext(IDD_COUNTRY), CHelp::Context,
         "country.html", ""},
        {"a context without a topic", HelpSourceFolder(), WindowHelpContext(999), CHelp::Context,
         "Lotwk.html", ""},
        {"the contents", HelpSourceFolder(), CommandHelpContext(ID_ITEM_DELETE), CHelp::Contents,
         "Lotwk.html", ""},
        {"a topic page that is missing", partial.path(), CommandHelpContext(ID_ITEM_DELETE),
         CHelp::Context, "Lotwk.html", ""},
    };
    for (const auto& c : cases)
    {
        Prompter().Clear();
        // Each row has a help object of its own, so a page left open by the row before cannot pass
        // for the result.
        CHelp help(c.folder);
        EXPECT_TRUE(help.WinHelp(c.context, c.request)) << c.what;
        ASSERT_NE(help.Window(), nullptr) << c.what;
        EXPECT_TRUE(help.Window()->isVisible()) << c.what;
        EXPECT_EQ(help.Window()->Source().fileName(), Latin1(c.page)) << c.what;
        EXPECT_EQ(help.Window()->Source().fragment(), Latin1(c.anchor)) << c.what;
        // The address alone could be right for a page that failed to load; some text in the
        // browser shows that the page was really read.
        EXPECT_FALSE(help.Window()->Browser()->toPlainText().isEmpty()) << c.what;
        // Falling back to the contents is silent. A message is expected only when the contents
        // page cannot be found either.
        EXPECT_TRUE(Prompter().Texts().empty()) << c.what;
    }

    // Any other kind of request is ignored.
    CHelp help(HelpSourceFolder());
    EXPECT_FALSE(help.WinHelp(CommandHelpContext(ID_ITEM_DELETE), CHelp::Other));
    EXPECT_EQ(help.Window(), nullptr);
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(MainFrameTest, HelpWindowGoesBackForwardAndToTheContents)
{
    CHelp help(HelpSourceFolder());
    ASSERT_TRUE(help.WinHelp(WindowHelpContext(IDD_COUNTRY)));
    // The second request goes into the same window, which gives the history two pages:
    // country.html and then menus.html.
    ASSERT_TRUE(help.WinHelp(CommandHelpContext(ID_ITEM_UPDATE5)));
    CHelpWindow* window = help.Window();
    auto* back = window->findChild<QToolButton*>(QStringLiteral("backButton"));
    auto* forward = window->findChild<QToolButton*>(QStringLiteral("forwardButton"));
    auto* contents = window->findChild<QToolButton*>(QStringLiteral("contentsButton"));
    ASSERT_TRUE(back && forward && contents);
    // The newest page is showing, so there is nothing ahead. The loop below checks that the button
    // becomes available after the first step back.
    EXPECT_FALSE(forward->isEnabled());

    // The steps build on each other. Back leads from menus.html to country.html and forward
    // returns; Contents adds Lotwk.html as a new page to the history, so the last Back arrives at
    // menus.html again.
    const struct
    {
        QToolButton* button;
        const char* page;
    } steps[] = {{back, "country.html"},
                 {forward, "menus.html"},
                 {contents, "Lotwk.html"},
                 {back, "menus.html"}};
    for (const auto& step : steps)
    {
        ASSERT_TRUE(step.button->isEnabled()) << step.page;
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(window->Source().fileName(), Latin1(step.page));
    }
    // One window for every request.
    ASSERT_TRUE(help.WinHelp(0, CHelp::Contents));
    EXPECT_EQ(help.Window(), window);
    EXPECT_EQ(window->Source().fileName(), QStringLiteral("Lotwk.html"));
}

TEST_F(MainFrameTest, MissingHelpSaysSoNamingTheHelpFile)
{
    QTemporaryDir empty;
    // An empty folder takes away the contents page too, so there is nothing left to fall back to.
    CMainFrame& frame = MakeFrame(listCommands, true, empty.path());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(m_view->m_list, Qt::Key_F1);

    const std::string file =
        QDir::toNativeSeparators(empty.filePath(QStringLiteral("Lotwk.html"))).toStdString();
    // Exactly one message for one key press. A key handled by both the list and the frame would
    // give two.
    ASSERT_EQ(Prompter().Messages().size(), 1u);
    EXPECT_EQ(Prompter().Messages()[0].text,
              "HELP FAILED: Make sure help file exists (" + file +
                  "), and that you have Internet Explorer 5.0 or greater installed on your "
                  "computer.");
    EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::Ok);
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(MainFrameTest, F1AndHelpTopicsOpenTheMainWindowsTopic)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(m_view->m_list, Qt::Key_F1);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->Source().fileName(), QStringLiteral("Lotwk.html"));

    // Moves the window to another page first; otherwise the check after the command would pass
    // even if the command did nothing.
    HelpWindow()->Browser()->setSource(
        QUrl::fromLocalFile(QDir(HelpSourceFolder()).filePath(QStringLiteral("list.html"))));
    frame.CommandAction(ID_HELP_TOPICS)->trigger();
    EXPECT_EQ(HelpWindow()->Source().fileName(), QStringLiteral("Lotwk.html"));
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(MainFrameTest, F1OnAHighlightedMenuEntryOpensThatCommandsTopic)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QMenu* item = Menu(frame, "&Item");
    ASSERT_NE(item, nullptr);
    // popup() returns at once, while exec() would keep the test inside the menu's own loop.
    item->popup(frame.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(item));
    item->setActiveAction(frame.CommandAction(ID_ITEM_STOP_UPDATE));
    // The key goes to the menu and not to the frame, because an open menu has the keyboard. The
    // help then has to come from the highlighted entry and not from the main window.
    QTest::keyClick(item, Qt::Key_F1);

    EXPECT_FALSE(item->isVisible());
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(HelpWindow()->Source().fileName(), QStringLiteral("menus.html"));
    EXPECT_EQ(HelpWindow()->Source().fragment(), QStringLiteral("stop"));
    // Asking for help on an entry must not choose it, though the menu closes in both cases.
    EXPECT_TRUE(m_view->m_commands.empty());
}

TEST_F(MainFrameTest, F1InAMarkedDialogOfTheProgramOpensItsTopic)
{
    CMainFrame& frame = MakeFrame();
    frame.show();
    const struct
    {
        const char* what;
        int context; // 0: the dialog is not marked
        const char* page;
    } cases[] = {// First, while the help has not been opened at all.
                 {"an unmarked dialog", 0, nullptr},
                 {"the Configure dialog", WindowHelpContext(IDD_CONFIGURE), "configure.html"},
                 {"the Search dialog", CommandHelpContext(ID_TOOLS_SEARCH), "search.html"}};
    for (const auto& c : cases)
    {
        // Lives for one turn of the loop only. As a child of the view it belongs to the program's
        // windows, as a real dialog would.
        QDialog dialog(m_view);
        // The key is sent to this child, while the context is set on the dialog around it. The
        // help therefore has to search upwards from the widget that received F1.
        auto* field = new QListWidget(&dialog);
        if (c.context)
            SetHelpContext(&dialog, c.context);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(field, Qt::Key_F1);
        if (!c.page)
        {
            // This check means something only because the row comes first: later rows open the
            // help window, which then remains.
            EXPECT_EQ(HelpWindow(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(HelpWindow(), nullptr) << c.what;
        EXPECT_EQ(HelpWindow()->Source().fileName(), Latin1(c.page)) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
    }
}

TEST_F(MainFrameTest, ShiftF1ThenAClickOpensTheHelpOfWhatWasClicked)
{
    CMainFrame& frame = MakeFrame();
    frame.resize(900, 500);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    const struct
    {
        const char* what;
        // A function and not a plain pointer, so that the widget is looked up just before it is
        // clicked.
        std::function<QWidget*()> target;
        const char* page;
        const char* anchor;
    } cases[] = {
        {"Delete button",
         [&] { return frame.ToolBar()->widgetForAction(frame.CommandAction(ID_ITEM_DELETE)); },
         "menus.html", "delete"},
        {"Display button",
         [&] { return frame.ToolBar()->widgetForAction(frame.CommandAction(ID_VIEW_DISPLAY)); },
         "menus.html", "display"},
        {"the list", [&] { return m_view->m_list->viewport(); }, "list.html", ""},
        {"the status bar", [&] { return frame.statusBar(); }, "Lotwk.html", ""},
    };
    for (const auto& c : cases)
    {
        QTest::keyClick(m_view->m_list, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode()) << c.what;
        QWidget* target = c.target();
        ASSERT_NE(target, nullptr) << c.what;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        // The mode lasts for one click, so the click after it works normally again.
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode()) << c.what;
        ASSERT_NE(HelpWindow(), nullptr) << c.what;
        EXPECT_EQ(HelpWindow()->Source().fileName(), Latin1(c.page)) << c.what;
        EXPECT_EQ(HelpWindow()->Source().fragment(), Latin1(c.anchor)) << c.what;
        // The help window may have become the active one. The next Shift+F1 needs the main window
        // active again.
        QApplication::setActiveWindow(&frame);
    }
    // The click asked for help; it did not run the command.
    EXPECT_TRUE(m_view->m_commands.empty());
}

TEST_F(MainFrameTest, Screenshot)
{
    CMainFrame& frame = MakeFrame();
    frame.resize(900, 420);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.SetLockKeyReader([] { return LockKeyState{false, true, false}; });
    frame.SetStatusText(QStringLiteral("Updating: Old clock"));
    EXPECT_TRUE(frame.grab().save(PicturePath(QStringLiteral("lotwick-main-frame.png"))));
    EXPECT_TRUE(frame.ToolBar()
                    ->grab()
                    .scaled(frame.ToolBar()->size() * 3)
                    .save(PicturePath(QStringLiteral("lotwick-toolbar-x3.png"))));
    const QImage strip = ToolbarStrip();
    EXPECT_EQ(strip.size(), QSize(16 * CCommandTable::ToolbarButtonCount(), 16));
    EXPECT_TRUE(strip.scaled(strip.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(PicturePath(QStringLiteral("lotwick-toolbar-strip-x8.png"))));

    QMenu* item = Menu(frame, "&Item");
    item->popup(frame.mapToGlobal(QPoint(40, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(item));
    item->setActiveAction(frame.CommandAction(ID_FLAG_WHITE));
    EXPECT_TRUE(item->grab().save(PicturePath(QStringLiteral("lotwick-item-menu.png"))));
    item->close();

    ASSERT_TRUE(m_help->WinHelp(CommandHelpContext(ID_TOOLS_REFRESH_OFFSET)));
    CHelpWindow* help = HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(help->grab().save(PicturePath(QStringLiteral("lotwick-help-window.png"))));
}

TEST_F(MainFrameTest, ToolbarPicturesAtTwiceTheSizeAreDrawnNotScaled)
{
    const QImage one = ToolbarStrip(1);
    const QImage two = ToolbarStrip(2);
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    // The flags' stars are shapes: at 32 pixels their edges are drawn anew,
    // not the 16-pixel picture with every pixel doubled.
    const int star = CCommandTable::ToolbarImageIndex(ID_FLAG_RED);
    // Pictures in the double strip are 32 pixels wide. The red flag has index 3, so its picture
    // begins at x = 96.
    const QImage big = two.copy(star * 32, 0, 32, 32);
    // Stays true only while every block of 2 x 2 pixels is of one colour, which is what plain
    // doubling would produce. The loops stop at the first block that differs.
    bool doubled = true;
    for (int y = 0; y < 32 && doubled; y += 2)
        for (int x = 0; x < 32 && doubled; x += 2)
            doubled = big.pixel(x, y) == big.pixel(x + 1, y) &&
                      big.pixel(x, y) == big.pixel(x, y + 1) &&
                      big.pixel(x, y) == big.pixel(x + 1, y + 1);
    EXPECT_FALSE(doubled);
    // The icon hands a screen at 200 % the 32-pixel picture.
    const QIcon icon = ToolbarIcon(star);
    // The size is in logical pixels and 2.0 is the device pixel ratio, so the icon is asked for 16
    // x 2 = 32 real pixels.
    const QPixmap shown = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(shown.size(), QSize(32, 32));
    // Images in different formats do not compare as equal even when they look the same, so both
    // sides are brought to one format first.
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              big.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy());
}

// ---- the program with its real list window -------------------------------------------

namespace
{
// The program as it starts from main(), on the demo site.
class MainFrameWithListWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        Prompter().Clear();
        CDemoSite::Options options;
        // The tests start with an empty list and add the items they need themselves.
        options.sampleItems = false;
        ASSERT_TRUE(m_site.Start(options));
        // Points the program at the demo site's hosts. It also makes the program's settings key
        // exist, which decides what the start announces.
        ASSERT_TRUE(m_site.WriteHostSettings());
        qputenv("LOTWICK_HELP_DIR", HelpSourceFolder().toLocal8Bit());
    }
    void TearDown() override
    {
        // The program goes first because its shutdown may still have an update under way that
        // talks to the site.
        m_app.reset();
        m_site.Stop();
        qunsetenv("LOTWICK_HELP_DIR");
    }

    // The settings of a returning user, so that the start asks nothing.
    static void StoreReturningUser()
    {
        auto key = CreateSettingsKey();
        ASSERT_TRUE(key);
        // Each value answers a question in advance: the site is known, the time offset is present,
        // the version was checked just now and ended items are not updated. Without the offset the
        // start would announce that it is absent.
        const std::int32_t site = 0, off = 0;
        const double offset = 0.0, checked = DateTime::Now().m_dt;
        key->SetBinary("eBaySite", &site, sizeof site);
        key->SetBinary("TimeOffset", &offset, sizeof offset);
        key->SetBinary("VersionCheckDate", &checked, sizeof checked);
        key->SetBinary("UpdateEndedOnStart", &off, sizeof off);
        // A single byte, unlike the 32-bit values above. The width matters because the value is
        // stored and read as raw bytes of a given size.
        const std::uint8_t noQuickStart = 0;
        key->SetBinary("ShowQuickstart", &noQuickStart, sizeof noQuickStart);
        // The values have to be written out before the program starts and reads them through a key
        // of its own.
        ASSERT_TRUE(key->Flush());
    }

    // Valid only while the program has a main window with a CItemView in it; the cast result is
    // dereferenced unchecked.
    CItemView& View() const
    {
        return *qobject_cast<CItemView*>(m_app->MainFrame()->ClientWidget());
    }

    CTempHome m_home;
    CDemoSite m_site;
    std::unique_ptr<CLotwickApp> m_app;
};

// Calls act with a dialog of this class once it is up, from inside its own
// loop.
template <class Dialog> void WhenDialogShows(const std::function<void(Dialog&)>& act)
{
    // Created on the heap because it must outlive this function, which returns before the dialog
    // exists. It removes itself once the dialog has been found.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout,
                     [poll, act]
                     {
                         // A modal dialog of another class gives null here, and the timer simply
                         // tries again at its next tick.
                         if (auto* dialog =
                                 qobject_cast<Dialog*>(QApplication::activeModalWidget()))
                         {
                             // Stopped before act runs, because act may spin an event loop and the
                             // timer would then call it again for the same dialog. deleteLater is
                             // needed since the timer is in the middle of its own signal.
                             poll->stop();
                             poll->deleteLater();
                             act(*dialog);
                         }
                     });
    poll->start(10);
}

void WhenCountryDialogShows(const std::function<void(CCountryDlg&)>& act)
{
    WhenDialogShows<CCountryDlg>(act);
}
} // namespace

TEST_F(MainFrameWithListWindowTest, FirstStartAsksEverythingBeforeTheMainWindowShows)
{
    m_site.SetClockSkew(CDemoSite::UnitedKingdom, 30);
    // These flags start at the values that would fail the test, so the checks can pass only if the
    // dialogs really appeared and set them.
    bool asked = false;
    bool frameVisibleWhileAsked = true;
    bool quickStartShown = false;
    bool frameVisibleAtQuickStart = true;
    std::vector<std::string> messagesBeforeQuestion;
    // The announcement is acknowledged; the start-up version check (never run
    // before) finds the demo site's newer version and its offer is declined.
    Prompter().QueueAnswer(CPrompter::AnswerOk);
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    m_app = std::make_unique<CLotwickApp>();
    // Set up before InitInstance, which does not return until the dialogs have been answered. The
    // timer fires inside the dialog's own loop.
    WhenCountryDialogShows(
        [&](CCountryDlg& dialog)
        {
            asked = true;
            frameVisibleWhileAsked = m_app->MainFrame()->isVisible();
            // A copy taken now separates the messages given before the country question from any
            // that follow it.
            messagesBeforeQuestion = Prompter().Texts();
            dialog.List()->setCurrentRow(2); // United Kingdom
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            // The quick start follows, still before the main window shows.
            WhenDialogShows<CQuickStartDlg>(
                [&](CQuickStartDlg& quickStart)
                {
                    quickStartShown = true;
                    frameVisibleAtQuickStart = m_app->MainFrame()->isVisible();
                    quickStart.DontShowBox()->setChecked(true);
                    quickStart.accept();
                });
        });
    ASSERT_TRUE(m_app->InitInstance());

    EXPECT_TRUE(asked);
    EXPECT_TRUE(quickStartShown);
    EXPECT_FALSE(frameVisibleAtQuickStart);
    EXPECT_FALSE(frameVisibleWhileAsked);
    // The host settings made the program's key exist, so the missing offset
    // was announced first, then the version check ran.
    ASSERT_EQ(messagesBeforeQuestion.size(), 2u);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // message begins with these words.
    EXPECT_EQ(messagesBeforeQuestion[0].rfind("IMPORTANT: In order for the item time remaining", 0),
              0u);
    EXPECT_EQ(
        messagesBeforeQuestion[1].rfind("You are currently running Lotwick, version 5.26.", 0), 0u);
    // The demo site answered: no offline message.
    EXPECT_EQ(Prompter().Texts().size(), 2u);

    CMainFrame& frame = *m_app->MainFrame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Lotwick"));
    EXPECT_TRUE(View().IsOnline());
    EXPECT_EQ(View().GetSettings().m_nSite, CDemoSite::UnitedKingdom);
    // The list window has the window's focus.
    ASSERT_NE(frame.focusWidget(), nullptr);
    EXPECT_TRUE(View().isAncestorOf(frame.focusWidget()) || frame.focusWidget() == &View());

    // Shutdown stores the site chosen and the window's position.
    frame.close();
    // Both ways of saving are over once the program has been destroyed, so the settings are read
    // back only after this.
    m_app.reset();
    // Starts with a value no site has here, and the byte below starts as 1, so a read that changed
    // nothing could not pass for the stored answer.
    std::int32_t site = -1;
    auto key = OpenSettingsKey();
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->QueryBinary("eBaySite", &site, sizeof site));
    EXPECT_EQ(site, CDemoSite::UnitedKingdom);
    std::uint8_t showQuickStart = 1;
    EXPECT_TRUE(key->QueryBinary("ShowQuickstart", &showQuickStart, sizeof showQuickStart));
    EXPECT_EQ(showQuickStart, 0);
    EXPECT_TRUE(CMainFrame::StoredPosition());
}

TEST_F(MainFrameWithListWindowTest, TheListWindowsCommandsAreInTheMenusAndTheRestLeftOut)
{
    StoreReturningUser();
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame& frame = *m_app->MainFrame();
    // Whatever the list window handles has an entry; nothing else does.
    for (const CommandEntry& entry : CCommandTable::Entries())
    {
        CCommandTarget::State state;
        // The real list window is asked directly, so the test needs no list of its own and stays
        // right when the window learns new commands.
        const bool viewHandles = View().QueryCommand(entry.id, state);
        // These four are the commands the frame carries out itself; they need an entry whether or
        // not the list window knows them.
        const bool frameHandles = entry.id == ID_VIEW_TOOLBAR || entry.id == ID_VIEW_STATUS_BAR ||
                                  entry.id == ID_HELP_TOPICS || entry.id == ID_APP_EXIT;
        EXPECT_EQ(frame.CommandAction(entry.id) != nullptr, viewHandles || frameHandles)
            << entry.id;
    }
    // Nothing is selected in an empty list: Delete is unavailable.
    frame.UpdateCommandStates();
    ASSERT_NE(frame.CommandAction(ID_ITEM_DELETE), nullptr);
    EXPECT_FALSE(frame.CommandAction(ID_ITEM_DELETE)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(ID_VIEW_OPEN_ITEMS)->isChecked());
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(MainFrameWithListWindowTest, ClosingWhileAnUpdateWaitsOnTheWindowEndsAndSavesEverything)
{
    StoreReturningUser();
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    CItemView& view = View();
    CDemoSite::Item listing;
    listing.title = "Old clock";
    auto* item = new CItem;
    item->m_strDescription = listing.title;
    item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing);
    item->m_dtEnd = DateTime::Now() + DateTimeSpan(1, 0, 0, 0);
    view.GetItemList().Add(item);
    view.RebuildList();
    // The update command works on selected items, so without a selection nothing would be queued.
    view.SelectItem(item);

    m_app->MainFrame()->Route(ID_ITEM_UPDATE);
    // The worker now waits until this thread takes its first notification,
    // which it does not do before the window goes away.
    const CItemList& list = view.GetItemList();
    // Ends when the worker has taken the item, or when nothing is busy or queued any more, so an
    // update that fails early does not hang the test. Events are not processed here, because that
    // would deliver the notification and let the worker go on.
    while (list.GetUpdatingItem() != item && (list.IsBusy() || list.QueueLength() > 0))
        std::this_thread::yield();
    // Tells the two ways out of the loop apart: only with the item in the worker's hands is the
    // shutdown below the case to be tested.
    EXPECT_EQ(list.GetUpdatingItem(), item);

    m_app->MainFrame()->close();
    // The worker is waiting for this thread while this thread shuts the program down. Unless the
    // shutdown releases it, the two would wait for each other and the test would not end.
    m_app.reset();
    EXPECT_TRUE(CMainFrame::StoredPosition());
    std::string widths;
    auto key = OpenSettingsKey();
    ASSERT_TRUE(key);
    // The column widths come from the list window and the position from the frame, so together
    // they show that both got to save.
    EXPECT_TRUE(key->QueryRaw("ColumnWidths3", widths));
}

TEST_F(MainFrameWithListWindowTest, ScreenshotOfTheMainWindow)
{
    StoreReturningUser();
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    CItemView& view = View();
    const struct
    {
        const char* title;
        int hours;
    } items[] = {
        {"Old brass carriage clock", 30}, {"Pocket watch, silver", 5}, {"Kitchen timer", -2}};
    for (const auto& i : items)
    {
        auto* item = new CItem;
        item->m_strDescription = i.title;
        item->m_strUrl = "http://" + m_site.Host(0) + "/item";
        item->m_dtEnd = DateTime::Now() + DateTimeSpan(0, i.hours, 0, 0);
        item->m_strPrice = "US $12.50";
        view.GetItemList().Add(item);
    }
    view.GetItemList().RefreshEndTexts(view.GetTimeOffset());
    view.GetItemList().RecomputeAll(view.GetTimeOffset());
    view.RebuildList();
    CMainFrame& frame = *m_app->MainFrame();
    frame.resize(1000, 420);
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(PicturePath(QStringLiteral("lotwick-main-window.png"))));
}

// Without a home folder the start says once that nothing will be kept; the
// saves of items and settings at work and at shutdown stay quiet about it.
TEST_F(MainFrameWithListWindowTest, WithoutAHomeFolderTheStartSaysItOnce)
{
    // Written while the home folder is still known. Once the variables are gone the program no
    // longer finds these settings.
    StoreReturningUser();
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    {
        // The value is copied into a string because unsetenv may invalidate the pointer that
        // getenv returned. A variable that was not set is remembered as empty.
        saved.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
        unsetenv(name);
    }
    // The demo site's hosts were in the user's hive, gone with the home:
    // the start goes offline, which it says as well.
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    // Kept as the yardstick: whatever the start said is allowed, and not one message may be added
    // later.
    const std::vector<std::string> atStart = Prompter().Texts();
    ASSERT_FALSE(atStart.empty());
    EXPECT_EQ(atStart.front(), noHomeFolderText);
    EXPECT_TRUE(View().GetItemList().GetDataFilePath().empty());
    View().GetItemList().Add(new CItem);
    // The failure is still reported to the caller through the result; only the message to the user
    // is held back.
    EXPECT_FALSE(View().GetItemList().Save());
    m_app->MainFrame()->close();
    m_app.reset();
    // Compared after the program is gone, so the saves made at shutdown are included.
    EXPECT_EQ(Prompter().Texts(), atStart);
    for (const std::string& text : Prompter().Texts())
        EXPECT_EQ(text.find("Unable to"), std::string::npos) << text;
    for (const auto& [name, value] : saved)
        if (!value.empty())
            setenv(name, value.c_str(), 1);
}

namespace
{
// Runs the program's event loop as main() does until it ends; a loop that
// does not end within a generous limit ends with 99.
int RunUntilTheProgramEnds()
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    limit.start(60'000);
    return QApplication::exec();
}
} // namespace

// A termination signal ends the program as File > Exit does in every state
// it can be in: the settings, the window position and the timer window's
// position are kept, nothing stays open, and nothing is asked.
TEST_F(MainFrameWithListWindowTest, TerminationEndsEveryWindowStateAsExitDoes)
{
    struct State
    {
        const char* name;
        std::function<void(CLotwickApp&)> enter;
        bool positionKept;
        bool timerPositionKept;
    };
    const State states[] = {
        {"the main window",
         [](CLotwickApp& app) { QTimer::singleShot(0, [&app] { app.Terminate(); }); }, true, false},
        {"the timer window",
         [](CLotwickApp& app)
         {
             qobject_cast<CItemView*>(app.MainFrame()->ClientWidget())->ToggleTimerWindow();
             QTimer::singleShot(0, [&app] { app.Terminate(); });
         },
         true, true},
        {"minimised",
         [](CLotwickApp& app)
         {
             app.MainFrame()->showMinimized();
             QTimer::singleShot(0, [&app] { app.Terminate(); });
         },
         false, false},
        {"the Configure dialog",
         [](CLotwickApp& app)
         {
             QTimer::singleShot(0, [&app] { app.MainFrame()->Route(ID_TOOLS_CONFIGURE); });
             WhenDialogShows<QDialog>([&app](QDialog&) { app.Terminate(); });
         },
         true, false},
        {"a question over a dialog",
         [](CLotwickApp& app)
         {
             QTimer::singleShot(0, [&app] { app.MainFrame()->Route(ID_TOOLS_CONFIGURE); });
             WhenDialogShows<QDialog>(
                 [&app](QDialog& dialog)
                 {
                     // A message box of the prompter's kind, inside the dialog.
                     QTimer::singleShot(0, [&app] { app.Terminate(); });
                     QMessageBox box(QMessageBox::Question, QStringLiteral("Lotwick"),
                                     QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No,
                                     &dialog);
                     EXPECT_NE(box.exec(), QMessageBox::Yes);
                 });
         },
         true, false},
    };
    for (const State& state : states)
    {
        SCOPED_TRACE(state.name);
        StoreReturningUser();
        {
            // What the previous state's end kept.
            auto key = CreateSettingsKey();
            ASSERT_TRUE(key);
            for (const char* name :
                 {CMainFrame::positionValue, CTimerWindow::positionName, "ColumnWidths3"})
                key->DeleteValue(name);
            ASSERT_TRUE(key->Flush());
        }
        Prompter().Clear();
        m_app = std::make_unique<CLotwickApp>();
        m_app->SetTerminationPrompter(CPrompter::Current());
        ASSERT_TRUE(m_app->InitInstance());
        state.enter(*m_app);
        EXPECT_EQ(RunUntilTheProgramEnds(), 0);
        EXPECT_TRUE(m_app->IsTerminating());
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
        m_app.reset();

        auto key = OpenSettingsKey();
        ASSERT_TRUE(key);
        std::string widths;
        EXPECT_TRUE(key->QueryRaw("ColumnWidths3", widths)) << "the list window's settings";
        EXPECT_EQ(CMainFrame::StoredPosition().has_value(), state.positionKept);
        EXPECT_EQ(key->QueryType(CTimerWindow::positionName) != CSettingsKey::NoValue,
                  state.timerPositionKept);
        EXPECT_EQ(Prompter().Texts(), std::vector<std::string>());
    }
}

// Ended while the first start asks for the site: the question goes, the
// start gives up with the exit code 0, and what was settled is kept.
TEST_F(MainFrameWithListWindowTest, TerminationDuringTheFirstStartsQuestionsEndsTheStart)
{
    m_app = std::make_unique<CLotwickApp>();
    m_app->SetTerminationPrompter(CPrompter::Current());
    // The announcement of the missing offset is answered; the version
    // check's offer is answered by the termination prompter (declined).
    Prompter().QueueAnswer(CPrompter::AnswerOk);
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    bool asked = false;
    WhenCountryDialogShows(
        [&](CCountryDlg&)
        {
            asked = true;
            m_app->Terminate();
        });
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_app->EarlyExitCode(), std::optional<int>(0));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    m_app.reset();
    std::string widths;
    auto key = OpenSettingsKey();
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->QueryRaw("ColumnWidths3", widths));
}

// On a full disk the exit says once what was lost and why, instead of a
// message for every key it keeps.
TEST_F(MainFrameWithListWindowTest, AnExitOnAFullDiskSaysOnceThatTheSettingsWereNotKept)
{
    StoreReturningUser();
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    const std::string hive = CSettingsKey::HiveFile(CSettingsKey::UserHive);
    const QByteArray before = [&]
    {
        QFile file(QString::fromStdString(hive));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    {
        CFileSizeLimit full(64);
        ASSERT_TRUE(full.IsActive());
        m_app->MainFrame()->Route(ID_APP_EXIT);
        m_app.reset();
    }
    EXPECT_EQ(Prompter().Texts(),
              std::vector<std::string>{"Lotwick could not keep its settings: File too large."});
    QFile file(QString::fromStdString(hive));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the settings file as it was";
}

// A data folder that cannot hold the lock (here, below a plain file) is
// said once; the program runs and saves no items there.
TEST_F(MainFrameWithListWindowTest, ADataFolderThatCannotBeLockedIsSaidOnceAndNothingIsSaved)
{
    StoreReturningUser();
    const QString plain = QDir(m_home.path()).filePath(QStringLiteral("plain"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string folder = QFile::encodeName(plain + QStringLiteral("/data")).toStdString();
    {
        auto key = CreateSettingsKey();
        ASSERT_TRUE(key);
        key->SetText("DataPath", folder);
        ASSERT_TRUE(key->Flush());
    }
    m_app = std::make_unique<CLotwickApp>();
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
    EXPECT_EQ(Prompter().Texts(),
              std::vector<std::string>{"Lotwick cannot lock its data folder " + folder +
                                       "; another copy may be running. Items will not be saved."});
    View().GetItemList().Add(new CItem);
    EXPECT_FALSE(View().GetItemList().Save());
    m_app->MainFrame()->close();
    m_app.reset();
    EXPECT_EQ(Prompter().Texts().size(), 1u);
}

// A start hidden at login does not put the start-up tip up over the window it
// keeps minimised.
TEST_F(MainFrameWithListWindowTest, MinimizedStartShowsNoStartupTip)
{
    StoreReturningUser();
    {
        auto key = CreateSettingsKey();
        ASSERT_TRUE(key);
        const std::uint8_t quickStart = 1;
        key->SetBinary("ShowQuickstart", &quickStart, sizeof quickStart);
        ASSERT_TRUE(key->Flush());
    }
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout,
                     [&dialogs]
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             ++dialogs;
                             modal->close();
                         }
                     });
    closer.start(20);
    m_app = std::make_unique<CLotwickApp>();
    m_app->SetStartMinimized(true);
    ASSERT_TRUE(m_app->InitInstance());
    closer.stop();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(m_app->MainFrame()->isMinimized());
}

// --minimized without a tray (the offscreen platform has none) starts with
// the main window minimised; addresses given to the copy that runs first
// are added as pastes once its loop runs.
TEST_F(MainFrameWithListWindowTest, MinimizedStartAndItsOwnAddresses)
{
    StoreReturningUser();
    CDemoSite::Item listing;
    listing.title = "Carriage clock";
    const std::string url = m_site.AddItem(CDemoSite::UnitedStates, listing);
    m_app = std::make_unique<CLotwickApp>();
    m_app->SetStartMinimized(true);
    m_app->SetStartUrls({QString::fromStdString(url), QStringLiteral("not an address")});
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->MainFrame()->isMinimized());
    EXPECT_EQ(View().GetItemList().GetCount(), 0u);
    QTest::qWait(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().GetItemList().GetCount() > 0; }));
    EXPECT_NE(View().GetItemList().FindByUrl(url), nullptr);
    EXPECT_TRUE(Prompter().Texts().empty());
}
