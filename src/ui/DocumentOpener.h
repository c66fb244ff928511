#pragma once

#include <filesystem>

namespace stm::ui {

// Opens a document with the program the system associates with its type. The outcome is not
// reported: the read-me command shows nothing when the file or the program is missing.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    virtual void open(const std::filesystem::path& document) = 0;
};

class QtDocumentOpener : public DocumentOpener {
  public:
    void open(const std::filesystem::path& document) override;
};

}  // namespace stm::ui
