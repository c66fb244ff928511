#include "scripts/Composer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "platform/TextCodePage.h"
#include "scripts/Catalogue.h"

namespace stm {

namespace {

using platform::Icon;

constexpr std::string_view kReplacedText = "Selected Track has been replaced.";
constexpr std::string_view kReplacedCaption = "Track Replaced";
constexpr std::string_view kReplaceRefusedText =
    "Please load a valid ogg file and select a track to replace.";
constexpr std::string_view kReplaceRefusedCaption = "Replace Track";
constexpr std::string_view kNoNameText =
    "Please select a name for your soundtrack, usually the same as your mod.";
constexpr std::string_view kInvalidNameCaption = "Invalid Name";
constexpr std::string_view kBadNameCharactersText =
    "A soundtrack name becomes a file name, so it cannot hold any of \\ / : * ? \" < > | or a control "
    "character, and it cannot be \".\" or \"..\". Please choose another name.";
constexpr std::string_view kUnwritableNameText =
    "The soundtrack name holds characters that a soundtrack script cannot store. Please choose a name "
    "without them.";
constexpr std::string_view kInvalidFileNameCaption = "Invalid File Name";
// The two sentences are joined by LF then CR, the order the user has always seen.
constexpr std::string_view kSavedText =
    "Your custom soundtrack has been saved inside CustomSoundtracks\\ folder.\n\r"
    "It should be available for install in the main list.";
constexpr std::string_view kSavedCaption = "Soundtrack Saved";

void tell(platform::Dialogs& dialogs, std::string_view text, std::string_view caption, Icon icon) {
    dialogs.showMessage(
        {platform::Owner::Editor, std::string(text), std::string(caption), icon, platform::Buttons::Ok});
}

// Line `index` of a list, failing with the list box's own error when the line is not there.
const std::string& lineAt(const ListModel& list, std::size_t index) {
    if (index >= list.size()) {
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    }
    return list.at(index);
}

std::size_t selectedTrack(const EditorModel& model) {
    return static_cast<std::size_t>(model.ListBox1.selectedIndex());
}

// C0 controls and DEL as single bytes, C1 controls as their two-byte UTF-8 form.
bool holdsControlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            return true;
        }
    }
    return false;
}

// The soundtrack name is a file name and a folder name below CustomSoundtracks; a separator or
// "." or ".." would lead outside it, and the other characters are those no Windows file name holds.
bool isUsableAsFileName(std::string_view name) {
    return name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos &&
           !holdsControlCharacter(name);
}

// The audio file's name without its folder, as the copy and the script name it.
std::string fileNameOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !platform::isSeparator(path[start - 1])) {
        --start;
    }
    return std::string(path.substr(start));
}

// The file name as the script's file field stores it, or nothing when the field cannot hold it:
// a "*" would split the field and a line end would split the line (names that only other systems
// allow), and a character outside the code page would name a file that does not exist.
std::optional<std::string> scriptFileName(std::string_view fileName) {
    if (fileName.find('*') != std::string_view::npos || holdsControlCharacter(fileName)) {
        return std::nullopt;
    }
    return platform::utf8ToAnsi(fileName);
}

std::string hexDigits(std::int32_t position) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(position)));
    return digits;
}

struct AudioCopy {
    std::filesystem::path source;
    std::string fileName;  // UTF-8
};

// What a save writes, worked out before anything is written.
struct SavePlan {
    std::string scriptBytes;        // ANSI code page, CR LF after every line
    std::vector<AudioCopy> copies;  // in track order, so that a later same-named file wins
};

struct Refusal {
    std::string text;
    std::string_view caption;
};

// The script's three lines for every assigned track and the copies they need. Unassigned tracks
// write nothing, but the walk over TrackTable stays in step with the lists.
std::variant<SavePlan, Refusal> planSave(const EditorModel& model, const std::string& ansiName) {
    SavePlan plan;
    for (std::size_t i = 0; i < model.ListBox1.size(); ++i) {
        const std::string& assigned = lineAt(model.ListBox2, i);
        if (assigned == NoTrackAssigned) {
            continue;
        }
        const std::string& trackName = model.ListBox1.at(i);
        std::string fileName = fileNameOf(assigned);
        const auto ansiFileName = scriptFileName(fileName);
        if (!ansiFileName) {
            return Refusal{"The name of the audio file \"" + assigned + "\" of the track \"" + trackName +
                               "\" holds characters that a soundtrack script cannot store. Please rename "
                               "the file and assign it again.",
                           kInvalidFileNameCaption};
        }
        if (i >= model.TrackTable.size()) {
            throw Error("List index out of bounds (" + std::to_string(i) + ")");
        }
        const TTrackEntry& entry = model.TrackTable[i];
        // The bracketed track name is not read back, so a character outside the code page may
        // become "?" there, as the system's own conversion does.
        plan.scriptBytes += "binary_append*resources.assets.resS*CustomSoundtracks\\" + ansiName + "\\" +
                            *ansiFileName + "*[" + platform::utf8ToAnsiLossy(trackName) + "]\r\n";
        plan.scriptBytes +=
            "patch_dword*resources.assets*$" + hexDigits(entry.SizeFieldPos) + "*res_size\r\n";
        plan.scriptBytes +=
            "patch_dword*resources.assets*$" + hexDigits(entry.OffsetFieldPos) + "*res_offset\r\n";
        plan.copies.push_back({platform::pathFromUtf8(assigned), std::move(fileName)});
    }
    return plan;
}

