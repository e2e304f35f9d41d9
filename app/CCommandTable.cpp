/*
 * Holds the program's commands as constant tables and answers lookups on them by command id. One
 * table describes the commands for menus and prompts, a second gives the toolbar's order, and the
 * shortcuts sit in a switch. The id is the only link between the three, so a new command may need
 * an entry in more than one place. Nothing is built or changed at run time, so the functions can
 * be called in any order and the pointers and spans they return stay valid for the whole run.
 */
#include "CCommandTable.h"

#include "CommandIds.h"

#include <array>

namespace
{
using M = CommandEntry;

// clang-format off
constexpr std::array entries{
    CommandEntry{ID_APP_EXIT, M::FileMenu, 0, "E&xit",
                 "Quit the application; prompts to save documents", "Exit"},

    CommandEntry{ID_EDIT_PASTE, M::EditMenu, 0, "&Paste\tCtrl+V",
                 "Insert Clipboard contents", "Paste"},

    CommandEntry{ID_ITEM_ADD, M::ItemMenu, 0, "&Add...", "Add", "Add a new item to the list"},
    CommandEntry{ID_ITEM_EDIT, M::ItemMenu, 0, "&Edit...", "Edit", "Edit an exisiting item"},
    CommandEntry{ID_ITEM_DELETE, M::ItemMenu, 0, "&Delete", "Delete", "Delete all selected items"},
    CommandEntry{ID_FLAG_RED, M::ItemMenu, 1, "&Red Flag", "Red Flag Item",
                 "Toggle red flag on the currently selected item"},
    CommandEntry{ID_FLAG_WHITE, M::ItemMenu, 1, "&White Flag", "White Flag Item",
                 "Toggle white flag on the currently selected item"},
    CommandEntry{ID_FLAG_BLUE, M::ItemMenu, 1, "&Blue Flag", "Blue Flag Item",
                 "Toggle blue flag on the currently selected item"},
    CommandEntry{ID_ITEM_NOTES, M::ItemMenu, 2, "&Notes...", "Notes", "Edit item notes"},
    CommandEntry{ID_SELECT_ALL, M::ItemMenu, 3, "Select All &Items", "Select All",
                 "Select all items in the list"},
    CommandEntry{ID_SELECT_OPEN, M::ItemMenu, 3, "Select &Open Items", "Select Open Items",
                 "Select all items that have not ended"},
    CommandEntry{ID_SELECT_ENDED, M::ItemMenu, 3, "Select Ended Ite&ms", "Select Ended Items",
                 "Select all items that have ended"},
    CommandEntry{ID_ITEM_GOTO, M::ItemMenu, 4, "&Goto...", "Goto item page",
                 "Go to the selected item's web page"},
    CommandEntry{ID_ITEM_UPDATE, M::ItemMenu, 5, "&Update", "Update",
                 "Update all selected items from the internet"},
    CommandEntry{ID_ITEM_UPDATE5, M::ItemMenu, 5, "Update &5", "Update 5",
                 "Update the next 5 items to end from the internet"},
    CommandEntry{ID_ITEM_STOP_UPDATE, M::ItemMenu, 5, "&Stop Update", "Stop Update",
                 "Stop updating items from the internet"},

    CommandEntry{ID_TOOLS_CONFIGURE, M::ToolsMenu, 0, "&Configure...", "Configure",
                 "Configure program"},
    CommandEntry{ID_TOOLS_FONT_COLORS, M::ToolsMenu, 0, "&Font && Colors...", "Font && Colors",
                 "Configure list font and colors"},
    CommandEntry{ID_TOOLS_SOUNDS, M::ToolsMenu, 0, "Soun&ds...", "Configure Sounds",
                 "Configure Sounds"},
    CommandEntry{ID_TOOLS_GOTO_EBAY, M::ToolsMenu, 1, "&Goto eBay...", "Goto eBay",
                 "Open eBay up in your internet browser"},
    CommandEntry{ID_TOOLS_SEARCH, M::ToolsMenu, 1, "&Search...", "Search",
                 "Search for items for sale"},
    CommandEntry{ID_TOOLS_REFRESH_OFFSET, M::ToolsMenu, 2, "&Refresh Time Offset",
                 "Refresh Time Offset",
                 "Force a refresh of the time offset between your computer and eBay"},

    CommandEntry{ID_VIEW_TOOLBAR, M::ViewMenu, 0, "&Toolbar", "Show or hide the toolbar",
                 "Toggle ToolBar", true},
    CommandEntry{ID_VIEW_STATUS_BAR, M::ViewMenu, 0, "&Status Bar", "", "", true},
    CommandEntry{ID_VIEW_DISPLAY, M::ViewMenu, 1, "&Display", "Show Display",
                 "Show large digital display", true},
    CommandEntry{ID_VIEW_TIMER, M::ViewMenu, 1, "Tim&er Window...", "View Timer",
                 "View small Lotwick window", true},
    CommandEntry{ID_VIEW_OPEN_ITEMS, M::ViewMenu, 2, "&Open Items", "Show Open Items",
                 "Show open items in the list", true},
    CommandEntry{ID_VIEW_ENDED_ITEMS, M::ViewMenu, 2, "E&nded Items", "Show Ended Items",
                 "Show ended items in the list", true},
    CommandEntry{ID_VIEW_MY_ITEMS, M::ViewMenu, 2, "&My Items", "Show My Items",
                 "Only show items that I have bid on or am selling", true},

    CommandEntry{ID_HELP_TOPICS, M::HelpMenu, 0, "&Help Topics...",
                 "Display help for current task or command", "Help"},
    CommandEntry{ID_HELP_CHECK_VERSION, M::HelpMenu, 1, "&Check Version", "", ""},
    CommandEntry{ID_HELP_REQUEST_SUPPORT, M::HelpMenu, 1, "Re&quest Support...", "", ""},
    CommandEntry{ID_APP_ABOUT, M::HelpMenu, 2, "&About Lotwick...",
                 "Display program information, version number and copyright", "About"},
};

// The order here also fixes the image numbers, so inserting or moving a button means changing the
// image strip in the same way. std::array deduces its element type only when all initialisers
// agree, hence the casts to int beside the literal 0. As 0 marks the end of a group, it cannot
// serve as a command id.
constexpr std::array toolbar{
    int(ID_ITEM_ADD), int(ID_ITEM_EDIT), int(ID_ITEM_DELETE), 0,
    int(ID_FLAG_RED), int(ID_FLAG_WHITE), int(ID_FLAG_BLUE), 0,
    int(ID_ITEM_NOTES), 0,
    int(ID_EDIT_PASTE), 0,
    int(ID_ITEM_GOTO), int(ID_TOOLS_SEARCH), 0,
    int(ID_ITEM_UPDATE), int(ID_ITEM_UPDATE5), int(ID_ITEM_STOP_UPDATE), 0,
    int(ID_TOOLS_GOTO_EBAY), 0,
    int(ID_VIEW_ENDED_ITEMS), int(ID_VIEW_OPEN_ITEMS), int(ID_VIEW_MY_ITEMS), int(ID_VIEW_DISPLAY), 0,
    int(ID_APP_ABOUT),
};
// clang-format on

constexpr const char* menuTitles[CommandEntry::menuCount] = {"&File",  "&Edit", "&Item",
                                                             "&Tools", "&View", "&Help"};
} // namespace

