/*
 * Parses the tool's command line with CLI11 and runs the one command it names, turning every
 * outcome into an exit status. parseAndRun builds the parser and keeps each Command beside the
 * subcommand parser that reads its arguments. It then finds the parser that matched, resolves the
 * program folder and passes both to runCommand, which reports errors and refusals. runSoundtrack
 * wraps this and turns a failed write to standard output into a failure.
 */
#include "cli/SoundtrackCli.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/TerminalDialogs.h"
#include "platform/Error.h"
#include "platform/PathText.h"
#include "shell/ErrorReport.h"

namespace stm::cli {

namespace {

// Pairs an owned command with its subcommand parser; the parser belongs to the CLI::App it was
// added to, so the pointer is valid only while that app lives.
struct RegisteredCommand {
    std::unique_ptr<Command> command;
    CLI::App* parser = nullptr;
};

// Lists the command under "Commands" in the help, lets it declare its own options and keeps it in
// `registry` for the lookup after parsing.
void addCommand(CLI::App& parent, std::unique_ptr<Command> command,
                std::vector<RegisteredCommand>& registry) {
    auto* parser = parent.add_subcommand(command->name(), command->description());
    parser->group("Commands");
    command->declareArguments(*parser);
    registry.push_back({std::move(command), parser});
}

// Used as CLI11's failure message: the tool's name, the parse error, a blank line and the full
// help of the app that failed.
std::string usageFailure(const CLI::App* app, const CLI::Error& error) {
    return std::string("soundtrack: ") + error.what() + "\n\n" + app->help();
}

// Runs the chosen command and turns its outcome into the exit status.
int runCommand(Command& command, const ProgramFolder& folder, std::ostream& out, std::ostream& err) {
    TerminalDialogs dialogs(out, err);
    try {
        command.run({folder, out, dialogs});
    } catch (const Error& error) {
        err << errorReportText(error.what()) << '\n';
        return Failure;
    } catch (const std::exception& error) {
        // Not an error the operations raise on purpose, but still one to report, not to crash on.
        err << errorReportText(error.what()) << '\n';
        return Failure;
    }
    // A command that returns normally still fails when a warning box or a question came up during
    // it.
    return dialogs.refused() ? Failure : Success;
}

int parseAndRun(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const DefaultFolder& defaultFolder) {
    CLI::App app("Installs, restores and composes custom soundtracks of the game without a window.",
                 "soundtrack");
    app.set_version_flag("--version", std::string("soundtrack ") + STM_VERSION, "Print the version and exit");
    app.failure_message(usageFailure);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.require_subcommand(1);
    // Lets --game-dir follow the command too.
    app.fallthrough();

    std::string gameDir;
    app.add_option("--game-dir", gameDir,
                   "The folder that stands for the program folder (default: the folder of the executable)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));

    std::vector<RegisteredCommand> registry;
    addCommand(app, makeListCommand(), registry);
    addCommand(app, makeInstallCommand(), registry);
    addCommand(app, makeRestoreCommand(), registry);
    addCommand(app, makeBackupCommand(), registry);
    addCommand(app, makeTracksCommand(), registry);
    addCommand(app, makeSaveCommand(), registry);
    // "dev" is only a group and is left out of `registry`. It too requires exactly one of its
    // subcommands.
    auto* dev = app.add_subcommand("dev", "The developer actions that build test data");
    dev->group("Commands");
    dev->require_subcommand(1);
    addCommand(*dev, makeNewTrackCommand(), registry);
    addCommand(*dev, makeInsertTestCommand(), registry);
    addCommand(*dev, makeFixCommand(), registry);

    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the error. --help and --version give 0, hence
        // Success, and any real parse error gives UsageError.
        const int status = app.exit(error, out, err);
        return status == 0 ? Success : UsageError;
    }

    // With one subcommand required at each level, at most one registered parser reports parsed().
    // For `dev fix` that is the fix parser, since "dev" itself is not registered.
    const auto chosen = std::find_if(registry.begin(), registry.end(),
                                     [](const RegisteredCommand& entry) { return entry.parser->parsed(); });
    if (chosen == registry.end()) {
        // Every command is required to be given, so the parser lets no run through without one.
        err << app.help();
        return UsageError;
    }

    // The folder is built inside the try but used after it. defaultFolder is asked only when
    // --game-dir is absent, and a relative DIR is made absolute against the current directory.
    std::optional<ProgramFolder> folder;
    try {
        folder = gameDir.empty() ? defaultFolder()
                                 : ProgramFolder(std::filesystem::absolute(platform::pathFromUtf8(gameDir)));
    } catch (const std::exception& error) {
        err << errorReportText(error.what()) << '\n';
        return Failure;
    }
    return runCommand(*chosen->command, *folder, out, err);
}

}  // namespace

int runSoundtrack(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const DefaultFolder& defaultFolder) {
    const int status = parseAndRun(arguments, out, err, defaultFolder);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    out.flush();
    // Only a Success is turned into Failure; a status that already failed is kept.
    if (!out && status == Success) {
        err << "soundtrack: could not write to the standard output\n";
        return Failure;
    }
    return status;
}

}  // namespace stm::cli
