/*
 * Translates help context numbers into help pages and finds the context that applies to a widget.
 * SetHelpContext stores a number on a widget as a dynamic property, HelpContextOf walks up the
 * parents to find the nearest one, and HelpTopicOf resolves it through two constant tables, one
 * for windows and one for commands.
 */
#include "HelpContexts.h"

#include "CommandIds.h"

#include <QVariant>
#include <QWidget>

namespace
{
struct Topic
{
    int id;
    const char* topic;
};

constexpr Topic windowTopics[] = {
    {IDD_ABOUTBOX, "about.html"},
    {IDC_ITEM_LIST, "list.html"},
    {IDR_MAINFRAME, "Lotwk.html"},
    {IDD_CONFIGURE, "configure.html"},
    {IDD_ITEM, "item.html"},
    {IDD_QUICKSTART, "adding.html#quickstart"},
    {IDD_NOTES, "notes.html"},
    {IDD_COLORS, "colors.html"},
    {IDD_COUNTRY, "country.html"},
    {IDD_SOUNDS, "sounds.html"},
    {IDD_TIMER, "displays.html#timer"},
};

constexpr Topic commandTopics[] = {
    {ID_APP_EXIT, "menus.html#exit"},
    {ID_EDIT_PASTE, "menus.html#paste"},
    {ID_ITEM_ADD, "menus.html#add"},
    {ID_ITEM_EDIT, "menus.html#edit"},
    {ID_CONTEXT_EDIT, "menus.html#edit"},
    {ID_ITEM_DELETE, "menus.html#delete"},
    {ID_FLAG_RED, "menus.html#flags"},
    {ID_FLAG_WHITE, "menus.html#flags"},
    {ID_FLAG_BLUE, "menus.html#flags"},
    {ID_ITEM_NOTES, "menus.html#notes"},
    {ID_CONTEXT_NOTES, "menus.html#notes"},
    {ID_SELECT_ALL, "menus.html#select"},
    {ID_SELECT_OPEN, "menus.html#select"},
    {ID_SELECT_ENDED, "menus.html#select"},
    {ID_ITEM_GOTO, "menus.html#goto"},
    {ID_ITEM_UPDATE, "menus.html#update"},
    {ID_ITEM_UPDATE5, "menus.html#update5"},
    {ID_ITEM_STOP_UPDATE, "menus.html#stop"},
    {ID_TOOLS_CONFIGURE, "menus.html#configure"},
    {ID_TOOLS_FONT_COLORS, "menus.html#colors"},
    {ID_TOOLS_SOUNDS, "menus.html#sounds"},
    {ID_TOOLS_GOTO_EBAY, "menus.html#gotoebay"},
    {ID_TOOLS_SEARCH, "search.html"}, // also the Search dialog's topic
    {ID_TOOLS_REFRESH_OFFSET, "menus.html#offset"},
    {ID_VIEW_TOOLBAR, "menus.html#toolbar"},
    {ID_VIEW_STATUS_BAR, "menus.html#statusbar"},
    {ID_VIEW_DISPLAY, "menus.html#display"},
    {ID_VIEW_TIMER, "menus.html#timer"},
    {ID_VIEW_OPEN_ITEMS, "menus.html#filters"},
    {ID_VIEW_ENDED_ITEMS, "menus.html#filters"},
    {ID_VIEW_MY_ITEMS, "menus.html#myitems"},
    {ID_HELP_TOPICS, "menus.html#helptopics"},
    {ID_HELP_CHECK_VERSION, "menus.html#checkversion"},
    {ID_HELP_REQUEST_SUPPORT, "menus.html#support"},
    {ID_APP_ABOUT, "menus.html#about"},
};

// Linear search; the first entry with the id wins, and nullptr means the id has no topic.
const char* Lookup(const Topic* begin, const Topic* end, int id)
{
    for (const Topic* t = begin; t != end; ++t)
        if (t->id == id)
            return t->topic;
    return nullptr;
}

const char* WindowTopic(int id)
{
    return Lookup(std::begin(windowTopics), std::end(windowTopics), id);
}

const char* CommandTopic(int id)
{
    return Lookup(std::begin(commandTopics), std::end(commandTopics), id);
}

constexpr const char* contextProperty = "lotwickHelpContext";
} // namespace

QString HelpTopicOf(int context)
{
    const char* topic = nullptr;
    // The larger base is tested first, as a window context also exceeds commandHelpBase. 0x20085
    // less 0x20000 is 133, IDD_ITEM, which gives item.html.
    if (context >= windowHelpBase)
        topic = WindowTopic(context - windowHelpBase);
    else if (context >= commandHelpBase)
        topic = CommandTopic(context - commandHelpBase);
    else if (context > 0)
    {
        // A bare number that is both a window id and a command id resolves to the window's topic.
        topic = WindowTopic(context);
        if (!topic)
            topic = CommandTopic(context);
    }
    // Zero, negative and unlisted contexts all arrive here with a null topic.
    return topic ? QString::fromLatin1(topic) : QString();
}

void SetHelpContext(QWidget* window, int context)
{
    window->setProperty(contextProperty, context);
}

int HelpContextOf(const QWidget* widget)
{
    // The walk does not stop at window borders: an unmarked dialog takes the mark of its parent
    // window. A null widget gives 0 at once.
    for (; widget; widget = widget->parentWidget())
    {
        const QVariant value = widget->property(contextProperty);
        // An unset property reads as an invalid QVariant. A stored 0 is valid, so it ends the
        // search.
        if (value.isValid())
            return value.toInt();
    }
    return 0;
}
