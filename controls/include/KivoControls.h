#pragma once

#include "Kivo5ControlsExport.h"

#include "CProductTable.h"
#include "DateTime.h"
#include "LogFont.h"

#include <cstdint>

// The pickers of the controls library. Construct one, call one operation,
// destroy it: every operation opens one modal dialog and returns after it has
// closed, 1 when it was closed with OK and 0 otherwise.
class KIVO5CONTROLS_EXPORT CKivoControls
{
public:
    CKivoControls();
    virtual ~CKivoControls();

    // Keypad in time mode: on 1 the value is the total in seconds; on 0 it is 0.0.
    int BrowseTime(double* value, int withSeconds, int allowNegative);
    // Keypad in number mode: on 1 the typed digits with the decimal places; on 0, 0.0.
    int BrowseNumber(double* value, int decimalPlaces, int allowNegative);
    // Date-and-time picker on the given value.
    int BrowseDateTime(DateTime& when);
    // Colour picker: the starting colour in, the chosen one out (0x00BBGGRR).
    int BrowseColor(std::uint32_t* color);
    // Font attribute picker between the smallest and largest size in points.
    int BrowseFont(LogFont* font, int smallestSize, int largestSize);
    // The settings of the automatic version check for a product of the
    // product table; on OK both values are written back.
    void CheckVersion(int* automaticCheck, int* intervalDays, int productIndex);
    // The support request form for the caller's product, the subject list
    // starting on the given entry (-1 for none): 1 when a request was sent,
    // 0 when the form was cancelled.
    int SupportRequest(const ProductDescriptor& product, int initialSubject);
};
