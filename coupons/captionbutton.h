#pragma once

#include <QPushButton>

// A command button whose caption wraps onto a second line when it is wider than the button, as
// the windows were designed; the caption itself stays one text.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
