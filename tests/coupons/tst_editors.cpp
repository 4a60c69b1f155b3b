/*
 * Drives the windows for a new and a changed coupon through the running program, by clicking and
 * typing into controls found by their object names. Each test fixes today's date, starts the
 * program on a few coupons and shows a category, then opens an editor from the main window and
 * checks its fields, focus, messages and the rows that end up stored. The options for day, month
 * and year are picked and compared by index from zero, so day index 30 means the 31st. The editor
 * and the main window take turns on screen, and a closed editor may take a moment to go away,
 * which some tests wait for.
 */
#include "couponeditor.h"
#include "couponschema.h"
#include "frmtlyhelp.h"
#include "support_windows.h"

#include "core/dates.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QString Beverages = QStringLiteral("Beverages");

} // namespace

class TestEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    // Qt Test runs this after each test and each data row, also after a failed one, so the window
    // state begun in openOn is ended each time.
    void cleanup() { endWindowTest(); }

    void layout();
    void newCouponOpensOnToday();
    void dayFollowsMonthAndYear();
    void changeOpens_data();
    void changeOpens();
    void enterKeys();
    void savingChecks();
    void savingNormalForms();
    void typingLimitsKeepStoredText();
    void helpButtons();

private:
    // The main window on the fixture with its first Beverages coupon shown.
    bool openOn(ProgramFixture& f, QDate today, const QList<FixtureCoupon>& rows);
    static int selected(CouponEditor* editor, const QString& group);
};

// The date is set before the program starts, because the editors take their year options and first
// date from it. False means the program did not start, so each test wraps the call in QVERIFY.
bool TestEditors::openOn(ProgramFixture& f, QDate today, const QList<FixtureCoupon>& rows)
{
    startWindowTest(today);
    if (!f.start(rows))
        return false;
    f.clickPicture(1);
    return true;
}

// The options of a group share one object name and carry their place in an "index" property, which
// is what is returned. The result is -1 if none is checked.
int TestEditors::selected(CouponEditor* editor, const QString& group)
{
    for (QRadioButton* option : editor->findChildren<QRadioButton*>(group)) {
        if (option->isChecked())
            return option->property("index").toInt();
    }
    return -1;
}

// Sizes and positions are given in twips and turned into pixels by the same helper for each
// expected value. The test looks at the new coupon window first, then at what differs in the
// change window.
void TestEditors::layout()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    f.click("cmdNew");
    CouponEditor* editor = f.editor();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("New Coupon"));
    QCOMPARE(editor->size(), twipsRect(0, 0, 9612, 5976).size());
    QCOMPARE(editor->pos(), twipsRect(30, 45, 0, 0).topLeft());
    QCOMPARE(editor->findChildren<QRadioButton*>("optDay").size(), 31);
    QCOMPARE(editor->findChildren<QRadioButton*>("optMonth").size(), 12);
    auto* day31 = editor->findChildren<QRadioButton*>("optDay").at(30);
    QCOMPARE(day31->text(), QStringLiteral("31"));
    QCOMPARE(day31->parentWidget()->objectName(), QStringLiteral("fraDay"));
    // The position is relative to the frame fraDay: 120 + 1440 = 1560 twips across and 240 + 1440
    // = 1680 twips down, which is two steps to the right and four steps below the first option.
    QCOMPARE(day31->geometry(), twipsRect(120 + 720 * 2, 240 + 360 * 4, 615, 255));
    QCOMPARE(f.editorControl<QWidget>("chkNoExpireDate")->geometry(),
             twipsRect(5640, 4200, 2295, 375));
    QCOMPARE(f.editorControl<QLabel>("Label1")->text(), QStringLiteral("New Coupon"));

    // Tab from the first day option runs through the design's order.
    QStringList order;
    QWidget* widget = editor->findChildren<QRadioButton*>("optDay").at(0);
    // Collects ten names, the starting option included. The focus chain also holds widgets that
    // can't take focus, such as labels, so these are stepped over as the Tab key would do. The
    // day, month and year groups each count as one stop.
    for (int i = 0; i < 10; ++i) {
        order << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus);
    }
    QCOMPARE(order, QStringList({"optDay", "optMonth", "optYear", "txtItem", "txtMaker", "txtSize",
                                 "txtQuantity", "txtValue", "cmdAddCoupon", "cmdCancel"}));

    // The first editor has to be closed to get back to the main window, where the change button
    // is.
    f.clickEditor("cmdCancel");
    f.click("cmdChangeCoupon");
    QVERIFY(f.editor());
    QCOMPARE(f.editor()->objectName(), QStringLiteral("frmChgCoupon"));
    QCOMPARE(f.editorControl<QWidget>("chkNoExpireDate")->geometry(),
             twipsRect(5640, 4320, 2415, 375));
    QCOMPARE(f.editorControl<QLabel>("Label1")->text(), QStringLiteral("Change Coupon"));
    QCOMPARE(f.editorControl<QPushButton>("cmdChgCoupon")->text(), QStringLiteral("Change Coupon"));
}

