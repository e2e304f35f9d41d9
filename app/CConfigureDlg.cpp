#include "CConfigureDlg.h"
