#pragma once

#include <QWidget>

#include <functional>

class PictureBox;
class QLabel;
class QTimer;

// The intro window: the program's title under its picture for three seconds. It stays where its
// design puts it; when its timer runs out it asks for the master-list window, whose creation
// unloads it.
class FrmIntro : public QWidget {
    Q_OBJECT
public:
    explicit FrmIntro(std::function<void(FrmIntro*)> timeUp, QWidget* parent = nullptr);
    void load(); // the load handler: show, at the design place
    QTimer* timer() const { return m_timer1; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void timer1Timer();

    std::function<void(FrmIntro*)> m_timeUp;
    QTimer* m_timer1 = nullptr;
    PictureBox* m_picIntroPicture1 = nullptr;
    QLabel* m_introLabel2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_lblIntroLabel1 = nullptr;
    bool m_done = false;
};
