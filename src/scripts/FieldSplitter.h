#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stm {

// Cuts one decoded script line (UTF-8) into its fields: "*" separates them, and a field that
// starts with a double quote is quoted (it may hold "*"; a pair of double quotes stands for one).
class FieldSplitter {
  public:
    static constexpr char kDelimiter = '*';
    static constexpr char kQuote = '"';

    // An empty line has no fields at all; "a*" has two ("a" and an empty one). An unterminated
    // quoted field takes the rest of the line less its last character and ends the line.
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace stm
