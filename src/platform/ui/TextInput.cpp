/*
 * Edits one line of text, held as UTF-8 in value_ but changed as code points. caret_pos_ and
 * anchor_ are code point indices with the selection between them, while the label counts in bytes,
 * so byteOf() and caretFromPoint() convert between the two. Edits decode value_, change the copy
 * and hand it to setChars(), which limits the length, stores the text and reports the change.
 * lateFrame() then brings label, caret and selection in line with that state.
 */
#include "platform/ui/TextInput.h"

#include "platform/text/Unicode.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"

namespace zq {

namespace {

using Unicode::decode;
using Unicode::encode;

// Byte offset of a code point index in UTF-8 text.
size_t byteOf(const std::u32string& chars, int index) {
    // Measured by encoding the part before the index: in "é1", index 1 is byte 2. An index out of
    // range is clamped.
    return encode(std::u32string_view(chars).substr(
                      0, static_cast<size_t>(std::clamp<int>(index, 0, static_cast<int>(chars.size())))))
        .size();
}

} // namespace

void TextInput::onCreate() {
    if (!label_) label_ = object().getComponentInChildren<Label>(true);
    if (auto* w = object().getComponent<Widget>()) w->setRaycastTarget(true);
}

void TextInput::setColors(glm::vec4 text, glm::vec4 placeholder) {
    textColor_ = text;
    placeholderColor_ = placeholder;
}

std::u32string TextInput::chars() const {
    return decode(value_);
}

void TextInput::setChars(const std::u32string& text, bool notify) {
    std::u32string t = text;
    // Text over the limit loses its end; a limit of 0 or less means none.
    if (maxLength_ > 0 && static_cast<int>(t.size()) > maxLength_) t.resize(static_cast<size_t>(maxLength_));
    std::string v = encode(t);
    int n = static_cast<int>(t.size());
    // Clamped before the equality check, so the indices fit the text even when nothing changed.
    caret_pos_ = std::clamp(caret_pos_, 0, n);
    anchor_ = std::clamp(anchor_, 0, n);
    if (v == value_) return;
    value_ = std::move(v);
    // Emitted last, so a handler reads the new value and a caret that fits it.
    if (notify) changed_.emit(value_);
}

void TextInput::setValue(const std::string& utf8) {
    std::u32string t = decode(utf8);
    caret_pos_ = anchor_ = static_cast<int>(t.size());
    setChars(t, true);
    // Set again from the stored text, since a changed() handler may have put in another value
    // meanwhile.
    caret_pos_ = anchor_ = static_cast<int>(chars().size());
}

bool TextInput::focused() const {
    return Ui::focus() == this;
}
void TextInput::focus() {
    Ui::setFocus(this);
}

std::string TextInput::selectedText() const {
    std::u32string c = chars();
    int a = selectionStart(), b = selectionEnd();
    return encode(std::u32string_view(c).substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

void TextInput::moveCaret(int to, bool select) {
    int n = static_cast<int>(chars().size());
    caret_pos_ = std::clamp(to, 0, n);
    if (!select) anchor_ = caret_pos_;
    // Restarts the blink, so the caret is visible while it moves.
    focusedAt_ = Engine::realtimeSinceStartup();
}

void TextInput::selectAll() {
    anchor_ = 0;
    caret_pos_ = static_cast<int>(chars().size());
}

// Works on the caller's decoded copy but moves the caret at once, so the copy must match value_ on
// entry and go to setChars() afterwards. Returns false when nothing is selected.
bool TextInput::eraseSelection(std::u32string& text) {
    int a = selectionStart(), b = selectionEnd();
    if (a == b) return false;
    text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    caret_pos_ = anchor_ = a;
    return true;
}

void TextInput::insert(const std::string& utf8) {
    std::u32string text = chars();
    // The selection goes first and so does not count towards the limit: a full field with two
    // characters selected has room for two.
    eraseSelection(text);
    for (char32_t c : decode(utf8)) {
        if (c < 0x20 || c == 0x7F) continue; // control characters never enter a one-line input
        if (maxLength_ > 0 && static_cast<int>(text.size()) >= maxLength_) break;
        if (validator_) {
            // The validator sees the text with the characters accepted so far and may replace the
            // character, or drop it with 0. One that passes only digits turns "12a3" into "123".
            c = validator_(encode(text), caret_pos_, c);
            if (c == 0) continue;
        }
        text.insert(text.begin() + caret_pos_, c);
        ++caret_pos_;
    }
    anchor_ = caret_pos_;
    // When no character was accepted and nothing was selected, the text is unchanged and no change
    // is reported.
    setChars(text, true);
    focusedAt_ = Engine::realtimeSinceStartup();
}

void TextInput::backspace() {
    std::u32string text = chars();
    // A selection is erased in place of the character before the caret. Otherwise one code point
    // goes, so a letter followed by a separate combining accent takes two presses.
    if (!eraseSelection(text)) {
        if (caret_pos_ == 0) return;
        text.erase(static_cast<size_t>(caret_pos_ - 1), 1);
        caret_pos_ = anchor_ = caret_pos_ - 1;
    }
    setChars(text, true);
}

void TextInput::deleteForward() {
    std::u32string text = chars();
    if (!eraseSelection(text)) {
        // At the end of the text there is nothing to delete. In the other case the caret stays, as
        // the text closes up from the right.
        if (caret_pos_ >= static_cast<int>(text.size())) return;
        text.erase(static_cast<size_t>(caret_pos_), 1);
    }
    setChars(text, true);
}

void TextInput::copy() const {
    // A masked text (a password) never leaves the input.
    if (!masked_ && selectionStart() != selectionEnd()) Clipboard::setText(selectedText());
}

void TextInput::cut() {
    if (masked_ || selectionStart() == selectionEnd()) return;
    // Must come before the erasure, which collapses the selection that copy() reads.
    copy();
    std::u32string text = chars();
    eraseSelection(text);
    setChars(text, true);
}

void TextInput::paste() {
    std::string clip = Clipboard::text();
    // Lines of a pasted text join with blanks.
    for (char& c : clip)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // The blanks are needed because insert() drops control characters, which would run the words
    // of neighbouring lines together.
    insert(clip);
}

void TextInput::submit() {
    submitted_.emit(value_);
}

int TextInput::caretFromPoint(glm::vec2 uiPoint) const {
    // With an empty value the label shows the placeholder, and a position within that means
    // nothing here.
    if (!label_ || value_.empty()) return 0;
    size_t byte = label_->caretAt(uiPoint);
    std::u32string shown = decode(shownText());
    int index = 0;
    // Adds up the bytes of each character until the label's offset is reached: in "aéb", byte 3 is
    // index 2. A masked text has one mask character for each real one, so the index fits the value
    // too.
    for (size_t b = 0; index < static_cast<int>(shown.size()) && b < byte; ++index)
        b += encode(std::u32string_view(shown).substr(static_cast<size_t>(index), 1)).size();
    return index;
}

void TextInput::onPress(bool pressed, glm::vec2 uiPoint) {
    if (pressed) moveCaret(caretFromPoint(uiPoint), false);
}

void TextInput::onDrag(glm::vec2, glm::vec2 uiPoint) {
    // The anchor stays where the press put it, so dragging extends the selection from there.
    moveCaret(caretFromPoint(uiPoint), true);
}

void TextInput::onFocus(bool isFocused) {
    focusedAt_ = Engine::realtimeSinceStartup();
    if (isFocused) moveCaret(static_cast<int>(chars().size()), false);
}

void TextInput::onKeys() {
    KeyModifiers m = Input::modifiers();
    int n = static_cast<int>(chars().size());
    // With Ctrl held, typed text is ignored, so the letter of a shortcut does not end up in the
    // field.
    if (m.ctrl) {
        if (Input::keyDown(Key::A)) selectAll();
        if (Input::keyDown(Key::C)) copy();
        if (Input::keyDown(Key::X)) cut();
        if (Input::keyDown(Key::V)) paste();
    } else if (!Input::text().empty()) {
        insert(Input::text());
    }
    // Each press counts, also where several come in one frame.
    for (int i = Input::keyTypedCount(Key::Backspace); i > 0; --i)
        backspace();
    for (int i = Input::keyTypedCount(Key::Delete); i > 0; --i)
        deleteForward();
    for (int i = Input::keyTypedCount(Key::Left); i > 0; --i) {
        // Without Shift an arrow first collapses the selection to its near side: with 1 to 4
        // selected, Left goes to 1 and Right to 4.
        if (!m.shift && selectionStart() != selectionEnd())
            moveCaret(selectionStart(), false);
        else
            moveCaret(caret_pos_ - 1, m.shift);
    }
    for (int i = Input::keyTypedCount(Key::Right); i > 0; --i) {
        if (!m.shift && selectionStart() != selectionEnd())
            moveCaret(selectionEnd(), false);
        else
            moveCaret(caret_pos_ + 1, m.shift);
    }
    if (Input::keyTyped(Key::Home)) moveCaret(0, m.shift);
    if (Input::keyTyped(Key::End)) moveCaret(n, m.shift);
    // Handled after the edits, so the submitted value contains what was typed in the same frame.
    if (Input::keyDown(Key::Enter)) submit();
    if (Input::keyDown(Key::Escape)) Ui::setFocus(nullptr);
}

std::string TextInput::shownText() const {
    if (!masked_) return value_;
    // One mask character per code point keeps caret indices the same in both texts.
    return encode(std::u32string(chars().size(), kMaskCharacter));
}

void TextInput::scrollToCaret(const std::u32string& shown, bool isFocused) {
    // A label that keeps its text on one line inside a clipping panel slides left to keep the caret in view.
    if (!label_ || label_->overflow() != Label::Overflow::ResizeFreely) return;
    auto* view = dynamic_cast<Panel*>(label_->parentWidget());
    if (!view || !view->clipping()) return;
    Rect area = view->rect();
    // Measured from the label's own left edge, so the current slide does not affect it. Without
    // focus it is 0, and the text returns to its beginning.
    float caretX =
        isFocused && !value_.empty() ? label_->caretPosition(byteOf(shown, caret_pos_)).x - label_->rect().x : 0;
    // A caret at 250 in an area 200 wide shifts the label by 50 plus the margin; one that fits
    // shifts nothing.
    float shift = std::max(0.f, caretX - (area.w - kCaretMargin));
    glm::vec3 p = label_->object().position();
    // The position is that of the pivot, so the pivot's share of the width is added to the wanted
    // left edge.
    label_->object().setPosition({area.x - shift + label_->pivot().x * label_->rect().w, p.y, p.z});
}

void TextInput::lateFrame() {
    bool isFocused = focused();
    if (label_) {
        label_->setMarkup(false);
        // The placeholder stays, dimmed, with the caret in the field, so that a field focused at once still says
        // what it is for; the first character typed replaces it.
        if (value_.empty()) {
            label_->setText(placeholder_);
            label_->setColor(placeholderColor_);
        } else {
            label_->setText(shownText());
            label_->setColor(textColor_);
        }
    }
    std::u32string shown = decode(shownText());
    // Runs after the label has its text and before the caret and selection are placed, since both
    // take their positions from the label.
    scrollToCaret(shown, isFocused);
    if (caret_) {
        double since = Engine::realtimeSinceStartup() - focusedAt_;
        // Visible for the first half of each period, counted from the last focus change or caret
        // move.
        bool on = isFocused && std::fmod(since, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        caret_->object().setActive(isFocused);
        caret_->setAlpha(on ? 1.f : 0.f);
        if (label_ && isFocused) {
            // An empty value has no character to measure, so the caret stands at the label's left
            // edge, one line high around its middle.
            glm::vec2 top = value_.empty()
                                ? glm::vec2(label_->rect().x, label_->rect().center().y + label_->lineHeight() * 0.5f)
                                : label_->caretPosition(byteOf(shown, caret_pos_));
            float h = label_->lineHeight();
            // The points used are at the top of the line, so the pivot is put there and the caret
            // hangs down by its height.
            caret_->setPivot({0.5f, 1});
            caret_->setHeight(h);
            glm::vec3 p = caret_->object().position();
            caret_->object().setPosition({top.x, top.y, p.z});
        }
    }
    if (selection_) {
        bool any = isFocused && selectionStart() != selectionEnd() && label_;
        selection_->object().setActive(any);
        if (any) {
            glm::vec2 a = label_->caretPosition(byteOf(shown, selectionStart()));
            glm::vec2 b = label_->caretPosition(byteOf(shown, selectionEnd()));
            float h = label_->lineHeight();
            selection_->setPivot({0, 1});
            // One rectangle is enough, as the text has a single line.
            selection_->setSize({std::abs(b.x - a.x), h});
            glm::vec3 p = selection_->object().position();
            selection_->object().setPosition({std::min(a.x, b.x), a.y, p.z});
        }
    }
}

} // namespace zq
