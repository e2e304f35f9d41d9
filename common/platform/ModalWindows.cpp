#include "ModalWindows.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

void DismissModalWindows()
{
    // A bounded number, as a dialog may refuse to go.
    for (int i = 0; i < 32; ++i)
    {
        if (QWidget* popup = QApplication::activePopupWidget())
        {
            popup->close();
            continue;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}
