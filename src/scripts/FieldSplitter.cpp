#include "scripts/FieldSplitter.h"

#include <algorithm>

namespace stm {

namespace {

// Drops the last character of UTF-8 text: its lead byte and any continuation bytes.
void dropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) {
            break;
        }
    }
}

// Reads the quoted field that starts at line[at] (the opening quote); moves `at` past it.
std::string readQuoted(std::string_view line, std::size_t& at) {
    std::string text;
    std::size_t i = at + 1;
    while (i < line.size()) {
        if (line[i] != FieldSplitter::kQuote) {
            text.push_back(line[i++]);
        } else if (i + 1 < line.size() && line[i + 1] == FieldSplitter::kQuote) {
            text.push_back(FieldSplitter::kQuote);
            i += 2;
        } else {
            at = i + 1;  // right after the closing quote
            return text;
        }
    }
    // No closing quote: the field ends the line, one character short.
    dropLastCharacter(text);
    at = line.size();
    return text;
}

}  // namespace

std::vector<std::string> FieldSplitter::split(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == kQuote) {
            fields.push_back(readQuoted(line, at));
        } else {
            const std::size_t end = std::min(line.find(kDelimiter, at), line.size());
            fields.emplace_back(line.substr(at, end - at));
            at = end;
        }
        if (at < line.size() && line[at] == kDelimiter) {
            ++at;
            if (at == line.size()) {
                fields.emplace_back();  // a trailing "*" ends the line with one empty field
            }
        }
    }
    return fields;
}

}  // namespace stm
