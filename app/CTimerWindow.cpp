#include "CTimerWindow.h"
