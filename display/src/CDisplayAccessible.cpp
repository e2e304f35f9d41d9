/*
 * Gives attached widgets an accessible interface whose value is a text computed when asked for.
 * Attach stores a callback for the widget in one shared map; Factory, called by Qt, makes the
 * interface only for widgets found there. The callback runs at each query, so ValueChanged has to
 * be called when the text changes for listeners to hear of it.
 */
#include "CDisplayAccessible.h"

#include <QAccessible>
#include <QWidget>

#include <map>

namespace
{
// The attached widgets and their values, on the interface thread.
std::map<const QObject*, CDisplayAccessible::ValueText>& Attached()
{
    static std::map<const QObject*, CDisplayAccessible::ValueText> attached;
    return attached;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    const auto found = Attached().find(object);
    // Null leaves the object to Qt's other factories.
    if (found == Attached().end() || !object->isWidgetType())
        return nullptr;
    return new CDisplayAccessible(static_cast<QWidget*>(object), found->second);
}
} // namespace

CDisplayAccessible::CDisplayAccessible(QWidget* widget, ValueText value)
    : QAccessibleWidget(widget, QAccessible::Clock), m_value(std::move(value))
{
}

QString CDisplayAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return m_value ? m_value() : QString();
    return QAccessibleWidget::text(t);
}

void CDisplayAccessible::Attach(QWidget* widget, const QString& name, const QString& description,
                                ValueText value)
{
    static bool installed = false;
    if (!installed)
    {
        QAccessible::installFactory(&Factory);
        installed = true;
    }
    // First, so that an interface made for the name's change is already this one.
    Attached()[widget] = std::move(value);
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    // By the time destroyed is emitted the widget part is already gone, so the pointer serves only
    // as a key.
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { Attached().erase(gone); });
}

void CDisplayAccessible::ValueChanged(QWidget* widget)
{
    if (!QAccessible::isActive() || !widget)
        return;
    const auto found = Attached().find(widget);
    if (found == Attached().end() || !found->second)
        return;
    QAccessibleValueChangeEvent event(widget, found->second());
    QAccessible::updateAccessibility(&event);
}
