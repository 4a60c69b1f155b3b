#pragma once

#include <QWidget>

class CouponProgram;
class MultiLineTextBox;
class PictureBox;
class QLabel;
class QTimer;

// The intro window: the program's name over its picture for four seconds, then the main window.
class FrmTlyIntro : public QWidget {
    Q_OBJECT
public:
    explicit FrmTlyIntro(CouponProgram& program, QWidget* parent = nullptr);
    void load(); // the load handler: place, then show
    QTimer* timer() const { return m_timer1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void timer1Timer();

    CouponProgram& m_program;
    QTimer* m_timer1 = nullptr;
    MultiLineTextBox* m_text1 = nullptr;
    PictureBox* m_picture1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    bool m_done = false;
};
