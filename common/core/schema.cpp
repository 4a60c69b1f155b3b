/*
 * Finds tables and fields by name and turns typed values into the form SQLite stores. Lookups
 * return pointers into the spec's own lists, or null when no name fits, so a pointer holds only
 * while its list is unchanged. Conversion goes by the value's exact type and the field's kind.
 */
#include "schema.h"

#include "dates.h"
#include "money.h"

#include <QDate>

#include <limits>

// SQLite compares names without regard to case, so the lookups do too; an exact match wins.
template <typename List, typename Item>
static const Item* findByName(const List& list, const QString& name)
{
    const Item* loose = nullptr;
    for (const Item& item : list) {
        if (item.name == name)
            return &item;
        // Keeps the first loose match but reads on, since an exact match may still follow.
        if (!loose && item.name.compare(name, Qt::CaseInsensitive) == 0)
            loose = &item;
    }
    return loose;
}

const FieldSpec* TableSpec::field(const QString& name) const
{
    return findByName<QList<FieldSpec>, FieldSpec>(fields, name);
}

const TableSpec* DatabaseSpec::table(const QString& name) const
{
    return findByName<QList<TableSpec>, TableSpec>(tables, name);
}

// No value counts as success and gives an invalid QVariant, which binds as NULL. A value of the
// wrong type gives the same, so only ok tells the two apart.
QVariant storageValue(FieldKind kind, const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    switch (kind) {
    case FieldKind::Text:
        if (type == QMetaType::fromType<QString>()) {
            // The driver binds a null QString as NULL: empty text must stay empty text.
            const QString text = value.toString();
            return text.isNull() ? QStringLiteral("") : text;
        }
        break;
    case FieldKind::Whole:
        switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toLongLong();
        case QMetaType::ULongLong:
        case QMetaType::ULong: {
            const qulonglong u = value.toULongLong();
            // SQLite integers are signed 64-bit: 9223372036854775808 would turn negative, so it is
            // refused.
            if (u <= qulonglong(std::numeric_limits<qint64>::max()))
                return qint64(u);
            break;
        }
        default:
            break;
        }
        break;
    // Only a real bool passes; an int 1 is refused.
    case FieldKind::Truth:
        if (type == QMetaType::fromType<bool>())
            return value.toBool() ? 1 : 0;
        break;
    case FieldKind::Date:
        if (type == QMetaType::fromType<QDate>() && isInDateRange(value.toDate()))
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case FieldKind::Money:
        if (type == QMetaType::fromType<Money>())
            return value.value<Money>().toPlainString();
        break;
    }
    if (ok)
        *ok = false;
    return {};
}

QString sqlColumnType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Whole:
    case FieldKind::Truth:
        return QStringLiteral("INTEGER");
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::Money:
        break;
    }
    // Text affinity keeps an amount's digits as written, where a numeric column would turn "12.50"
    // into 12.5.
    return QStringLiteral("TEXT");
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    // Doubling keeps a quote inside the identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
