#pragma once

#include <stdexcept>
#include <string>

namespace stm {

// The one error type of the program. An operation that fails throws it; the message is the text
// that the error report shows (the report adds the final "." itself, see shell/ErrorReport.h).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace stm
