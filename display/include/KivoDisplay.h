#pragma once

// Kivo5Display: timer displays made of bars (seven-segment time, captions,
// remote messages, day and date, indicators, control buttons, scoreboard) over a background, driven
// by the Kivo5ClockWorks engine and coloured by thresholds. A host includes this header only.

#include "CBackground.h"
#include "CBar.h"
#include "CBarButtons.h"
#include "CBarCaption.h"
#include "CBarDayDate.h"
#include "CBarIndicators.h"
#include "CBarMessage.h"
#include "CBarScoreboard.h"
#include "CBarTime.h"
#include "CBarTimeAnalog.h"
#include "CBarTimeBitmap.h"
#include "CBarTimeDigital.h"
#include "CBarTimeFont.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CDisplayProfile.h"
#include "CHardwareTrigger.h"
#include "CSheetServices.h"
#include "CThreshold.h"
