#pragma once
// A group box drawn as dialog templates draw theirs: an etched frame whose top line runs
// through the middle of the title, so the frame sits where the template places it.

#include <QGroupBox>

namespace nebulo {

class EtchedGroupBox final : public QGroupBox {
    Q_OBJECT
public:
    EtchedGroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nebulo
