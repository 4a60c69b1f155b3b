// The master-list window as the user meets it: start-up, browsing, the locked and unlocked states
// and the close.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "groceryprogram.h"
#include "groceryschema.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Shown when an item is refused because its name is blank. The stored values then stand.
const QString ItemRequired = QStringLiteral("Update will not take...Item required !!!");
// Shown when the window is closed during an Add. It comes after the message above if the new item
// is blank as well.
const QString AddIgnored = QStringLiteral("Update ignored .. ADD cannot be executed on CLOSE");

QLineEdit* box(FrmForm1* w, const char* name)
{
    return control<QLineEdit>(w, QString::fromLatin1(name));
}
QPushButton* button(FrmForm1* w, const char* name)
{
    return control<QPushButton>(w, QString::fromLatin1(name));
}
QCheckBox* check(FrmForm1* w, const char* name)
{
    return control<QCheckBox>(w, QString::fromLatin1(name));
}
QLabel* label(FrmForm1* w, const char* name)
{
    return control<QLabel>(w, QString::fromLatin1(name));
}
QWidget* picture(FrmForm1* w, int n)
{
    return control<QWidget>(w, QStringLiteral("Picture%1").arg(n));
}
// Searches for actions only, since "mnuHlp" is also the name of a menu. A missing name ends the
// whole test program through qFatal(), which names the entry, so callers need not check for null.
QAction* menuEntry(FrmForm1* w, const char* name)
{
    const QList<QAction*> actions = w->findChildren<QAction*>(QString::fromLatin1(name));
    if (actions.isEmpty())
        qFatal("no menu entry %s", name);
    return actions.constFirst();
}

// Every control that the selection lock disables, with both menu entries.
bool selectionEnabled(FrmForm1* w)
{
    // Once one control fails, the && skips the remaining lookups. The pictures must be visible as
    // well as enabled, because an Add normally hides them.
    bool all = true;
    for (const char* name : {"cmdAdd", "cmdDelete", "cmdCreateList", "cmdPrintList"})
        all = all && button(w, name)->isEnabled();
    for (int n = 1; n <= 16; ++n)
        all = all && picture(w, n)->isVisible() && picture(w, n)->isEnabled();
    return all && menuEntry(w, "mnuSalesTax")->isEnabled() && menuEntry(w, "mnuHlp")->isEnabled();
}

// Not the opposite of selectionEnabled(): here every control has to be disabled, so a half-locked
// window satisfies neither. The pictures are left out because they may be hidden or merely
// disabled while locked; the tests check them separately.
bool selectionLocked(FrmForm1* w)
{
    bool none = true;
    for (const char* name : {"cmdAdd", "cmdDelete", "cmdCreateList", "cmdPrintList"})
        none = none && !button(w, name)->isEnabled();
    return none && !check(w, "chkClearPrintList")->isEnabled() &&
           !menuEntry(w, "mnuSalesTax")->isEnabled() && !menuEntry(w, "mnuHlp")->isEnabled();
}

bool picturesHidden(FrmForm1* w)
{
    for (int n = 1; n <= 16; ++n) {
        if (picture(w, n)->isVisible())
            return false;
    }
    return true;
}

// Where Tab goes from the widget.
QWidget* nextTabStop(QWidget* widget)
{
    // The focus chain is a ring that also holds widgets Tab does not stop at, so those are passed
    // over by their focus policy. Hidden and disabled widgets are not passed over. If no other
    // widget takes Tab, the ring closes and the widget itself is returned.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// In the client area's own coordinates, converted from twips like the layout, so that the point
// keeps its place among the controls at any screen resolution.
QPoint backgroundPoint()
{
    return QPoint(twipsToPixelsX(5000), twipsToPixelsY(6300));
}

} // namespace

