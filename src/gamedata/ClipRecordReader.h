#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/File.h"

namespace stm {

// The bytes of resources.assets that the clip record scan reads: either the file itself, read a
// block at a time wherever the scan asks, or a copy of one region held in memory, outside which
// the file is taken to have no bytes. The scan moves forward over about 3 KB, so one block read
// usually serves a whole scan.
class AssetBytes {
  public:
    static constexpr std::size_t kDefaultBlock = 4096;

    explicit AssetBytes(platform::File& file, std::size_t blockSize = kDefaultBlock);
    AssetBytes(std::string_view region, std::int64_t regionPosition);

    // The byte at `position`; std::nullopt where there is none (past the end, before the start).
    std::optional<unsigned char> byteAt(std::int64_t position);
    // The little-endian word at `position`; std::nullopt unless all four bytes are there.
    std::optional<std::uint32_t> wordAt(std::int64_t position);

  private:
    platform::File* file_ = nullptr;
    std::size_t blockSize_ = kDefaultBlock;
    std::string buffer_;
    std::int64_t bufferPosition_ = 0;
};

// One clip record as the scan found it. The name runs from namePos to the clip marker, whatever
// the stored length says, so it holds any zero bytes that pad it.
struct ScannedClip {
    std::uint32_t nameLength = 0;
    std::int64_t namePos = 0;
    std::string nameBytes;
    std::int64_t markerPos = 0;  // the byte 2 that begins the record's tail
    std::int64_t next = 0;       // where the next record begins

    std::int64_t sizeFieldPos() const { return markerPos + 16; }
    std::int64_t offsetFieldPos() const { return markerPos + 20; }
};

// Scans the clip record at `position`: its length word, then name bytes up to the marker, a byte
// 2 with a byte 14 four bytes after it (a byte 2 without it belongs to the name). After the
// six-word tail comes the next record's non-zero length word or a zero filler word to skip.
// std::nullopt when the bytes end before the marker is found. When they end right after the
// tail, the next record is taken to begin there, so only a scan of that next record fails.
std::optional<ScannedClip> scanClipRecord(AssetBytes& bytes, std::int64_t position);

}  // namespace stm
