/*
 * Reads and writes the grocery file through two recordsets that share one database, one over the
 * master list and one over the sales tax rate. Moves and searches of the list go through the
 * BoundRecordset the caller passes, while values and the end of the list are asked of m_data1, so
 * that binding has to be the one over this store's own data1(). A rate can be read once openRate()
 * or readRate() has made its row current; the outcome of that read stays in m_rateRead, from which
 * rateStatus() later explains a missing rate.
 */
#include "grocerystore.h"

#include "groceryrules.h"
#include "groceryschema.h"

#include "core/binding.h"

#include <QDir>

namespace {

Criterion inCategory(const QString& category)
{
    return Criterion{MasterListTable::Category, category};
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

bool truth(const QVariant& value)
{
    return !value.isNull() && value.toBool();
}

// Said of the rate table the way the recordsets say it of theirs.
Status rateFailure(const Database& database, const QString& what)
{
    return Status::failure(
        QStringLiteral("The table \"%1\" of the database file \"%2\": %3.")
            .arg(MasterListTaxTable::Name, QDir::toNativeSeparators(database.path()), what));
}

} // namespace

// The parameter is empty once it has been moved from, so both recordsets are built from
// m_database, which is declared before them and therefore initialised first.
GroceryStore::GroceryStore(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_data1(m_database, MasterListTable::Name,
              {MasterListTable::Category, MasterListTable::Item, MasterListTable::Maker}),
      m_data2(m_database, MasterListTaxTable::Name)
{
}

Result<std::unique_ptr<GroceryStore>> GroceryStore::open(const QString& path)
{
    Result<std::shared_ptr<Database>> database = Database::open(path, groceryDatabaseSpec());
    if (!database)
        return Failure(database.error());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GroceryStore>(new GroceryStore(*database));
}

GroceryItem GroceryStore::current() const
{
    GroceryItem item;
    item.category = text(m_data1.value(MasterListTable::Category));
    item.item = text(m_data1.value(MasterListTable::Item));
    item.maker = text(m_data1.value(MasterListTable::Maker));
    item.measure = text(m_data1.value(MasterListTable::Measure));
    // A value that does not convert to Money is treated like a missing one: the item then has no
    // price rather than a price of 0.
    if (const QVariant price = m_data1.value(MasterListTable::Price);
        !price.isNull() && price.canConvert<Money>())
        item.price = price.value<Money>();
    item.taxable = truth(m_data1.value(MasterListTable::Taxable));
    item.coupon = truth(m_data1.value(MasterListTable::Coupon));
    item.print = truth(m_data1.value(MasterListTable::Print));
    if (const QVariant quantity = m_data1.value(MasterListTable::Quantity); !quantity.isNull())
        item.quantity = quantity.toLongLong();
    return item;
}

Status GroceryStore::findFirst(BoundRecordset& data1, const QString& category)
{
    return data1.findFirst(inCategory(category));
}

Status GroceryStore::findNext(BoundRecordset& data1, const QString& category)
{
    return data1.findNext(inCategory(category));
}

Status GroceryStore::findPrevious(BoundRecordset& data1, const QString& category)
{
    return data1.findPrevious(inCategory(category));
}

GroceryStore::Walked GroceryStore::walkItems(BoundRecordset& data1,
                                             const std::function<Status(const GroceryItem&)>& visit)
{
    Walked walked;
    Status at = data1.moveFirst();
    // Only a failure to store the shown item's edits keeps the walk from leaving it.
    walked.left = at.ok() || m_data1.partlyRead(at);
    if (!walked.left) {
        walked.status = at;
        return walked;
    }
    while (!m_data1.eof()) {
        // Here at is the outcome of the move that reached this row. A partly read row is counted
        // and still visited: of three rows with the second partly read, visit runs three times and
        // unreadableItems ends at 1.
        if (!at) {
            if (!m_data1.partlyRead(at)) {
                walked.status = at;
                break;
            }
            if (walked.unreadableItems++ == 0)
                walked.unreadable = at.error();
        }
        if (Status row = visit(current()); !row) {
            walked.status = row;
            break;
        }
        at = data1.moveNext();
    }
    // A move that ends at eof leaves the loop before its outcome is looked at, so a failure of
    // that last move is picked up here. An earlier failure is kept, since it is the one that
    // stopped the walk.
    if (walked.status && !at && !m_data1.partlyRead(at))
        walked.status = at;
    return walked;
}

GroceryStore::Walked GroceryStore::clearShoppingList(BoundRecordset& data1)
{
    Walked walked;
    walked.status = data1.store();
    // This separates the two failures: edits that could not be stored give left as false and no
    // row is cleared, while a failing setEveryRow() gives left as true with the failure in status.
    walked.left = walked.status.ok();
    if (walked.left)
        walked.status = data1.setEveryRow({{MasterListTable::Print, false},
                                           {MasterListTable::Coupon, false},
                                           {MasterListTable::Quantity, qint64(1)}},
                                          m_walk);
    return walked;
}

Status GroceryStore::openRate()
{
    m_rateRead = m_data2.refresh();
    return m_rateRead;
}

Status GroceryStore::readRate()
{
    m_rateRead = m_data2.moveFirst();
    return m_rateRead;
}

bool GroceryStore::rateUnreadable() const
{
    return m_data2.unreadable(MasterListTaxTable::SalesTax);
}

std::optional<Money> GroceryStore::rate() const
{
    if (!m_data2.hasCurrent())
        return std::nullopt;
    return rateOfField(m_data2.value(MasterListTaxTable::SalesTax));
}

Status GroceryStore::rateStatus() const
{
    if (rate())
        return Status::success();
    if (!m_data2.hasCurrent())
        return m_rateRead.ok() ? rateFailure(*m_database, QStringLiteral("it has no row, so there "
                                                                         "is no sales tax rate"))
                               : m_rateRead;
    if (rateUnreadable() && !m_rateRead.ok())
        return m_rateRead;
    return rateFailure(
        *m_database,
        QStringLiteral("the field \"%1\" holds no rate").arg(MasterListTaxTable::SalesTax));
}

Status GroceryStore::storeRate(Money rate)
{
    // Each step runs only if the one before it succeeded, and a failure anywhere cancels the edit.
    // Success also replaces m_rateRead, so that an earlier failed read is no longer reported for
    // the new rate.
    Status stored = m_data2.edit();
    if (stored)
        stored = m_data2.setValue(MasterListTaxTable::SalesTax, QVariant::fromValue(rate));
    if (stored)
        stored = m_data2.update();
    if (!stored)
        m_data2.cancelUpdate();
    else
        m_rateRead = Status::success();
    return stored;
}