class TestMasterList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnFirstBeverage();
    void startsWithoutBeverages();
    void startsOnEmptyList();
    void openFailures_data();
    void openFailures();
    void addThenNext();
    void deleteItems();
    void deleteLastItemOfList();
    void lockedWhileAdding();
    void emptiedPriceLocks();
    void clicksOnTheWindow();
    void helpMenuKeepsPicturesInView();
    void layoutAndNames();
    void closeWarnings_data();
    void closeWarnings();
    void escapePressesClose();
};

void TestMasterList::initTestCase()
{
    startWindowTests();
}

void TestMasterList::init()
{
    startWindowCase();
}

void TestMasterList::cleanup()
{
    endWindowCase();
}

// The plain start: with a Beverages item present there is no prompt and no record is added. The
// list window is already loaded but stays hidden until View List is pressed.
void TestMasterList::startsOnFirstBeverage()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    QVERIFY(run.created());
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(w->objectName(), QStringLiteral("frmForm1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Update Master List"));
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QVERIFY(w->frmList() && w->frmList()->isLoaded() && !w->frmList()->isVisible());
    // The first in the order of category, item and maker.
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Beverages"));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    // The box groups thousands with a comma, while the label beside it shows the same amount
    // without one.
    QCOMPARE(box(w, "txtPrice")->text(), QStringLiteral("1,234.50"));
    QCOMPARE(selectedQuantity(w), 1);
    QCOMPARE(label(w, "lblPreTax")->text(), QStringLiteral("1234.50"));
    QCOMPARE(w->focusWidget(), box(w, "txtItem"));
    QVERIFY(selectionEnabled(w));
    for (const char* name : {"txtMaker", "txtSize", "txtPrice"})
        QVERIFY(box(w, name)->isEnabled());
    QVERIFY(check(w, "chkClearPrintList")->isEnabled());
    QVERIFY(!w->addFlag());
    QCOMPARE(run.program().variables().SavedQuantity, 1);
    QCOMPARE(run.items().size(), sampleItems().size());
}

void TestMasterList::startsWithoutBeverages()
{
    // Must come before the window is made, because the prompt appears during start-up.
    answerOk();
    MasterListRun run(sampleItems(false));
    FrmForm1* w = run.window();
    QVERIFY(run.created());
    // The new Beverages item is dropped at the first activation.
    QCOMPARE(shownPrompts(), QStringList{ItemRequired});
    // With the new item dropped, the window falls back to the first item in sorted order, here
    // Butter.
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Dairy Products"));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Butter"));
    QCOMPARE(selectedQuantity(w), 4);
    QVERIFY(selectionEnabled(w));
    QVERIFY(!w->addFlag());
    // The window goes before the rows are read, so a blank item written while closing would be
    // found too.
    run.destroyWindow();
    const QList<ItemRow> rows = run.items();
    QCOMPARE(rows.size(), 3);
    for (const ItemRow& row : rows)
        QVERIFY(row.category != QStringLiteral("Beverages"));
}

// Start-up with no records at all. The window stays in the Add state, locked, until an item is
// typed and a move stores it.
void TestMasterList::startsOnEmptyList()
{
    MasterListRun run({});
    FrmForm1* w = run.window();
    QVERIFY(run.created());
    // Nothing to go back to: the new item waits to be typed, without a message.
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Beverages"));
    QVERIFY(w->addFlag());
    QVERIFY(selectionLocked(w));
    QVERIFY(picturesHidden(w));
    // Only the item can be typed at first; a maker makes sense once there is an item to go with
    // it.
    QVERIFY(!box(w, "txtMaker")->isEnabled());
    QVERIFY(box(w, "txtItem")->isEnabled() && button(w, "cmdNext")->isEnabled());

    QTest::keyClicks(box(w, "txtItem"), QStringLiteral("Tea"));
    QVERIFY(box(w, "txtMaker")->isEnabled());
    QTest::keyClicks(box(w, "txtMaker"), QStringLiteral("Leafly"));
    // Next stores the new item. As the only record it has nothing after it, so the window stays on
    // it.
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Tea"));
    QVERIFY(!w->addFlag());
    QVERIFY(selectionEnabled(w));
    const QList<ItemRow> rows = run.items();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).category, QStringLiteral("Beverages"));
    QCOMPARE(rows.at(0).maker, QStringLiteral("Leafly"));
    // The price box was never filled; an empty price is stored as "0".
    QCOMPARE(rows.at(0).price, QStringLiteral("0"));
}

