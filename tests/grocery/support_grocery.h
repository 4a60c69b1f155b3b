#pragma once

#include "core/database.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>

class FrmForm1;
class GroceryProgram;
class QRadioButton;
class QWidget;

struct ItemRow {
    QString category;
    QString item;
    QString maker;
    QString measure;
    QString price; // plain decimal ("2.5"); empty: no value
    bool taxable = false;
    bool coupon = false;
    bool print = false;
    int quantity = 1;
};

Money money(const char* plain);

// A grocery file at folder/LDKDB.mdb with the items in this order and the rate row: its rate in
// plain form ("0.06"), "" for a row without a rate, no value for no row at all. statements are run
// on the raw file afterwards (what another tool may write).
QString makeGroceryFile(const QString& folder, const QList<ItemRow>& items,
                        const std::optional<QString>& rate = QStringLiteral("0.06"),
                        const QStringList& statements = {});

// The stored rows of MasterList, in the order they were added.
QList<ItemRow> storedItems(const std::shared_ptr<Database>& database);
QList<ItemRow> storedItems(const QString& path);
// The stored SalesTax of the first row in plain form; "" for no value, "none" for no row.
QString storedRate(const std::shared_ptr<Database>& database);

// A few items in several categories, none of them "Beverages" when withBeverages is false.
QList<ItemRow> sampleItems(bool withBeverages = true);

// The window's controls by object name.
template <typename T> T* control(QWidget* window, const QString& name);
QRadioButton* quantityOption(QWidget* window, int index);
int selectedQuantity(QWidget* window);

// The boxes the case expects next, each of them OK alone and answered so.
void answerOk(int boxes = 1);
// The texts of the boxes shown through the Dialogs seam since the last clear.
QStringList shownPrompts();

// Window tests: the locale and program name once; before each case a fresh activation and boxes
// answered ahead, each case queueing the answers it expects; after it, real boxes again, and the
// case fails on a box it did not answer or an answer no box took.
void startWindowTests();
void startWindowCase();
void endWindowCase();

// One master-list window on a fresh file in a temporary folder, created as the program creates
// it (its first activation included).
class MasterListRun {
public:
    explicit MasterListRun(const QList<ItemRow>& items,
                           const std::optional<QString>& rate = QStringLiteral("0.06"),
                           const QStringList& statements = {});
    ~MasterListRun();
    MasterListRun(const MasterListRun&) = delete;
    MasterListRun& operator=(const MasterListRun&) = delete;

    FrmForm1* window() const { return m_window; }
    GroceryProgram& program() const { return *m_program; }
    // The program's open grocery file.
    std::shared_ptr<Database> database() const;
    QString path() const { return m_path; }
    bool created() const { return m_window != nullptr; }
    // Ends the program with its window (its close already run or not) so that the file is free
    // again.
    void destroyWindow();
    // What the program's database holds now; after destroyWindow() read from the file.
    QList<ItemRow> items() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<GroceryProgram> m_program;
    FrmForm1* m_window = nullptr;
};

// The window's client area, where its background takes clicks.
QWidget* clientArea(FrmForm1* window);
