#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CXSession.h"
#include "WmTestEnvironment.h"

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

// A system library loaded with libcurl's TLS stack keeps a locale buffer for
// the whole process; it is not ours to free. On a real X server Qt's xcb
// platform talks to the session bus (started on demand by dbus-x11 where it is
// installed), and libdbus keeps its connection's buffers until the process ends.
// The sanitizer runtime finds its hooks among the program's exported
// symbols, hence their default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n"
           "leak:libdbus-1.so\n";
}

// The window-manager tests run on an X server of their own with openbox.
// Without one (no Xvfb or openbox here) every test skips with the reason,
// on the offscreen platform.
int main(int argc, char** argv)
{
    CXSession session;
    // Listing the tests needs no server.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string(argv[i]) == "--gtest_list_tests";
    if (listing)
        WmTestEnvironment::SetSkipReason("tests are only being listed");
    // Positions are tested at one scale; LOTWICK_WM_SCALE runs the tests (for
    // screenshots, LOTWICK_TEST_PNG_DIR) at another, on a screen as much
    // larger, as a screen of that scale is.
    else if (const int scale = std::max(1, std::atoi(std::getenv("LOTWICK_WM_SCALE")
                                                         ? std::getenv("LOTWICK_WM_SCALE")
                                                         : "1"));
             session.Start(1280 * scale, 800 * scale))
    {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (scale > 1)
            setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
        else
            unsetenv("QT_SCALE_FACTOR");
        WmTestEnvironment::SetDisplay(session.Display());
    }
    else
        WmTestEnvironment::SetSkipReason("no X server with a window manager: " + session.Failure());
    if (!WmTestEnvironment::Available())
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int result = 0;
    {
        QApplication app(argc, argv);
        std::setlocale(LC_TIME, "C");
        CPrompter::Install(std::make_shared<CScriptedPrompter>());
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    session.Stop();
    return result;
}