// Each kind is a word that openFailures() turns into a file of that sort. "missing" matches no
// branch there, so no file is made.
void TestMasterList::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a database") << "foreign";
    QTest::newRow("held by another copy") << "held";
    // What another tool may make of the master list: refused, not shown as an empty list.
    QTest::newRow("a view for the master list") << "view";
    QTest::newRow("a master list without row ids") << "without rowid";
}

// Whatever is wrong with the file, loading has to fail with one prompt naming it and one ended
// signal carrying 1. Beyond that, files that could be read are compared byte for byte with what
// they held before.
void TestMasterList::openFailures()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("LDKDB.mdb"));
    const QByteArray foreign("just some notes, not a database\n");
    // Declared out here so that it lives to the end of the test. Inside its branch the database
    // would be closed again before the program tries to open it.
    std::shared_ptr<Database> holder;
    if (kind == QLatin1String("foreign")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    } else if (kind == QLatin1String("held")) {
        path = makeGroceryFile(dir.path(), sampleItems());
        holder = *Database::open(path, groceryDatabaseSpec());
    } else if (kind == QLatin1String("view") || kind == QLatin1String("without rowid")) {
        const QString columns = QStringLiteral(
            "Category TEXT, Item TEXT, Maker TEXT, Measure TEXT, Price TEXT, Taxable INTEGER, "
            "Coupon INTEGER, Print INTEGER, Quantity INTEGER");
        // The statements run in order after the normal file is made: drop the table, create its
        // replacement, then fill it. "SELECT 1" only keeps the place of the view statement for the
        // table without row ids. The row goes into Items for the view, because SQLite does not
        // insert through a plain view.
        path = makeGroceryFile(
            dir.path(), {}, QStringLiteral("0.06"),
            {QStringLiteral("DROP TABLE MasterList"),
             kind == QLatin1String("view")
                 ? QStringLiteral("CREATE TABLE Items (%1)").arg(columns)
                 : QStringLiteral("CREATE TABLE MasterList (%1, PRIMARY KEY (Category, Item, "
                                  "Maker)) WITHOUT ROWID")
                       .arg(columns),
             kind == QLatin1String("view")
                 ? QStringLiteral("CREATE VIEW MasterList AS SELECT * FROM Items")
                 : QStringLiteral("SELECT 1"),
             QStringLiteral("INSERT INTO %1 VALUES ('Beverages', 'Coffee', 'Roastwell', '1 lb', "
                            "'1.5', 0, 0, 0, 1)")
                 .arg(kind == QLatin1String("view") ? QStringLiteral("Items")
                                                    : QStringLiteral("MasterList"))});
    }
    // Read before the program touches the file. For the missing file the open fails and this is
    // empty.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    GroceryProgram program(path);
    QSignalSpy ended(&program, &GroceryProgram::ended);
    answerOk();
    QVERIFY(!program.loadMasterList(nullptr));
    QCOMPARE(ended.count(), 1);
    // The signal's argument is 1, which marks the end as a failure.
    QCOMPARE(ended.at(0).at(0).toInt(), 1);
    const QStringList prompts = shownPrompts();
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.at(0).contains(QStringLiteral("LDKDB.mdb")), qPrintable(prompts.at(0)));
    if (kind == QLatin1String("view") || kind == QLatin1String("without rowid")) {
        QVERIFY2(prompts.at(0).contains(kind == QLatin1String("view") ? QStringLiteral("a view")
                                                                      : QStringLiteral("row ids")),
                 qPrintable(prompts.at(0)));
        // Refusing the file must not alter it, not even by repairing or upgrading its tables.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
    if (kind == QLatin1String("foreign")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), foreign);
    }
    // SQLite creates a missing database when opened in its default mode, so a failed start could
    // otherwise leave an empty file behind.
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path));
}

