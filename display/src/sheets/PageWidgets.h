#pragma once

#include <QString>
#include <functional>

class QCheckBox;
class QListWidget;
class QWidget;

// The small widgets every page makes alike.

// A check box with its object name, ticked or not.
QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, const QString& objectName,
                        bool checked);

// Opens the list's current item with the handler on a double click and on
// Enter. Enter is taken by the list, so that it does not also reach the
// sheet's default button when the item's own dialog has closed.
void OnListActivate(QListWidget* list, const std::function<void()>& handler);
