#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The targets read their input as UTF-8 text (a broken sequence becomes U+FFFD, as in pasted
// text), so the seeds in fuzz/corpus/ stay readable and a finding shows as text. A leading
// letter picks a locale; any other first character picks one by its code.

namespace fuzz {

struct Input {
    QLocale locale;
    QString text;
};

// Decimal commas, grouping by points, spaces and apostrophes, signs and separators outside ASCII,
// digits outside ASCII, and date forms with the year first, two-digit years and literal text.
inline const QList<std::pair<char, QLocale>>& locales()
{
    static const QList<std::pair<char, QLocale>> list{
        {'u', QLocale(QLocale::English, QLocale::UnitedStates)},
        {'c', QLocale::c()},
        {'g', QLocale(QLocale::German, QLocale::Germany)},
        {'f', QLocale(QLocale::French, QLocale::France)},
        {'s', QLocale(QLocale::German, QLocale::Switzerland)},
        {'a', QLocale(QLocale::Arabic, QLocale::Egypt)},
        {'p', QLocale(QLocale::Persian, QLocale::Iran)},
        {'h', QLocale(QLocale::Hindi, QLocale::India)},
        {'j', QLocale(QLocale::Japanese, QLocale::Japan)},
        {'k', QLocale(QLocale::Korean, QLocale::SouthKorea)},
        {'b', QLocale(QLocale::Bulgarian, QLocale::Bulgaria)},
        {'m', QLocale(QLocale::Hungarian, QLocale::Hungary)},
        {'e', QLocale(QLocale::English, QLocale::SouthAfrica)},
        {'w', QLocale(QLocale::Swedish, QLocale::Sweden)},
        {'i', QLocale(QLocale::Hebrew, QLocale::Israel)},
        {'t', QLocale(QLocale::Thai, QLocale::Thailand)},
    };
    return list;
}

inline QLocale localeFor(QChar c)
{
    for (const auto& [letter, locale] : locales())
        if (c == QLatin1Char(letter))
            return locale;
    return locales().at(c.unicode() % locales().size()).second;
}

// The first character picks the locale; the rest is the text.
inline Input read(const std::uint8_t* data, std::size_t size)
{
    const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (all.isEmpty())
        return {locales().first().second, QString()};
    return {localeFor(all.at(0)), all.mid(1)};
}

// Splits off the first line: {line, rest}; no line break gives {text, empty}.
inline std::pair<QString, QString> firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return {text, QString()};
    return {text.left(end), text.mid(end + 1)};
}

// A number for a line that is none, so that every mutation still moves the value.
inline std::uint64_t hashOf(const QString& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (QChar c : text)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    return hash;
}

inline std::int64_t numberOf(const QString& line)
{
    bool ok = false;
    const qlonglong value = line.trimmed().toLongLong(&ok);
    return ok ? value : std::int64_t(hashOf(line));
}

// A date in years 1 to 9999 for any number.
inline QDate dateOf(std::int64_t number)
{
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 span = QDate(9999, 12, 31).toJulianDay() - first + 1;
    return QDate::fromJulianDay(first + qint64(std::uint64_t(number) % std::uint64_t(span)));
}

// A broken property is a finding: libFuzzer keeps the input that showed it.
inline void require(bool holds, const char* property, const QString& detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n  %s\n", property, qUtf8Printable(detail));
    std::abort();
}

} // namespace fuzz
