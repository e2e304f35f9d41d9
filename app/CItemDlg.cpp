#include "CItemDlg.h"
