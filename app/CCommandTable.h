#pragma once

#include <QKeySequence>
#include <QList>
#include <span>

// The program's commands as the menu bar, the toolbar and the accelerators
// show them. Status-bar prompts and tooltips are the two halves of one text
// and are shown exactly as written, doubled ampersands included. The texts
// are the source texts of the "CCommandTable" translation context.
struct CommandEntry
{
    enum Menu
    {
        FileMenu,
        EditMenu,
        ItemMenu,
        ToolsMenu,
        ViewMenu,
        HelpMenu,
        menuCount
    };

    int id;
    Menu menu;
    // Entries of one menu with different groups are parted by a separator.
    int menuGroup;
    const char* menuText;
    const char* statusText; // empty: no prompt
    const char* toolTip;
    // The menu entry carries a check mark while the command's state is on.
    bool checkable = false;
};

class CCommandTable
{
public:
    // Every command, in menu order.
    static std::span<const CommandEntry> Entries();
    // Null for an unknown id.
    static const CommandEntry* Find(int id);

    // The menu bar's titles, left to right.
    static const char* MenuTitle(CommandEntry::Menu menu);

    // Toolbar buttons left to right; 0 ends a group. The images of the
    // toolbar strip follow the buttons in this order.
    static std::span<const int> ToolbarLayout();
    // The index of a command's image in the strip, -1 when it has no button.
    static int ToolbarImageIndex(int id);
    static int ToolbarButtonCount();

    // The keys of a command (the first is the one the menu shows).
    static QList<QKeySequence> Shortcuts(int id);
};
