// Clear Print List set-based and row by row: the same file, the same window, the same messages,
// with rows holding values the program can't read.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "groceryprogram.h"
#include "grocerystore.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Values another tool left that the program can't read: an amount with a decimal comma, a
// quantity in words and one with decimals, truth values of 2 and 7; and an item without a
// category.
const QStringList Unreadable{
    QStringLiteral("UPDATE MasterList SET Price = '1,5' WHERE Item = 'Milk'"),
    QStringLiteral("UPDATE MasterList SET Quantity = 'two', Print = 2 WHERE Item = 'Butter'"),
    QStringLiteral("INSERT INTO MasterList (Category, Item, Maker, Measure, Price, Taxable, "
                   "Coupon, Print, Quantity) VALUES ('Snacks', 'Trail mix', 'Crunch', '1 bag', "
                   "'3', 7, 7, 1, 2.5), (NULL, 'Loose tea', '', '', '2', 0, 0, 1, 2)"),
};

// Every row of MasterList by row id, each value with its storage class.
QStringList fileRows(const std::shared_ptr<Database>& db)
{
    QSqlQuery query(db->connection());
    query.exec(QStringLiteral("SELECT rowid, quote(Category), quote(Item), quote(Maker), "
                              "quote(Measure), quote(Price), quote(Taxable), quote(Coupon), "
                              "quote(Print), quote(Quantity) FROM MasterList ORDER BY rowid"));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < 10; ++i)
            values << query.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// What the user sees of the window, control by control, and its variables.
QStringList windowState(FrmForm1* w, GroceryStore& store)
{
    QStringList state;
    const QList<QWidget*> widgets = w->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty())
            continue;
        QString line =
            widget->objectName() + widget->property("index").toString() +
            (widget->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
            (widget->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" off"));
        if (auto* label = qobject_cast<QLabel*>(widget))
            line += QStringLiteral(" \"%1\"").arg(label->text());
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            line += QStringLiteral(" \"%1\"").arg(box->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                 button && button->isCheckable())
            line += button->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" unticked");
        state << line;
    }
    const QList<QAction*> actions = w->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (!action->objectName().isEmpty())
            state << action->objectName() + (action->isEnabled() ? QStringLiteral(" enabled")
                                                                 : QStringLiteral(" off"));
    }
    const QList<QMenu*> menus = w->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        state << menu->objectName() + (menu->menuAction()->isEnabled() ? QStringLiteral(" enabled")
                                                                       : QStringLiteral(" off"));
    state.sort();
    state << QStringLiteral("AddFlag %1 ListFlag %2 MnuFlag %3 MyBookMark %4")
                 .arg(w->addFlag())
                 .arg(w->listFlag())
                 .arg(w->mnuFlag())
                 .arg(w->myBookMark() ? QString::number(*w->myBookMark()) : QStringLiteral("-"));
    state << QStringLiteral("Data1 at %1, eof %2")
                 .arg(store.data1().bookmark() ? QString::number(*store.data1().bookmark())
                                               : QStringLiteral("-"))
                 .arg(store.data1().eof());
    return state;
}

struct Outcome {
    bool clearEnabled = false;
    QStringList file;
    QStringList window;
    QStringList prompts;
};

} // namespace

class TestClearPrintList : public QObject {
    Q_OBJECT

private:
    // The steps of a case on a fresh file, the clear walking as given.
    Outcome run(Walk walk, int nexts, bool edit, bool refused, int boxes)
    {
        startWindowCase();
        answerOk(boxes);
        MasterListRun run(sampleItems(), QStringLiteral("0.06"), Unreadable);
        FrmForm1* w = run.window();
        run.program().store()->setWalk(walk);
        QTest::mouseClick(control<QWidget>(w, QStringLiteral("Picture14")), Qt::LeftButton);
        for (int i = 0; i < nexts; ++i)
            control<QPushButton>(w, QStringLiteral("cmdNext"))->click();
        if (edit)
            control<QLineEdit>(w, QStringLiteral("txtMaker"))->setText(QStringLiteral("Saltmill"));
        if (refused)
            QSqlQuery(run.database()->connection()).exec(QStringLiteral("PRAGMA query_only = ON"));
        Dialogs::clearShown();
        const QStringList before = fileRows(run.database());

        auto* clear = control<QCheckBox>(w, QStringLiteral("chkClearPrintList"));
        const bool clearEnabled = clear->isEnabled();
        clear->click();

        // The file's name differs from run to run.
        const QStringList prompts =
            shownPrompts().replaceInStrings(run.path(), QStringLiteral("LDKDB.mdb"));
        Outcome outcome{clearEnabled, fileRows(run.database()),
                        windowState(w, *run.program().store()), prompts};
        if (refused)
            [&] { QCOMPARE(outcome.file, before); }();
        endWindowCase();
        return outcome;
    }

private Q_SLOTS:
    void initTestCase() { startWindowTests(); }

    void bothFormsLeaveTheSame_data()
    {
        QTest::addColumn<int>("nexts"); // Next clicks in Snacks before the edit
        QTest::addColumn<bool>("edit"); // a maker typed into the shown item before the tick
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("boxes"); // the messages a run shows, each answered with OK
        QTest::newRow("an item that can be read, unreadable rows elsewhere")
            << 0 << true << false << 0;
        QTest::newRow("the shown item can't be read whole") << 1 << true << false << 1;
        QTest::newRow("no edit, unreadable rows elsewhere") << 0 << false << false << 0;
        QTest::newRow("the file takes no write: the edit") << 0 << true << true << 2;
        QTest::newRow("the file takes no write: the walk") << 0 << false << true << 1;
    }

    void bothFormsLeaveTheSame()
    {
        QFETCH(int, nexts);
        QFETCH(bool, edit);
        QFETCH(bool, refused);
        QFETCH(int, boxes);
        const Outcome setBased = run(Walk::SetBased, nexts, edit, refused, boxes);
        const Outcome rowByRow = run(Walk::RowByRow, nexts, edit, refused, boxes);
        QVERIFY(setBased.clearEnabled && rowByRow.clearEnabled);
        QCOMPARE(setBased.file, rowByRow.file);
        QCOMPARE(setBased.window, rowByRow.window);
        QCOMPARE(setBased.prompts, rowByRow.prompts);

        const bool failed =
            !setBased.prompts.filter(QStringLiteral("could not be cleared")).isEmpty();
        QCOMPARE(failed, refused);
        if (refused)
            return;
        // Every row is off the list, the unreadable ones too; what they hold besides stays.
        for (const QString& row : setBased.file)
            QVERIFY2(row.endsWith(QStringLiteral("|0|0|1")), qPrintable(row));
        QVERIFY(!setBased.file.filter(QStringLiteral("'Milk'|'Meadow'|'1 gal'|'1,5'|")).isEmpty());
        QCOMPARE(setBased.file.filter(QStringLiteral("'Saltmill'")).size(), edit ? 1 : 0);
    }
};

QTEST_MAIN(TestClearPrintList)
#include "tst_clearprintlist.moc"
