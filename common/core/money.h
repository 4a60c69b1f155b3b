#pragma once

#include <QDebug>
#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

// An exact amount in ten-thousandths. Arithmetic that would leave the 64-bit range gives no
// value instead of wrapping, so a caller can never store or show a wrapped amount.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money one() { return Money(Scale); }
    static std::optional<Money> fromWhole(std::int64_t whole);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;
    std::optional<Money> negated() const;
    // The product rounded to four decimals, a half away from zero.
    std::optional<Money> times(Money other) const;
    // Rounded to the given number of decimals (0 to 4), a half away from zero.
    std::optional<Money> rounded(int decimals) const;

    // Plain decimal text with '.' and only the decimals it holds: 0.06, 0.0625, 0, 1234.5, -2.5.
    // This is also the storage form in the database files.
    QString toPlainString() const;
    // Reads the plain form back (an optional '-', digits, an optional '.' and up to four decimals);
    // anything else is no amount.
    static std::optional<Money> fromPlainString(const QString& text);

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

// Lets qDebug() show an amount, also inside a QVariant, in its plain form.
QDebug operator<<(QDebug debug, Money amount);

Q_DECLARE_METATYPE(Money)
