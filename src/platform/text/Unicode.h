#pragma once
// Unicode helpers over UTF-8 strings: case mapping, character classes, lengths in UTF-16 units (the unit the game's
// rules count characters in), boundaries, and repair of broken UTF-8. Every function accepts any bytes: an invalid
// sequence reads as U+FFFD, one per byte that cannot start or continue a character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zq::Unicode {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Locale-independent full case mapping ("ß" upper-cases to "SS").
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

bool isLetter(char32_t c);
bool isDigit(char32_t c);  // a decimal digit of any script (general category Nd)
bool isNumber(char32_t c); // any number character (Nd, Nl, No)
bool isWhitespace(char32_t c);

size_t utf16Length(std::string_view utf8);
// The text without the characters that take two UTF-16 units (those outside the basic plane, such as emoji).
std::string removeOutsideBmp(std::string_view utf8);

bool isValidUtf8(std::string_view bytes);
// Valid UTF-8 with every broken sequence replaced by U+FFFD; valid input comes back unchanged.
std::string repairUtf8(std::string_view bytes);
// Reads one character at `pos` and moves past it; a broken sequence gives U+FFFD and moves one byte.
char32_t next(std::string_view utf8, size_t& pos);
std::u32string decode(std::string_view utf8);
void append(std::string& utf8, char32_t c);
std::string encode(std::u32string_view text);

// Byte offsets at which a line may begin after a soft break (never 0; the end of the text included).
std::vector<size_t> lineBreaks(std::string_view utf8);
// The same over code points: indices of the characters that may begin a line.
std::vector<size_t> lineBreaks(std::u32string_view text);
// Byte offsets of word boundaries (0 and the end included).
std::vector<size_t> wordBoundaries(std::string_view utf8);

} // namespace zq::Unicode
