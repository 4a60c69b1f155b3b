// The field value conversions: a value a caller gives is either refused or taken in its field's
// kind, in a form that is written and read back as the same value; what another tool wrote is
// either refused or read as a value that does the same. Nothing is guessed from a
// floating-point number.
//
// Input: a letter for the field's kind (t text, w whole, b truth, d date, m money), a letter for
// the given value's type (s text, i signed, u unsigned, r floating point, b truth, d date,
// m amount, n none), a locale letter, then the payload the value is made from.
#include "core/dates.h"
#include "core/fieldvalues.h"
#include "core/money.h"
#include "fuzzinput.h"

#include <QByteArray>

using fuzz::require;

namespace {

FieldKind kindFor(QChar c)
{
    switch (c.unicode()) {
    case u't':
        return FieldKind::Text;
    case u'w':
        return FieldKind::Whole;
    case u'b':
        return FieldKind::Truth;
    case u'd':
        return FieldKind::Date;
    case u'm':
        return FieldKind::Money;
    default:
        return FieldKind(c.unicode() % 5);
    }
}

QVariant givenValue(QChar type, const QString& payload)
{
    const std::int64_t number = fuzz::numberOf(payload);
    switch (type.unicode()) {
    case u'i':
        return QVariant(qint64(number));
    case u'u': {
        bool ok = false;
        const qulonglong value = payload.trimmed().toULongLong(&ok);
        return QVariant::fromValue(ok ? value : qulonglong(fuzz::hashOf(payload)));
    }
    case u'r':
        return QVariant(payload.toDouble());
    case u'b':
        return QVariant(number % 2 != 0);
    case u'd':
        return QVariant(QDate::fromJulianDay(number));
    case u'm':
        return QVariant::fromValue(Money::fromUnits(number));
    case u'n':
        return QVariant();
    case u'y':
        return QVariant(payload.toUtf8());
    default:
        return QVariant(payload);
    }
}

QMetaType typeOfKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return QMetaType::fromType<QString>();
    case FieldKind::Whole:
        return QMetaType::fromType<qlonglong>();
    case FieldKind::Truth:
        return QMetaType::fromType<bool>();
    case FieldKind::Date:
        return QMetaType::fromType<QDate>();
    case FieldKind::Money:
        return QMetaType::fromType<Money>();
    }
    return {};
}

// The class SQLite gives a value as the driver binds it.
QString classOf(const QVariant& stored)
{
    if (stored.isNull())
        return QStringLiteral("null");
    return stored.metaType() == QMetaType::fromType<QString>() ? QStringLiteral("text")
                                                               : QStringLiteral("integer");
}

// A value of the kind is written and read back as itself.
void checkKept(FieldKind kind, const QVariant& value, const QString& context)
{
    require(value.metaType() == typeOfKind(kind), "a value is held in its kind's type",
            context + QString::fromLatin1(value.typeName()));
    if (kind == FieldKind::Date)
        require(isInDateRange(value.toDate()), "a date lies in the range", context);
    bool ok = false;
    const QVariant stored = storageValue(kind, value, &ok);
    require(ok && !stored.isNull(), "a value of the kind has a stored form", context);
    const QVariant back = FieldValues::fromStored(kind, stored, classOf(stored));
    require(FieldValues::sameValue(back, value), "the stored form reads back as the value",
            context + QStringLiteral(" stored as ") + stored.toString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (all.size() < 3)
        return 0;
    const FieldKind kind = kindFor(all.at(0));
    const QLocale locale = fuzz::localeFor(all.at(2));
    const QString payload = all.mid(3);
    QLocale::setDefault(locale);
    const QVariant given = givenValue(all.at(1), payload);
    const QString context = QStringLiteral("%1 as %2 in %3: [%4] ")
                                .arg(FieldValues::kindText(kind),
                                     QString::fromLatin1(given.typeName()), locale.name(), payload);

    if (const std::optional<QVariant> taken = FieldValues::toKind(kind, given)) {
        if (!taken->isNull())
            checkKept(kind, *taken,
                      context + QStringLiteral("taken as ") + FieldValues::shownGiven(*taken) +
                          QLatin1Char(' '));
    }
    (void)FieldValues::shownGiven(given);

    // What another tool may have written: the payload as text, its number as an integer.
    const QVariant rawText(payload);
    const QVariant rawInteger(qint64(fuzz::numberOf(payload)));
    for (const auto& [raw, type] : {std::pair(rawText, QStringLiteral("text")),
                                    std::pair(rawInteger, QStringLiteral("integer"))}) {
        const QVariant read = FieldValues::fromStored(kind, raw, type);
        const QString readContext = context + QStringLiteral("stored as ") + type +
                                    QLatin1Char(' ') + FieldValues::shownStored(raw, type) +
                                    QLatin1Char(' ');
        if (read.isValid())
            checkKept(kind, read, readContext);
    }
    const QVariant real(payload.toDouble());
    require(!FieldValues::fromStored(kind, real, QStringLiteral("real")).isValid(),
            "a floating-point number is never read as a value", context);

    if (const std::optional<QDate> date = FieldValues::isoDate(payload))
        require(date->toString(QStringLiteral("yyyy-MM-dd")) == payload,
                "a stored date is exactly its YYYY-MM-DD form", context);
    if (const std::optional<qint64> digits = FieldValues::digitsValue(payload))
        require(FieldValues::digitsValue(QString::number(*digits)) == digits,
                "a whole number's digits read back", context);
    return 0;
}
