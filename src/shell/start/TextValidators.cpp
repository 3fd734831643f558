/*
 * Filters what is typed into text inputs and judges finished aliases. Each component hands its
 * static character validator to a TextInput, on enable or, for the charset one, on start. The
 * alias functions hold no state and report a refusal as a toast term, with an empty string for
 * acceptance, so windows can call them without a component. The readme component also listens for
 * submission and writes the masked text back into its input.
 */
#include "shell/start/TextValidators.h"

#include "core/state/PlayerInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/BadWordFilter.h"
#include "platform/text/Unicode.h"
#include "platform/ui/TextInput.h"

namespace zq {

namespace {

// The input found is kept in the caller's field, which BadWordFilterFunc reads later without a
// lookup of its own.
TextInput* inputOf(Ref<TextInput>& input, const Component& owner) {
    if (!input) input = owner.object().getComponent<TextInput>();
    return input.get();
}

// Capital letters are not tested, because ContainsMarkup lowers the text first.
bool isHexOrNumber(char32_t c) {
    return (c >= U'a' && c <= U'f') || Unicode::isNumber(c);
}

} // namespace

char32_t CustomAliasValidation::CustomValidate(const std::string&, int, char32_t addedChar) {
    ZerlinqFont::SupportsChar(addedChar);
    return Unicode::isWhitespace(addedChar) ? 0 : addedChar;
}

std::vector<std::string> CustomAliasValidation::GetBadWords(const std::string& text) {
    return BadWordFilter::findAll(text, PlayerInfo::languagesUsedInCountry, BadWordFilter::Everything);
}

std::string CustomAliasValidation::RemoveSurrogates(const std::string& alias) {
    return Unicode::removeOutsideBmp(alias);
}

std::string CustomAliasValidation::LengthOrSpaceRefusal(const std::string& alias) {
    size_t length = Unicode::utf16Length(alias);
    // Length is judged before white space: "a " (2 units) is too short, while "a b" (3 units) is
    // refused for its space.
    if (length < minAliasLength) return "toast_selectAlias_tooShort";
    if (length > maxAliasLength) return "toast_selectAlias_tooLong";
    for (char32_t c : Unicode::decode(alias))
        if (Unicode::isWhitespace(c)) return "toast_selectAlias_containsSpaces";
    return "";
}

std::string CustomAliasValidation::Trim(const std::string& alias) {
    std::u32string s = Unicode::decode(alias);
    // The kept range is [b, e). White space alone moves b up to e, which gives an empty string;
    // inner white space stays.
    size_t b = 0, e = s.size();
    while (b < e && Unicode::isWhitespace(s[b]))
        ++b;
    while (e > b && Unicode::isWhitespace(s[e - 1]))
        --e;
    return Unicode::encode(std::u32string_view(s).substr(b, e - b));
}

// A bad word wins over markup, and badWord is written only in that case.
std::string CustomAliasValidation::ContentRefusal(const std::string& trimmedAlias, std::string& badWord) {
    std::vector<std::string> bad = GetBadWords(trimmedAlias);
    if (!bad.empty()) {
        badWord = bad.front();
        return "toast_selectAlias_badWordPresent";
    }
    return ContainsMarkup(trimmedAlias) ? "toast_selectAlias_BBCodePresent" : "";
}

bool CustomAliasValidation::ContainsMarkup(const std::string& alias) {
    std::u32string s = Unicode::decode(Unicode::toLower(alias));
    size_t first = s.find(U'['), last = s.rfind(U']');
    // Without a "[" somewhere before a "]" there can be no tag; "]x[" leaves here.
    if (first == std::u32string::npos || last == std::u32string::npos || first > last) return false;
    for (const char32_t* tag : {U"[b]", U"[i]", U"[u]", U"[s]", U"[c]"})
        if (s.find(tag) != std::u32string::npos) return true;
    // A colour tag: 2, 6 or 8 hex digits between brackets.
    for (size_t open = first; open < last; ++open) {
        if (s[open] != U'[') continue;
        size_t n = 0;
        // "[ff0000]" gives n = 6 with "]" right behind it, so it is a tag; "[abc]" gives n = 3 and
        // is not.
        while (open + 1 + n < s.size() && isHexOrNumber(s[open + 1 + n]))
            ++n;
        bool closed = open + 1 + n < s.size() && s[open + 1 + n] == U']';
        if (closed && (n == 2 || n == 6 || n == 8)) return true;
    }
    return false;
}

void CustomAliasValidation::onEnable() {
    if (TextInput* i = inputOf(input, *this)) i->setValidator(CustomValidate);
}

char32_t CustomCharsetValidation::CustomValidate(const std::string&, int, char32_t addedChar) {
    ZerlinqFont::SupportsChar(addedChar);
    return addedChar;
}

void CustomCharsetValidation::start() {
    if (auto* i = object().getComponent<TextInput>()) i->setValidator(CustomValidate);
}

char32_t CustomReadmeValidation::CustomValidate(const std::string&, int, char32_t addedChar) {
    ZerlinqFont::SupportsChar(addedChar);
    return addedChar;
}

std::string CustomReadmeValidation::ReplaceBadWords(const std::string& text) {
    return BadWordFilter::maskAll(text, PlayerInfo::languagesUsedInCountry, BadWordFilter::Everything);
}

void CustomReadmeValidation::BadWordFilterFunc() {
    if (TextInput* i = input.get()) i->setValue(ReplaceBadWords(i->value()));
}

void CustomReadmeValidation::onEnable() {
    TextInput* i = inputOf(input, *this);
    if (!i) return;
    i->setValidator(CustomValidate);
    // The handler captures this, so onDisable must drop the connection. The submitted text is
    // ignored: the input's current value is masked.
    submitted_ = i->submitted().connect([this](const std::string&) { BadWordFilterFunc(); });
}

void CustomReadmeValidation::onDisable() {
    submitted_.disconnect();
}

bool ZerlinqFont::SupportsChar(char32_t) {
    return true;
}

} // namespace zq
