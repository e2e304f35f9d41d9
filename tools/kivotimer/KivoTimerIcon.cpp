#include "KivoTimerIcon.h"

// The images are compiled into the window's static library; they are
// registered once, before the first use.
static void RegisterResources()
{
    Q_INIT_RESOURCE(kivotimer);
}

QIcon KivoTimerIcon()
{
    static const bool registered = (RegisterResources(), true);
    (void)registered;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/kivotimer/kivotimer-%1.png").arg(size), QSize(size, size));
    return icon;
}
