/*
 * Runs the version check dialog on the caller's two settings and writes them back only on OK.
 * Either pointer may be null: a default then seeds the dialog and that result is dropped.
 */
#include "KivoControls.h"

#include "CVersionCheckDlg.h"

#include <QApplication>

void CKivoControls::CheckVersion(int* automaticCheck, int* intervalDays, int productIndex)
{
    CVersionCheckDlg dlg(productIndex, automaticCheck ? *automaticCheck : 0,
                         intervalDays ? *intervalDays : CVersionCheckDlg::minimumInterval,
                         QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (automaticCheck)
        *automaticCheck = dlg.AutomaticCheck();
    if (intervalDays)
        *intervalDays = dlg.IntervalDays();
}
