#include <charconv>
#include <cstdint>
#include <string>

#include "cli/Commands.h"
#include "gamedata/ClipTable.h"

namespace stm::cli {

namespace {

// A position as scripts write it: "$" and uppercase hexadecimal digits without leading zeros.
std::string scriptHex(std::int32_t position) {
    char digits[16];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(position), 16).ptr;
    std::string text = "$";
    for (const char* c = digits; c != end; ++c) {
        text.push_back(*c >= 'a' && *c <= 'f' ? static_cast<char>(*c - 'a' + 'A') : *c);
    }
    return text;
}

// The scan of the music clip table, one track a line: index, name and the two word positions.
class TracksCommand : public Command {
  public:
    TracksCommand()
        : Command(
              "tracks",
              "List the game's music clips: INDEX, NAME, $SIZEFIELDPOS and $OFFSETFIELDPOS, tab-separated") {}

    void run(const CommandContext& context) override {
        EditorModel editor;
        LoadCleanTrackList(context.folder, editor);
        for (std::int32_t i = 0; i < editor.TrackCount; ++i) {
            const auto& entry = editor.TrackTable[static_cast<std::size_t>(i)];
            context.out << i << '\t' << editor.ListBox1.at(static_cast<std::size_t>(i)) << '\t'
                        << scriptHex(entry.SizeFieldPos) << '\t' << scriptHex(entry.OffsetFieldPos) << '\n';
        }
    }
};

}  // namespace

std::unique_ptr<Command> makeTracksCommand() {
    return std::make_unique<TracksCommand>();
}

}  // namespace stm::cli
