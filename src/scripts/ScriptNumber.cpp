/*
 * Turns a script's number field into a signed 32-bit value. parse() skips leading spaces and takes
 * an optional sign, chooses decimal or hexadecimal by the prefix, and hands the digits to
 * parseDecimal or parseHex. ReadScriptInteger turns an empty result into the thrown error; no
 * state is kept between calls.
 */
#include "scripts/ScriptNumber.h"

#include <optional>
#include <string>

#include "platform/Error.h"

namespace stm {

namespace {

// The value 0 to 15 of one hexadecimal digit in either case; any other character gives nothing,
// which makes parseHex reject the whole field.
std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// The 32-bit pattern of hexadecimal digits; nothing when a digit is missing or wrong, or when
// more than 8 digits follow the leading zeros.
std::optional<std::uint32_t> parseHex(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const auto digit = hexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        // Leading zeros do not count toward the 8-digit limit, so "0000000012345678" is accepted
        // while "123456789" fails at its ninth digit.
        if (significant > 0 || *digit != 0) {
            if (++significant > 8) {
                return std::nullopt;
            }
        }
        // Because of the limit above, no significant digit is ever shifted out of the 32 bits.
        value = (value << 4) | *digit;
    }
    return value;
}

std::optional<std::int32_t> parseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t kLimit = 2147483648;  // the magnitude of the most negative value
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Checked after each digit, so the magnitude never exceeds 2147483648 * 10 + 9 and the
        // 64-bit value cannot overflow.
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    // 2147483648 fits only when negated: "2147483648" fails, "-2147483648" gives the most negative
    // value.
    if (!negative && magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> parse(std::string_view text) {
    // Only spaces are skipped; tabs, and spaces after the digits, make the field fail later as
    // non-digits.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    bool negative = false;
    // The sign comes before the prefix, so "-$10" gives -16 while "$-10" fails in parseHex.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t prefix = 0;
    // "$", "x" or "X" is a one-character prefix; "0x" needs both characters, so "0" alone stays
    // decimal and gives 0, while a bare "x" leaves no digits and fails.
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        prefix = 1;
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        prefix = 2;
    }
    if (prefix == 0) {
        return parseDecimal(text, negative);
    }
    const auto pattern = parseHex(text.substr(prefix));
    if (!pattern) {
        return std::nullopt;
    }
    // Negating in unsigned arithmetic keeps the 32-bit wrap of the pattern (-$80000000 stays itself).
    const std::uint32_t bits = negative ? 0U - *pattern : *pattern;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::int32_t ReadScriptInteger(std::string_view text) {
    if (const auto value = parse(text)) {
        return *value;
    }
    throw Error("''" + std::string(text) + "'' is not a valid integer value");
}

}  // namespace stm
