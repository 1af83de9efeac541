#include "ui/DialogControls.h"

#include <QVariant>
#include <QWidget>

namespace nebulo {

namespace {

constexpr const char* kControlIdProperty = "nebuloControlId";

}  // namespace

void SetControlId(QWidget& control, int id) { control.setProperty(kControlIdProperty, id); }

QWidget* FindControl(const QWidget& dialog, int id) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        const QVariant value = child->property(kControlIdProperty);
        if (value.isValid() && value.toInt() == id) return child;
    }
    return nullptr;
}

}  // namespace nebulo
