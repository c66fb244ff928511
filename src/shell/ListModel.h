#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stm {

// The content of a list box without the window: its lines in insertion order (never sorted)
// and its selection. A line holds its text only up to its first NUL character, as a list box
// line does.
class ListModel {
  public:
    static constexpr int kNoSelection = -1;

    void add(std::string_view text) { items_.emplace_back(text.substr(0, text.find('\0'))); }
    // Clearing also drops the selection.
    void clear() {
        items_.clear();
        selected_ = kNoSelection;
    }
    void set(std::size_t index, std::string_view text) {
        items_.at(index) = std::string(text.substr(0, text.find('\0')));
    }

    const std::vector<std::string>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::string& at(std::size_t index) const { return items_.at(index); }

    int selectedIndex() const { return selected_; }
    // An index outside the list selects nothing.
    void select(int index) {
        selected_ = (index >= 0 && static_cast<std::size_t>(index) < items_.size()) ? index : kNoSelection;
    }
    bool hasSelection() const { return selected_ != kNoSelection; }

  private:
    std::vector<std::string> items_;
    int selected_ = kNoSelection;
};

}  // namespace stm