// Follows a new item from Add to its sorted place. Next does two things here: it stores the item,
// then moves on from the record that was shown before Add.
void TestMasterList::addThenNext()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    button(w, "cmdAdd")->click();
    QVERIFY(w->addFlag());
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Beverages"));
    QCOMPARE(box(w, "txtItem")->text(), QString());
    // Typed key by key as a user would, which also frees the price box for the line after it.
    QTest::keyClicks(box(w, "txtItem"), QStringLiteral("Apple juice"));
    box(w, "txtPrice")->setText(QStringLiteral("3.10"));
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts(), QStringList());
    // Back on Coffee, which was shown when Add was pressed, and one step on from there.
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    button(w, "cmdNext")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Apple juice")); // last until a rebuild
    QCOMPARE(box(w, "txtPrice")->text(), QStringLiteral("3.10"));
    // At the last record Next stays where it is.
    button(w, "cmdNext")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Apple juice"));
    // After a rebuild it stands in its place by item.
    QTest::mouseClick(picture(w, 1), Qt::LeftButton);
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Apple juice"));
    QCOMPARE(run.items().size(), sampleItems().size() + 1);
    // Shown as 3.10 but stored as "3.1": the trailing zero belongs to the display only.
    QCOMPARE(run.items().constLast().price, QStringLiteral("3.1"));

    // With the item left blank, nothing is stored.
    button(w, "cmdAdd")->click();
    answerOk();
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts(), QStringList{ItemRequired});
    QCOMPARE(run.items().size(), sampleItems().size() + 1);
}

// Two deletions in a row cover both places the window can go: the next item of the category, then
// the first item of the whole list once the category is empty.
void TestMasterList::deleteItems()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // An edit not yet stored on the item about to be deleted. It must neither bring a prompt nor
    // be carried over to the next item.
    box(w, "txtMaker")->setText(QStringLiteral("goes with the item"));
    button(w, "cmdDelete")->click();
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    QCOMPARE(selectedQuantity(w), 3);
    // The category's last item: the master list's first item stands in.
    button(w, "cmdDelete")->click();
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Dairy Products"));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Butter"));
    QVERIFY(selectionEnabled(w));
    const QList<ItemRow> rows = run.items();
    // Five sample items less the two deleted.
    QCOMPARE(rows.size(), 3);
    for (const ItemRow& row : rows)
        QVERIFY(row.category != QStringLiteral("Beverages"));
}

void TestMasterList::deleteLastItemOfList()
{
    // Only category and item are set; the other fields keep the defaults of ItemRow.
    ItemRow only;
    only.category = QStringLiteral("Snacks");
    only.item = QStringLiteral("Pretzels");
    answerOk(); // the new Beverages item, dropped at the first activation
    MasterListRun run({only});
    FrmForm1* w = run.window();
    QCOMPARE(shownPrompts(), QStringList{ItemRequired});
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Pretzels"));
    button(w, "cmdDelete")->click();
    // Nothing left: a new item of the same category waits to be typed.
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Snacks"));
    QCOMPARE(box(w, "txtItem")->text(), QString());
    // Deleting the last record leaves the window in the same waiting state as a start on an empty
    // list, except that the category stays Snacks.
    QVERIFY(w->addFlag());
    QVERIFY(selectionLocked(w));
    // The new item exists in the window only; a record is made when a move stores it.
    QCOMPARE(run.items().size(), 0);
    QTest::keyClicks(box(w, "txtItem"), QStringLiteral("Popcorn"));
    // Previous stores a new item just as Next does, and with a single record it also stays on it.
    button(w, "cmdPrevious")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Popcorn"));
    QCOMPARE(run.items().size(), 1);
    QCOMPARE(run.items().at(0).category, QStringLiteral("Snacks"));
}

