#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace stm::platform {

// A seam for tests: while a ScopedIoFault lives, the platform layer's writes on this thread
// behave as on a disk that holds only `bytesThatFit` more bytes (a short write, then nothing),
// and its reads fail once `bytesReadable` bytes have been read. Copies obey both.
class ScopedIoFault {
  public:
    struct Limits {
        std::optional<std::uint64_t> bytesThatFit;
        std::optional<std::uint64_t> bytesReadable;
    };
    explicit ScopedIoFault(Limits limits);
    ~ScopedIoFault();
    ScopedIoFault(const ScopedIoFault&) = delete;
    ScopedIoFault& operator=(const ScopedIoFault&) = delete;

  private:
    Limits previous_;
};

namespace io_faults {
// How many of `requested` bytes the platform may write now; counts them as written.
std::size_t admitWrite(std::size_t requested);
// Whether a read of `requested` bytes may go ahead; counts them as read. False means fail it.
bool admitRead(std::size_t requested);
// Whether any fault is set up (the fast copy paths step aside for the counting ones then).
bool active();
}  // namespace io_faults

}  // namespace stm::platform
