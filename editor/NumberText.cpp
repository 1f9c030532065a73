// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/NumberText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace editor {
namespace {

// U+3000 becomes a space, and U+FF01 to U+FF5E map by offset onto 0x21 to 0x7E (full-width '５',
// U+FF15, becomes '5'). Any other non-ASCII character becomes 0x7F, which ends the number.
QByteArray foldedToAscii(const QString &text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x3000)
            ascii.append(' ');
        else if (u >= 0xFF01 && u <= 0xFF5E)
            ascii.append(char(u - 0xFF01 + 0x21));
        else if (u < 0x80)
            ascii.append(char(u));
        else
            ascii.append('\x7F'); // stops the number
    }
    return ascii;
}

// The longest leading decimal number, read the same whatever the user's locale.
double leadingNumber(const QByteArray &ascii)
{
    const char *p = ascii.constData();
    const char *end = p + ascii.size();
    // Leading whitespace is skipped, so "  42" reads as 42.
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
        ++p;
    double sign = 1.0;
    if (p < end && (*p == '+' || *p == '-'))
        sign = *p++ == '-' ? -1.0 : 1.0;
    const bool digit = p < end && *p >= '0' && *p <= '9';
    // A leading '.' counts only when a digit follows it: ".5" reads 0.5, while "." or "-x" gives
    // 0.
    const bool point = p + 1 < end && *p == '.' && p[1] >= '0' && p[1] <= '9';
    if (!digit && !point)
        return 0.0;
    double value = 0.0;
    // The sign is already taken, and the text starts with a digit or a point, so only a plain
    // decimal with an optional exponent is read. Text after it, such as "px", is ignored.
    const auto [last, status] = std::from_chars(p, end, value, std::chars_format::general);
    // A negative exponent means underflow and gives 0; anything else is overflow and gives
    // ±infinity. "1e999" becomes +inf and "1e-999" becomes 0.
    if (status == std::errc::result_out_of_range) {
        const std::string_view read(p, std::size_t(last - p));
        const auto e = read.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < read.size() && read[e + 1] == '-';
        return tiny ? 0.0 : sign * std::numeric_limits<double>::infinity();
    }
    return sign * value;
}

} // namespace

std::int32_t numberFromText(const QString &text)
{
    const double value = leadingNumber(foldedToAscii(text));
    if (std::isnan(value))
        return 0;
    // Out-of-range values saturate the 64-bit step instead of being undefined.
    constexpr double limit = 9.2233720368547748e18;
    // limit is 2^63: values at or beyond it saturate, and others are truncated toward zero. "1e30"
    // gives INT64_MAX, and "-3.7" gives -3.
    const std::int64_t whole = value >= limit    ? std::numeric_limits<std::int64_t>::max()
                               : value <= -limit ? std::numeric_limits<std::int64_t>::min()
                                                 : std::int64_t(std::trunc(value));
    // Keeps the low 32 bits: 4294967297 becomes 1, and INT64_MAX becomes -1.
    return std::int32_t(std::uint32_t(std::uint64_t(whole)));
}

} // namespace editor
