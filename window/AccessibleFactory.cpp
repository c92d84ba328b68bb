#include "AccessibleFactory.h"

#include "AccessibleLabel.h"
#include "AccessibleSurface.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

// Called for each class of an object, from the most derived one up, until an
// interface is returned.
QAccessibleInterface* Create(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("GraphSurface")) {
        return new AccessibleSurface(widget);
    }
    if (className == QLatin1String("QLabel")) {
        return new AccessibleLabel(static_cast<QLabel*>(widget));
    }
    return nullptr;
}

} // namespace

AccessibleFactory::AccessibleFactory() {
    QAccessible::installFactory(&Create); // installed only once, however often asked
}
