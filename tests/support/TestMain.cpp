#include "CPrompter.h"
#include "CScriptedPrompter.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

// A system library (p11-kit, loaded with the TLS stack behind libcurl) keeps
// a locale buffer for the whole process; it is not ours to free.
// The sanitizer runtime finds its hooks among the program's exported
// symbols, hence their default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}

// Debian's cpp-httplib (the test servers and the demo site) and Qt are not
// built with ThreadSanitizer: their internals are outside what it can judge.
// The C library guards its time zone state with a lock of its own that the
// sanitizer cannot see.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "called_from_lib:libcpp-httplib.so\n"
           "called_from_lib:libQt6Core.so\n"
           "race:tzset_internal\n";
}

// Every test program runs on Qt's offscreen platform (also while CTest lists
// its tests at build time) with the scripted prompter installed, so no test
// ever waits for a click.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Tests choose their own locales; the date order starts as the C library's.
    std::setlocale(LC_TIME, "C");
    CPrompter::Install(std::make_shared<CScriptedPrompter>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
