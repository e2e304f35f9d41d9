#pragma once

#include <QString>

class QWidget;

// Help context numbers. A command's context is commandHelpBase plus its
// command id; a window's or dialog's is windowHelpBase plus its resource id.
// A bare number below commandHelpBase is taken as a dialog id when it is
// one, otherwise as a command id, so callers may pass either. 0 asks for the
// contents.
constexpr int commandHelpBase = 0x10000;
constexpr int windowHelpBase = 0x20000;

// Resource ids of the program's windows and dialogs.
enum HelpWindowId : int
{
    IDD_ABOUTBOX = 100,
    IDC_ITEM_LIST = 101, // the list control of the item list window
    IDR_MAINFRAME = 128,
    IDD_CONFIGURE = 132,
    IDD_ITEM = 133,
    IDD_QUICKSTART = 137,
    IDD_NOTES = 138,
    IDD_COLORS = 142,
    IDD_COUNTRY = 143,
    IDD_SOUNDS = 144,
    IDD_TIMER = 145,
};

constexpr int CommandHelpContext(int commandId)
{
    return commandHelpBase + commandId;
}
constexpr int WindowHelpContext(int resourceId)
{
    return windowHelpBase + resourceId;
}

// The help page, relative to the help folder, with an anchor where the topic
// is part of a page ("menus.html#delete"); empty when the context has no topic
// of its own.
QString HelpTopicOf(int context);

// Marks a window (a dialog, usually) with its help context: F1 in it and a
// Shift+F1 click on it open that topic.
void SetHelpContext(QWidget* window, int context);
// The help context of the widget's nearest marked ancestor (the widget
// included); 0 when there is none.
int HelpContextOf(const QWidget* widget);
