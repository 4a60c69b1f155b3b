#include "frmintro.h"
#include "testsupport.h"
#include "ui/twips.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

class TstIntro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void endsOnlyByItsTimer()
    {
        int timeUp = 0;
        QPointer<FrmIntro> intro = new FrmIntro([&](FrmIntro* shown) {
            ++timeUp;
            shown->close(); // as the master list's creation unloads it
        });
        intro->load();
        QCOMPARE(intro->frameGeometry().topLeft(),
                 QPoint(twipsToPixelsX(1872), twipsToPixelsY(228)));
        QCOMPARE(intro->timer()->interval(), 3000);
        // Closed before its time, nothing would lead on to the master list.
        QVERIFY(!intro->close());
        QVERIFY(intro->isVisible());
        QMetaObject::invokeMethod(intro->timer(), "timeout", Qt::DirectConnection);
        QCOMPARE(timeUp, 1);
        QTRY_VERIFY(intro.isNull());
    }
};

QTEST_MAIN(TstIntro)
#include "tst_intro.moc"
