#pragma once

#include "Kivo5DisplayExport.h"

#include "DateTime.h"
#include "LogFont.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

// What the property sheets ask of the user outside their own widgets: a file
// to open, the pickers of Kivo5Controls and the beep. One object serves every
// sheet; tests install their own that answers without a blocking dialog.
class KIVO5DISPLAY_EXPORT CSheetServices
{
public:
    virtual ~CSheetServices();

    // The chosen file's full path, empty when the chooser was cancelled. The
    // filter is in Qt's form ("WAV (*.wav);;All Files (*)").
    virtual QString ChooseFile(QWidget* parent, const QString& filter, const QString& current);
    // The pickers; 1 when the user pressed OK (then the value is set).
    virtual int BrowseTime(double* value, int withSeconds, int allowNegative);
    virtual int BrowseNumber(double* value, int decimalPlaces, int allowNegative);
    virtual int BrowseDateTime(DateTime& when);
    virtual int BrowseColor(std::uint32_t* color);
    virtual int BrowseFont(LogFont* font, int smallestSize, int largestSize);
    // The computer's beep, for a button that cannot act.
    virtual void Beep();

    // The services in use (the real ones until others are installed).
    static std::shared_ptr<CSheetServices> Current();
    // Null puts the real ones back.
    static void Install(std::shared_ptr<CSheetServices> services);
};
