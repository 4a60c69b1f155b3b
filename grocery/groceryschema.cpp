/*
 * Describes the grocery file as one constant value: its name, its two tables and a first row for
 * the tax table. GroceryStore::open() passes it to Database::open(), and GroceryProgram takes the
 * default file name from it. The index names the same fields in the same order as the item record
 * set in GroceryStore, so the two should change together. The seeded row matters because
 * storeRate() edits a row and never adds one.
 */
#include "groceryschema.h"

#include "core/money.h"

const DatabaseSpec& groceryDatabaseSpec()
{
    // Built once, at the first call; the returned reference stays good until the program exits.
    static const DatabaseSpec spec{
        QStringLiteral("LDKDB.mdb"),
        {
            TableSpec{MasterListTable::Name,
                      {
                          {MasterListTable::Category, FieldKind::Text, {}},
                          {MasterListTable::Item, FieldKind::Text, QString()},
                          {MasterListTable::Maker, FieldKind::Text, QString()},
                          {MasterListTable::Measure, FieldKind::Text, QString()},
                          {MasterListTable::Price, FieldKind::Money, {}},
                          {MasterListTable::Taxable, FieldKind::Truth, false},
                          {MasterListTable::Coupon, FieldKind::Truth, false},
                          {MasterListTable::Print, FieldKind::Truth, false},
                          {MasterListTable::Quantity, FieldKind::Whole, qint64(1)},
                      },
                      // The category searches and the list's order.
                      {IndexSpec{MasterListTable::OrderIndex,
                                 {MasterListTable::Category, MasterListTable::Item,
                                  MasterListTable::Maker}}}},
            TableSpec{MasterListTaxTable::Name,
                      {
                          {MasterListTaxTable::SalesTax, FieldKind::Money, {}},
                      }},
        },
        {
            SeedRow{MasterListTaxTable::Name,
                    {{MasterListTaxTable::SalesTax, QVariant::fromValue(Money())}}},
        },
    };
    return spec;
}
