/*
 * Does exact arithmetic and text conversion on amounts held as a 64-bit count of ten-thousandths.
 * The arithmetic computes in 128 bits and hands its result to narrow(), which turns anything out
 * of range into no value; products and roundings pass through divideRounded() first. The plain
 * text form reads back to the same amount over the whole range, the smallest one included.
 */
#include "money.h"

#include <limits>

namespace {

// __extension__ keeps -Wpedantic quiet about the compiler's 128-bit type, which every product of
// two amounts needs before it is rounded back into range.
__extension__ typedef __int128 Wide;

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

std::optional<std::int64_t> narrow(Wide value)
{
    if (value > Max || value < Min)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// value / divisor with a half going away from zero.
Wide divideRounded(Wide value, Wide divisor)
{
    // Division truncates toward zero and the remainder takes the sign of value, so its magnitude
    // is what gets compared: -15 / 10 gives -1 with remainder -5, and 5 * 2 >= 10 moves the result
    // to -2. The divisor must be positive.
    Wide quotient = value / divisor;
    Wide remainder = value % divisor;
    if (remainder < 0)
        remainder = -remainder;
    if (remainder * 2 >= divisor)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

} // namespace

std::optional<Money> Money::fromWhole(std::int64_t whole)
{
    if (auto units = narrow(Wide(whole) * Scale))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::plus(Money other) const
{
    if (auto units = narrow(Wide(m_units) + other.m_units))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::minus(Money other) const
{
    if (auto units = narrow(Wide(m_units) - other.m_units))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::negated() const
{
    // The smallest amount has no positive counterpart in 64 bits, so negating it gives no value.
    if (auto units = narrow(-Wide(m_units)))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::times(Money other) const
{
    // Two 63-bit magnitudes fit in 127 bits, so the product itself can never overflow.
    if (auto units = narrow(divideRounded(Wide(m_units) * other.m_units, Scale)))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::rounded(int decimals) const
{
    if (decimals < 0)
        return std::nullopt;
    if (decimals >= 4)
        return *this;
    Wide step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // 1.2345 to two decimals has step 100: 12345 becomes 123, then 12300 units. Rounding away from
    // zero can push an amount near either end out of range, hence the check.
    if (auto units = narrow(divideRounded(m_units, step) * step))
        return Money(*units);
    return std::nullopt;
}

QString Money::toPlainString() const
{
    // The magnitude of the smallest amount has no signed 64-bit form: work unsigned.
    const std::uint64_t magnitude =
        m_units < 0 ? std::uint64_t(0) - std::uint64_t(m_units) : std::uint64_t(m_units);
    QString text = QString::number(magnitude / Scale);
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        // Padding keeps the leading zeros of the fraction: 625 units must read 0.0625, not 0.625.
        QString decimals = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    if (m_units < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<Money> Money::fromPlainString(const QString& text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    const bool negative = size > 0 && text.at(0) == QLatin1Char('-');
    if (negative)
        ++pos;

    auto isDigit = [&](qsizetype at) {
        return at < size && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
    };

    Wide magnitude = 0;
    const qsizetype wholeStart = pos;
    for (; isDigit(pos); ++pos) {
        magnitude = magnitude * 10 + (text.at(pos).unicode() - '0');
        if (magnitude > Wide(Max)) // stops the sum long before it could leave 128 bits
            return std::nullopt;
    }
    if (pos == wholeStart)
        return std::nullopt;
    magnitude *= Scale;

    if (pos < size && text.at(pos) == QLatin1Char('.')) {
        ++pos;
        Wide place = Scale / 10;
        const qsizetype decimalsStart = pos;
        for (; isDigit(pos); ++pos) {
            if (place == 0)
                return std::nullopt; // a fifth decimal is more than an amount holds
            magnitude += (text.at(pos).unicode() - '0') * place;
            place /= 10;
        }
        if (pos == decimalsStart)
            return std::nullopt;
    }
    if (pos != size)
        return std::nullopt;

    // The sign is applied before the range check, because the magnitude of the smallest amount is
    // one more than Max.
    if (auto units = narrow(negative ? -magnitude : magnitude))
        return Money(*units);
    return std::nullopt;
}

QDebug operator<<(QDebug debug, Money amount)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Money(" << qPrintable(amount.toPlainString()) << ')';
    return debug;
}
