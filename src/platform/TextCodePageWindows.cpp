#include <windows.h>

#include "platform/TextCodePage.h"

namespace stm::platform {

namespace {

std::wstring toWide(UINT codePage, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), wide);
    return out;
}

std::string fromWide(UINT codePage, const std::wstring& text, DWORD flags, BOOL* usedDefault) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const char* replacement = usedDefault != nullptr ? "?" : nullptr;
    const int bytes =
        ::WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, replacement, usedDefault);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, flags, text.data(), length, out.data(), bytes, replacement, usedDefault);
    return out;
}

// Characters without a byte become "?" (never a look-alike: "best fit" would turn a name the
// user typed into another name), and `usedDefault` tells whether that happened. A system whose
// ANSI page is UTF-8 has a byte for every character and refuses the replacement parameters.
std::string encode(std::string_view utf8, bool& lossy) {
    const std::wstring wide = toWide(CP_UTF8, utf8);
    lossy = false;
    if (::GetACP() == CP_UTF8) {
        return fromWide(CP_UTF8, wide, 0, nullptr);
    }
    BOOL usedDefault = FALSE;
    std::string out = fromWide(CP_ACP, wide, WC_NO_BEST_FIT_CHARS, &usedDefault);
    lossy = usedDefault != FALSE;
    return out;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    // The system decodes every byte; one the page leaves undefined becomes the character of its
    // own number.
    return fromWide(CP_UTF8, toWide(CP_ACP, ansi), 0, nullptr);
}

std::optional<std::string> utf8ToAnsi(std::string_view utf8) {
    bool lossy = false;
    std::string out = encode(utf8, lossy);
    if (lossy) {
        return std::nullopt;
    }
    return out;
}

std::string utf8ToAnsiLossy(std::string_view utf8) {
    bool lossy = false;
    return encode(utf8, lossy);
}

}  // namespace stm::platform
