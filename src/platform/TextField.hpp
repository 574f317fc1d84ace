#pragma once
// A bitmap-font text box: the text is wrapped at spaces and line breaks to the box width,
// aligned in the box, scaled from the font's own size and tinted by a colour.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/BitmapFont.hpp"
#include "platform/DisplayObject.hpp"

namespace skarnel {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// Refers to its font (owned by the asset store). Text is centred both ways unless told
/// otherwise. Lines that do not fit the box height are dropped, except the first. Layout
/// is worked out lazily after a change and exposed for tests.
class TextField final : public DisplayObject {
public:
    /// One drawn glyph, in the field's coordinates.
    struct GlyphQuad {
        const Glyph* glyph = nullptr;
        Rect rect;
    };
    /// One laid-out line.
    struct Line {
        std::string text;   ///< the line's characters (UTF-8), without the break
        double x = 0;       ///< left edge of the pen after alignment
        double y = 0;       ///< top of the line
        double width = 0;   ///< sum of the advances and kernings
        int firstGlyph = 0; ///< index into glyphs()
        int glyphCount = 0;
    };

    /// fontSize <= 0 takes the font's own size.
    TextField(double width, double height, std::string text = {}, const BitmapFont* font = nullptr,
              double fontSize = 0, std::uint32_t colour = 0xFFFFFF);

    std::uint32_t colour; ///< 0xRRGGBB tint of every glyph

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const BitmapFont* font() const { return font_; }
    void setFont(const BitmapFont* font);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    bool kerning() const { return kerning_; }
    void setKerning(bool on);

    /// fontSize / the font's size.
    double scale() const;
    /// The lines that fit the box height (the first line always counts).
    const std::vector<Line>& lines() const;
    const std::vector<GlyphQuad>& glyphs() const;

    /// The box.
    Rect localBounds() const override { return {0, 0, width_, height_}; }
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;

private:
    void layout() const;

    std::string text_;
    const BitmapFont* font_;
    double fontSize_;
    double width_;
    double height_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool kerning_ = true;

    mutable bool dirty_ = true;
    mutable std::vector<Line> lines_;
    mutable std::vector<GlyphQuad> glyphs_;
};

} // namespace skarnel
