/*
 * Validates an address with a static check, then either traces it or passes it to SDL, so a
 * refused address reaches neither the headless branch nor the browser.
 */
#include "platform/WebLinks.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Trace.hpp"

namespace skarnel {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

} // namespace

bool WebLinks::isWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    return url.size() > schemeLength && std::none_of(url.begin(), url.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7f;
           });
}

bool WebLinks::open(std::string_view url) const {
    const std::string address(url);
    if (!isWebAddress(url)) {
        trace("web: refused to open \"" + address + "\": not an http or https address");
        return false;
    }
    if (headless_) {
        trace("web: open " + address + " (headless; not opened)");
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        trace("web: could not open " + address + ": " + SDL_GetError());
        return false;
    }
    trace("web: opened " + address);
    return true;
}

} // namespace skarnel
