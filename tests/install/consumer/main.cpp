// Builds a display with one bar and asks a controls object for nothing: a
// program that links both installed libraries and runs.
#include <CDisplayMgr.h>
#include <KivoControls.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    CDisplayMgr display;
    display.Initialize(&window, 10);
    const bool added = display.AddBar(0) != nullptr;
    CKivoControls controls;
    std::printf("bars %d\n", display.GetBarCount());
    return added ? 0 : 1;
}
