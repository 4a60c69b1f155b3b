/*
 * Drives the help window through the whole program: the tests open it from the main window's menu
 * or from a coupon editor, close it with its button, and check which window comes back and in what
 * state. The other tests compare the box's content with helpTextLines(), first as plain strings
 * and then as laid-out text blocks. Each test builds its own ProgramFixture between
 * startWindowTest() and endWindowTest(), so the tests share no program state. The help window is
 * looked up again after each opening, because closing it leaves the program without one.
 */
#include "couponeditor.h"
#include "frmtlyhelp.h"
#include "support_windows.h"

#include "testsupport.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

namespace {

// Both coupons below expire after this day. It also sets the first year an editor offers, so the
// option indexes in fromEditors() depend on it.
const QDate Today(2025, 3, 12);

QList<FixtureCoupon> coupons()
{
    return {coupon("Beverages", "Cola", QDate(2025, 4, 1), "0.5"),
            coupon("Beverages", "Tea", QDate(2025, 5, 1), "0.75")};
}

// Finds the checked button among the radio buttons that share one object name and returns its
// "index" property. The result is -1 when none is checked, so a group without a choice cannot be
// mistaken for index 0.
int selected(QWidget* window, const char* group)
{
    for (QRadioButton* option : window->findChildren<QRadioButton*>(group)) {
        if (option->isChecked())
            return option->property("index").toInt();
    }
    return -1;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private:
    // Asks the program each time instead of keeping a pointer. The result is null once the window
    // has been closed, which cancel() relies on.
    static FrmTlyHelp* help(ProgramFixture& f) { return f.program().helpWindow(); }
    static void cancel(ProgramFixture& f)
    {
        // Taken before the click, since help(f) gives null afterwards and the last check still has
        // to ask this window whether it is hidden.
        FrmTlyHelp* window = help(f);
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        QVERIFY(!help(f));
        QVERIFY(!window->isVisible());
    }

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    void init() { startWindowTest(Today); }
    void cleanup() { endWindowTest(); }

    void fromMainWindow_data();
    void fromMainWindow();
    void fromEditors_data();
    void fromEditors();
    void textAfreshEachTime();
    void textStructure();
    void tablesLineUp();
};

void TestHelpWindow::fromMainWindow_data()
{
    // The number is the HelpCaller value. Row 1 goes through the real menu action, while row 7 is
    // put in by hand to show that an unlisted value also leads back to the main window.
    QTest::addColumn<int>("caller");
    QTest::newRow("the Help menu") << 1;
    QTest::newRow("any other value") << 7;
}

void TestHelpWindow::fromMainWindow()
{
    QFETCH(int, caller);
    ProgramFixture f;
    QVERIFY(f.start(coupons()));
    // Moving on to the second coupon matters: if closing the help reloaded the category, the label
    // would show Cola again instead of Tea.
    f.clickPicture(1);
    f.click("cmdNext"); // Tea
    if (caller == 1) {
        f.main()->findChild<QAction*>("mnuHlp")->trigger();
    } else {
        f.vars().HelpCaller = static_cast<HelpCaller>(caller); // set by no window
        f.program().loadHelp();
    }
    FrmTlyHelp* window = help(f);
    QVERIFY(window && window->isVisible());
    QVERIFY(!f.main()->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmTLYHelp"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyvane Help"));
    // Positions and sizes are given in twips and converted here, so the expected pixels follow the
    // same conversion as the rest of the program.
    QCOMPARE(window->pos(), QPoint(twipsToPixelsX(670), twipsToPixelsY(270)));
    QCOMPARE(window->size(), QSize(twipsToPixelsX(7188), twipsToPixelsY(6048)));
    QCOMPARE(window->findChild<QWidget*>("HelpText")->geometry(), twipsRect(120, 120, 6975, 4695));
    auto* label = window->findChild<QLabel*>("Label1");
    QCOMPARE(label->text(), QStringLiteral("Tallyvane Help"));
    QCOMPARE(label->geometry(), twipsRect(120, 4920, 6975, 375));
    auto* button = window->findChild<QPushButton*>("Cancel");
    QCOMPARE(button->text(), QStringLiteral("Cancel"));
    QCOMPARE(button->geometry(), twipsRect(120, 5400, 6975, 495));
    // Esc is not "Cancel".
    QTest::keyClick(window->findChild<QWidget*>("HelpText"), Qt::Key_Escape);
    QVERIFY(window->isVisible());

