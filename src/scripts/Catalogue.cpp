#include "scripts/Catalogue.h"

#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"

namespace stm {

namespace {

// The name less its extension, the extension running from the last "." to the end.
std::string withoutExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool FindSoundtracks(const std::filesystem::path& folder, ListModel* list) {
    if (list == nullptr) {
        return false;
    }
    list->clear();
    for (const auto& entry : platform::findEntries(folder, std::string(game::names::SoundtrackPattern))) {
        if (!entry.isFolder) {
            list->add(withoutExtension(entry.name));
        }
    }
    return !list->empty();
}

bool FindSoundtracks(const ProgramFolder& programFolder, ListModel* list) {
    return FindSoundtracks(programFolder.join(game::names::CustomSoundtracks), list);
}

}  // namespace stm
