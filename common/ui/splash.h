#pragma once

#include <QWidget>

#include <functional>

class QTimer;
class PictureBox;
class QLabel;

// The shared splash window frmWENDLE: borderless, white, disabled, with the splash picture and
// "Presents". After 3000 ms its timer runs the hand-over once (the program loads its intro) and
// the splash window unloads itself.
class FrmWendle : public QWidget {
    Q_OBJECT
public:
    // place: true to set Top 420, Left 1440 in the load handler (the coupon program); false to
    // open at the design place Left 1500, Top 768 (the grocery program).
    FrmWendle(bool placeByCode, std::function<void()> handOver, QWidget* parent = nullptr);
    void load(); // the load handler: place (when asked), then show
    QTimer* timer() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void timer1Timer();
    bool m_placeByCode;
    std::function<void()> m_handOver;
    QTimer* m_timer = nullptr;
    PictureBox* m_picture1 = nullptr;
    QLabel* m_label1 = nullptr;
    bool m_done = false;
};
