/*
 * Opens each modal picker over the active window and reports 1 for OK and 0 for any other way of
 * closing it. Time and number entry share one dialog class, told apart by the set-up call made
 * before exec; colour and font are handed on to their dialogs' own Browse functions.
 */
#include "KivoControls.h"

#include "CColorPickerDlg.h"
#include "CDateTimeDlg.h"
#include "CFontPickerDlg.h"
#include "CTimeEntryDlg.h"

#include <QApplication>

CKivoControls::CKivoControls() = default;

CKivoControls::~CKivoControls() = default;

int CKivoControls::BrowseTime(double* value, int withSeconds, int allowNegative)
{
    CTimeEntryDlg dlg(QApplication::activeWindow());
    dlg.SetUpTime(withSeconds, allowNegative);
    const bool confirmed = dlg.exec() == QDialog::Accepted;
    // Cancelling still overwrites *value, with 0.0, so the return value alone tells a cancel from
    // an entered zero.
    if (value)
        *value = confirmed ? dlg.TimeValue() : 0.0;
    return confirmed ? 1 : 0;
}

int CKivoControls::BrowseNumber(double* value, int decimalPlaces, int allowNegative)
{
    CTimeEntryDlg dlg(QApplication::activeWindow());
    dlg.SetUpNumber(decimalPlaces, allowNegative);
    const bool confirmed = dlg.exec() == QDialog::Accepted;
    if (value)
        *value = confirmed ? dlg.NumberValue() : 0.0;
    return confirmed ? 1 : 0;
}

int CKivoControls::BrowseDateTime(DateTime& when)
{
    CDateTimeDlg dlg(QApplication::activeWindow());
    dlg.SetDateTime(when);
    // On cancel the caller's value stays as it was.
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    when = dlg.GetDateTime();
    return 1;
}

int CKivoControls::BrowseColor(std::uint32_t* color)
{
    return CColorPickerDlg::Browse(color);
}

int CKivoControls::BrowseFont(LogFont* font, int smallestSize, int largestSize)
{
    return CFontPickerDlg::Browse(font, smallestSize, largestSize);
}
