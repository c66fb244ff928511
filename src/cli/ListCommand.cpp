#include "cli/Commands.h"
#include "scripts/Catalogue.h"

namespace stm::cli {

namespace {

// The catalogue, one name a line, in the file system's order as the manager lists it.
class ListCommand : public Command {
  public:
    ListCommand() : Command("list", "List the saved soundtracks, one name a line") {}

    void run(const CommandContext& context) override {
        ListModel catalogue;
        FindSoundtracks(context.folder, &catalogue);
        for (const auto& name : catalogue.items()) {
            context.out << name << '\n';
        }
    }
};

}  // namespace

std::unique_ptr<Command> makeListCommand() {
    return std::make_unique<ListCommand>();
}

}  // namespace stm::cli
