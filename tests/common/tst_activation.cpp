/*
 * Checks when the shared Activation object runs a window's handler and which window it counts as
 * active. Two tracked widgets each count their handler's runs, and the tests move between them by
 * direct calls and by sent WindowActivate events. A handler is expected to run when activity
 * passes to its window, not when the window is merely confirmed as active.
 */
#include "testsupport.h"
#include "ui/activation.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TstActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    void init()
    {
        // Activation is one object for the whole program, so the active window left by the test
        // before must be forgotten first.
        Activation::instance().reset();
        m_first = std::make_unique<QWidget>();
        m_second = std::make_unique<QWidget>();
        m_firstRuns = m_secondRuns = 0;
        Activation::instance().track(m_first.get(), [this] { ++m_firstRuns; });
        Activation::instance().track(m_second.get(), [this] { ++m_secondRuns; });
    }
    void cleanup()
    {
        m_first.reset();
        m_second.reset();
    }

    void handoverRunsTheHandlerOnceEachTime()
    {
        Activation& activation = Activation::instance();
        activation.showAndActivate(m_first.get());
        QCOMPARE(m_firstRuns, 1);
        QCOMPARE(activation.activeWindow(), m_first.get());
        // The window system's own word on the same activation adds nothing.
        QVERIFY(QTest::qWaitForWindowActive(m_first.get()));
        activation.showAndActivate(m_first.get());
        QCOMPARE(m_firstRuns, 1);

        activation.showAndActivate(m_second.get());
        QCOMPARE(m_secondRuns, 1);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(m_first.get(), &activate); // the user clicks the first window
        // The second window was active, so this event is a real handover; the same event sent
        // again below is not.
        QCOMPARE(m_firstRuns, 2);
        QApplication::sendEvent(m_first.get(), &activate); // back from another application
        QCOMPARE(m_firstRuns, 2);
        QCOMPARE(m_secondRuns, 1);
    }

    void messageBoxAndDialogsAreNoActivation()
    {
        Activation& activation = Activation::instance();
        activation.showAndActivate(m_first.get());
        QVERIFY(QTest::qWaitForWindowActive(m_first.get()));

        // information() blocks in its own event loop, where this timer still fires and closes the
        // box. Without it the test would wait for a user.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
        QMessageBox::information(m_first.get(), QStringLiteral("tallyvane"),
                                 QStringLiteral("Note"));
        closer.stop();
        QEvent activate(QEvent::WindowActivate);
        // Stands for the activation a window gets back once a box over it closes; the count must
        // stay at 1.
        QApplication::sendEvent(m_first.get(), &activate);
        QCoreApplication::processEvents();
        QCOMPARE(m_firstRuns, 1);
        QCOMPARE(activation.activeWindow(), m_first.get());

        QDialog untracked;
        untracked.show();
        QApplication::sendEvent(&untracked, &activate);
        QCOMPARE(activation.activeWindow(), m_first.get());
    }

    void aHiddenActiveWindowHandsOnAfresh()
    {
        Activation& activation = Activation::instance();
        activation.showAndActivate(m_first.get());
        // Hiding ends the window's turn, so showing it again counts as a second activation.
        m_first->hide();
        activation.showAndActivate(m_first.get());
        QCOMPARE(m_firstRuns, 2);

        m_first->close();
        activation.showAndActivate(m_second.get());
        QCOMPARE(m_secondRuns, 1);

        // Clears the active window but keeps the tracking: the handler runs again for a window
        // that was already active.
        activation.reset();
        activation.showAndActivate(m_second.get());
        QCOMPARE(m_secondRuns, 2);
    }

private:
    std::unique_ptr<QWidget> m_first;
    std::unique_ptr<QWidget> m_second;
    int m_firstRuns = 0;
    int m_secondRuns = 0;
};

QTEST_MAIN(TstActivation)
#include "tst_activation.moc"
