// Print List on a default printer that fails: the user is told the true reason, the window is
// back on its item, unlocked and with its flags down as after a printout, and nothing is left on
// the print server.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "printspool.h"
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestPrintFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWindowTests();
        REQUIRE_PRINT_SPOOL(m_spool);
    }
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void failureIsTold_data() { addPrintTroubles(); }
    void failureIsTold()
    {
        QFETCH(PrintTrouble, trouble);
        PrintTroubleCase troubled(m_spool, trouble);
        REQUIRE_PRINT_SPOOL(troubled);
        MasterListRun run(sampleItems());
        FrmForm1* w = run.window();
        w->setPrinter([] { return makeDefaultPrinter(TroubleBound); });
        const QString item = control<QLineEdit>(w, QStringLiteral("txtItem"))->text();
        QVERIFY(!item.isEmpty());

        troubled.strike();
        answerOk(1);
        control<QPushButton>(w, QStringLiteral("cmdPrintList"))->click();
        troubled.recover();
        QCOMPARE(shownPrompts(),
                 QStringList{QStringLiteral("The shopping list was not printed.\n\n") +
                             troubled.told()});
        QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtItem"))->text(), item);
        QVERIFY(allUnlocked(w));
        QVERIFY(!w->listFlag() && !w->mnuFlag() && !w->addFlag());
        QVERIFY(troubled.noJobAdded());
    }

private:
    PrintSpool m_spool;
};

QTEST_MAIN(TestPrintFailures)
#include "tst_printfailures.moc"
