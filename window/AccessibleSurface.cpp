/*
 * Offers the surface's value interface on request and leaves other interfaces to
 * QAccessibleWidget.
 */
#include "AccessibleSurface.h"

void* AccessibleSurface::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}
