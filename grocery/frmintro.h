#pragma once

#include "ui/timedwindow.h"

#include <functional>

class PictureBox;
class QLabel;

// The intro window: the program's title under its picture for three seconds. It stays where its
// design puts it; when its timer runs out it asks for the master-list window, whose creation
// unloads it.
class FrmIntro : public TimedWindow {
    Q_OBJECT
public:
    explicit FrmIntro(std::function<void(FrmIntro*)> timeUp, QWidget* parent = nullptr);
    void load(); // the load handler: show, at the design place

protected:
    void timeUp() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(FrmIntro*)> m_timeUp;
    PictureBox* m_picIntroPicture1 = nullptr;
    QLabel* m_introLabel2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_lblIntroLabel1 = nullptr;
};
