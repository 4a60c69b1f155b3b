/*
 * Checks the splash window on real instances: where it lands and how large it is, and how it hands
 * over to the program. Each test builds its own FrmWendle and calls load() before looking at it.
 * The hand-over is set off by firing the timer's signal by hand, not by waiting out its interval.
 */
#include "testsupport.h"
#include "ui/splash.h"
#include "ui/twips.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

class TstSplash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void placeAndSize_data()
    {
        QTest::addColumn<bool>("placeByCode");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("placed by code") << true << 1440 << 420;
        QTest::newRow("design place") << false << 1500 << 768;
    }

    void placeAndSize()
    {
        QFETCH(bool, placeByCode);
        QFETCH(int, left);
        QFETCH(int, top);
        FrmWendle splash(placeByCode, {});
        splash.load();
        QCOMPARE(splash.frameGeometry().topLeft(),
                 QPoint(twipsToPixelsX(left), twipsToPixelsY(top)));
        QCOMPARE(splash.size(), QSize(twipsToPixelsX(6696), twipsToPixelsY(4128)));
        QVERIFY(!splash.isEnabled());
        QCOMPARE(splash.timer()->interval(), 3000);
    }

    void handsOverOnceAndOnlyByItsTimer()
    {
        int handedOver = 0;
        // The QPointer turns null once the window is destroyed, which shows below that the splash
        // deletes itself after handing over.
        QPointer<FrmWendle> splash = new FrmWendle(true, [&] { ++handedOver; });
        splash->load();
        // Closed early, the program would be left with no window at all.
        QVERIFY(!splash->close());
        QVERIFY(splash->isVisible());
        // Firing the signal by name runs the hand-over at once, so the count can be checked on the
        // next line.
        QMetaObject::invokeMethod(splash->timer(), "timeout", Qt::DirectConnection);
        QCOMPARE(handedOver, 1);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(handedOver, 1);
    }
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
