#pragma once

// Kivo5Display: timer displays made of bars (seven-segment time, captions,
// remote messages) over a background, driven by the Kivo5ClockWorks engine
// and coloured by thresholds. A host includes this header only.

#include "CBackground.h"
#include "CBar.h"
#include "CBarCaption.h"
#include "CBarMessage.h"
#include "CBarTime.h"
#include "CBarTimeDigital.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CDisplayProfile.h"
#include "CHardwareTrigger.h"
#include "CThreshold.h"