// The last day of January makes the indexes easy to tell apart from dates: year 0 is 2025, month 0
// is January and day 30 is the 31st. The boxes start empty, and the item box has the focus.
void TestEditors::newCouponOpensOnToday()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 1, 31), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    f.click("cmdNew");
    CouponEditor* editor = f.editor();
    // The main window is hidden for as long as the editor is open.
    QVERIFY(editor && !f.main()->isVisible());
    QCOMPARE(selected(editor, "optYear"), 0);
    QCOMPARE(selected(editor, "optMonth"), 0);
    QCOMPARE(selected(editor, "optDay"), 30);
    QCOMPARE(editor->findChildren<QRadioButton*>("optYear").at(0)->text(), QStringLiteral("2025"));
    QCOMPARE(editor->findChildren<QRadioButton*>("optYear").at(1)->text(), QStringLiteral("2026"));
    QCOMPARE(editor->MyDate, QDate(2025, 1, 31));
    QCOMPARE(f.editorControl<QLabel>("lblExp")->text(), longDate(QDate(2025, 1, 31)));
    QCOMPARE(f.editorControl<QLabel>("lblCatStuff")->text(), Beverages);
    QCOMPARE(editor->focusWidget(), f.editorControl<QWidget>("txtItem"));
    for (const char* box : {"txtItem", "txtMaker", "txtSize", "txtQuantity", "txtValue"})
        QCOMPARE(f.editorControl<QLineEdit>(box)->text(), QString());
    QCOMPARE(f.editorControl<EventCheckBox>("chkNoExpireDate")->value(), 0);
}

void TestEditors::dayFollowsMonthAndYear()
{
    // 2027 is no leap year, 2028 is one.
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2027, 1, 31), {coupon(Beverages, "Cola", QDate(2027, 4, 1))}));
    f.click("cmdNew");
    CouponEditor* editor = f.editor();
    QVERIFY(editor);

    // One click and the state expected after it. Each step starts from what the step before left
    // behind, so the steps can't be reordered or dropped without new expected values.
    struct Step {
        const char* group;
        int index;
        int day; // the selected day index afterwards
        QDate date;
    };
    const QList<Step> steps{
        {"optMonth", 1, 27, QDate(2027, 2, 28)}, // Feb while 31 is selected
        {"optMonth", 2, 27, QDate(2027, 3, 28)}, // Mar: the day does not move back up
        {"optDay", 30, 30, QDate(2027, 3, 31)},
        {"optMonth", 3, 29, QDate(2027, 4, 30)}, // Apr while 31 is selected
        {"optDay", 30, 29, QDate(2027, 4, 30)},  // choosing 31 in April gives 30
        {"optYear", 1, 29, QDate(2028, 4, 30)},
        {"optMonth", 1, 28, QDate(2028, 2, 29)}, // Feb of a leap year
        {"optYear", 0, 27, QDate(2027, 2, 28)},  // back to a year without 29 February
    };
    for (const Step& step : steps) {
        f.clickOption(step.group, step.index);
        // The checked option, the date kept by the editor and the label must agree after each
        // click. When a month is too short, the selected day itself moves: from the 31st, February
        // 2027 checks index 27.
        QCOMPARE(selected(editor, "optDay"), step.day);
        QCOMPARE(editor->MyDate, step.date);
        QCOMPARE(f.editorControl<QLabel>("lblExp")->text(), longDate(step.date));
    }
    // Holds after the last step only. The text form has a short month name and no space after the
    // comma.
    QCOMPARE(editor->MyStrDate, QStringLiteral("Feb 28,2027"));
    QCOMPARE(editor->MyYear, QStringLiteral("2027"));
}

