#pragma once

#include <QString>
#include <initializer_list>

class QPushButton;
class QVBoxLayout;
class QWidget;

// The button column of the program's dialogs: OK as the default button, the
// others never pressed by Enter, stacked top to bottom with the spare room
// below them.
QPushButton* MakeDialogButton(QWidget* dialog, const QString& text, const QString& objectName,
                              bool isDefault = false);
QVBoxLayout* StackButtons(std::initializer_list<QPushButton*> buttons);
