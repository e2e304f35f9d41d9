/*
 * Creates named child widgets that belong to the parent passed in.
 */
#include "PageWidgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, const QString& objectName,
                        bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setChecked(checked);
    return box;
}

QPushButton* MakeBrowseButton(QWidget* parent, const QString& objectName, int fieldHeight)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    // Keeps Enter in a dialog from pressing this button.
    button->setAutoDefault(false);
    const int textWidth = button->fontMetrics().horizontalAdvance(QStringLiteral("..."));
    // A text 9 pixels wide beside a field 24 high gives max(21, 24) = 24.
    button->setFixedWidth(std::max(textWidth + 12, fieldHeight));
    return button;
}
