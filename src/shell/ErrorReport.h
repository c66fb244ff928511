#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace stm {

// The text of the application's error report: the error's message, with "." appended when its
// last character sorts after "." (a letter, a digit), unchanged otherwise (")", "!", ".").
std::string errorReportText(std::string_view message);

// The application's title, formed from the executable's file name: the name without its folder,
// cut before its first ".", every character after the first in lower case
// ("TrackTool.new.exe" gives "Tracktool").
std::string applicationTitle(const std::filesystem::path& executable);

}  // namespace stm
