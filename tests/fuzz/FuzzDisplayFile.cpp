// Display files: whatever the file holds, loading either reads a display or
// stops with the archive's error; a display that was read saves, and its
// file reads back and saves as the same bytes.
#include "CArchiveException.h"
#include "CFuzzHome.h"
#include "KivoDisplay.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// The bars lay out text: they need the application object of a GUI. It is
// kept to the process's end: taken down by the exit handlers, after the
// fuzzer's own, it would outlive what it uses.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_displayfile";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    CFuzzHome& home = CFuzzHome::Get();
    const std::string input = home.Path() + "/input.kd";
    const std::string first = home.Path() + "/first.kd";
    CFuzzHome::WriteBytes(input, data, size);

    bool read = false;
    {
        CDisplayMgr display;
        try
        {
            read = display.Load(input.c_str());
        }
        catch (const CArchiveException&)
        {
        }
        if (read && !display.Save(first.c_str()))
            FuzzFailure("a display that was read could not be saved");
        if (read)
        {
            // Laid out, counted and drawn: the sizes the file asked for meet
            // the arithmetic of every bar.
            const QSize size = display.GetDisplaySize(nullptr);
            display.Start();
            display.UpdateDisplay();
            QImage picture(64, 32, QImage::Format_RGB32);
            QPainter painter(&picture);
            display.DrawToBitmap(&painter, 0, 0, size.width(), size.height());
        }
    }
    if (read)
    {
        const std::string saved = CFuzzHome::ReadBytes(first);
        CDisplayMgr again;
        try
        {
            if (!again.Load(first.c_str()))
                FuzzFailure("a saved display file cannot be opened");
        }
        catch (const CArchiveException&)
        {
            FuzzFailure("a saved display file reads as damaged");
        }
        if (!again.Save(first.c_str()) || CFuzzHome::ReadBytes(first) != saved)
            FuzzFailure("a saved display reads back as other bytes");
    }
    home.Prompter().Clear();
    return 0;
}
