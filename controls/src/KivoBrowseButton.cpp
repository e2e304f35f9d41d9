#include "KivoBrowseButton.h"

#include <QPushButton>
#include <QString>
#include <algorithm>

namespace
{
// Room beside the dots, both sides together, so the style's frame never
// touches them.
constexpr int textMargin = 12;
} // namespace

QPushButton* MakeBrowseButton(QWidget* parent, const QString& objectName, const QWidget& field)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    button->setFixedWidth(std::max(textWidth + textMargin, field.sizeHint().height()));
    return button;
}