void TestMasterList::lockedWhileAdding()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // Moves away from Beverages first, to show that Add takes the category in view and not the one
    // used at start-up.
    QTest::mouseClick(picture(w, 14), Qt::LeftButton); // Snacks
    button(w, "cmdAdd")->click();
    QCOMPARE(label(w, "lblCategory")->text(), QStringLiteral("Snacks"));
    QVERIFY(selectionLocked(w));
    QVERIFY(picturesHidden(w));
    for (const char* name : {"txtMaker", "txtSize", "txtPrice"})
        QVERIFY(!box(w, name)->isEnabled());
    for (const char* name : {"cmdNext", "cmdPrevious", "cmdClose"})
        QVERIFY(button(w, name)->isEnabled());
    // Typing an item frees the three boxes, nothing more.
    QTest::keyClicks(box(w, "txtItem"), QStringLiteral("C"));
    for (const char* name : {"txtMaker", "txtSize", "txtPrice"})
        QVERIFY(box(w, name)->isEnabled());
    QVERIFY(selectionLocked(w));
    // A click on the window while adding does nothing.
    QTest::mouseClick(clientArea(w), Qt::LeftButton, {}, backgroundPoint());
    QVERIFY(w->addFlag());
    QVERIFY(selectionLocked(w));
    // The click on the background stores edits while browsing, but during an Add it must not store
    // the half-typed item.
    QCOMPARE(run.items().size(), sampleItems().size());
}

// Emptying the price of an existing item raises the same flag and lock as Add does. The other
// boxes stay open, since the item is still there, and Next stores the record with a price of 0.
void TestMasterList::emptiedPriceLocks()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    box(w, "txtPrice")->clear();
    QVERIFY(w->addFlag());
    QVERIFY(selectionLocked(w));
    QVERIFY(picturesHidden(w));
    QVERIFY(box(w, "txtMaker")->isEnabled());
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts(), QStringList());
    QVERIFY(!w->addFlag());
    QVERIFY(selectionEnabled(w));
    const QList<ItemRow> rows = run.items();
    QCOMPARE(rows.at(1).item, QStringLiteral("Coffee"));
    QCOMPARE(rows.at(1).price, QStringLiteral("0"));
}

void TestMasterList::clicksOnTheWindow()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // Emptying the item locks the boxes; a click on a disabled box reaches the window, whose
    // commit refuses the blank item and shows the stored one again.
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    box(w, "txtItem")->clear();
    QVERIFY(!box(w, "txtMaker")->isEnabled());
    QVERIFY(selectionLocked(w));
    QTest::mouseClick(label(w, "lblQty"), Qt::LeftButton); // a label takes its own clicks
    QVERIFY(selectionLocked(w));
    // Arranged only now because the click on the label before it should bring no prompt.
    answerOk();
    QTest::mouseClick(box(w, "txtMaker"), Qt::LeftButton);
    QCOMPARE(shownPrompts(), QStringList{ItemRequired});
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QCOMPARE(box(w, "txtMaker")->text(), QStringLiteral("Roastwell"));
    QVERIFY(selectionEnabled(w));
    QVERIFY(box(w, "txtMaker")->isEnabled());
    QCOMPARE(run.items().at(1).maker, QStringLiteral("Roastwell"));

    // While browsing, a click on the background stores the edits and stays on the item.
    Dialogs::clearShown();
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    QTest::mouseClick(clientArea(w), Qt::LeftButton, {}, backgroundPoint());
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QCOMPARE(run.items().at(1).maker, QStringLiteral("Brewmaster"));
}

void TestMasterList::helpMenuKeepsPicturesInView()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    auto* help = w->findChild<QMenu*>(QStringLiteral("mnuHlp"));
    QVERIFY(help);
    // Sending the signal by hand raises the menu flag without opening a real popup, which would
    // wait for input.
    Q_EMIT help->aboutToShow(); // the menu drops open and closes without a topic
    QVERIFY(w->mnuFlag());
    button(w, "cmdAdd")->click();
    // With the menu flag up, Add leaves the pictures in view and only disables them; without it
    // they are hidden, as in lockedWhileAdding().
    for (int n = 1; n <= 16; ++n) {
        QVERIFY(picture(w, n)->isVisible());
        QVERIFY(!picture(w, n)->isEnabled());
    }
    QTest::keyClicks(box(w, "txtItem"), QStringLiteral("Tea"));
    // Storing the item ends both states at once: the menu flag goes down and the pictures can be
    // used again.
    button(w, "cmdNext")->click();
    QVERIFY(!w->mnuFlag());
    QVERIFY(selectionEnabled(w));
}

