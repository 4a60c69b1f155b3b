// Reset Grocery List set-based and row by row: the same file, the same window, the same messages,
// with coupons holding values the program can't read.
#include "couponschema.h"
#include "couponstore.h"
#include "support_windows.h"
#include "testsupport.h"

#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Each expiry date in coupons() is counted from this day, and run() hands the same day to
// startWindowTest, so the outcome doesn't hang on the real calendar.
const QDate Today(2024, 5, 15);
const QString Beverages = QStringLiteral("Beverages");

// Insertion order and item name order agree for Beverages: Cola, Orange juice, Tea. Orange juice
// expires on the very day of the test.
QList<FixtureCoupon> coupons()
{
    return {coupon(Beverages, QStringLiteral("Cola"), Today.addDays(9), QStringLiteral("1"), true),
            coupon(Beverages, QStringLiteral("Orange juice"), Today, QStringLiteral("0.5"), true),
            coupon(Beverages, QStringLiteral("Tea"), Today.addDays(40), QStringLiteral("2"), true),
            coupon(QStringLiteral("Snacks"), QStringLiteral("Chips"), Today.addDays(3),
                   QStringLiteral("1"), true)};
}

// Values another tool left that the program can't read: a truth value of 2, an amount with a
// decimal comma, a date that is none, a quantity in words; and a coupon without a category.
const QStringList Unreadable{
    QStringLiteral("UPDATE Coupons SET Print = 2 WHERE Item = 'Orange juice'"),
    QStringLiteral("UPDATE Coupons SET Value = '1,5' WHERE Item = 'Tea'"),
    QStringLiteral("UPDATE Coupons SET ExpDate = 'abc', Quantity = 'two' WHERE Item = 'Chips'"),
    QStringLiteral("INSERT INTO Coupons (Category, Item, Maker, Measure, Quantity, Value, "
                   "ExpDate, NoExpire, Print) VALUES (NULL, 'Loose', 'M', '1', 1, '1', "
                   "'2024-06-01', 0, 1)"),
};

// quote() turns each value into an SQL literal, so its stored type shows: the number 1 reads 1,
// the text reads '1', and a missing category reads NULL. Print is selected last so that a row's
// ending tells whether it is still on the list.
QStringList fileRows(ProgramFixture& f)
{
    // Plain SQL on the program's own connection gives the values as stored, including those the
    // program itself can't read.
    QSqlQuery query(f.program().store()->database().connection());
    query.exec(QStringLiteral("SELECT rowid, quote(Category), quote(Item), quote(Quantity), "
                              "quote(Value), quote(ExpDate), quote(NoExpire), quote(Print) FROM "
                              "Coupons ORDER BY rowid"));
    return resultRows(query);
}

// What the user sees of the main window, control by control, and the program's variables.
QStringList windowState(ProgramFixture& f)
{
    QStringList state;
    const QList<QWidget*> widgets = f.main()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // A widget without a name couldn't be told apart in the list, so it is left out.
        if (widget->objectName().isEmpty())
            continue;
        QString line =
            widget->objectName() +
            (widget->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
            (widget->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" off"));
        if (auto* label = qobject_cast<QLabel*>(widget))
            line += QStringLiteral(" \"%1\"").arg(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                 button && button->isCheckable())
            line += button->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" unticked");
        state << line;
    }
    // Sorting makes the comparison independent of the order in which findChildren returns the
    // widgets. The line of variables is added afterwards and so stays last.
    state.sort();
    // No bookmark is written as "-", which keeps it distinct from a bookmark numbered 0.
    const std::optional<Recordset::Bookmark> at = f.program().store()->coupons().bookmark();
    state << QStringLiteral("SelectedCategory %1 CouponShown %2 SavedBookmark %3 Coupons at %4")
                 .arg(f.vars().SelectedCategory)
                 .arg(f.vars().CouponShown)
                 .arg(f.vars().SavedBookmark ? QString::number(*f.vars().SavedBookmark)
                                             : QStringLiteral("-"))
                 .arg(at ? QString::number(*at) : QStringLiteral("-"));
    return state;
}

// Each run has its own fixture, so a message that names the file may differ by its path alone.
// Putting a fixed name there lets the prompts of two runs be compared.
QStringList prompts(const QString& path)
{
    QStringList shown;
    const QList<Dialogs::Shown> boxes = Dialogs::shown();
    for (const Dialogs::Shown& box : boxes)
        shown << QString(box.message.prompt).replace(path, QStringLiteral("Tlydb.mdb"));
    return shown;
}

