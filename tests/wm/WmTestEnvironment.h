#pragma once

#include <QRect>
#include <string>

class QWidget;

// What the window-manager tests know of their X server, and the few
// questions they ask it directly, past Qt: whether a window is mapped and
// what state the window manager gave it.
namespace WmTestEnvironment
{
void SetDisplay(const std::string& display);
void SetSkipReason(const std::string& reason);
bool Available();
const std::string& SkipReason();

// The window is mapped and viewable on the server.
bool IsMapped(const QWidget& window);
// The ICCCM state the window manager keeps on the window: 0 withdrawn (or
// none), 1 normal, 3 iconic.
long WmState(const QWidget& window);
// What the desktop does on a click on the minimise box or on Alt+F4: ask
// the window manager to iconify or to close the window.
void AskToIconify(const QWidget& window);
void AskToClose(const QWidget& window);
} // namespace WmTestEnvironment
