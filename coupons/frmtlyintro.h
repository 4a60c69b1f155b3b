#pragma once

#include "ui/timedwindow.h"

class CouponProgram;
class MultiLineTextBox;
class PictureBox;
class QLabel;

// The intro window: the program's name over its picture for four seconds, then the main window.
class FrmTlyIntro : public TimedWindow {
    Q_OBJECT
public:
    explicit FrmTlyIntro(CouponProgram& program, QWidget* parent = nullptr);
    void load(); // the load handler: place, then show

protected:
    void timeUp() override;

private:
    CouponProgram& m_program;
    MultiLineTextBox* m_text1 = nullptr;
    PictureBox* m_picture1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
};
