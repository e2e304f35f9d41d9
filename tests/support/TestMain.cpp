#include "CPrompter.h"
#include "CScriptedPrompter.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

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