// What one run leaves behind. It stays empty if the run stops before the reset.
struct Outcome {
    QStringList file;
    QStringList window;
    QStringList prompts;
};

} // namespace

// Runs each case twice on identical fixtures, once per Walk, and compares the two outcomes. The
// set-based outcome is then checked against fixed expectations too, so that both walks being wrong
// alike would not pass.
class TestResetList : public QObject {
    Q_OBJECT

private:
    Outcome run(Walk walk, int picture, int nexts, bool refused, int boxes)
    {
        startWindowTest(Today);
        // The answers must be queued before the clicks, since a message is answered while the
        // click is still being handled.
        for (int i = 0; i < boxes; ++i)
            Dialogs::queueAnswer(Dialogs::Answer::Ok);
        // The trigger aborts the update of Tea only. Walking row by row, Cola may already have
        // been changed by then, so this case shows whether earlier changes are taken back.
        const QStringList refusal{
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Coupons WHEN OLD.Item = 'Tea' "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")};
        ProgramFixture f;
        Outcome outcome;
        // QVERIFY and QCOMPARE leave the enclosing function with a bare return, which run() can't
        // do because it returns an Outcome. Inside the lambda they end only the steps, and
        // endWindowTest is still reached.
        [&] {
            // The refusal comes after Unreadable, because its trigger would otherwise refuse the
            // statement that writes '1,5' into Tea.
            QVERIFY(f.start(coupons(), {}, Unreadable + (refused ? refusal : QStringList())));
            f.program().store()->setWalk(walk);
            if (picture > 0)
                f.clickPicture(picture);
            for (int i = 0; i < nexts; ++i)
                f.click(QStringLiteral("cmdNext"));
            // Messages from opening the category and stepping are dropped, so that the outcome
            // holds only those of the reset.
            Dialogs::clearShown();
            const QStringList before = fileRows(f);
            f.click(QStringLiteral("cmdResetList"));
            outcome = {fileRows(f), windowState(f), prompts(f.path())};
            // One refused coupon must leave the whole file as it was, not just its own row.
            if (refused)
                QCOMPARE(outcome.file, before);
        }();
        endWindowTest();
        return outcome;
    }

private Q_SLOTS:
    void bothFormsLeaveTheSame_data()
    {
        QTest::addColumn<int>("picture"); // the category opened first; 0 for none
        QTest::addColumn<int>("nexts");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("boxes"); // the messages a run shows, each answered with OK
        QTest::newRow("a coupon that can be read, unreadable ones elsewhere")
            << 1 << 0 << false << 0;
        // One cmdNext goes from Cola to Orange juice, whose Print is 2.
        QTest::newRow("the shown coupon can't be read whole") << 1 << 1 << false << 1;
        QTest::newRow("no category opened yet") << 0 << 0 << false << 0;
        QTest::newRow("one coupon refused") << 1 << 0 << true << 1;
    }

    void bothFormsLeaveTheSame()
    {
        QFETCH(int, picture);
        QFETCH(int, nexts);
        QFETCH(bool, refused);
        QFETCH(int, boxes);
        const Outcome setBased = run(Walk::SetBased, picture, nexts, refused, boxes);
        const Outcome rowByRow = run(Walk::RowByRow, picture, nexts, refused, boxes);
        QCOMPARE(setBased.file, rowByRow.file);
        QCOMPARE(setBased.window, rowByRow.window);
        QCOMPARE(setBased.prompts, rowByRow.prompts);
        // Equal prompts alone could both lack the refusal, so its presence is checked here:
        // exactly one when refused, otherwise none.
        QCOMPARE(setBased.prompts.filter(QStringLiteral("refused by the test")).size(),
                 refused ? 1 : 0);
        if (refused)
            return;
        // Every coupon is off the list, the unreadable ones too; what they hold besides stays.
        for (const QString& row : setBased.file)
            QVERIFY2(row.endsWith(QStringLiteral("|0")), qPrintable(row));
        // Tea's quantity is still the number 1 and its value the text '1,5'.
        QCOMPARE(setBased.file.filter(QStringLiteral("'Tea'|1|'1,5'|")).size(), 1);
        QCOMPARE(setBased.file.filter(QStringLiteral("'Chips'|'two'|'1'|'abc'|")).size(), 1);
    }
};

// The test builds real widgets in its own process, so it needs the main function that creates a
// full application.
QTEST_MAIN(TestResetList)
#include "tst_resetlist.moc"
