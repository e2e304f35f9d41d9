#include "CColorsDlg.h"
