#pragma once
// The bad-word filter: finds and masks bad words of a set of languages, and domain names, in a player's text.
//
// A text is read as words: runs of letters, digits and combining marks; every other symbol (an emoji) is a word of
// its own, and spaces and punctuation only separate. A listed word matches a whole word, a listed phrase the same
// words in a row whatever separates them; case does not count. So "Ass!" and "a s s" are found where "class" and
// "grass" are not. A domain name is two or more dot-separated labels ending in a known top-level domain
// ("spam.example.com", "free-gold.io"). Matches do not overlap; at one place the longest wins.
#include <string>
#include <string_view>
#include <vector>

namespace zq::BadWordFilter {

enum Set : unsigned { BadWords = 1, DomainNames = 2, Everything = BadWords | DomainNames };

// Reads the word lists, FOLDER/LANGUAGE.txt with one word or phrase a line (the languages are the file names,
// as "english"). A language without a list has no bad words.
void load(const std::string& folder);
// Every match, as it stands in the text, in the order of the text.
std::vector<std::string> findAll(std::string_view text, const std::vector<std::string>& languages,
                                 unsigned sets = Everything);
// The text with every character of every match but spaces replaced by "*" (one per character).
std::string maskAll(std::string_view text, const std::vector<std::string>& languages, unsigned sets = Everything);

} // namespace zq::BadWordFilter
