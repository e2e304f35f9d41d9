#include "CSoundsDlg.h"
