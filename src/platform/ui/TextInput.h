#pragma once
// A one-line text input: focus on press, caret and selection (keys, shift, pointer), copy, cut and paste
// through the clipboard, a placeholder while empty, masking, a per-character validator, a maximum length and
// submit on Enter. It shows its text through a label and places caret and selection widgets it is given; a
// one-line label inside a clipping panel slides so that the caret stays in view.
#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Label.h"

namespace zq {

class TextInput : public UiBehaviour {
public:
    // Returns the character to insert at charIndex (code points) of text, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;
    static constexpr char32_t kMaskCharacter = U'*';
    static constexpr double kCaretBlinkSeconds = 0.5;
    static constexpr float kCaretMargin = 3; // units kept between the caret and the edge of a scrolled text

    const std::string& value() const { return value_; }
    // Sets the text as given (cut to the maximum length), caret at its end; raises changed().
    void setValue(const std::string& utf8);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters) { maxLength_ = std::max(0, characters); }
    bool masked() const { return masked_; }
    void setMasked(bool on) { masked_ = on; }
    void setValidator(Validator v) { validator_ = std::move(v); }

    void setLabel(Label* label) { label_ = label; }
    Label* label() const { return label_.get(); }
    void setColors(glm::vec4 text, glm::vec4 placeholder);
    void setCaret(Widget* caret) { caret_ = caret; }
    void setSelectionHighlight(Widget* highlight) { selection_ = highlight; }

    bool focused() const;
    void focus();

    // Editing, as the keys do it. Positions count code points.
    int caret() const { return caret_pos_; }
    int selectionStart() const { return std::min(anchor_, caret_pos_); }
    int selectionEnd() const { return std::max(anchor_, caret_pos_); }
    std::string selectedText() const;
    void moveCaret(int to, bool select);
    void selectAll();
    // Types text at the caret, replacing the selection; each character passes the validator.
    void insert(const std::string& utf8);
    void backspace();
    void deleteForward();
    void copy() const;
    void cut();
    void paste();
    void submit();

    Signal<const std::string&>& changed() { return changed_; }
    Signal<const std::string&>& submitted() { return submitted_; }

    bool wantsClicks() const override { return true; }
    bool wantsFocus() const override { return true; }
    bool wantsDrags() const override { return true; }
    void onPress(bool pressed, glm::vec2 uiPoint) override;
    void onDrag(glm::vec2 delta, glm::vec2 uiPoint) override;
    void onFocus(bool focused) override;
    void onKeys() override;

protected:
    void onCreate() override;
    void lateFrame() override;

private:
    std::u32string chars() const;
    void setChars(const std::u32string& text, bool notify);
    bool eraseSelection(std::u32string& text);
    std::string shownText() const;
    int caretFromPoint(glm::vec2 uiPoint) const;
    void scrollToCaret(const std::u32string& shown, bool isFocused);

    std::string value_;
    std::string placeholder_;
    int maxLength_ = 0;
    bool masked_ = false;
    Validator validator_;
    Ref<Label> label_;
    Ref<Widget> caret_;
    Ref<Widget> selection_;
    glm::vec4 textColor_{1, 1, 1, 1};
    glm::vec4 placeholderColor_{1, 1, 1, 0.5f};
    int caret_pos_ = 0;
    int anchor_ = 0;
    double focusedAt_ = 0;
    Signal<const std::string&> changed_;
    Signal<const std::string&> submitted_;
};

} // namespace zq