// Files written beside their targets and renamed over them, in the order staged, once all are
// complete. Whatever is not in place when this ends is removed.
class StagedFiles {
  public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles() {
        for (std::size_t i = placed_; i < files_.size(); ++i) {
            platform::removeFile(files_[i].first);
        }
    }

    // A fresh name beside `target`; the caller creates the file before staging the next one.
    std::filesystem::path stage(const std::filesystem::path& target) {
        files_.emplace_back(platform::temporarySibling(target), target);
        return files_.back().first;
    }

    void placeAll() {
        for (; placed_ < files_.size(); ++placed_) {
            platform::renameReplacing(files_[placed_].first, files_[placed_].second);
        }
    }

    // An error about a staged file should name its target, the file the user knows: rewrites
    // `message` so, and says whether it named one.
    bool nameTargetIn(std::string& message) const {
        for (const auto& [temporary, target] : files_) {
            const std::string temporaryText = platform::pathToUtf8(temporary);
            if (const auto at = message.find(temporaryText); at != std::string::npos) {
                message.replace(at, temporaryText.size(), platform::pathToUtf8(target));
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files_;  // temporary, target
    std::size_t placed_ = 0;
};

// Writes the copies and the script. Nothing of an existing soundtrack of that name changes until
// every byte is written: the copies, then the script, are then renamed into place.
void writeSoundtrack(const ProgramFolder& folder, const std::string& name, const SavePlan& plan) {
    const std::string soundtrack = std::string(game::names::CustomSoundtracks) + name;
    StagedFiles script;
    StagedFiles audio;
    try {
        // The script is created first: CustomSoundtracks must already exist (the save creates
        // only the soundtrack's own folder), so a missing one fails before anything is made.
        auto scriptFile = platform::File::open(
            script.stage(folder.join(soundtrack + std::string(game::names::SoundtrackExtension))),
            platform::OpenMode::Create);
        platform::createFolders(folder.join(soundtrack + "\\"));
        for (const auto& copy : plan.copies) {
            platform::copyFile(copy.source, audio.stage(folder.join(soundtrack + "\\" + copy.fileName)));
        }
        scriptFile.writeAll(plan.scriptBytes.data(), plan.scriptBytes.size());
        scriptFile.flushToDisk();
        scriptFile.close();
        audio.placeAll();
        script.placeAll();
    } catch (const Error& error) {
        std::string message = error.what();
        if (audio.nameTargetIn(message) || script.nameTargetIn(message)) {
            throw Error(message);
        }
        throw;
    }
}

}  // namespace

void ShowSelectedTrack(EditorModel& model) {
    if (!model.ListBox1.hasSelection()) {
        return;
    }
    model.Edit1 = lineAt(model.ListBox1, selectedTrack(model));
    model.Edit2 = lineAt(model.ListBox2, selectedTrack(model));
}

void ShowSelectedTrackFile(EditorModel& model) {
    if (!model.ListBox1.hasSelection()) {
        return;
    }
    model.Edit2 = lineAt(model.ListBox2, selectedTrack(model));
}

void ReplaceSelectedTrack(EditorModel& model, platform::Dialogs& dialogs) {
    const std::string file = model.Edit2;
    if (!platform::isRegularFile(platform::pathFromUtf8(file)) || !model.ListBox1.hasSelection()) {
        tell(dialogs, kReplaceRefusedText, kReplaceRefusedCaption, Icon::Warning);
        return;
    }
    const std::size_t track = selectedTrack(model);
    lineAt(model.ListBox2, track);  // the lists' own error should they ever be out of step
    model.ListBox2.set(track, file);
    tell(dialogs, kReplacedText, kReplacedCaption, Icon::Information);
}

void SaveSoundtrack(const ProgramFolder& folder, EditorModel& model, ListModel& catalogue,
                    platform::Dialogs& dialogs) {
    const std::string name = model.Edit3;  // as typed: a name of spaces is a name
    if (name.empty()) {
        tell(dialogs, kNoNameText, kInvalidNameCaption, Icon::Information);
        return;
    }
    if (!isUsableAsFileName(name)) {
        tell(dialogs, kBadNameCharactersText, kInvalidNameCaption, Icon::Warning);
        return;
    }
    const auto ansiName = platform::utf8ToAnsi(name);
    if (!ansiName) {
        tell(dialogs, kUnwritableNameText, kInvalidNameCaption, Icon::Warning);
        return;
    }
    const auto planned = planSave(model, *ansiName);
    if (const auto* refusal = std::get_if<Refusal>(&planned)) {
        tell(dialogs, refusal->text, refusal->caption, Icon::Warning);
        return;
    }
    writeSoundtrack(folder, name, std::get<SavePlan>(planned));
    FindSoundtracks(folder, &catalogue);
    tell(dialogs, kSavedText, kSavedCaption, Icon::Information);
}

}  // namespace stm
