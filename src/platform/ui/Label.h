#pragma once
// A widget that shows text. The font size is in root units; glyphs are laid out at the size they are shown at.
// A label that resizes takes its new size at once, so a layout can read its height right after setText.
#include <memory>
#include <string>

#include "platform/text/Text.h"
#include "platform/ui/Widget.h"

namespace zq {

class Label : public Widget {
public:
    enum class Overflow {
        ResizeFreely, // one line per paragraph; the widget takes the text's size
        ResizeHeight, // wraps at the widget's width; the height follows the text
        Clamp,        // wraps at the width; lines beyond the height (or maxLines) end in an ellipsis
    };

    const std::string& text() const { return text_; }
    void setText(std::string text);
    FontFace face() const { return face_; }
    void setFace(FontFace f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float units);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow o);
    int maxLines() const { return maxLines_; }
    void setMaxLines(int n);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float times);
    // Root units added after each character, as in spaced-out captions.
    float letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(float units);
    // Off: brackets and braces show as typed (players' texts).
    bool markup() const { return markup_; }
    void setMarkup(bool on);

    // The text's size in root units, laid out now.
    glm::vec2 textSize() const;
    // The text does not fit its box (cut by lines or taller than the widget).
    bool overflows() const;
    bool missingGlyphs() const;
    // The text as the player reads it.
    // An icon glyph has no text to read.
    std::string visibleText() const override {
        return face_ == FontFace::Icons ? std::string{} : Text::plain(text_, markup_);
    }

    // The link under a point in root units, or "".
    std::string linkAt(glm::vec2 uiPoint) const;
    // Caret geometry in root units for the plain text: the top of the caret before byte `byte`.
    glm::vec2 caretPosition(size_t byte) const;
    // The byte offset of the caret stop nearest to a point.
    size_t caretAt(glm::vec2 uiPoint) const;
    float lineHeight() const;

    void setSize(glm::vec2 s);
    void draw(UiDrawContext& context) const override;
    bool drawsText() const override { return true; }

protected:
    void lateFrame() override { fit(); }

private:
    TextStyle styleAt(float scale) const;
    std::shared_ptr<const TextLayout> layoutAt(float scale) const;
    float currentScale() const;
    float rootScale() const;
    // Top-left pixel of the block, in root units, for a layout.
    glm::vec2 blockOrigin(const TextLayout& layout, float scale) const;
    void fit();

    std::string text_;
    FontFace face_ = FontFace::Body;
    float fontSize_ = 16;
    TextAlign align_ = TextAlign::Left;
    Overflow overflow_ = Overflow::ResizeFreely;
    int maxLines_ = 0;
    float lineSpacing_ = 1.2f;
    float letterSpacing_ = 0;
    bool markup_ = true;

    mutable std::shared_ptr<const TextLayout> cached_;
    mutable std::string cachedText_;
    mutable TextStyle cachedStyle_;
};

} // namespace zq
