#pragma once
// Control ids on a dialog's child widgets, so that code which knows only the dialog (the news
// ticker, say) can find a control by the id its template gives it.

class QWidget;

namespace nebulo {

void SetControlId(QWidget& control, int id);
// The dialog's descendant with that id; nullptr when there is none.
QWidget* FindControl(const QWidget& dialog, int id);

}  // namespace nebulo
