#pragma once

#include "timedwindow.h"

#include <functional>

class PictureBox;
class QLabel;

// The shared splash window frmWENDLE: borderless, white, disabled, with the splash picture and
// "Presents". After 3000 ms its timer runs the hand-over once (the program loads its intro) and
// the splash window unloads itself.
class FrmWendle : public TimedWindow {
    Q_OBJECT
public:
    // place: true to set Top 420, Left 1440 in the load handler (the coupon program); false to
    // open at the design place Left 1500, Top 768 (the grocery program).
    FrmWendle(bool placeByCode, std::function<void()> handOver, QWidget* parent = nullptr);
    void load(); // the load handler: place (when asked), then show

protected:
    void timeUp() override;

private:
    bool m_placeByCode;
    std::function<void()> m_handOver;
    PictureBox* m_picture1 = nullptr;
    QLabel* m_label1 = nullptr;
};
