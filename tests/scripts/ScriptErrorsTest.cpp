/*
 * Checks the messages and side effects of scripts that fail. Each case rewrites t.bin, runs the
 * script through the fixture and checks the message, exactly or by its prefix for open failures
 * whose system reason varies. It then checks that t.bin holds only what earlier lines wrote, that
 * s.bin and the file outside the folder are unchanged, and that neither t.bin nor the script is
 * still held. Further tests cover path refusal before any open, a file held elsewhere, the script
 * itself being held, a missing script, short reads and writes under an injected fault, and the 4
 * GiB limit on appends.
 */
#include <gtest/gtest.h>

#include "ScriptRunFixture.h"
#include "platform/File.h"
#include "platform/IoFaults.h"

namespace stm::testing {
namespace {

using platform::File;
using platform::OpenMode;
using ScriptErrors = ScriptRun;

// Builds the exact refusal message for a file field that resolves outside the program folder; the
// field is quoted as written, not joined.
std::string outsideError(const std::string& field) {
    return "The script names the file \"" + field + "\", which is not inside the program folder";
}

// Every error stops the run at its line, before that line writes; the lines before it stay
// written, and every file is let go.
TEST_F(ScriptErrors, StopTheRunAtTheFailingLineWithTheirMessage) {
    // The number in "List index out of bounds" is the first field the line lacks: an empty line
    // has no field 0, "patch_dword*t.bin" no field 2. Open errors come before the number checks.
    // "-1" reads as an integer but falls outside the position range, and "$80000000" reads as
    // INT_MIN, so it is refused the same way.
    const struct {
        std::string script;
        std::string message;  // exact, or for an open error the text before the system's reason
        bool openError = false;
        std::string target = kTarget;
    } cases[] = {
        {"\r\n", "List index out of bounds (0)"},
        {"patch_string*t.bin*0*A\r\n\r\npatch_string*t.bin*1*B\r\n", "List index out of bounds (0)", false,
         "A123456789"},
        {"patch_dword\r\n", "List index out of bounds (1)"},
        {"patch_dword*t.bin\r\n", "List index out of bounds (2)"},
        {"patch_dword*t.bin*0\r\n", "List index out of bounds (3)"},
        {"binary_append*t.bin\r\n", "List index out of bounds (2)"},
        {"patch_string*t.bin*3\r\n", "List index out of bounds (3)"},
        {"patch_string*t.bin*title_*ab\r\n", "List index out of bounds (4)"},   // field 5 is taken first
        {"patch_dword*missing.bin\r\n", openErrorPrefix("missing.bin"), true},  // the open comes first
        {"binary_append*t.bin*missing.bin\r\n", openErrorPrefix("missing.bin"), true},
        {"binary_append*t.bin*t.bin\r\n", openErrorPrefix("t.bin"), true},
        {"binary_append*t.bin*sub\r\n", openErrorPrefix("sub"), true},
        {"patch_string*sub*0*x\r\n", openErrorPrefix("sub"), true},
        {"patch_dword*t.bin*12 *1\r\n", "''12 '' is not a valid integer value"},
        {"patch_dword*t.bin*0*abc\r\n", "''abc'' is not a valid integer value"},
        {"patch_dword*t.bin**1\r\n", "'''' is not a valid integer value"},
        {"patch_string*t.bin*Title_*x\r\n", "''Title_'' is not a valid integer value"},
        {"patch_dword*t.bin*-1*5\r\n", "\"-1\" is not a usable file position (0 to 2147483647)"},
        {"patch_string*t.bin*$80000000*x\r\n",
         "\"$80000000\" is not a usable file position (0 to 2147483647)"},
        {"binary_append*..\\outside.bin*s.bin\r\n", outsideError("..\\outside.bin")},
        {"binary_append*t.bin*../outside.bin\r\n", outsideError("../outside.bin")},
        {"patch_string*sub\\..\\..\\outside.bin*0*x\r\n", outsideError("sub\\..\\..\\outside.bin")},
        {"patch_dword*\\outside.bin*0*1\r\n", outsideError("\\outside.bin")},
        {"patch_dword*C:\\outside.bin*0*1\r\n", outsideError("C:\\outside.bin")},
    };
    for (const auto& c : cases) {
        writeFileBytes(path("t.bin"), kTarget);
        const auto message = run(c.script);
        ASSERT_TRUE(message.has_value()) << c.script;
        // An open error ends with the system's reason, which varies, so only the prefix is
        // compared and some text must follow it.
        if (c.openError) {
            EXPECT_EQ(message->substr(0, c.message.size()), c.message) << c.script;
            EXPECT_GT(message->size(), c.message.size()) << "no reason given: " << c.script;
        } else {
            EXPECT_EQ(*message, c.message) << c.script;
        }
        EXPECT_EQ(bytes("t.bin"), c.target) << c.script;
        EXPECT_EQ(bytes("s.bin"), kSource) << c.script;
        // outside.bin lies beside the program folder and must keep its bytes whatever path a
        // script names.
        EXPECT_EQ(readFileBytes(scratch_ / "outside.bin"), kOutside) << c.script;
        // Opening t.bin and the script read-write succeeds only if the failed run let both go.
        EXPECT_NO_THROW(File::open(path("t.bin"), OpenMode::ReadWriteExisting)) << "still held: " << c.script;
        EXPECT_NO_THROW(File::open(scriptPath(), OpenMode::ReadWriteExisting)) << "script held: " << c.script;
    }
}

TEST_F(ScriptErrors, AFileNameOutsideTheFolderIsRefusedBeforeAnythingIsOpened) {
    // The target is held elsewhere: had the line opened it first, the open would fail instead.
    File holder = File::open(path("t.bin"), OpenMode::Read);
    // The holder blocks any open of t.bin, so getting the outside-folder message rather than an
    // open error shows the path check runs before any open.
    EXPECT_EQ(run("binary_append*t.bin*..\\outside.bin\r\n"), outsideError("..\\outside.bin"));
}

TEST_F(ScriptErrors, AFileHeldElsewhereCannotBeOpened) {
    // Another handle holding t.bin makes the line's own open fail, reported with the usual open
    // prefix.
    File holder = File::open(path("t.bin"), OpenMode::Read);
    const auto message = run("patch_dword*t.bin*0*1\r\n");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->substr(0, openErrorPrefix("t.bin").size()), openErrorPrefix("t.bin"));
}

TEST_F(ScriptErrors, TheScriptIsHeldWhileItRuns) {
    // The script names itself as the source; the running script is held, so that open fails and
    // nothing is appended.
    const auto message = run("binary_append*t.bin*CustomSoundtracks\\test.tracks\r\n");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->substr(0, openErrorPrefix("CustomSoundtracks\\test.tracks").size()),
              openErrorPrefix("CustomSoundtracks\\test.tracks"));
    EXPECT_EQ(bytes("t.bin"), kTarget);
}

