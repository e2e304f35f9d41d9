#pragma once

#include "Kivo5ControlsExport.h"

class QPushButton;
class QString;
class QWidget;

// The narrow "..." button that opens a picker for the text field beside it,
// made alike in every dialog and property page: square to the field's
// height, never narrower than its text with a little room either side. It is
// never the dialog's default button, so Enter in the field still means OK.
KIVO5CONTROLS_EXPORT QPushButton* MakeBrowseButton(QWidget* parent, const QString& objectName,
                                                   const QWidget& field);
