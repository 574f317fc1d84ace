#pragma once
// Opens web addresses in the system browser. Only http and https addresses are opened;
// a headless run only traces them.
#include <string_view>

namespace skarnel {

class WebLinks final {
public:
    explicit WebLinks(bool headless) : headless_(headless) {}

    /// True for "http://..." or "https://..." (scheme in any case) with something after
    /// the scheme and no spaces or control characters.
    static bool isWebAddress(std::string_view url);

    /// Hands a web address to the system browser (headless: traces it only). Returns true
    /// when it was handed on (or, headless, would have been); false, with a trace, for
    /// anything else or when the system refuses.
    bool open(std::string_view url) const;

private:
    bool headless_;
};

} // namespace skarnel
