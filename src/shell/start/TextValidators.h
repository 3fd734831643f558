#pragma once
// What may be typed into a text input, character by character: aliases take no white space, other texts take
// anything, and readme texts have bad words and domain names masked when submitted. Lengths are the windows'
// business. The alias rules that the alias window and the options window's name change share are here too.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace zq {

class TextInput;

class CustomAliasValidation : public Component {
public:
    static constexpr int minAliasLength = 3;
    static constexpr int maxAliasLength = 16;

    // Taken from the same object when not set.
    Ref<TextInput> input;

    // The character to insert, or 0 to refuse it.
    static char32_t CustomValidate(const std::string& text, int charIndex, char32_t addedChar);
    // Every bad word and domain name in the text, for the languages of the player's country.
    static std::vector<std::string> GetBadWords(const std::string& text);

    // The alias rules, in the order the windows apply them. Lengths count UTF-16 units.
    // The alias without characters outside the basic plane (emoji).
    static std::string RemoveSurrogates(const std::string& alias);
    // The toast term for an alias that is too short, too long or holds white space; empty when it is none of them.
    static std::string LengthOrSpaceRefusal(const std::string& alias);
    static std::string Trim(const std::string& alias);
    // The toast term for a trimmed alias with a bad word (the first one in badWord) or markup; empty when clean.
    static std::string ContentRefusal(const std::string& trimmedAlias, std::string& badWord);
    // Bold, italic, underline, strike or colour tags, in any case.
    static bool ContainsMarkup(const std::string& alias);

protected:
    void onEnable() override;
};

class CustomCharsetValidation : public Component {
public:
    static char32_t CustomValidate(const std::string& text, int charIndex, char32_t addedChar);

protected:
    void start() override;
};

class CustomReadmeValidation : public Component {
public:
    Ref<TextInput> input;

    static char32_t CustomValidate(const std::string& text, int charIndex, char32_t addedChar);
    // The text with every bad word and domain name masked, for the languages of the player's country.
    static std::string ReplaceBadWords(const std::string& text);
    // Masks the input's value.
    void BadWordFilterFunc();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Connection submitted_;
};

// The game font's holder.
class ZerlinqFont {
public:
    // Every character is taken, whatever the font holds: the text engine falls back to other fonts.
    static bool SupportsChar(char32_t c);
};

} // namespace zq
