/*
 * Serves bytes of resources.assets to the clip record scan and scans one record with them.
 * AssetBytes keeps a buffer that is either a fixed in-memory region or a block refilled from the
 * file. scanClipRecord finds the marker that ends the name and works out where the next record
 * starts. Any missing byte becomes std::nullopt.
 */
#include "gamedata/ClipRecordReader.h"

namespace stm {

namespace {
constexpr unsigned char kMarkerFirst = 2;
constexpr unsigned char kMarkerSecond = 14;
constexpr std::int64_t kMarkerSecondOffset = 4;
constexpr std::int64_t kAfterTail = 24;
}  // namespace

AssetBytes::AssetBytes(platform::File& file, std::size_t blockSize)
    : file_(&file), blockSize_(blockSize == 0 ? kDefaultBlock : blockSize) {}

AssetBytes::AssetBytes(std::string_view region, std::int64_t regionPosition)
    : buffer_(region), bufferPosition_(regionPosition) {}

std::optional<unsigned char> AssetBytes::byteAt(std::int64_t position) {
    if (position < 0) {
        return std::nullopt;
    }
    const auto inBuffer = [&] {
        return position >= bufferPosition_ &&
               position - bufferPosition_ < static_cast<std::int64_t>(buffer_.size());
    };
    // In file mode a miss refills the buffer with one block that starts at `position` itself. Near
    // the end of the file the block is short, and at or past the end it is empty, giving nullopt.
    if (!inBuffer() && file_ != nullptr) {
        buffer_.resize(blockSize_);
        file_->seek(static_cast<std::uint64_t>(position));
        buffer_.resize(file_->read(buffer_.data(), buffer_.size()));
        bufferPosition_ = position;
    }
    if (!inBuffer()) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(buffer_[static_cast<std::size_t>(position - bufferPosition_)]);
}

std::optional<std::uint32_t> AssetBytes::wordAt(std::int64_t position) {
    std::uint32_t word = 0;
    // Built from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) {
        const auto byte = byteAt(position + i);
        if (!byte) {
            return std::nullopt;
        }
        word = (word << 8) | *byte;
    }
    return word;
}

std::optional<ScannedClip> scanClipRecord(AssetBytes& bytes, std::int64_t position) {
    ScannedClip clip;
    const auto length = bytes.wordAt(position);
    if (!length) {
        return std::nullopt;
    }
    clip.nameLength = *length;
    clip.namePos = position + 4;
    for (std::int64_t at = clip.namePos;; ++at) {
        const auto byte = bytes.byteAt(at);
        if (!byte) {
            return std::nullopt;
        }
        // A byte 2 whose partner four bytes on is not 14 falls through and is kept as a name byte.
        if (*byte == kMarkerFirst) {
            const auto second = bytes.byteAt(at + kMarkerSecondOffset);
            if (!second) {
                return std::nullopt;
            }
            if (*second == kMarkerSecond) {
                clip.markerPos = at;
                break;
            }
        }
        clip.nameBytes.push_back(static_cast<char>(*byte));
    }
    const std::int64_t afterTail = clip.markerPos + kAfterTail;
    const auto following = bytes.wordAt(afterTail);
    // A marker at 100 puts the tail's end at 124. A zero word there makes the next record start at
    // 128; a non-zero or missing word makes it start at 124.
    clip.next = (following && *following == 0) ? afterTail + 4 : afterTail;
    return clip;
}

}  // namespace stm