void TestMasterList::layoutAndNames()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // The crossed names of the first two caption labels.
    QCOMPARE(label(w, "Label2")->text(), QStringLiteral("Beverages"));
    QCOMPARE(label(w, "Label1")->text(), QStringLiteral("Bread/Pastries"));
    QCOMPARE(picture(w, 12)->accessibleName(), QStringLiteral("Pet Supplies"));
    QCOMPARE(picture(w, 11)->geometry(), twipsRect(3240, 3600, 615, 390));
    QCOMPARE(box(w, "txtItem")->maxLength(), 40);
    QCOMPARE(box(w, "txtMaker")->maxLength(), 40);
    QCOMPARE(box(w, "txtSize")->maxLength(), 25);
    QCOMPARE(box(w, "txtItem")->geometry(), twipsRect(4920, 600, 4335, 285));
    // The option's place in the numbering, its caption and its frame have to agree, or a click
    // would store another quantity than the one shown.
    QCOMPARE(quantityOption(w, 9)->text(), QStringLiteral("9 Items"));
    QCOMPARE(quantityOption(w, 9)->parentWidget()->objectName(), QStringLiteral("Frame2"));
    const QStringList helpBoxes = {QStringLiteral("txtHlpCategory"),
                                   QStringLiteral("txtHlpSalesTaxRate")};
    for (const QString& name : helpBoxes) {
        QWidget* help = control<QWidget>(w, name);
        QVERIFY(!help->isVisible() && !help->isEnabled());
    }
    // Picture15 and Picture16 lie above the help boxes, the help boxes above the buttons.
    const QObjectList order = clientArea(w)->children();
    auto at = [&](const char* name) {
        return order.indexOf(control<QWidget>(w, QString::fromLatin1(name)));
    };
    QVERIFY(at("Picture16") > at("txtHlpCreateList"));
    QVERIFY(at("txtHlpCreateList") > at("cmdAdd"));
    QVERIFY(at("cmdAdd") > at("Picture11"));
    QVERIFY(at("Picture11") > at("Label11"));
    // Tab order: the boxes, the buttons, Picture2 before Picture1.
    QCOMPARE(nextTabStop(box(w, "txtPrice")), button(w, "cmdPrevious"));
    QCOMPARE(nextTabStop(button(w, "cmdClose")), picture(w, 2));
    QCOMPARE(nextTabStop(picture(w, 2)), picture(w, 1));
}

