#pragma once

// The small Items file the recordset and binding tests make.

#include "core/database.h"

// A file, Test.db, with one table, Items, of these fields.
inline DatabaseSpec itemsSpec(QList<FieldSpec> fields)
{
    return DatabaseSpec{
        QStringLiteral("Test.db"),
        {TableSpec{QStringLiteral("Items"), std::move(fields)}},
        {},
    };
}

// The Items table the recordset tests walk, search and write.
inline DatabaseSpec recordsetSpec()
{
    return itemsSpec({
        {QStringLiteral("Category"), FieldKind::Text, {}},
        {QStringLiteral("Item"), FieldKind::Text, QString()},
        {QStringLiteral("Maker"), FieldKind::Text, QString()},
        {QStringLiteral("Quantity"), FieldKind::Whole, qint64(1)},
        {QStringLiteral("Price"), FieldKind::Money, {}},
        {QStringLiteral("Print"), FieldKind::Truth, false},
        {QStringLiteral("ExpDate"), FieldKind::Date, {}},
    });
}
