#pragma once

#include <QString>

class QCheckBox;
class QPushButton;
class QWidget;

// The small widgets every page makes alike.

// A check box with its object name, ticked or not.
QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, const QString& objectName,
                        bool checked);
// A narrow "..." button, about as wide as a text field beside it is high.
QPushButton* MakeBrowseButton(QWidget* parent, const QString& objectName, int fieldHeight);
