/*
 * Carries out a soundtrack script line by line on the files of the program folder.
 * RunSoundtrackScript splits each line into fields, and runLine dispatches on the first; an
 * unknown command does nothing. binary_append stores the target's old size and the source's size
 * in registers_. Later patch_dword lines read those values through res_offset and res_size, so
 * they must follow their append. The first error stops the script, and earlier lines stay written.
 */
#include "scripts/ScriptInterpreter.h"

#include <string_view>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/TextCodePage.h"
#include "scripts/FieldSplitter.h"
#include "scripts/FileReplace.h"
#include "scripts/ScriptFileField.h"
#include "scripts/ScriptNumber.h"
#include "scripts/ScriptReader.h"

namespace stm {

namespace {

using platform::File;
using platform::OpenMode;

// The registers are 32 bits, so files of 4 GiB or more are refused rather than wrapped.
constexpr std::uint64_t kRegisterLimit = std::uint64_t{1} << 32;

// Field `number` of a line, counted from 1; a missing one is the list's index error.
const std::string& field(const std::vector<std::string>& fields, std::size_t number) {
    if (number > fields.size()) {
        throw Error("List index out of bounds (" + std::to_string(number - 1) + ")");
    }
    return fields[number - 1];
}

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Checks the file fields of a line that are present before the line opens anything.
void checkFileFields(const std::vector<std::string>& fields, std::size_t lastFileField) {
    // Fields 2 through `lastFileField` are checked before any file is opened, so a line naming a
    // file outside the folder touches nothing.
    for (std::size_t number = 2; number <= lastFileField && number <= fields.size(); ++number) {
        CheckScriptFileField(fields[number - 1]);
    }
}

// Positions are 0 to 2147483647; a negative one would write before the file's start.
std::uint64_t readPosition(const std::string& text) {
    // ReadScriptInteger gives a 32-bit signed value, so positions past 2147483647 cannot be
    // expressed.
    const std::int32_t position = ReadScriptInteger(text);
    if (position < 0) {
        throw Error("\"" + text + "\" is not a usable file position (0 to 2147483647)");
    }
    return static_cast<std::uint64_t>(position);
}

// Cuts off what a failed write added; the write's own error is the one to report.
void restoreLength(File& file, std::uint64_t length) noexcept {
    try {
        if (file.size() > length) {
            file.truncate(length);
        }
    } catch (const Error&) {
    }
}

// Writes `bytes` at `position`; a write that fails gives the file back its old length, so that
// a full disk leaves no half-written bytes past the old end.
void writeAt(File& file, std::uint64_t position, std::string_view bytes) {
    const std::uint64_t oldSize = file.size();
    file.seek(position);
    try {
        file.writeAll(bytes.data(), bytes.size());
    } catch (const Error&) {
        restoreLength(file, oldSize);
        throw;
    }
}

std::string toAnsi(const std::string& text) {
    return platform::utf8ToAnsiLossy(text);
}

}  // namespace

void ScriptInterpreter::runLine(const std::vector<std::string>& fields) {
    // A line that splits into no fields fails here with index error (0).
    const std::string& command = field(fields, 1);
    if (command == "binary_append") {
        binaryAppend(fields);
    } else if (command == "patch_string") {
        patchString(fields);
    } else if (command == "patch_dword") {
        patchDword(fields);
    }
}

void ScriptInterpreter::binaryAppend(const std::vector<std::string>& fields) {
    const std::string& targetField = field(fields, 2);
    checkFileFields(fields, 3);
    File target = File::open(folder_.joinScriptField(targetField), OpenMode::WriteExisting);
    // Both files are opened before their sizes are checked, so a missing source fails the line
    // before anything is written.
    File source = File::open(folder_.joinScriptField(field(fields, 3)), OpenMode::Read);

    const std::uint64_t targetSize = target.size();
    const std::uint64_t sourceSize = source.size();
    if (targetSize >= kRegisterLimit) {
        throw Error("Cannot append to \"" + targetField +
                    "\": a file of 4 GiB or more is past what a clip's offset can point at");
    }
    if (sourceSize >= kRegisterLimit) {
        throw Error("Cannot append \"" + field(fields, 3) +
                    "\": a file of 4 GiB or more is past what a clip's size can hold");
    }
    target.seek(targetSize);
    try {
        if (platform::copyBytes(source, target, sourceSize) != sourceSize) {
            throw Error("Stream read error");
        }
    } catch (const Error&) {
        restoreLength(target, targetSize);  // the line appends all of the source or nothing
        throw;
    }
    // Set only after the whole source is appended. Example: a target of 1000 bytes and a source of
    // 250 give ResOffset 1000 and ResSize 250.
    registers_ = {static_cast<std::uint32_t>(targetSize), static_cast<std::uint32_t>(sourceSize)};
}

void ScriptInterpreter::patchString(const std::vector<std::string>& fields) {
    const std::string& fileField = field(fields, 2);
    checkFileFields(fields, 2);
    // Opened for reading as well, since the replace scans the file's content.
    File file = File::open(folder_.joinScriptField(fileField), OpenMode::ReadWriteExisting);
    const std::string& where = field(fields, 3);
    // A third field containing "title_" replaces field 4 with field 5 throughout the file. Any
    // other third field is a position where field 4's bytes are written.
    if (contains(where, "title_")) {
        const std::string replacement = toAnsi(field(fields, 5));
        const std::string pattern = toAnsi(field(fields, 4));
        ReplaceAllInFile(file, pattern, replacement);
    } else {
        const std::uint64_t position = readPosition(where);
        writeAt(file, position, toAnsi(field(fields, 4)));
    }
}

void ScriptInterpreter::patchDword(const std::vector<std::string>& fields) {
    const std::string& fileField = field(fields, 2);
    checkFileFields(fields, 2);
    File file = File::open(folder_.joinScriptField(fileField), OpenMode::WriteExisting);
    const std::uint64_t position = readPosition(field(fields, 3));
    const std::string& valueField = field(fields, 4);
    std::uint32_t value = 0;
    // The keywords are matched as substrings, res_offset first. Any other value is read as an
    // integer, and a negative one wraps to its 32-bit pattern, so -1 becomes FFFFFFFF.
    if (contains(valueField, "res_offset")) {
        value = registers_.ResOffset;
    } else if (contains(valueField, "res_size")) {
        value = registers_.ResSize;
    } else {
        value = static_cast<std::uint32_t>(ReadScriptInteger(valueField));
    }
    // Little-endian: 0x12345678 is written as the bytes 78 56 34 12.
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    writeAt(file, position, std::string_view(bytes, sizeof bytes));
}

void RunSoundtrackScript(const ProgramFolder& folder, const std::filesystem::path& script) {
    auto reader = [&] {
        try {
            return ScriptReader::open(script);
        } catch (const Error&) {
            // A missing script reports a not-found message. Any other failure to open is rethrown
            // as it was.
            if (!platform::fileExists(script)) {
                throw Error("The specified file was not found");
            }
            throw;
        }
    }();
    ScriptInterpreter interpreter(folder);
    while (const auto line = reader.nextLine()) {
        interpreter.runLine(FieldSplitter::split(*line));
    }
    reader.close();
}

}  // namespace stm