TEST_F(ScriptErrors, AMissingScriptIsNotFound) {
    try {
        // Called directly because run would first write the script into place; the message is the
        // bare system text for a missing file.
        RunSoundtrackScript(folder_, path("CustomSoundtracks/gone.tracks"));
        ADD_FAILURE() << "ran a missing script";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The specified file was not found");
    }
}

// A full disk or a failing read must not leave half a file behind or a size word pointing at
// bytes that were never written: the line fails and writes nothing.
TEST_F(ScriptErrors, ShortReadsAndWritesFailTheLineAndLeaveTheFileAsItWas) {
    // Each case rewrites t.bin and the script, then runs under a fault capping bytes written or
    // read. A dword at 12 of a 10-byte file needs 2 gap bytes and 4 word bytes but only 1 fits;
    // text at 10 needs 6 bytes and only 3 fit. The fault scope closes before t.bin is read back.
    const struct {
        const char* what;
        std::string script;
        platform::ScopedIoFault::Limits limits;
        const char* message;
    } cases[] = {
        {"append on a full disk",
         "binary_append*t.bin*s.bin\r\n",
         {.bytesThatFit = 2, .bytesReadable = {}},
         "Stream write error"},
        {"append of a source that fails to read",
         "binary_append*t.bin*s.bin\r\n",
         {.bytesThatFit = {}, .bytesReadable = 28},
         "Stream read error"},  // the script's 27 bytes pass, the source's 3 do not
        {"dword past the end on a full disk",
         "patch_dword*t.bin*12*1\r\n",
         {.bytesThatFit = 1, .bytesReadable = {}},
         "Stream write error"},
        {"text past the end on a full disk",
         "patch_string*t.bin*10*abcdef\r\n",
         {.bytesThatFit = 3, .bytesReadable = {}},
         "Stream write error"},
    };
    for (const auto& c : cases) {
        writeFileBytes(path("t.bin"), kTarget);
        writeFileBytes(scriptPath(), c.script);
        {
            platform::ScopedIoFault fault(c.limits);
            try {
                RunSoundtrackScript(folder_, scriptPath());
                ADD_FAILURE() << c.what << ": no error";
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), c.message) << c.what;
            }
        }
        // After each failure t.bin must keep its 10 original bytes: no partial append, no zero gap
        // and no partial text.
        EXPECT_EQ(bytes("t.bin"), kTarget) << c.what;
    }
}

// The registers have 32 bits: a target or a source of 4 GiB or more cannot be described.
TEST_F(ScriptErrors, AppendRefusesFilesOfFourGibibytes) {
    // 2^32 is the first size a 32-bit size or offset word cannot hold, so both a source and a
    // target of that size are refused.
    constexpr std::uintmax_t kFourGiB = std::uintmax_t{1} << 32;
    std::filesystem::resize_file(path("s.bin"), kFourGiB);  // sparse: nothing is written
    EXPECT_EQ(run("binary_append*t.bin*s.bin\r\n"),
              "Cannot append \"s.bin\": a file of 4 GiB or more is past what a clip's size can hold");
    EXPECT_EQ(bytes("t.bin"), kTarget);

    writeFileBytes(path("s.bin"), kSource);
    std::filesystem::resize_file(path("t.bin"), kFourGiB);
    EXPECT_EQ(
        run("binary_append*t.bin*s.bin\r\n"),
        "Cannot append to \"t.bin\": a file of 4 GiB or more is past what a clip's offset can point at");
    // The target's size shows the refused append added nothing.
    EXPECT_EQ(std::filesystem::file_size(path("t.bin")), kFourGiB);

    // At 2^32 - 4 bytes, appending 3 gives 2^32 - 1, the largest offset still within 32 bits, so
    // the append goes ahead.
    std::filesystem::resize_file(path("t.bin"), kFourGiB - 4);  // just below: appends
    EXPECT_EQ(run("binary_append*t.bin*s.bin\r\n"), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(path("t.bin")), kFourGiB - 1);
}

}  // namespace
}  // namespace stm::testing