    // cancel() has already checked that the help is gone; what remains is that the main window
    // returns at its old place, on the same coupon, and that no message was shown.
    cancel(f);
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Tea"));
    QCOMPARE(f.main()->pos(), QPoint(0, 0));
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestHelpWindow::fromEditors_data()
{
    // The caller numbers differ per editor mode: 3 for a new coupon and 2 for a change.
    // fromEditors() also uses them to tell which text the maker field should hold.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("caller");
    QTest::newRow("New Coupon") << "cmdNew" << 3;
    QTest::newRow("Change Coupon") << "cmdChangeCoupon" << 2;
}

void TestHelpWindow::fromEditors()
{
    QFETCH(QString, button);
    QFETCH(int, caller);
    ProgramFixture f;
    QVERIFY(f.start(coupons()));
    f.clickPicture(1);
    f.click(button);
    // A QPointer turns null when its object is deleted. The check after cancel() therefore fails
    // cleanly if the editor was destroyed while the help was open, instead of reading a dead
    // pointer.
    QPointer<CouponEditor> editor = f.editor();
    QVERIFY(editor);
    // Every kind of input is altered before the help opens: text, options and a check box. An
    // editor that was rebuilt or refilled from the stored coupon would lose at least one of them.
    f.type("txtItem", "Lemonade");
    f.type("txtQuantity", "4");
    f.clickOption("optYear", 1);
    f.clickOption("optMonth", 5);
    f.clickOption("optDay", 9);
    f.clickEditor("chkNoExpireDate");

    f.clickEditor("cmdHelp");
    QCOMPARE(f.vars().HelpCaller, static_cast<HelpCaller>(caller));
    QVERIFY(help(f) && help(f)->isVisible());
    QVERIFY(!editor->isVisible() && !f.main()->isVisible());
    cancel(f);

    QVERIFY(editor && editor->isVisible());
    QVERIFY(!f.main()->isVisible());
    QCOMPARE(f.editorControl<QLineEdit>("txtItem")->text(), QStringLiteral("Lemonade"));
    QCOMPARE(f.editorControl<QLineEdit>("txtQuantity")->text(), QStringLiteral("4"));
    // The maker is the one field checked here that the test never typed into. A changed coupon
    // still shows the fixture's "Maker", and a new one is still empty.
    QCOMPARE(f.editorControl<QLineEdit>("txtMaker")->text(),
             caller == 2 ? QStringLiteral("Maker") : QString());
    QCOMPARE(selected(editor, "optYear"), 1);
    QCOMPARE(selected(editor, "optMonth"), 5);
    QCOMPARE(selected(editor, "optDay"), 9);
    // The options count from 0: year index 1 after 2025 is 2026, month index 5 is June and day
    // index 9 is the 10th. The date must survive together with the buttons that produced it.
    QCOMPARE(editor->MyDate, QDate(2026, 6, 10));
    QCOMPARE(f.editorControl<EventCheckBox>("chkNoExpireDate")->value(), 1);
    QCOMPARE(f.coupons().size(), 2); // nothing was saved on the way
}

void TestHelpWindow::textAfreshEachTime()
{
    ProgramFixture f;
    QVERIFY(f.start(coupons()));
    // toPlainText() separates text blocks with a newline, so the lines are joined the same way
    // before comparing.
    const QString full = helpTextLines().join(QLatin1Char('\n'));
    f.main()->findChild<QAction*>("mnuHlp")->trigger();
    auto* text = help(f)->findChild<MultiLineTextBox*>("HelpText");
    QCOMPARE(text->toPlainText(), full);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QCOMPARE(text->textCursor().position(), 0);

    // The text is longer than typing may make it: a key adds nothing, but text can be deleted.
    QTest::keyClicks(text, QStringLiteral("xyz"));
    QCOMPARE(text->toPlainText(), full);
    // Leaves the box as different from a fresh one as possible, scrolled down and emptied. If the
    // second opening reused this state, the checks of text, scroll bar and cursor would show it.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    QVERIFY(text->toPlainText().isEmpty());
    cancel(f);

    f.main()->findChild<QAction*>("mnuHlp")->trigger();
    // The pointer from the first opening belongs to the closed window, so the box must be fetched
    // again.
    text = help(f)->findChild<MultiLineTextBox*>("HelpText");
    QCOMPARE(text->toPlainText(), full);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QCOMPARE(text->textCursor().position(), 0);
}

void TestHelpWindow::textStructure()
{
    const QStringList lines = helpTextLines();
    const QString text = lines.join(QLatin1Char('\n'));
    // Both uses of the name are pinned further down: the panel heading and the sentence two lines
    // below it. The search is case-sensitive.
    QCOMPARE(text.count(QStringLiteral("Tallyvane")), 2);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bTLY\\b"))), 1);
    // QStringList::indexOf() with a regular expression matches the whole line, which is why the
    // patterns carry ".*" at their open ends. filter(), used below for the notes, matches any part
    // of a line and needs the "^" instead.
    QVERIFY(lines.indexOf(QRegularExpression("Coupon History -.*")) <
            lines.indexOf(QRegularExpression(".*\\bTLY\\b.*")));

    const qsizetype main = lines.indexOf(QStringLiteral("Tallyvane Main Panel"));
    const qsizetype editors = lines.indexOf(QStringLiteral("Change Coupon or New Coupon screen"));
    QCOMPARE(main, 1);
    QCOMPARE(lines.at(main + 1), QString(65, QLatin1Char('-')));
    QCOMPARE(lines.at(editors + 1), QString(63, QLatin1Char('-')));
    // The double blank and the tab at the end are part of the expected text. Tidying them in this
    // literal would break the comparison.
    QCOMPARE(lines.at(main + 2),
             QStringLiteral("To begin a Tallyvane  session click on a picture.\t"));
    QCOMPARE(lines.at(editors - 1), QStringLiteral(" "));
    QCOMPARE(lines.at(editors - 2), QStringLiteral(" "));
    QCOMPARE(lines.filter(QRegularExpression("^NOTE:")).size(), 2);
    QVERIFY(lines.contains(QStringLiteral("MENU OPTIONS - ")));
    // Blank lines hold one or two blanks.
    for (const QString& line : lines)
        QVERIFY2(!line.trimmed().isEmpty() || (line.size() >= 1 && line.size() <= 3),
                 qPrintable(line));

    // The action labels, in order: a table line's text before its first tab.
    auto labels = [&](qsizetype from, qsizetype to) {
        QStringList found;
        for (qsizetype i = from; i < to; ++i) {
            const QString& line = lines.at(i);
            // A line that starts with a tab has no label of its own, and a line without a tab is
            // no table row. Both are passed over.
            if (!line.startsWith(QLatin1Char('\t')) && line.contains(QLatin1Char('\t')))
                found << line.section(QLatin1Char('\t'), 0, 0);
        }
        return found;
    };
    const qsizetype menu = lines.indexOf(QStringLiteral("MENU OPTIONS - "));
    // Starts at main + 4 because the sentence at main + 2 ends in a tab and would otherwise be
    // collected as a label. The end index is exclusive, so the menu heading itself is not read.
    QCOMPARE(labels(main + 4, menu),
             QStringList({"Action", "----------", "Click on a picture", "Click Previous Coupon",
                          "Click Next Coupon", "Click Remove Coupon", "Click New Coupon",
                          "Click Change Coupon", "Click Reset Grocery List",
                          "Check Add to Grocery List"}));
    QCOMPARE(labels(editors + 2, lines.size()),
             QStringList({"Action", "----------", "Click on a Year", "Click a Month", "Click a Day",
                          "Category", "Enter an Item", "Enter a Maker", "Enter a Size",
                          "Enter a Quantity", "Enter a Value", "Expires", "Help", "Click Cancel",
                          "Check No Expiration Date", "Click Add Coupon", "Click Change Coupon"}));
    QStringList entries;
    for (qsizetype i = menu; i < editors; ++i) {
        // Section 0 to -2 is everything before the last tab, which drops the result column, and
        // simplified() turns the remaining tabs and runs of blanks into single blanks. A line
        // without a tab yields an empty string, so headings and prose add no entry.
        const QString entry = lines.at(i).section(QLatin1Char('\t'), 0, -2).simplified();
        if (!entry.isEmpty())
            entries << entry;
    }
    QCOMPARE(entries, QStringList({"Help", "Lists - All Coupons", "Coupons that - Have Expired",
                                   "Expire this week", "Expires this month", "Grocery List -",
                                   "Coupon History -"}));
}

// On screen every line fits the box without wrapping, and every result starts at its table's
// column: the fourth tab stop, or the sixth for the menu options.
void TestHelpWindow::tablesLineUp()
{
    ProgramFixture f;
    QVERIFY(f.start(coupons()));
    f.main()->findChild<QAction*>("mnuHlp")->trigger();
    auto* box = help(f)->findChild<MultiLineTextBox*>("HelpText");
    const qreal stop = box->tabStopDistance();
    // The distance is a computed floating-point width, so it is compared within a small tolerance.
    // All column positions below are multiples of it.
    QVERIFY(qAbs(stop - helpTabStopDistance(box->font())) < 0.01);
    const QStringList lines = helpTextLines();
    const qsizetype menu = lines.indexOf(QStringLiteral("MENU OPTIONS - "));
    const qsizetype notes = lines.indexOf(QRegularExpression("^NOTE:.*"));

    QTextBlock block = box->document()->firstBlock();
    // The index and the text block advance together, one block per line. An additional or missing
    // line break in the box shows up as a text mismatch at the first block that is out of step.
    for (qsizetype i = 0; i < lines.size(); ++i, block = block.next()) {
        QVERIFY(block.isValid());
        QCOMPARE(block.text(), lines.at(i));
        (void)box->document()->documentLayout()->blockBoundingRect(block); // lays it out
        QTextLayout* layout = block.layout();
        QVERIFY2(layout->lineCount() == 1, qPrintable(lines.at(i))); // not wrapped
        const QTextLine line = layout->lineAt(0);

        const QString& text = lines.at(i);
        const qsizetype lastTab = text.lastIndexOf(QLatin1Char('\t'));
        // A table row is recognised by two tabs in a row or a tab at its start. Prose that merely
        // ends in one tab is left out, and so is a row with nothing after its last tab, as it has
        // no result to measure.
        const bool inTable = text.contains(QStringLiteral("\t\t")) || text.startsWith('\t');
        if (!inTable || lastTab < 0 || lastTab + 1 >= text.size())
            continue;
        // Rows between the menu heading and the first note use the sixth stop, all others the
        // fourth. With stops 20 pixels apart, say, results would have to start at 120 and 80.
        const int column = i > menu && i < notes ? 6 : 4;
        // cursorToX() gives the left edge of the first character after the last tab. Subtracting
        // the line's own x makes it a distance from the line start, which is what tab stops are
        // measured in.
        const qreal x = line.cursorToX(int(lastTab + 1)) - line.x();
        QVERIFY2(
            qAbs(x - column * stop) < 0.5,
            qPrintable(QStringLiteral("%1: at %2, not %3").arg(text).arg(x).arg(column * stop)));
    }
}

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
