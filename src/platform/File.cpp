#include "platform/File.h"

#include "platform/Error.h"

namespace stm::platform {

void File::readExact(void* buffer, std::size_t count) {
    if (read(buffer, count) != count) {
        throw Error("Stream read error");
    }
}

void File::writeAll(const void* buffer, std::size_t count) {
    if (write(buffer, count) != count) {
        throw Error("Stream write error");
    }
}

}  // namespace stm::platform
