/*
 * Turns field values into the QVariant type of their FieldKind and words the refused ones for
 * messages. There are two ways in: fromStored() takes what the driver read, judged by the class
 * word that storageClass() gives, and toKind() takes what a caller hands over, with the looser
 * forms people type. They report refusal differently: fromStored() by an invalid QVariant,
 * toKind() by std::nullopt. No state is kept between calls apart from one compiled pattern.
 */
#include "fieldvalues.h"

#include "dates.h"
#include "money.h"
#include "numbertext.h"
#include "schema.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace FieldValues {

QString kindText(FieldKind kind)
{
    // With no default label, a compiler can warn here when a new FieldKind is added.
    switch (kind) {
    case FieldKind::Text:
        return QStringLiteral("a text");
    case FieldKind::Whole:
        return QStringLiteral("a whole number");
    case FieldKind::Truth:
        return QStringLiteral("a truth value (0 or 1)");
    case FieldKind::Date:
        return QStringLiteral("a date (YYYY-MM-DD)");
    case FieldKind::Money:
        return QStringLiteral("an exact amount");
    }
    return {};
}

// The pattern settles the form and toLongLong() the range: "+7" gives 7, while 9223372036854775808
// matches the pattern but overflows qint64 and gives no value.
std::optional<qint64> digitsValue(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// YYYY-MM-DD exactly; read by hand, as every row of a walk has one.
std::optional<QDate> isoDate(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return std::nullopt;
    // Gives -1 on the first character that is not an ASCII digit; digits alone can't produce a
    // negative, so the two never mix. The size check above keeps each index inside the text.
    auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // Well-formed digits may still name no day: "2024-02-29" passes, "2026-02-29" and a year of
    // "0000" do not.
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// What another tool may have written, read without guessing: an invalid QVariant means the
// stored value is not of the field's kind. SQL NULL is handled by the caller.
QVariant fromStored(FieldKind kind, const QVariant& raw, const QString& type)
{
    // The type must be a word from storageClass(). "real" and "blob" match no branch below, so
    // they are refused for every kind and a floating-point number is never rounded into an amount.
    const bool isText = type == QLatin1String("text");
    const bool isInteger = type == QLatin1String("integer");
    switch (kind) {
    case FieldKind::Text:
        if (isText) {
            const QString text = raw.toString();
            return text.isNull() ? QStringLiteral("") : text; // empty text is a value
        }
        if (isInteger)
            return QString::number(raw.toLongLong());
        break;
    case FieldKind::Whole:
        if (isInteger)
            return raw.toLongLong();
        if (isText) {
            if (auto value = digitsValue(raw.toString()))
                return *value;
        }
        break;
    case FieldKind::Truth:
        if (isInteger || isText) {
            // Both classes are compared as text, so the integer 1 and the text "1" are true, while
            // 2 or "01" is refused.
            const QString text = isInteger ? QString::number(raw.toLongLong()) : raw.toString();
            if (text == QLatin1String("0") || text == QLatin1String("1"))
                return text == QLatin1String("1");
        }
        break;
    case FieldKind::Date:
        if (isText) {
            if (auto date = isoDate(raw.toString()))
                return *date;
        }
        break;
    case FieldKind::Money:
        if (isText) {
            if (auto amount = Money::fromPlainString(raw.toString()))
                return QVariant::fromValue(*amount);
        }
        if (isInteger) {
            if (auto amount = Money::fromWhole(raw.toLongLong()))
                return QVariant::fromValue(*amount);
        }
        break;
    }
    return {};
}

// The storage class of a column value, told by the type the driver hands it back in.
QString storageClass(const QSqlQuery& query, int column, const QVariant& raw)
{
    // Asked of the query first, because the switch below goes by type alone and has no answer for
    // NULL.
    if (query.isNull(column))
        return QStringLiteral("null");
    switch (raw.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QStringLiteral("integer");
    case QMetaType::Double:
        return QStringLiteral("real");
    case QMetaType::QByteArray:
        return QStringLiteral("blob");
    default:
        return QStringLiteral("text");
    }
}

QString shownStored(const QVariant& raw, const QString& type)
{
    if (type == QLatin1String("blob"))
        return QStringLiteral("binary data");
    // Seventeen significant digits tell any two doubles apart, so a stored 0.1 shows as
    // 0.10000000000000001.
    if (type == QLatin1String("real"))
        return QStringLiteral("the floating-point number %1").arg(raw.toDouble(), 0, 'g', 17);
    return QLatin1Char('"') + raw.toString() + QLatin1Char('"');
}

// Leaves out bool and the floating-point types, so toKind() does not take true or 1.0 as an
// amount.
bool isIntegral(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A value given to setValue() or a criterion, taken in the field's kind. An invalid QVariant in
// the result means it could not be taken; a null one is no value.
std::optional<QVariant> toKind(FieldKind kind, const QVariant& value)
{
    // An optional that holds an empty QVariant means "no value" and is a success; std::nullopt at
    // the end is the refusal. Callers must test the optional before the QVariant.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isString = value.metaType() == QMetaType::fromType<QString>();
    const QString text = isString ? value.toString() : QString();
    // An emptied entry clears a field of any other kind, but for Text the empty string is itself a
    // value.
    if (isString && text.isEmpty() && kind != FieldKind::Text)
        return QVariant();
    switch (kind) {
    case FieldKind::Text:
        if (isString)
            return text;
        break;
    case FieldKind::Whole:
        if (isString) {
            if (auto whole = toWholeNumber(text))
                return qint64(*whole);
            break;
        }
        // storageValue() is called only for its ok flag, which decides whether toLongLong() may be
        // trusted with this value.
        if (bool ok = false; storageValue(kind, value, &ok), ok)
            return value.toLongLong();
        break;
    case FieldKind::Truth:
        if (value.metaType() == QMetaType::fromType<bool>())
            return value.toBool();
        if (isString && (text == QLatin1String("0") || text == QLatin1String("1")))
            return text == QLatin1String("1");
        if (isIntegral(value) && (value.toLongLong() == 0 || value.toLongLong() == 1))
            return value.toLongLong() == 1;
        break;
    case FieldKind::Date:
        if (value.metaType() == QMetaType::fromType<QDate>() && isInDateRange(value.toDate()))
            return value.toDate();
        if (isString) {
            // The locale's forms are tried before YYYY-MM-DD. parseDate() trims for itself, but
            // isoDate() insists on exactly ten characters, hence the trimming in the second call.
            if (auto date = parseDate(text))
                return *date;
            if (auto date = isoDate(text.trimmed()))
                return *date;
        }
        break;
    case FieldKind::Money:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value;
        if (isString) {
            if (auto amount = parseMoney(text))
                return QVariant::fromValue(*amount);
            // A string that is no amount stops here; a double gets past this block but fails
            // isIntegral() and is refused as well.
            break;
        }
        // Taken as a whole number first: an unsigned one past the signed range must not wrap.
        if (bool ok = false; isIntegral(value)) {
            const QVariant whole = storageValue(FieldKind::Whole, value, &ok);
            if (auto amount = ok ? Money::fromWhole(whole.toLongLong()) : std::nullopt)
                return QVariant::fromValue(*amount);
        }
        break;
    }
    return std::nullopt;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // QVariant's own == converts between number types, so an int 1 would equal a qint64 1. Here
    // they differ: bring both sides to the field's kind before comparing.
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<Money>())
        return a.value<Money>() == b.value<Money>();
    return a == b;
}

QString shownGiven(const QVariant& value)
{
    // An amount is shown bare, while other values that convert to text are quoted, which makes
    // stray spaces visible.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toPlainString();
    if (value.canConvert<QString>())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return QStringLiteral("a value of the type %1").arg(QString::fromLatin1(value.typeName()));
}

} // namespace FieldValues
