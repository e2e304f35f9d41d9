/*
 * Runs the support request dialog modally and returns 1 when it is accepted, otherwise 0.
 */
#include "KivoControls.h"

#include "CSupportRequestDlg.h"

#include <QApplication>

int CKivoControls::SupportRequest(const ProductDescriptor& product, int initialSubject)
{
    CSupportRequestDlg dlg(product, initialSubject, QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}
