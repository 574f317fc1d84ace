#include "Sprite.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace skarnel::assetkit {

namespace {

constexpr int kMaxSpriteSide = 2046; // pixels: a page is 2048 with a 1-pixel border each side

bool parseHex(std::string_view s, std::uint32_t& out) {
    if (s.empty() || s.size() > 8) return false;
    std::uint32_t v = 0;
    for (char c : s) {
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else return false;
    }
    out = v;
    return true;
}

/// Reads "<char> <rrggbb> [aa]" into (char, colour).
std::pair<char, Rgba> parseColourLine(const TextSource& src, const SourceLine& line) {
    const auto w = words(line.text);
    if (w.size() < 2 || w.size() > 3 || w[0].size() != 1)
        src.fail(line.number, "a colour line reads '<char> <rrggbb> [alpha]'");
    const char key = w[0][0];
    if (key == '.' || key == '#')
        src.fail(line.number, std::string("'") + key + "' cannot name a colour");
    std::uint32_t rgb = 0;
    if (w[1].size() != 6 || !parseHex(w[1], rgb))
        src.fail(line.number, "colour '" + w[1] + "' is not six hex digits (rrggbb)");
    std::uint32_t alpha = 0xff;
    if (w.size() == 3 && (w[2].size() != 2 || !parseHex(w[2], alpha)))
        src.fail(line.number, "alpha '" + w[2] + "' is not two hex digits (00..ff)");
    return {key, (rgb << 8) | alpha};
}

bool validName(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

struct FrameSource {
    int line = 0;
    std::string explicitName;
    std::optional<int> repeatOf;
    std::vector<const SourceLine*> rows;
};

struct SpriteSource {
    std::string name;
    int line = 0;
    int width = 0, height = 0;
    int scale = 1;
    char fill = '.';
    std::map<char, Rgba> localColours;
    std::vector<FrameSource> frames;
};

const std::set<std::string>& keywords() {
    static const std::set<std::string> k = {"sprite", "size", "scale", "fill", "colors", "frame", "repeat", "end", "generated"};
    return k;
}

class SpriteParser final {
public:
    SpriteParser(const TextSource& src, const Palette& palette) : src_(src), palette_(palette) {}

    std::vector<SpriteFrame> run() {
        for (const SourceLine& line : src_.lines()) handle(line);
        closeSprite(lastLine());
        return std::move(out_);
    }

private:
    enum class Mode { Outside, Header, Colours, Frame };

    int lastLine() const { return src_.lines().empty() ? 0 : src_.lines().back().number; }

    void handle(const SourceLine& line) {
        const auto w = words(line.text);
        const bool isKeyword = keywords().count(w[0]) != 0;
        if (!isKeyword) {
            if (mode_ == Mode::Colours) {
                const auto [key, colour] = parseColourLine(src_, line);
                current_->localColours[key] = colour;
                return;
            }
            if (mode_ == Mode::Frame) {
                FrameSource& f = current_->frames.back();
                if (f.repeatOf) src_.fail(line.number, "a 'repeat' frame has no rows");
                if (w.size() != 1) src_.fail(line.number, "a pixel row has no blanks inside it");
                if (static_cast<int>(f.rows.size()) >= current_->height)
                    src_.fail(line.number, "frame has more rows than the sprite's height " + std::to_string(current_->height));
                f.rows.push_back(&line);
                return;
            }
            src_.fail(line.number, "unknown line '" + w[0] + "' (expected a keyword such as 'sprite' or 'frame')");
        }
        const std::string& k = w[0];
        if (k == "sprite") {
            closeSprite(line.number);
            if (w.size() != 2 || !validName(w[1]))
                src_.fail(line.number, "'sprite' takes one name made of letters, digits and '_'");
            current_ = SpriteSource{};
            current_->name = w[1];
            current_->line = line.number;
            mode_ = Mode::Header;
            return;
        }
        if (!current_) src_.fail(line.number, "'" + k + "' outside a sprite (start one with 'sprite <name>')");
        if (k == "end") {
            if (w.size() != 1) src_.fail(line.number, "'end' takes nothing");
            closeSprite(line.number);
            return;
        }
        if (k == "size" || k == "scale" || k == "fill" || k == "colors") {
            if (!current_->frames.empty()) src_.fail(line.number, "'" + k + "' must come before the first frame");
            if (k == "size") {
                int a = 0, b = 0;
                if (w.size() != 3 || !parseInt(w[1], a) || !parseInt(w[2], b) || a <= 0 || b <= 0)
                    src_.fail(line.number, "'size' takes a width and a height in pixels");
                current_->width = a;
                current_->height = b;
                mode_ = Mode::Header;
            } else if (k == "scale") {
                int s = 0;
                if (w.size() != 2 || !parseInt(w[1], s) || s < 1 || s > 16)
                    src_.fail(line.number, "'scale' takes a whole number from 1 to 16");
                current_->scale = s;
                mode_ = Mode::Header;
            } else if (k == "fill") {
                if (w.size() != 2 || w[1].size() != 1) src_.fail(line.number, "'fill' takes one palette character");
                current_->fill = w[1][0];
                mode_ = Mode::Header;
            } else {
                if (w.size() != 1) src_.fail(line.number, "'colors' takes nothing; the colours follow on their own lines");
                mode_ = Mode::Colours;
            }
            return;
        }
        if (k == "generated") src_.fail(line.number, "'generated' blocks are not supported by this compiler yet");
        // frame or repeat
        if (current_->width == 0) src_.fail(line.number, "the sprite needs 'size <width> <height>' before its frames");
        const int outW = current_->width * current_->scale, outH = current_->height * current_->scale;
        if (outW > kMaxSpriteSide || outH > kMaxSpriteSide)
            src_.fail(current_->line, "sprite is larger than " + std::to_string(kMaxSpriteSide) + " pixels on a side");
        finishFrame();
        FrameSource f;
        f.line = line.number;
        if (k == "frame") {
            if (w.size() > 2) src_.fail(line.number, "'frame' takes at most 'name=<texture>'");
            if (w.size() == 2) {
                if (!startsWith(w[1], "name=") || !validName(w[1].substr(5)))
                    src_.fail(line.number, "'frame' takes 'name=<texture>' with a name made of letters, digits and '_'");
                f.explicitName = w[1].substr(5);
            }
        } else { // repeat
            int idx = -1;
            if (w.size() != 2 || !parseInt(w[1], idx) || idx < 0)
                src_.fail(line.number, "'repeat' takes the index of an earlier frame");
            if (idx >= static_cast<int>(current_->frames.size()))
                src_.fail(line.number, "'repeat " + w[1] + "': the sprite has only " +
                                           std::to_string(current_->frames.size()) + " frames before this one");
            f.repeatOf = idx;
        }
        current_->frames.push_back(std::move(f));
        mode_ = Mode::Frame;
    }

    void finishFrame() {
        if (!current_ || current_->frames.empty()) return;
        const FrameSource& f = current_->frames.back();
        if (!f.repeatOf && static_cast<int>(f.rows.size()) != current_->height)
            src_.fail(f.line, "frame has " + std::to_string(f.rows.size()) + " rows, the sprite's height is " +
                                  std::to_string(current_->height));
    }

    Rgba colourOf(char c, const SourceLine& row, std::size_t column) const {
        if (auto it = current_->localColours.find(c); it != current_->localColours.end()) return it->second;
        if (c == '.') return kTransparent;
        if (auto it = palette_.colours.find(c); it != palette_.colours.end()) return it->second;
        src_.fail(row.number, std::string("unknown colour '") + c + "' in column " + std::to_string(column + 1));
    }

    Image render(const FrameSource& f) const {
        const SpriteSource& s = *current_;
        Image img(s.width * s.scale, s.height * s.scale);
        for (int y = 0; y < s.height; ++y) {
            const SourceLine& row = *f.rows[static_cast<std::size_t>(y)];
            const std::string text = trim(row.text);
            if (static_cast<int>(text.size()) > s.width)
                src_.fail(row.number, "row has " + std::to_string(text.size()) + " pixels, the sprite's width is " +
                                          std::to_string(s.width));
            for (int x = 0; x < s.width; ++x) {
                const std::size_t col = row.text.find_first_not_of(" \t") + static_cast<std::size_t>(x);
                const char c = x < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(x)] : s.fill;
                const Rgba colour = colourOf(c, row, col);
                for (int dy = 0; dy < s.scale; ++dy)
                    for (int dx = 0; dx < s.scale; ++dx) img.set(x * s.scale + dx, y * s.scale + dy, colour);
            }
        }
        return img;
    }

    void closeSprite(int atLine) {
        if (!current_) return;
        finishFrame();
        const SpriteSource& s = *current_;
        if (s.frames.empty()) src_.fail(atLine, "sprite '" + s.name + "' has no frame");
        std::vector<Image> images;
        for (std::size_t i = 0; i < s.frames.size(); ++i) {
            const FrameSource& f = s.frames[i];
            images.push_back(f.repeatOf ? images[static_cast<std::size_t>(*f.repeatOf)] : render(f));
            std::string name = f.explicitName;
            if (name.empty()) {
                if (s.frames.size() == 1) {
                    name = s.name;
                } else {
                    char suffix[32];
                    std::snprintf(suffix, sizeof suffix, "_%03zu", i);
                    name = s.name + suffix;
                }
            }
            out_.push_back({name, images.back(), src_.name(), f.line});
        }
        current_.reset();
        mode_ = Mode::Outside;
    }

    const TextSource& src_;
    const Palette& palette_;
    std::optional<SpriteSource> current_;
    Mode mode_ = Mode::Outside;
    std::vector<SpriteFrame> out_;
};

} // namespace

Palette Palette::parse(const TextSource& source) {
    Palette p;
    for (const SourceLine& line : source.lines()) {
        const auto [key, colour] = parseColourLine(source, line);
        if (p.colours.count(key)) source.fail(line.number, std::string("colour '") + key + "' is defined twice");
        p.colours[key] = colour;
    }
    return p;
}

std::vector<SpriteFrame> compileSprites(const TextSource& source, const Palette& palette) {
    return SpriteParser(source, palette).run();
}

std::vector<SpriteFrame> compileSpriteFolder(const std::string& folder, const Palette& palette) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".sprite") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<SpriteFrame> all;
    std::map<std::string, const SpriteFrame*> seen;
    for (const auto& file : files) {
        auto frames = compileSprites(TextSource::load(file), palette);
        for (auto& f : frames) all.push_back(std::move(f));
    }
    for (const auto& f : all) {
        auto [it, fresh] = seen.emplace(f.name, &f);
        if (!fresh)
            throw SourceError(f.file, f.line, "texture name '" + f.name + "' is already used at " + it->second->file +
                                                  ":" + std::to_string(it->second->line));
    }
    return all;
}

} // namespace skarnel::assetkit
