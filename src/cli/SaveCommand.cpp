#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "gamedata/ClipTable.h"
#include "platform/Error.h"
#include "platform/PathText.h"
#include "scripts/Composer.h"

namespace stm::cli {

namespace {

// Passes warnings on but keeps each assignment's confirmation off the terminal, so that a save
// prints only its own message; notes whether an assignment was refused.
class QuietConfirmations : public platform::Dialogs {
  public:
    explicit QuietConfirmations(platform::Dialogs& terminal) : terminal_(terminal) {}

    platform::Answer showMessage(const platform::Message& message) override {
        if (message.icon == platform::Icon::Information && message.buttons == platform::Buttons::Ok) {
            return platform::Answer::Ok;
        }
        refused_ = true;
        return terminal_.showMessage(message);
    }

    bool refused() const { return refused_; }

  private:
    platform::Dialogs& terminal_;
    bool refused_ = false;
};

bool isIndex(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// TRACK is a 0-based index when it is all digits, otherwise the first track listed under that name.
int trackIndex(const EditorModel& editor, const std::string& track) {
    if (isIndex(track)) {
        const int index = std::stoi(track);
        if (index >= editor.TrackCount) {
            throw Error("There is no track " + track + ": the tracks are numbered 0 to " +
                        std::to_string(editor.TrackCount - 1));
        }
        return index;
    }
    const auto& names = editor.ListBox1.items();
    const auto found = std::find(names.begin(), names.end(), track);
    if (found == names.end()) {
        throw Error("There is no track named \"" + track + "\"");
    }
    return static_cast<int>(found - names.begin());
}

// "Replace Selected Track" for each TRACK=FILE, then "Save Soundtrack" under NAME.
class SaveCommand : public Command {
  public:
    SaveCommand()
        : Command("save",
                  "Assign each FILE to TRACK (an index or a name, as `tracks` prints them), then save the "
                  "soundtrack as NAME") {}

    void declareArguments(CLI::App& parser) override {
        parser.add_option("NAME", name_, "The soundtrack's name")->required();
        parser.add_option("TRACK=FILE", assignments_, "An audio file for a track")
            ->check(CLI::Validator(
                [](std::string& text) {
                    return text.find('=') == std::string::npos ? "expected TRACK=FILE: " + text
                                                               : std::string();
                },
                "", "TRACK=FILE"));
    }

    void run(const CommandContext& context) override {
        // The window would only inform; here an unsaved soundtrack is a failed command.
        if (name_.empty()) {
            throw Error("Please select a name for your soundtrack, usually the same as your mod.");
        }
        EditorModel editor;
        LoadCleanTrackList(context.folder, editor);
        QuietConfirmations assigning(context.dialogs);
        for (const auto& assignment : assignments_) {
            const auto separator = assignment.find('=');
            const std::string track = assignment.substr(0, separator);
            const std::string file = assignment.substr(separator + 1);
            editor.ListBox1.select(trackIndex(editor, track));
            // The file box holds a full path; an empty one names no file and is refused as such.
            editor.Edit2 =
                file.empty() ? file
                             : platform::pathToUtf8(std::filesystem::absolute(platform::pathFromUtf8(file)));
            ReplaceSelectedTrack(editor, assigning);
            if (assigning.refused()) {
                return;
            }
        }
        editor.Edit3 = name_;
        ListModel catalogue;
        SaveSoundtrack(context.folder, editor, catalogue, context.dialogs);
    }

  private:
    std::string name_;
    std::vector<std::string> assignments_;
};

}  // namespace

std::unique_ptr<Command> makeSaveCommand() {
    return std::make_unique<SaveCommand>();
}

}  // namespace stm::cli
