/*
 * Tests the scan of the asset file's music list into an EditorModel. LoadCleanTrackList scans the
 * whole list, and ReadTrackRecord reads one record from a position and returns where the next one
 * begins. Each test builds a synthetic game folder through GameFolderTest, or writes hand-made
 * records into a sparse asset file. It then compares TrackTable, TrackCount and the three lists
 * against the layout the builder recorded. Other tests cut the asset file short, remove it, hold
 * it open or fill the table, and check the error text and what each list keeps afterwards.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataTesting.h"
#include "gamedata/ClipTable.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/TextCodePage.h"

namespace stm {
namespace {

using testing::GameFolderTest;
using testing::wordBytes;

// Kept as int64 so that string sizes can be added to it when record positions are worked out.
constexpr std::int64_t kRegionStart = game::TrackListOffset;

class ClipTableTest : public GameFolderTest {};

// Compares a scanned model with the builder's layout, entry by entry. Each name goes through
// latin1ToUtf8 before the comparison, and every track must be listed as "none" in ListBox2. The
// ASSERTs return from this helper only, so a wrong count stops the loop before it indexes past the
// scanned entries.
void expectTableMatchesBuilder(const EditorModel& model, const testing::GameFolderBuilder& game) {
    ASSERT_EQ(model.TrackCount, game::ClipCount);
    ASSERT_EQ(model.ListBox1.size(), static_cast<std::size_t>(game::ClipCount));
    for (std::size_t i = 0; i < game.clips().size(); ++i) {
        const auto& clip = game.clips()[i];
        const auto& entry = model.TrackTable[i];
        EXPECT_EQ(entry.NameLength, static_cast<std::int32_t>(clip.nameLength)) << i;
        EXPECT_EQ(entry.NamePos, clip.namePos) << i;
        EXPECT_EQ(entry.SizeFieldPos, clip.sizeFieldPos) << i;
        EXPECT_EQ(entry.OffsetFieldPos, clip.offsetFieldPos) << i;
        // The padding zeros are scanned into the name but cut from the list.
        EXPECT_EQ(model.ListBox1.at(i), platform::latin1ToUtf8(clip.nameBytes)) << i;
        EXPECT_EQ(model.ListBox2.at(i), "none") << i;
    }
}

// A full scan of the built folder must place every field exactly where the builder wrote it.
TEST_F(ClipTableTest, ScansTheRecordsWhereTheBuilderPutThem) {
    build();
    // The fixture must hold the shapes the scan has to get right, or this test shows little.
    const auto& clips = game_.clips();
    // Each of these three checks needs at least one record of its shape: zero padding, a filler
    // word, and no filler word.
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const auto& c) { return c.zeroPadding > 0; }));
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const auto& c) { return c.fillerWord; }));
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const auto& c) { return !c.fillerWord; }));

    EditorModel model;
    LoadCleanTrackList(folder(), model);

    expectTableMatchesBuilder(model, game_);
    // On a fresh model, ListBox3 receives the same names as ListBox1.
    EXPECT_EQ(model.ListBox3.items(), model.ListBox1.items());
    // clips[60] is the last record scanned, so entry 61 stays untouched and its fields remain
    // zero.
    EXPECT_EQ(model.TrackTable[61].SizeFieldPos, 0);  // the spare entry
    // A byte 2 that is no marker stays in the name; bytes above 127 are Latin-1 characters.
    EXPECT_EQ(model.ListBox1.at(7), std::string("Bell\x02Tower"));
    // Each name byte becomes one character, so Latin-1 0xE9 turns into the two UTF-8 bytes C3 A9.
    EXPECT_EQ(model.ListBox1.at(12), "Caf\xC3\xA9_Nights");
    EXPECT_EQ(model.ListBox1.at(33), "\xC3\x84rger_Theme");
    EXPECT_EQ(model.ListBox1.at(50), "End_\xC3\xBF");
}

// Chains ReadTrackRecord calls from TrackListOffset. Each returned position must land on the
// builder's next recordPos, with any filler word skipped, and TrackCount rises by one per call.
TEST_F(ClipTableTest, EachRecordReturnsWhereTheNextBegins) {
    build();
    EditorModel model;
    const auto& clips = game_.clips();
    std::int32_t position = game::TrackListOffset;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // ASSERT, because a single wrong position would make every later record misread.
        ASSERT_EQ(position, clips[i].recordPos) << "record " << i;
        position = ReadTrackRecord(folder(), model, position);
        EXPECT_EQ(model.TrackCount, static_cast<std::int32_t>(i + 1));
    }
    expectTableMatchesBuilder(model, game_);
}

// Records of chosen shapes, scanned one by one from an asset file that holds only them.
TEST_F(ClipTableTest, NamesRunToTheMarkerWhateverTheStoredLength) {
    // nameLength is the stored length word, which may disagree with nameBytes. fillerWord adds a
    // zero word after the tail, and listed is the UTF-8 text expected in the lists.
    struct Record {
        const char* what;
        std::uint32_t nameLength;
        std::string nameBytes;
        bool fillerWord;
        std::string listed;
    };
    const std::vector<Record> records = {
        {"marker right after the name", 3, "Abc", false, "Abc"},
        {"zero padding, then a filler word", 2, std::string("Ab\0\0", 4), true, "Ab"},
        // The byte 2 ends the name; the scan must look again one byte after it, not past the
        // three bytes it skipped, to find the marker that follows directly.
        {"a byte 2 right before the marker", 2, std::string("x\x02", 2), false, std::string("x\x02", 2)},
        {"a stored length that does not fit the name", 99, "Short", true, "Short"},
        {"bytes above 127 and a byte 2 inside", 5, "\xE9t\xE9\x02!", false, "\xC3\xA9t\xC3\xA9\x02!"},
        {"last record", 4, "Last", false, "Last"},
    };
    // Each record is a length word, the raw name bytes, a six-word tail and an optional zero
    // filler word.
    std::string region;
    std::vector<std::int64_t> recordPos;
    for (const auto& record : records) {
        recordPos.push_back(kRegionStart + static_cast<std::int64_t>(region.size()));
        // No padding is added, so the tail's first word follows the name bytes directly, whatever
        // nameLength says.
        region += wordBytes(record.nameLength) + record.nameBytes;
        // The six words take 24 bytes; at offsets 16 and 20 they give the size and offset fields
        // checked below.
        for (const std::uint32_t word : {2U, 14U, 0U, 2U, 1000U, 2000U}) {
            region += wordBytes(word);
        }
        if (record.fillerWord) {
            region += wordBytes(0);
        }
    }
    // A following length word, laid out as the start of a next record, so the bytes after the last
    // tail are not the end of the file.
    region += wordBytes(7);  // a next record's length
    // The asset and resource files are left out, so the asset file can be written by hand with
    // only these records.
    build({.assets = false, .resourceFile = false});
    // Every byte before kRegionStart is a hole that reads as zero. The file runs 4096 bytes past
    // the region.
    testing::writeSparseFile(assets(), static_cast<std::uint64_t>(kRegionStart) + region.size() + 4096,
                             {{static_cast<std::uint64_t>(kRegionStart), region}});

    EditorModel model;
    std::int32_t position = game::TrackListOffset;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        SCOPED_TRACE(record.what);
        // Each record must start exactly where the previous call returned.
        ASSERT_EQ(position, recordPos[i]);
        position = ReadTrackRecord(folder(), model, position);
        // The tail begins after the 4-byte length word and the bytes actually written. For "Abc"
        // at record start R, it begins at R+7, the size field is at R+23 and the offset field at
        // R+27. The next record starts at R+31.
        const std::int64_t marker = recordPos[i] + 4 + static_cast<std::int64_t>(record.nameBytes.size());
        const auto& entry = model.TrackTable[i];
        EXPECT_EQ(entry.NameLength, static_cast<std::int32_t>(record.nameLength));
        EXPECT_EQ(entry.NamePos, recordPos[i] + 4);
        EXPECT_EQ(entry.SizeFieldPos, marker + 16);
        EXPECT_EQ(entry.OffsetFieldPos, marker + 20);
        EXPECT_EQ(model.ListBox1.at(i), record.listed);
        EXPECT_EQ(model.ListBox3.at(i), record.listed);
        EXPECT_EQ(model.ListBox2.at(i), "none");
        if (i + 1 == records.size()) {
            // The last record has no filler, so the returned position is the end of its 24-byte
            // tail. For earlier records, the check at the loop's head covers the returned
            // position.
            EXPECT_EQ(position, marker + 24);
        }
    }
}

// Dirties the model between two scans: two tracks are assigned files and TrackCount is set wrong.
// The second scan must rebuild TrackTable, ListBox1 and ListBox2 from scratch, while ListBox3 only
// appends.
TEST_F(ClipTableTest, EveryScanStartsAfreshAndUnassignsEveryTrackButListBox3Grows) {
    build();
    EditorModel model;
    LoadCleanTrackList(folder(), model);
    const auto firstTable = model.TrackTable;
    const auto firstNames = model.ListBox1.items();

    model.ListBox2.set(0, "/music/a.ogg");
    model.ListBox2.set(60, "/music/b.ogg");
    // A leftover count would place the records at the wrong table slots if the scan did not reset
    // it.
    model.TrackCount = 17;
    LoadCleanTrackList(folder(), model);

    expectTableMatchesBuilder(model, game_);
    for (std::size_t i = 0; i < firstTable.size(); ++i) {
        EXPECT_EQ(model.TrackTable[i].SizeFieldPos, firstTable[i].SizeFieldPos) << i;
        EXPECT_EQ(model.TrackTable[i].NamePos, firstTable[i].NamePos) << i;
    }
    EXPECT_EQ(model.ListBox1.items(), firstNames);
    // ListBox3 is not cleared, so the second scan appends a second copy of every name.
    ASSERT_EQ(model.ListBox3.size(), 2 * firstNames.size());
    for (std::size_t i = 0; i < firstNames.size(); ++i) {
        EXPECT_EQ(model.ListBox3.at(i), firstNames[i]);
        EXPECT_EQ(model.ListBox3.at(firstNames.size() + i), firstNames[i]);
    }
}

// A model with lines from an earlier scan, to see what a failed scan empties and keeps.
EditorModel modelWithOldLines() {
    // One line in each list and a count of 1, so a test can tell what a scan reset and what it
    // kept.
    EditorModel model;
    model.ListBox1.add("Old");
    model.ListBox2.add("/music/old.ogg");
    model.ListBox3.add("Old");
    model.TrackCount = 1;
    return model;
}

// Writes only the part of the region before fileEnd and scans it. Records read before the cut stay
// in the model. A cut anywhere inside a record fails, with the game folder and the asset file's
// name in the message.
TEST_F(ClipTableTest, AnAssetFileThatEndsBeforeAMarkerStopsTheScanWithAnErrorNamingIt) {
    build();
    const auto& clips = game_.clips();
    // The size field sits 16 bytes past the start of the tail, so stepping back 16 gives the
    // tail's first byte.
    const auto marker = [](const testing::ClipLayout& clip) { return std::int64_t{clip.sizeFieldPos} - 16; };
    const struct {
        const char* what;
        std::int64_t fileEnd;  // the asset file's length
        int listed;            // records scanned before the end
        bool fails;
    } cases[] = {
        {"inside the first name", clips[0].namePos + 3, 0, true},
        {"inside a length word", clips[45].recordPos + 2, 45, true},
        {"inside a name", clips[10].namePos + 2, 10, true},
        {"between a marker's 2 and its 14", marker(clips[30]) + 2, 30, true},
        {"right before the last marker", marker(clips[60]), 60, true},
        {"right after the last tail", marker(clips[60]) + 24, 61, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // fileEnd is also the file's size, so nothing follows the kept bytes.
        const auto length = static_cast<std::size_t>(c.fileEnd - kRegionStart);
        testing::writeSparseFile(
            assets(), static_cast<std::uint64_t>(c.fileEnd),
            {{static_cast<std::uint64_t>(kRegionStart), game_.trackListRegion().substr(0, length)}});
        auto model = modelWithOldLines();
        if (c.fails) {
            const std::string message = testing::errorOf([&] { LoadCleanTrackList(folder(), model); });
            EXPECT_NE(message.find(game_.folder().string()), std::string::npos) << message;
            EXPECT_NE(message.find("resources.assets"), std::string::npos) << message;
        } else {
            LoadCleanTrackList(folder(), model);
        }
        // TrackCount, ListBox1 and ListBox2 start over, then hold only the records read before the
        // cut.
        EXPECT_EQ(model.TrackCount, c.listed);
        EXPECT_EQ(model.ListBox1.size(), static_cast<std::size_t>(c.listed));
        EXPECT_EQ(model.ListBox2.size(), static_cast<std::size_t>(c.listed));
        // The old "Old" line is kept in ListBox3, hence one more than the records listed.
        EXPECT_EQ(model.ListBox3.size(), static_cast<std::size_t>(c.listed) + 1);
        if (c.listed > 0) {
            // The builder's first clip is named "MainTitle"; this shows the kept lines are the new
            // scan and not the old line.
            EXPECT_EQ(model.ListBox1.at(0), "MainTitle");
        }
    }
}

// Opens the asset file first, or deletes it, so that the scan's own open fails. The message must
// begin with the open error for the full path. The lists are emptied as in a fresh scan, except
// that ListBox3 keeps its old line.
TEST_F(ClipTableTest, AnAssetFileThatCannotBeOpenedIsNamedAfterTheListsAreEmptied) {
    build();
    const struct {
        const char* what;
        bool remove;
    } cases[] = {{"held by another program", false}, {"missing", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so the holding handle closes at the end of each case.
        std::optional<platform::File> held;
        if (c.remove) {
            std::filesystem::remove(assets());
        } else {
            held = platform::File::open(assets(), platform::OpenMode::Read);
        }
        auto model = modelWithOldLines();
        const std::string message = testing::errorOf([&] { LoadCleanTrackList(folder(), model); });
        EXPECT_EQ(message.rfind("Cannot open file \"" + game_.folder().string(), 0), 0U) << message;
        // The quoted path ends in the asset file's name and is followed by the system's reason.
        EXPECT_NE(message.find("resources.assets\". "), std::string::npos) << message;
        EXPECT_EQ(model.TrackCount, 0);
        EXPECT_TRUE(model.ListBox1.empty());
        EXPECT_TRUE(model.ListBox2.empty());
        EXPECT_EQ(model.ListBox3.size(), 1U);
    }
}

// A decoy asset file is put in the current folder. The scan must read the game folder's file
// through ProgramFolder and match the builder exactly.
TEST_F(ClipTableTest, FindsTheAssetFileInTheProgramFolderWhateverTheCurrentFolder) {
    build();
    testing::ScratchFolder elsewhere;
    testing::writeFileBytes(elsewhere / "resources.assets", "not the game's file");
    // Restores the current folder on destruction, even when an assertion fails partway.
    struct CurrentFolder {
        std::filesystem::path previous = std::filesystem::current_path();
        ~CurrentFolder() { std::filesystem::current_path(previous); }
    } restore;
    std::filesystem::current_path(elsewhere.path());

    EditorModel model;
    LoadCleanTrackList(folder(), model);
    expectTableMatchesBuilder(model, game_);
}

// With TrackCount already at the table's size, ReadTrackRecord must throw before it adds a name or
// changes the count.
TEST_F(ClipTableTest, AFullTableTakesNoMoreRecords) {
    build();
    EditorModel model;
    model.TrackCount = static_cast<std::int32_t>(model.TrackTable.size());
    EXPECT_THROW(ReadTrackRecord(folder(), model, game::TrackListOffset), Error);
    EXPECT_TRUE(model.ListBox1.empty());
    EXPECT_TRUE(model.ListBox3.empty());
    EXPECT_EQ(model.TrackCount, static_cast<std::int32_t>(model.TrackTable.size()));
}

}  // namespace
}  // namespace stm
