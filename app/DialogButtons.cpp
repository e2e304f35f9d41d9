/*
 * Creates dialog buttons with their Enter behaviour set and lines them up in a column.
 */
#include "DialogButtons.h"

#include <QPushButton>
#include <QVBoxLayout>

QPushButton* MakeDialogButton(QWidget* dialog, const QString& text, const QString& objectName,
                              bool isDefault)
{
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(objectName);
    // A push button in a QDialog is auto-default from the start, so this must be switched off
    // explicitly for the others.
    if (isDefault)
        button->setDefault(true);
    else
        button->setAutoDefault(false);
    return button;
}

QVBoxLayout* StackButtons(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    return column;
}
