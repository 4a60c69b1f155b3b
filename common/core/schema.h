#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How a field is kept in the file and what value() hands back for it:
// Text QString, Whole qint64, Truth bool, Date QDate, Money Money. A null QVariant is "no value".
enum class FieldKind { Text, Whole, Truth, Date, Money };

struct FieldSpec {
    QString name;
    FieldKind kind = FieldKind::Text;
    QVariant defaultValue; // what a new row holds; null for no value
};

// An index the programs keep in the file for the searches and the order of their lists: over the
// fields in this order, text fields without regard to case, as the recordsets compare and order
// them.
struct IndexSpec {
    QString name;
    QStringList fields;
};

struct TableSpec {
    QString name;
    QList<FieldSpec> fields;
    QList<IndexSpec> indexes = {};
    const FieldSpec* field(const QString& name) const;
};

struct SeedRow {
    QString table;
    QList<QPair<QString, QVariant>> values;
};

struct DatabaseSpec {
    QString fileName; // the file's name in the program's folder
    QList<TableSpec> tables;
    QList<SeedRow> seedRows; // rows a fresh file starts with
    const TableSpec* table(const QString& name) const;
};

// The storage form of a value of the field's kind (see the README on storage): Text as TEXT,
// Whole as INTEGER, Truth as INTEGER 0/1, Date as TEXT YYYY-MM-DD (years 1 to 9999), Money as TEXT
// holding the exact decimal. A null QVariant stays null (SQL NULL); a value not of the kind gives a
// null QVariant and sets *ok to false.
QVariant storageValue(FieldKind kind, const QVariant& value, bool* ok = nullptr);
// The column type a fresh file gives a field of the kind.
QString sqlColumnType(FieldKind kind);
// A name quoted for use as an SQL identifier (names come from the program's own tables only).
QString quotedName(const QString& name);
