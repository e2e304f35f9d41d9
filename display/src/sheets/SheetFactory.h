#pragma once

#include <memory>

class CBarCaption;
class CBarMessage;
class CBarTimeDigital;
class CDisplayMgr;
class CKivoPropertySheet;
class QWidget;

// The sheets of a display and of its bars, built with their pages but not
// yet shown. Each takes its position value from the display's settings key.
std::unique_ptr<CKivoPropertySheet> MakeDisplaySheet(CDisplayMgr& display, QWidget* parent);
std::unique_ptr<CKivoPropertySheet> MakeDigitalSheet(CBarTimeDigital& bar);
std::unique_ptr<CKivoPropertySheet> MakeCaptionSheet(CBarCaption& bar);
std::unique_ptr<CKivoPropertySheet> MakeMessageSheet(CBarMessage& bar);

// Shows the sheet modally and returns how it was closed.
int RunSheet(std::unique_ptr<CKivoPropertySheet> sheet);
