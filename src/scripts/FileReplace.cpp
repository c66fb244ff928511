/*
 * Rewrites every occurrence of a byte pattern in an open file while holding only one window of it
 * in memory. OccurrenceScanner slides that window over the file and reports where each occurrence
 * starts. ReplaceAllInFile overwrites occurrences in place when the lengths match. Otherwise
 * replaceThroughCopy streams the unchanged stretches and the replacements into a StreamedResult,
 * which takes the file's place on commit. The scanner and the result both seek the same file
 * before each transfer, so their reads and copies can interleave.
 */
#include "scripts/FileReplace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"

namespace stm {

namespace {

// Finds occurrences of a pattern in [0, length) of a file through a sliding window, so that
// memory stays at one window however long the file is.
class OccurrenceScanner {
  public:
    // The window is at least twice the pattern, so after keeping up to pattern-1 bytes each refill
    // still reads at least pattern+1 new bytes. The searcher refers to the pattern's bytes, which
    // must outlive the scanner.
    OccurrenceScanner(platform::File& file, std::string_view pattern, std::uint64_t length,
                      std::size_t blockSize)
        : file_(file),
          pattern_(pattern),
          length_(length),
          window_(std::max(blockSize, 2 * pattern.size())),
          searcher_(pattern.begin(), pattern.end()) {}

    // The first occurrence that starts at or after `from`. Before the window moves on,
    // `passed(position)` is told that no occurrence starts in [from, position).
    std::optional<std::uint64_t> find(std::uint64_t from, const std::function<void(std::uint64_t)>& passed) {
        // A `from` outside the filled window restarts it there. A `from` inside it, as after a
        // previous hit, reuses the bytes already read.
        if (from < windowStart_ || from > windowStart_ + filled_) {
            windowStart_ = from;
            filled_ = 0;
        }
        for (;;) {
            const char* begin = window_.data() + (from - windowStart_);
            const char* end = window_.data() + filled_;
            const char* hit = std::search(begin, end, searcher_);
            if (hit != end) {
                return windowStart_ + static_cast<std::uint64_t>(hit - window_.data());
            }
            const std::uint64_t windowEnd = windowStart_ + filled_;
            if (windowEnd >= length_) {
                return std::nullopt;
            }
            // Keep the bytes that may begin an occurrence reaching into the next block.
            const std::uint64_t keepFrom =
                std::max(from, windowEnd - std::min<std::uint64_t>(filled_, pattern_.size() - 1));
            // Example: pattern "abc" and an 8-byte window filled with bytes 0 to 7, with no hit.
            // keepFrom is 8 - 2 = 6, so bytes 6 and 7 move to the front and 6 new bytes come from
            // position 8. `passed(6)` reports that nothing starts before 6.
            if (keepFrom > from) {
                passed(keepFrom);
            }
            const auto kept = static_cast<std::size_t>(windowEnd - keepFrom);
            std::memmove(window_.data(), window_.data() + (keepFrom - windowStart_), kept);
            windowStart_ = keepFrom;
            filled_ = kept;
            from = keepFrom;
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(window_.size() - kept, length_ - windowEnd));
            file_.seek(windowEnd);
            const std::size_t got = file_.read(window_.data() + kept, want);
            if (got != want) {
                throw Error("Stream read error");
            }
            filled_ += got;
        }
    }

  private:
    platform::File& file_;
    std::string_view pattern_;
    std::uint64_t length_;
    std::vector<char> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t filled_ = 0;
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
};

// Builds the result in a temporary file beside the target, never longer than `limit` bytes.
class StreamedResult {
  public:
    StreamedResult(platform::File& target, std::uint64_t limit)
        : target_(target),
          limit_(limit),
          path_(platform::temporarySibling(target.path())),
          out_(platform::File::open(path_, platform::OpenMode::Create)) {}
    // Removes the temporary while `out_` is still open, as it is when an error ends the work
    // before commit.
    ~StreamedResult() {
        if (out_.isOpen()) {
            out_.close();
            platform::removeFile(path_);
        }
    }
    StreamedResult(const StreamedResult&) = delete;
    StreamedResult& operator=(const StreamedResult&) = delete;

    bool full() const { return written_ >= limit_; }

    // Copies the target's unchanged bytes [from, to).
    void keep(std::uint64_t from, std::uint64_t to) {
        // Each copy is cut to what is left below the limit, so once the result is full every
        // further keep copies nothing.
        const std::uint64_t count = std::min(to - from, limit_ - written_);
        target_.seek(from);
        if (platform::copyBytes(target_, out_, count) != count) {
            throw Error("Stream read error");
        }
        written_ += count;
    }

    void put(std::string_view bytes) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit_ - written_));
        out_.writeAll(bytes.data(), count);
        written_ += count;
    }

    void commit() { target_.replaceWith(out_); }

  private:
    platform::File& target_;
    std::uint64_t limit_;
    std::filesystem::path path_;
    platform::File out_;
    std::uint64_t written_ = 0;
};

void replaceInPlace(platform::File& file, OccurrenceScanner& scanner, std::string_view replacement) {
    const auto ignore = [](std::uint64_t) {};
    std::uint64_t from = 0;
    while (const auto at = scanner.find(from, ignore)) {
        file.seek(*at);
        file.writeAll(replacement.data(), replacement.size());
        // Searching on from just past the written bytes keeps the matches from overlapping.
        from = *at + replacement.size();
    }
}

// Example: a 4-byte file "xaby", pattern "ab", replacement "abcd". This keeps "x", puts "abc" (cut
// at the limit 4), and the loop stops full, so the file becomes "xabc". With replacement "" the
// file becomes "xy".
void replaceThroughCopy(platform::File& file, OccurrenceScanner& scanner, std::uint64_t firstAt,
                        std::string_view patternBytes, std::string_view replacement, std::uint64_t length) {
    StreamedResult result(file, length);
    std::uint64_t kept = 0;  // the result holds the file's bytes up to here
    // Handed to the scanner as `passed`, so stretches known to hold no occurrence are copied as
    // the window moves on. `kept` records how far the copy has reached.
    const auto keepUpTo = [&](std::uint64_t position) {
        result.keep(kept, position);
        kept = position;
    };
    std::optional<std::uint64_t> at = firstAt;
    while (at && !result.full()) {
        keepUpTo(*at);
        result.put(replacement);
        kept = *at + patternBytes.size();
        at = scanner.find(kept, keepUpTo);
    }
    if (!result.full()) {
        keepUpTo(length);
    }
    result.commit();
}

}  // namespace

void ReplaceAllInFile(platform::File& file, std::string_view pattern, std::string_view replacement,
                      std::size_t blockSize) {
    const std::uint64_t length = file.size();
    if (pattern.empty() || pattern.size() > length) {
        return;
    }
    OccurrenceScanner scanner(file, pattern, length, blockSize);
    // Equal lengths leave every later position where it was, so overwriting needs no copy.
    if (pattern.size() == replacement.size()) {
        replaceInPlace(file, scanner, replacement);
        return;
    }
    const auto first = scanner.find(0, [](std::uint64_t) {});
    if (first) {
        replaceThroughCopy(file, scanner, *first, pattern, replacement, length);
    }
}

}  // namespace stm
