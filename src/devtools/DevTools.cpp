#include "devtools/DevTools.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"

namespace stm {

namespace {

using platform::File;
using platform::OpenMode;

// The sample clip: a record that points just past a clean resource file, where the next
// appended audio goes.
constexpr std::string_view kSampleClipName = "Brindlemox-Set1-Legwork";
constexpr std::string_view kSampleLibraryText = "Brindlemox_Set1";
constexpr std::uint32_t kSampleResourceSize = 5406923;

void appendWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::string templateRecord() {
    std::string record;
    appendWord(record, static_cast<std::uint32_t>(kSampleClipName.size()));
    record += kSampleClipName;
    for (const std::uint32_t word :
         {2U, 14U, 0U, 2U, kSampleResourceSize, static_cast<std::uint32_t>(game::CleanResFileSize)}) {
        appendWord(record, word);
    }
    return record;
}

// One length byte: the low 8 bits of the length, as the library's short form takes it.
char lengthByte(std::size_t length) {
    return static_cast<char>(length & 0xFF);
}

std::string sampleLibraryEntry() {
    std::string entry;
    entry += '\x0A';
    entry += lengthByte(kSampleClipName.size() + kSampleLibraryText.size() + 4);
    entry += '\x0A';
    entry += lengthByte(kSampleLibraryText.size());
    entry += kSampleLibraryText;
    entry += '\x12';
    entry += lengthByte(kSampleClipName.size());
    entry += kSampleClipName;
    return entry;
}

}  // namespace

void WriteNewTrackTemplate(const ProgramFolder& folder) {
    const std::string record = templateRecord();
    {
        File templateFile = File::open(folder.join(game::names::NewTrackTemplate), OpenMode::Create);
        templateFile.writeAll(record.data(), record.size());
    }

    // The library is the game's own file: an entry is appended whole or not at all.
    const std::string entry = sampleLibraryEntry();
    File library = File::open(folder.join(game::names::MusicLibrary), OpenMode::WriteExisting);
    const std::uint64_t end = library.size();
    library.seek(end);
    if (library.write(entry.data(), entry.size()) != entry.size()) {
        library.truncate(end);
        throw Error("Stream write error");
    }
}

void SnapshotMusicLibrary(const ProgramFolder& folder) {
    File library = File::open(folder.join(game::names::MusicLibrary), OpenMode::Read);
    File snapshot = File::open(folder.join(game::names::MusicLibrarySnapshot), OpenMode::Create);
    std::array<char, static_cast<std::size_t>(game::MusicLibraryHeadLength)> head{};
    library.read(head.data(), head.size());
    snapshot.writeAll(head.data(), head.size());
    library.close();
    snapshot.close();
}

}  // namespace stm