// Year, month and day are the expected option indexes, and shown is the date they add up to. The
// year group offers this year and the next, so 2026 gives index 1 while any other year here falls
// back to index 0.
void TestEditors::changeOpens_data()
{
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("shown");

    // Today is 10 March 2025.
    QTest::newRow("1 January of this year")
        << QDate(2025, 1, 1) << 0 << 0 << 0 << QDate(2025, 1, 1);
    QTest::newRow("next year") << QDate(2026, 7, 4) << 1 << 6 << 3 << QDate(2026, 7, 4);
    QTest::newRow("two years ago") << QDate(2023, 3, 15) << 0 << 2 << 14 << QDate(2025, 3, 15);
    // 2024 is not on offer, so the year becomes 2025, where February ends on the 28th: day index
    // 27.
    QTest::newRow("29 February into a year without it")
        << QDate(2024, 2, 29) << 0 << 1 << 27 << QDate(2025, 2, 28);
    QTest::newRow("three years ahead: this year's option")
        << QDate(2028, 12, 31) << 0 << 11 << 30 << QDate(2025, 12, 31);
}

// The editor must open with what is stored, apart from a year it can't offer. The coupon never
// expires, yet its date is still put into the options and the label.
void TestEditors::changeOpens()
{
    QFETCH(QDate, stored);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, shown);

    FixtureCoupon row = coupon(Beverages, "Cola", stored, "2", true);
    row.noExpire = true;
    row.quantity = qint64(3);
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 10), {row}));
    f.click("cmdChangeCoupon");
    CouponEditor* editor = f.editor();
    QVERIFY(editor && !f.main()->isVisible());
    QCOMPARE(selected(editor, "optYear"), year);
    QCOMPARE(selected(editor, "optMonth"), month);
    QCOMPARE(selected(editor, "optDay"), day);
    QCOMPARE(editor->MyDate, shown);
    QCOMPARE(f.editorControl<QLabel>("lblExp")->text(), longDate(shown));
    QCOMPARE(f.editorControl<QLabel>("lblCatStuff")->text(), Beverages);
    QCOMPARE(f.editorControl<QLineEdit>("txtItem")->text(), QStringLiteral("Cola"));
    QCOMPARE(f.editorControl<QLineEdit>("txtMaker")->text(), QStringLiteral("Maker"));
    QCOMPARE(f.editorControl<QLineEdit>("txtSize")->text(), QStringLiteral("1 box"));
    QCOMPARE(f.editorControl<QLineEdit>("txtQuantity")->text(), QStringLiteral("3"));
    // The amount was stored as "2" and is shown with two decimals.
    QCOMPARE(f.editorControl<QLineEdit>("txtValue")->text(), QStringLiteral("2.00"));
    QCOMPARE(f.editorControl<EventCheckBox>("chkNoExpireDate")->value(), 1);
    QCOMPARE(editor->focusWidget(), f.editorControl<QWidget>("txtItem"));
}

