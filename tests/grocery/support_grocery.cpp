/*
 * Builds grocery files for tests, reads them back as plain rows, and finds and reads controls in
 * the program's windows. MasterListRun ties these together: it writes a file into a temporary
 * folder, starts a GroceryProgram on it and loads the master list window. Prices and the tax rate
 * travel as text in both directions, with an empty string for Null, so what was put in can be
 * compared directly with what is stored. A mistake in building a fixture ends the test program at
 * once through qFatal. Window tests call startWindowCase before using dialogs and endWindowCase
 * afterwards.
 */
#include "grocery/support_grocery.h"

#include "core/recordset.h"
#include "frmform1.h"
#include "groceryprogram.h"
#include "groceryschema.h"
#include "grocerystore.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

// Takes the plain form that toPlainString writes, such as "1234.5". The result is unwrapped at
// once, so the text must be a valid amount.
Money money(const char* plain)
{
    return Money::fromPlainString(QString::fromLatin1(plain)).value();
}

// The rate has three cases: no value removes the tax row, an empty string stores Null in it, and
// other text is stored as an amount. Returns the path of the finished file.
QString makeGroceryFile(const QString& folder, const QList<ItemRow>& items,
                        const std::optional<QString>& rate, const QStringList& statements)
{
    const QString path = QDir(folder).filePath(QStringLiteral("LDKDB.mdb"));
    const Status made = Database::create(path, groceryDatabaseSpec());
    if (!made)
        qFatal("%s", qPrintable(made.error()));
    auto opened = Database::open(path, groceryDatabaseSpec());
    if (!opened)
        qFatal("%s", qPrintable(opened.error()));
    const std::shared_ptr<Database> db = *opened;
    // Each step depends on the one before, so the first failure stops everything with its message
    // and no test runs on a half-filled file.
    auto must = [](const Status& status) {
        if (!status)
            qFatal("%s", qPrintable(status.error()));
    };
    Recordset list(db, MasterListTable::Name);
    must(list.refresh());
    for (const ItemRow& row : items) {
        must(list.addNew());
        must(list.setValue(MasterListTable::Category, row.category));
        must(list.setValue(MasterListTable::Item, row.item));
        must(list.setValue(MasterListTable::Maker, row.maker));
        must(list.setValue(MasterListTable::Measure, row.measure));
        // An empty price becomes Null, which is not the same as a price of 0.
        must(list.setValue(MasterListTable::Price,
                           row.price.isEmpty()
                               ? QVariant()
                               : QVariant::fromValue(money(row.price.toLatin1().constData()))));
        must(list.setValue(MasterListTable::Taxable, row.taxable));
        must(list.setValue(MasterListTable::Coupon, row.coupon));
        must(list.setValue(MasterListTable::Print, row.print));
        must(list.setValue(MasterListTable::Quantity, qint64(row.quantity)));
        must(list.update());
    }
    // The new file already has a tax row: it is edited or removed here without ever being added.
    Recordset tax(db, MasterListTaxTable::Name);
    must(tax.refresh());
    if (!rate) {
        must(tax.remove());
    } else {
        must(tax.edit());
        must(tax.setValue(MasterListTaxTable::SalesTax,
                          rate->isEmpty()
                              ? QVariant()
                              : QVariant::fromValue(money(rate->toLatin1().constData()))));
        must(tax.update());
    }
    // These run last, so they can change the rows just written, also to values that wouldn't pass
    // through a Recordset.
    for (const QString& statement : statements) {
        QSqlQuery query(db->connection());
        if (!query.exec(statement))
            qFatal("fixture statement failed: %s", qPrintable(statement));
    }
    return path;
}

// Reads the rows in the order the Recordset gives them. A table that can't be read yields an empty
// list, the same as an empty table.
QList<ItemRow> storedItems(const std::shared_ptr<Database>& database)
{
    Recordset list(database, MasterListTable::Name);
    QList<ItemRow> rows;
    if (!list.refresh())
        return rows;
    auto text = [&](const QString& field) { return list.value(field).toString(); };
    for (; !list.eof(); (void)list.moveNext()) {
        ItemRow row;
        row.category = text(MasterListTable::Category);
        row.item = text(MasterListTable::Item);
        row.maker = text(MasterListTable::Maker);
        row.measure = text(MasterListTable::Measure);
        const QVariant price = list.value(MasterListTable::Price);
        // The reverse of makeGroceryFile: Null comes back as an empty string and an amount as
        // plain text.
        row.price = price.isNull() ? QString() : price.value<Money>().toPlainString();
        row.taxable = list.value(MasterListTable::Taxable).toBool();
        row.coupon = list.value(MasterListTable::Coupon).toBool();
        row.print = list.value(MasterListTable::Print).toBool();
        row.quantity = int(list.value(MasterListTable::Quantity).toLongLong());
        rows.append(row);
    }
    return rows;
}

// For a file that no running program has open: it opens the database itself. A failure is only a
// warning here, and the empty list then fails the caller's comparison.
QList<ItemRow> storedItems(const QString& path)
{
    auto opened = Database::open(path, groceryDatabaseSpec());
    if (!opened) {
        qWarning("%s", qPrintable(opened.error()));
        return {};
    }
    return storedItems(*opened);
}

// Mirrors the three cases of makeGroceryFile: "none" without a row, an empty string for Null,
// otherwise the amount. A failed refresh also gives "none".
QString storedRate(const std::shared_ptr<Database>& database)
{
    Recordset tax(database, MasterListTaxTable::Name);
    if (!tax.refresh() || tax.eof())
        return QStringLiteral("none");
    const QVariant rate = tax.value(MasterListTaxTable::SalesTax);
    return rate.isNull() ? QString() : rate.value<Money>().toPlainString();
}

