#include "ProgramIcon.h"

// The images are compiled into this static library; a program linking it
// registers them once, before the first use.
static void RegisterResources()
{
    Q_INIT_RESOURCE(lotwick);
}

QIcon ProgramIcon()
{
    static const bool registered = (RegisterResources(), true);
    (void)registered;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/lotwick/lotwick-%1.png").arg(size), QSize(size, size));
    return icon;
}
