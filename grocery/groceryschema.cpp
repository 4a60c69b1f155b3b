#include "groceryschema.h"

#include "core/money.h"

const DatabaseSpec& groceryDatabaseSpec()
{
    static const DatabaseSpec spec{
        QStringLiteral("LDKDB.mdb"),
        {
            TableSpec{QStringLiteral("MasterList"),
                      {
                          {QStringLiteral("Category"), FieldKind::Text, {}},
                          {QStringLiteral("Item"), FieldKind::Text, QString()},
                          {QStringLiteral("Maker"), FieldKind::Text, QString()},
                          {QStringLiteral("Measure"), FieldKind::Text, QString()},
                          {QStringLiteral("Price"), FieldKind::Money, {}},
                          {QStringLiteral("Taxable"), FieldKind::Truth, false},
                          {QStringLiteral("Coupon"), FieldKind::Truth, false},
                          {QStringLiteral("Print"), FieldKind::Truth, false},
                          {QStringLiteral("Quantity"), FieldKind::Whole, qint64(1)},
                      }},
            TableSpec{QStringLiteral("MasterListTax"),
                      {
                          {QStringLiteral("SalesTax"), FieldKind::Money, {}},
                      }},
        },
        {
            SeedRow{QStringLiteral("MasterListTax"),
                    {{QStringLiteral("SalesTax"), QVariant::fromValue(Money())}}},
        },
    };
    return spec;
}
