#pragma once

#include "schema.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlQuery;

// How the values of each field kind are read from the file and taken from callers.
namespace FieldValues {

QString kindText(FieldKind kind);
std::optional<qint64> digitsValue(const QString& text);
std::optional<QDate> isoDate(const QString& text);
// What another tool may have written, read without guessing: an invalid QVariant means the
// stored value is not of the field's kind. SQL NULL is handled by the caller.
QVariant fromStored(FieldKind kind, const QVariant& raw, const QString& type);
// The storage class of a column value, told by the type the driver hands it back in.
QString storageClass(const QSqlQuery& query, int column, const QVariant& raw);
QString shownStored(const QVariant& raw, const QString& type);
bool isIntegral(const QVariant& value);
// A value given to setValue() or a criterion, taken in the field's kind. No result means it could
// not be taken; a null QVariant is no value.
std::optional<QVariant> toKind(FieldKind kind, const QVariant& value);
bool sameValue(const QVariant& a, const QVariant& b);
QString shownGiven(const QVariant& value);

} // namespace FieldValues
