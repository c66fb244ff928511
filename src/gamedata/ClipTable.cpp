#include "gamedata/ClipTable.h"

#include <limits>
#include <string>

#include "gamedata/ClipRecordReader.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/PathText.h"
#include "platform/TextCodePage.h"

namespace stm {

namespace {

std::int32_t readTrackRecord(AssetBytes& bytes, const platform::File& file, EditorModel& model,
                             std::int32_t position) {
    // Guards the fixed table against a caller that reads past the records of one scan.
    if (model.TrackCount < 0 || static_cast<std::size_t>(model.TrackCount) >= model.TrackTable.size()) {
        throw Error("The track table is full at " + std::to_string(model.TrackCount) + " tracks");
    }
    const auto clip = scanClipRecord(bytes, position);
    if (!clip) {
        throw Error("The file \"" + platform::pathToUtf8(file.path()) +
                    "\" ends before the marker of the music clip record at position " +
                    std::to_string(position));
    }
    // Positions are 32-bit words of the file; a name running past 2 GiB cannot be recorded.
    if (clip->next > std::numeric_limits<std::int32_t>::max()) {
        throw Error("The music clip record at position " + std::to_string(position) + " of \"" +
                    platform::pathToUtf8(file.path()) + "\" runs past 2 GiB");
    }
    auto& entry = model.TrackTable[static_cast<std::size_t>(model.TrackCount)];
    entry.NameLength = static_cast<std::int32_t>(clip->nameLength);
    entry.NamePos = static_cast<std::int32_t>(clip->namePos);
    entry.SizeFieldPos = static_cast<std::int32_t>(clip->sizeFieldPos());
    entry.OffsetFieldPos = static_cast<std::int32_t>(clip->offsetFieldPos());

    const std::string name = platform::latin1ToUtf8(clip->nameBytes);
    model.ListBox1.add(name);
    model.ListBox2.add(NoTrackAssigned);
    model.ListBox3.add(name);
    ++model.TrackCount;
    return static_cast<std::int32_t>(clip->next);
}

platform::File openAssets(const ProgramFolder& folder) {
    return platform::File::open(folder.join(game::names::ResourcesAssets), platform::OpenMode::Read);
}

}  // namespace

std::int32_t ReadTrackRecord(const ProgramFolder& folder, EditorModel& model, std::int32_t position) {
    auto file = openAssets(folder);
    AssetBytes bytes(file);
    return readTrackRecord(bytes, file, model, position);
}

void LoadCleanTrackList(const ProgramFolder& folder, EditorModel& model) {
    model.ListBox1.clear();
    model.ListBox2.clear();
    model.TrackCount = 0;
    // One open and, for a clean region, one read: the block covers the region and the word after it.
    auto file = openAssets(folder);
    AssetBytes bytes(file);
    std::int32_t position = game::TrackListOffset;
    for (int i = 0; i < game::ClipCount; ++i) {
        position = readTrackRecord(bytes, file, model, position);
    }
}

}  // namespace stm
