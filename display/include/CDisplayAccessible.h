#pragma once

#include "Kivo5DisplayExport.h"

#include <QAccessibleWidget>
#include <QString>

#include <functional>

class QWidget;

// What assistive technology (a screen reader) learns of a widget that draws
// a display itself: a name, a description, the role of a clock, and the
// display's current text as its value ("Ends Sunday..., 0 02:59:58,
// Brass clock"). A widget is attached once; its interface is made when a
// screen reader asks for it and goes with the widget.
class KIVO5DISPLAY_EXPORT CDisplayAccessible : public QAccessibleWidget
{
public:
    using ValueText = std::function<QString()>;

    CDisplayAccessible(QWidget* widget, ValueText value);

    QString text(QAccessible::Text t) const override;

    // Gives the widget its name and description and the display's text as
    // its value (installs the interface's factory on first use).
    static void Attach(QWidget* widget, const QString& name, const QString& description,
                       ValueText value);
    // The display's text changed: a screen reader that listens is told.
    static void ValueChanged(QWidget* widget);

private:
    ValueText m_value;
};
