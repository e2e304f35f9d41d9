#pragma once

#include "LotwickCommonExport.h"

#include <QString>

// The folder of the help pages both programs ship: $LOTWICK_HELP_DIR when
// set; otherwise help/ beside the program, or share/lotwick/help of an
// installation, whichever exists (the first when neither does).
LOTWICKCOMMON_EXPORT QString HelpFolder();
