/*
 * Asks the X server about a window, and the window manager to act on it, over a connection
 * separate from Qt's. SetDisplay() has to come before the first use, because the connection is
 * opened once and the outcome is kept for the rest of the process. The queries and requests expect
 * Available() to have been true.
 */
#include "WmTestEnvironment.h"

#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>

namespace
{
std::string g_display;
std::string g_skipReason;

::Display* Connection()
{
    static ::Display* display = g_display.empty() ? nullptr : XOpenDisplay(g_display.c_str());
    return display;
}

Window Handle(const QWidget& window)
{
    return static_cast<Window>(window.winId());
}
} // namespace

namespace WmTestEnvironment
{
void SetDisplay(const std::string& display)
{
    g_display = display;
}

void SetSkipReason(const std::string& reason)
{
    g_skipReason = reason;
}

bool Available()
{
    return !g_display.empty() && Connection();
}

const std::string& SkipReason()
{
    return g_skipReason;
}

bool IsMapped(const QWidget& window)
{
    ::Display* display = Connection();
    XSync(display, False);
    XWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    if (!XGetWindowAttributes(display, Handle(window), &attributes))
        return false;
    // A mapped window inside an unmapped parent is IsUnviewable and so counts as not mapped.
    return attributes.map_state == IsViewable;
}

long WmState(const QWidget& window)
{
    ::Display* display = Connection();
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long state = 0;
    // The length of 2 is in units of 32 bits. Xlib hands back data of format 32 as an array of
    // long, even where a long has 64 bits, hence the cast below.
    if (XGetWindowProperty(display, Handle(window), wmState, 0, 2, False, wmState, &type, &format,
                           &count, &after, &data) == Success &&
        data && count >= 1 && format == 32)
        state = reinterpret_cast<long*>(data)[0];
    if (data)
        XFree(data);
    return state;
}

void AskToIconify(const QWidget& window)
{
    ::Display* display = Connection();
    XIconifyWindow(display, Handle(window), DefaultScreen(display));
    // No reply is awaited, so the request has to be pushed out; callers then wait for its effect.
    XFlush(display);
}

void AskToClose(const QWidget& window)
{
    ::Display* display = Connection();
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = Handle(window);
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager or the user's own action
    // Sent to the root window with these masks, the message reaches the window manager and not the
    // window itself.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}
} // namespace WmTestEnvironment