// Each row is one way to close the window with something unfinished, the prompts expected in
// order, and what Coffee's record holds afterwards. The number of rows stays at 5 throughout,
// because closing never stores a new item.
void TestMasterList::closeWarnings_data()
{
    QTest::addColumn<bool>("closeBox"); // the title bar's close box, not the Close button
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("item"); // what the item box holds at the close
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("storedItem"); // of Coffee, or of the new item
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("price");       // typed before the close; null: left alone
    QTest::addColumn<QString>("storedPrice"); // of Coffee

    const QStringList none;
    // A null string, unlike the empty one below. closeWarnings() tests isNull(), so null means
    // that the price is left alone or stored as it was, and empty means that the price box is
    // really cleared.
    const QString kept;
    const QString erased = QStringLiteral("");
    QTest::newRow("item emptied") << false << false << "" << QStringList{ItemRequired} << "Coffee"
                                  << 5 << kept << kept;
    QTest::newRow("item emptied, price erased")
        << false << false << "" << QStringList{ItemRequired} << "Coffee" << 5 << erased << "1234.5";
    // Two blanks pass as an item while one blank is refused. As the item is accepted, its erased
    // price is stored too, as "0".
    QTest::newRow("two blanks, price erased")
        << false << false << "  " << none << "  " << 5 << erased << "0";
    QTest::newRow("one blank") << false << false << " " << QStringList{ItemRequired} << "Coffee"
                               << 5 << kept << kept;
    QTest::newRow("two blanks are stored")
        << false << false << "  " << none << "  " << 5 << kept << kept;
    // Both prompts come, the refusal of the blank item first. With an item typed, as in the next
    // row, only the second one remains.
    QTest::newRow("right after Add") << false << true << "" << QStringList{ItemRequired, AddIgnored}
                                     << "Coffee" << 5 << kept << kept;
    QTest::newRow("Add with an item")
        << false << true << "Tea" << QStringList{AddIgnored} << "Coffee" << 5 << kept << kept;
    QTest::newRow("close box, item emptied")
        << true << false << "" << QStringList{ItemRequired} << "Coffee" << 5 << kept << kept;
    QTest::newRow("close box after Add")
        << true << true << "" << QStringList{ItemRequired, AddIgnored} << "Coffee" << 5 << kept
        << kept;
}

void TestMasterList::closeWarnings()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, add);
    QFETCH(QString, item);
    QFETCH(QStringList, prompts);
    QFETCH(QString, storedItem);
    QFETCH(int, rows);
    QFETCH(QString, price);
    QFETCH(QString, storedPrice);

    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    QSignalSpy unloaded(w, &FrmForm1::unloaded);
    // With Add the texts below go into a new item; without it they change Coffee, the item shown
    // at the start.
    if (add)
        button(w, "cmdAdd")->click();
    box(w, "txtItem")->setText(item);
    // Setting the text from code works even on a box the emptied item has just disabled, so the
    // edit is pending in each case without Add.
    if (!add)
        box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    // After the item and the maker, so that the erased price is the last change before the close.
    if (!price.isNull())
        box(w, "txtPrice")->setText(price);
    // As many answers as prompts expected, which may be none. The comparison below then checks
    // their number, text and order.
    answerOk(int(prompts.size()));
    if (closeBox)
        w->close();
    else
        button(w, "cmdClose")->click();
    QCOMPARE(shownPrompts(), prompts);
    // Either way of closing has to unload the window exactly once.
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!w->isVisible());
    run.destroyWindow();

    const QList<ItemRow> stored = run.items();
    QCOMPARE(stored.size(), rows);
    // Index 1 is Coffee's record. In the Add cases it proves that the new item's text was not
    // written over it.
    QCOMPARE(stored.at(1).item, storedItem);
    // A refused item keeps every stored value; an accepted one stores its edits.
    QCOMPARE(stored.at(1).maker, !add && prompts.isEmpty() ? QStringLiteral("Brewmaster")
                                                           : QStringLiteral("Roastwell"));
    // Coffee's price is 1234.5 in the samples. A null expectation means that this value must still
    // be there; the rows that erase the price name the result themselves.
    QCOMPARE(stored.at(1).price, storedPrice.isNull() ? QStringLiteral("1234.5") : storedPrice);
}

// Escape acts as the Close button even while a text box has the key, and it stores pending edits
// instead of dropping them.
void TestMasterList::escapePressesClose()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    QSignalSpy unloaded(w, &FrmForm1::unloaded);
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    box(w, "txtPrice")->setText(QStringLiteral("2.75"));
    // Sent to the maker box and not to the window, so the key has to find its way from the box to
    // the Close button.
    QTest::keyClick(box(w, "txtMaker"), Qt::Key_Escape);
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(shownPrompts(), QStringList());
    run.destroyWindow();
    // The edits are stored, the price typed since the last commit among them.
    QCOMPARE(run.items().at(1).maker, QStringLiteral("Brewmaster"));
    QCOMPARE(run.items().at(1).price, QStringLiteral("2.75"));
}

QTEST_MAIN(TestMasterList)
#include "tst_masterlist.moc"
