// "Print List" on a default printer that fails: the user is told the true reason, the window is
// as after a printout, and nothing is left on the print server.
#include "frmlist.h"
#include "printspool.h"
#include "support_windows.h"

#include "testsupport.h"
#include "ui/dialogs.h"
#include "ui/lineprinter.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

namespace {

// Each data row breaks the default printer in one way, opens the coupon list of a freshly started
// program and clicks its print button. The row's PrintTrouble becomes a PrintTroubleCase, which
// breaks the printer, mends it again and also supplies the reason the message must give.
const QDate Today(2025, 3, 12);

} // namespace

class TestPrintFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        REQUIRE_PRINT_SPOOL(m_spool);
    }
    void init()
    {
        startWindowTest(Today);
        FrmList::setPrinterFactory([] { return makeDefaultPrinter(TroubleBound); });
    }
    void cleanup()
    {
        // The factory is static in FrmList, so it would outlast this case if it were not taken out
        // here.
        FrmList::setPrinterFactory(nullptr);
        endWindowTest();
    }

    void failureIsTold_data() { addPrintTroubles(); }
    void failureIsTold()
    {
        QFETCH(PrintTrouble, trouble);
        PrintTroubleCase troubled(m_spool, trouble);
        REQUIRE_PRINT_SPOOL(troubled);
        ProgramFixture f;
        QVERIFY(f.start({coupon("Snacks", "Chips", Today), coupon("Snacks", "Pretzels", Today)}));
        f.main()->findChild<QAction*>("mnuAllCoupons")->trigger();
        FrmList* list = f.program().listWindow();
        QVERIFY(list);

        // Struck only now, so that the trouble meets the printing and not the start of the
        // program.
        troubled.strike();
        Dialogs::queueAnswer(Dialogs::Answer::Ok);
        QTest::mouseClick(list->findChild<QPushButton*>("cmdPrintList"), Qt::LeftButton);
        // A failing QCOMPARE leaves the function at once, so the printer is mended before the
        // first one.
        troubled.recover();
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().first().message.prompt,
                 QStringLiteral("The list was not printed.\n\n") + troubled.told());
        QVERIFY(list->isVisible());
        QVERIFY(list->findChild<QPushButton*>("cmdClose")->isEnabled());
        QVERIFY(list->findChild<QPushButton*>("cmdPrintList")->isEnabled());
        QVERIFY(troubled.noJobAdded());
    }

private:
    PrintSpool m_spool;
};

QTEST_MAIN(TestPrintFailures)
#include "tst_printfailures.moc"