// The categories are deliberately out of alphabetical order, and the two Dairy Products items as
// well. With Beverages the quantities are 3, 1, 3, 2 and 4, so each from 1 to 4 occurs; without
// them 1 is missing.
QList<ItemRow> sampleItems(bool withBeverages)
{
    QList<ItemRow> rows;
    if (withBeverages) {
        // 1234.5 is the one price above a thousand, and like 2.5 it has a single decimal, so
        // formatting for display has something to change.
        rows << ItemRow{QStringLiteral("Beverages"),
                        QStringLiteral("Orange juice"),
                        QStringLiteral("Sunvale"),
                        QStringLiteral("64 oz"),
                        QStringLiteral("2.5"),
                        true,
                        false,
                        false,
                        3}
             << ItemRow{QStringLiteral("Beverages"),
                        QStringLiteral("Coffee"),
                        QStringLiteral("Roastwell"),
                        QStringLiteral("12 oz"),
                        QStringLiteral("1234.5"),
                        false,
                        true,
                        true,
                        1};
    }
    rows << ItemRow{QStringLiteral("Snacks"),
                    QStringLiteral("Pretzels"),
                    QStringLiteral("Crunchco"),
                    QStringLiteral("16 oz"),
                    QStringLiteral("1.99"),
                    true,
                    true,
                    true,
                    3}
         << ItemRow{QStringLiteral("Dairy Products"),
                    QStringLiteral("Milk"),
                    QStringLiteral("Meadow"),
                    QStringLiteral("1 gal"),
                    QStringLiteral("3.25"),
                    false,
                    false,
                    true,
                    2}
         << ItemRow{QStringLiteral("Dairy Products"),
                    QStringLiteral("Butter"),
                    QStringLiteral("Meadow"),
                    QStringLiteral("1 lb"),
                    QStringLiteral("4"),
                    false,
                    true,
                    false,
                    4};
    return rows;
}

// Searches children at any depth. A missing control ends the test program with its name, so
// callers needn't check for null.
template <typename T> T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here. A test that needs another control type must add a line.
template QLabel* control<QLabel>(QWidget*, const QString&);
template QLineEdit* control<QLineEdit>(QWidget*, const QString&);
template QPushButton* control<QPushButton>(QWidget*, const QString&);
template QCheckBox* control<QCheckBox>(QWidget*, const QString&);
template QWidget* control<QWidget>(QWidget*, const QString&);

// The quantity buttons share the object name optQty, so they are told apart by their "index"
// property.
QRadioButton* quantityOption(QWidget* window, int index)
{
    const QList<QRadioButton*> options =
        window->findChildren<QRadioButton*>(QStringLiteral("optQty"));
    for (QRadioButton* option : options) {
        if (option->property("index").toInt() == index)
            return option;
    }
    qFatal("no quantity option %d", index);
    return nullptr;
}

// Gives the index of the ticked option, 0 when none is ticked and -1 when several are. With 1 and
// 3 ticked, selected is 1 when the loop meets 3, and it returns -1.
int selectedQuantity(QWidget* window)
{
    int selected = 0;
    const QList<QRadioButton*> options =
        window->findChildren<QRadioButton*>(QStringLiteral("optQty"));
    for (QRadioButton* option : options) {
        if (option->isChecked()) {
            if (selected != 0)
                return -1; // more than one
            selected = option->property("index").toInt();
        }
    }
    return selected;
}

void startWindowTests()
{
    pinTestLocale();
    QApplication::setApplicationName(QStringLiteral("larderwick"));
}

// Clears the activation state and begins answering dialogs anew, so that nothing carries over from
// the case before.
void startWindowCase()
{
    Activation::instance().reset();
    Dialogs::startAnswering();
}

void endWindowCase()
{
    finishAnswering();
}

// Call it before the action that shows the boxes, with one answer for each box expected.
void answerOk(int boxes)
{
    for (int i = 0; i < boxes; ++i)
        Dialogs::queueAnswer(Dialogs::Answer::Ok);
}

QStringList shownPrompts()
{
    QStringList prompts;
    const QList<Dialogs::Shown> shown = Dialogs::shown();
    for (const Dialogs::Shown& box : shown)
        prompts << box.message.prompt;
    return prompts;
}

// The order matters: the folder must exist before the file, and the file before the program that
// opens it.
MasterListRun::MasterListRun(const QList<ItemRow>& items, const std::optional<QString>& rate,
                             const QStringList& statements)
    : m_dir(std::make_unique<QTemporaryDir>())
{
    m_path = makeGroceryFile(m_dir->path(), items, rate, statements);
    m_program = std::make_unique<GroceryProgram>(m_path);
    m_window = m_program->loadMasterList(nullptr);
}

MasterListRun::~MasterListRun()
{
    destroyWindow();
}

// The window pointer is cleared along with the program it came from. A second call does nothing,
// so the destructor can follow a test that has already called it.
void MasterListRun::destroyWindow()
{
    m_window = nullptr;
    m_program.reset();
}

// Null once destroyWindow has run, or while the program has no store.
std::shared_ptr<Database> MasterListRun::database() const
{
    return m_program && m_program->store() ? m_program->store()->database() : nullptr;
}

// Reads through the program's own database while there is one. After destroyWindow it opens the
// file by path, which still works because m_dir keeps the folder until this object is gone.
QList<ItemRow> MasterListRun::items() const
{
    if (const std::shared_ptr<Database> open = database())
        return storedItems(open);
    return storedItems(m_path);
}

QWidget* clientArea(FrmForm1* window)
{
    return window->centralWidget();
}
