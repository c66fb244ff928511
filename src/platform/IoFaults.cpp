/*
 * Holds this thread's fault limits: each ScopedIoFault installs its own and restores the previous
 * ones when it ends, so faults nest per thread, and the admit functions spend the limits as reads
 * and writes go.
 */
#include "platform/IoFaults.h"

#include <algorithm>

namespace stm::platform {

namespace {
thread_local ScopedIoFault::Limits currentLimits;
}

ScopedIoFault::ScopedIoFault(Limits limits) : previous_(currentLimits) {
    currentLimits = limits;
}

ScopedIoFault::~ScopedIoFault() {
    currentLimits = previous_;
}

namespace io_faults {

std::size_t admitWrite(std::size_t requested) {
    auto& room = currentLimits.bytesThatFit;
    if (!room) {
        return requested;
    }
    const auto admitted = static_cast<std::size_t>(std::min<std::uint64_t>(*room, requested));
    *room -= admitted;
    return admitted;
}

bool admitRead(std::size_t requested) {
    auto& left = currentLimits.bytesReadable;
    if (!left) {
        return true;
    }
    // Asking for more than is left empties the allowance, so later nonzero reads fail too.
    if (*left < requested) {
        *left = 0;
        return false;
    }
    *left -= requested;
    return true;
}

bool active() {
    return currentLimits.bytesThatFit.has_value() || currentLimits.bytesReadable.has_value();
}

}  // namespace io_faults
}  // namespace stm::platform
