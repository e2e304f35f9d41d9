#pragma once

#include <memory>

class CBarButtons;
class CBarCaption;
class CBarDayDate;
class CBarIndicators;
class CBarMessage;
class CBarScoreboard;
class CBarTimeAnalog;
class CBarTimeBitmap;
class CBarTimeDigital;
class CBarTimeFont;
class CDisplayMgr;
class CKivoPropertySheet;
class QWidget;

// The sheets of a display and of its bars, built with their pages but not
// yet shown. Each takes its position value from the display's settings key.
std::unique_ptr<CKivoPropertySheet> MakeDisplaySheet(CDisplayMgr& display, QWidget* parent);
std::unique_ptr<CKivoPropertySheet> MakeDigitalSheet(CBarTimeDigital& bar);
std::unique_ptr<CKivoPropertySheet> MakeAnalogSheet(CBarTimeAnalog& bar);
std::unique_ptr<CKivoPropertySheet> MakeFontTimeSheet(CBarTimeFont& bar);
std::unique_ptr<CKivoPropertySheet> MakeBitmapSheet(CBarTimeBitmap& bar);
std::unique_ptr<CKivoPropertySheet> MakeCaptionSheet(CBarCaption& bar);
std::unique_ptr<CKivoPropertySheet> MakeMessageSheet(CBarMessage& bar);
std::unique_ptr<CKivoPropertySheet> MakeDayDateSheet(CBarDayDate& bar);
std::unique_ptr<CKivoPropertySheet> MakeIndicatorsSheet(CBarIndicators& bar);
std::unique_ptr<CKivoPropertySheet> MakeButtonsSheet(CBarButtons& bar);
// With the hardware page of the score actions when the display has inputs.
std::unique_ptr<CKivoPropertySheet> MakeScoreboardSheet(CBarScoreboard& bar);

// Shows the sheet modally and returns how it was closed.
int RunSheet(std::unique_ptr<CKivoPropertySheet> sheet);
