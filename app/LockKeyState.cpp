#include "LockKeyState.h"

#include <QGuiApplication>

#ifdef LOTWICK_HAVE_X11
// Last: Xlib's macros (Bool, None, KeyPress...) must not meet any Qt header.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

LockKeyState ReadLockKeyState()
{
    LockKeyState state;
#ifdef LOTWICK_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    // The indicators by name: their numbers depend on the keyboard map.
    const auto lit = [display](const char* name)
    {
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return false;
        return on != False;
    };
    state.caps = lit("Caps Lock");
    state.num = lit("Num Lock");
    state.scroll = lit("Scroll Lock");
#endif
    return state;
}