// Entries of a menu stand together with their groups in rising order, so a reader can place a
// separator wherever menuGroup changes. The item menu runs through groups 0 to 5, which makes five
// separators.
std::span<const CommandEntry> CCommandTable::Entries()
{
    return entries;
}

const CommandEntry* CCommandTable::Find(int id)
{
    // A linear search that returns the first match, so a second entry with the same id would never
    // be found. The loop variable must stay a reference: the address of a copy would dangle after
    // the return.
    for (const CommandEntry& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const char* CCommandTable::MenuTitle(CommandEntry::Menu menu)
{
    // The enumerator is used directly as the index, so the titles must keep the order of
    // CommandEntry::Menu. menuCount is the array's size and not a valid argument.
    return menuTitles[menu];
}

std::span<const int> CCommandTable::ToolbarLayout()
{
    return toolbar;
}

int CCommandTable::ToolbarImageIndex(int id)
{
    // Counts buttons, not positions in the array. ID_ITEM_NOTES is at position 8, but two group
    // ends come before it, so its image index is 6.
    int index = 0;
    for (int entry : toolbar)
    {
        // Skipping the group ends before comparing also means that an id of 0 gives -1 instead of
        // matching a separator.
        if (entry == 0)
            continue;
        if (entry == id)
            return index;
        ++index;
    }
    return -1;
}

// Counts the entries that are not group ends, by the same rule as ToolbarImageIndex. The 27
// entries hold 8 zeros, which leaves 19 buttons with image indexes 0 to 18.
int CCommandTable::ToolbarButtonCount()
{
    int count = 0;
    // The comparison adds 1 for a button and 0 for a group end.
    for (int entry : toolbar)
        count += entry != 0;
    return count;
}

QList<QKeySequence> CCommandTable::Shortcuts(int id)
{
    // An id that has no keys and an id that is unknown both give an empty list. Callers cannot
    // tell them apart here and have to use Find for that.
    switch (id)
    {
    case ID_EDIT_PASTE:
        // Ctrl+V has to stay first, since it is the key the menu shows and the entry's own menu
        // text names it too.
        return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case ID_ITEM_DELETE:
        // A bare key without a modifier, like Return below, is also one that text fields use for
        // themselves, so where such a shortcut is active matters.
        return {QKeySequence(Qt::Key_Delete)};
    // The desktop's usual keys for these commands.
    case ID_APP_EXIT:
        return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case ID_ITEM_UPDATE:
        return {QKeySequence(Qt::Key_F5)};
    case ID_SELECT_ALL:
        return {QKeySequence(Qt::CTRL | Qt::Key_A)};
    case ID_ITEM_GOTO:
        // Qt reports the main Return key and the keypad's Enter as different keys, so both are
        // listed to make them act alike.
        return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    case ID_HELP_TOPICS:
        return {QKeySequence(Qt::Key_F1)};
    default:
        return {};
    }
}
