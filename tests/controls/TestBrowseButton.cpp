// The "..." button every dialog and property page puts beside a field.
#include "KivoBrowseButton.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

// Square to the field beside it, except where its dots would not fit: then
// the dots set the width, with room either side, so no font clips them.
TEST(BrowseButtonTest, SquareToItsFieldNeverNarrowerThanItsText)
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 4);
    enum class Wins
    {
        Field,
        Text
    };
    const struct
    {
        const char* name;
        QFont fieldFont;
        QFont buttonFont;
        Wins wins;
    } cases[] = {{"tall field", large, normal, Wins::Field},
                 {"large button text", normal, large, Wins::Text}};
    for (const auto& c : cases)
    {
        QWidget dialog;
        auto* field = new QLineEdit(&dialog);
        field->setFont(c.fieldFont);
        auto* holder = new QWidget(&dialog);
        holder->setFont(c.buttonFont);
        QPushButton* button = MakeBrowseButton(holder, QStringLiteral("pathBrowse"), *field);

        const int fieldHeight = field->sizeHint().height();
        const int textRoom =
            QFontMetrics(c.buttonFont).horizontalAdvance(QStringLiteral("...")) + 12;
        EXPECT_EQ(button->text(), QStringLiteral("...")) << c.name;
        EXPECT_EQ(button->objectName(), QStringLiteral("pathBrowse")) << c.name;
        EXPECT_EQ(button->parent(), holder) << c.name;
        EXPECT_FALSE(button->autoDefault()) << c.name;
        EXPECT_EQ(button->minimumWidth(), button->maximumWidth()) << c.name;
        EXPECT_EQ(button->width(), c.wins == Wins::Field ? fieldHeight : textRoom) << c.name;
        EXPECT_GE(button->width(), std::max(fieldHeight, textRoom)) << c.name;
    }
}
