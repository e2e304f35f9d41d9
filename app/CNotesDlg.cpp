#include "CNotesDlg.h"