// Enter moves from box to box. Only the item box holds it back, and only when it is empty or holds
// a single space.
void TestEditors::enterKeys()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    f.click("cmdNew");
    CouponEditor* editor = f.editor();
    QVERIFY(editor);
    auto* item = f.editorControl<QLineEdit>("txtItem");

    for (const QString& text : {QString(), QStringLiteral(" ")}) {
        f.type("txtItem", text);
        // The focus is put on the box first, so finding it there after the key shows that Enter
        // did not move on.
        item->setFocus();
        QTest::keyClick(item, Qt::Key_Return);
        QCOMPARE(editor->focusWidget(), item);
        QCOMPARE(item->text(), text);
    }
    // Two spaces are enough to move on, although saving still refuses an item made of spaces, as
    // savingChecks shows.
    f.type("txtItem", QStringLiteral("  "));
    QTest::keyClick(item, Qt::Key_Return);
    QCOMPARE(editor->focusWidget(), f.editorControl<QWidget>("txtMaker"));
    QCOMPARE(item->text(), QStringLiteral("  "));

    const QList<QPair<const char*, const char*>> moves{{"txtMaker", "txtSize"},
                                                       {"txtSize", "txtQuantity"},
                                                       {"txtQuantity", "txtValue"},
                                                       {"txtValue", "cmdAddCoupon"}};
    // Sends the keypad's Enter, where the item box got the main Return key, so both are covered.
    // The "x" also passes in the quantity and value boxes: numbers are checked when saving, not
    // when leaving a box.
    for (const auto& [from, to] : moves) {
        f.type(from, QStringLiteral("x"));
        QTest::keyClick(f.editorControl<QWidget>(from), Qt::Key_Enter);
        QCOMPARE(editor->focusWidget(), f.editorControl<QWidget>(to));
        QCOMPARE(f.editorControl<QLineEdit>(from)->text(), QStringLiteral("x"));
    }
    // Enter moved to the save button without pressing it.
    QVERIFY(Dialogs::shown().isEmpty());
    QVERIFY(editor->isVisible());
    QCOMPARE(f.coupons().size(), 1);
}

// Each refused save reports one problem only, the first in the order item, maker, size, quantity,
// value, date. The test fills one box at a time to reach the next message.
void TestEditors::savingChecks()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    f.click("cmdNew");
    CouponEditor* editor = f.editor();
    QVERIFY(editor);

    // Expects exactly one message with the given text, the focus on the named box and still a
    // single stored coupon. The list of shown messages is cleared first so that an earlier one is
    // not counted, and the answer is queued before the click because the message comes up during
    // it.
    auto save = [&f](const QString& message, const char* focus) {
        Dialogs::clearShown();
        Dialogs::queueAnswer(Dialogs::Answer::Ok);
        f.clickEditor("cmdAddCoupon");
        QCOMPARE(Dialogs::shown().size(), 1);
        const Dialogs::Message told = Dialogs::shown().first().message;
        QCOMPARE(told.prompt, message);
        QCOMPARE(told.buttons, Dialogs::Buttons::Ok);
        QCOMPARE(told.icon, Dialogs::Icon::None);
        QCOMPARE(told.title, QStringLiteral("tallyvane"));
        QCOMPARE(f.editor()->focusWidget(), f.editorControl<QWidget>(focus));
        QCOMPARE(f.coupons().size(), 1);
    };
    save("Item must be specified...", "txtItem");
    f.type("txtItem", "   ");
    save("Item must be specified...", "txtItem");
    f.type("txtItem", "Tea");
    save("Maker must be specified...", "txtMaker");
    f.type("txtMaker", "Leafy");
    save("Size must be specified...", "txtSize");
    f.type("txtSize", "20 bags");
    f.type("txtQuantity", "ab");
    save("Quantity must be specified as a number...", "txtQuantity");
    f.type("txtQuantity", "1");
    save("Value must be specified as a number...", "txtValue");
    f.type("txtValue", "1");
    // A past date is refused even for a coupon that never expires.
    f.clickOption("optDay", 10);
    f.clickEditor("chkNoExpireDate");
    save("Date Specified has expired...", "txtItem");
    QVERIFY(editor->isVisible());
    // A refused save leaves the typed text in the boxes.
    QCOMPARE(f.editorControl<QLineEdit>("txtQuantity")->text(), QStringLiteral("1"));
}

// Shows what saving does to typed text: "07" is stored as 7, and 1.555 is rounded to 1.56 rather
// than cut to 1.55, while the spaces around the item are kept.
void TestEditors::savingNormalForms()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    f.click("cmdNew");
    QPointer<CouponEditor> editor = f.editor();
    f.type("txtItem", " Tea ");
    f.type("txtMaker", "Leafy");
    f.type("txtSize", "20 bags");
    f.type("txtQuantity", "07");
    f.type("txtValue", "1.555");
    f.clickEditor("chkNoExpireDate");
    f.clickEditor("cmdAddCoupon"); // today's date passes
    // The QPointer turns null once the editor is deleted. That may come after the click has
    // returned, so the check keeps the event loop running until it happens.
    QTRY_VERIFY(editor.isNull());
    QVERIFY(Dialogs::shown().isEmpty());
    const QVariantMap added = f.coupons().last();
    QCOMPARE(added.value(CouponsTable::Item).toString(), QStringLiteral(" Tea "));
    QCOMPARE(added.value(CouponsTable::Quantity).toInt(), 7);
    QCOMPARE(added.value(CouponsTable::Value).toString(), QStringLiteral("1.56"));
    // The date is stored even for a coupon that never expires, while the main window shows the
    // words for no expiration in its place.
    QCOMPARE(added.value(CouponsTable::ExpDate).toString(), QStringLiteral("2025-03-12"));
    QCOMPARE(added.value(CouponsTable::NoExpire).toInt(), 1);
    QCOMPARE(f.caption("lblItem"), QStringLiteral(" Tea "));
    QCOMPARE(f.caption("lblQty"), QStringLiteral("7"));
    QCOMPARE(f.caption("lblValue"), QStringLiteral("1.56"));
    QCOMPARE(f.caption("lblExp"), QStringLiteral("No EXPIRATION Date"));
}

// The limits hold for typing only. The stored quantity of three characters and the value of six
// are both longer than the two and five that can be typed.
void TestEditors::typingLimitsKeepStoredText()
{
    FixtureCoupon row =
        coupon(Beverages, QString(45, QLatin1Char('L')), QDate(2025, 4, 1), "123.45");
    row.quantity = qint64(120);
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {row}));
    f.click("cmdChangeCoupon");
    QVERIFY(f.editor());
    // Text another tool stored beyond the boxes' limits comes whole.
    QCOMPARE(f.editorControl<QLineEdit>("txtItem")->text(), QString(45, QLatin1Char('L')));
    QCOMPARE(f.editorControl<QLineEdit>("txtValue")->text(), QStringLiteral("123.45"));
    QCOMPARE(f.editorControl<QLineEdit>("txtQuantity")->text(), QStringLiteral("120"));
    // Typing cannot add to it, nor go past the limit of an empty box.
    auto* item = f.editorControl<QLineEdit>("txtItem");
    // Puts the cursor at the end with nothing selected; with a selection the typed letter would
    // replace text and not try to add to it.
    item->end(false);
    QTest::keyClicks(item, "x");
    QCOMPARE(item->text().size(), 45);
    f.type("txtMaker", QString(50, QLatin1Char('m')));
    QCOMPARE(f.editorControl<QLineEdit>("txtMaker")->text().size(), 40);
    // Typing replaces the stored "120", and the third digit is dropped.
    f.type("txtQuantity", "123");
    QCOMPARE(f.editorControl<QLineEdit>("txtQuantity")->text(), QStringLiteral("12"));
    f.type("txtValue", "1234567");
    QCOMPARE(f.editorControl<QLineEdit>("txtValue")->text(), QStringLiteral("12345"));
}

// Help can be opened from either editor, and closing it must lead back to that editor and not to
// the main window. The program's HelpCaller variable tells which of the two asked.
void TestEditors::helpButtons()
{
    ProgramFixture f;
    QVERIFY(openOn(f, QDate(2025, 3, 12), {coupon(Beverages, "Cola", QDate(2025, 4, 1))}));
    for (const auto& [button, caller] : {std::pair("cmdNew", HelpCaller::NewCoupon),
                                         std::pair("cmdChangeCoupon", HelpCaller::ChangeCoupon)}) {
        f.click(button);
        QPointer<CouponEditor> editor = f.editor();
        QVERIFY(editor);
        f.clickEditor("cmdHelp");
        QCOMPARE(f.vars().HelpCaller, caller);
        QWidget* help = f.program().helpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(!editor->isVisible() && !f.main()->isVisible());
        QTest::mouseClick(help->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        QVERIFY(editor->isVisible() && !f.main()->isVisible());
        f.clickEditor("cmdCancel");
        // The next round clicks a button of the main window, so the editor has to be gone first.
        QTRY_VERIFY(!f.editor());
    }
}

// Unlike the store's tests these need a full QApplication, since they create widgets.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
