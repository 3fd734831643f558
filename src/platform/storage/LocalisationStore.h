#pragma once
// The localisation table store: the built-in languages and their terms, the current language (remembered between
// runs), and translations set at run time (the server's overrides). A term missing from the current language
// falls back to the first language, which is complete.
//
// The built-in tables are read from a folder:
//     languages.toml   the languages, in order; the first one is the fallback and the default:
//                          [[language]]
//                          name = "English"        # as the language window knows it
//                          code = "en"
//                          rightToLeft = false     # optional
//     CODE/*.toml      a language's terms, one `term = "text"` each (quote a term that holds a dot); a term
//                      stands in one file of its language only.
#include <optional>
#include <string>
#include <vector>

namespace zq::LocalisationStore {

// Replaces every language and term by those of the folder. Throws with the file and line of a bad entry.
void load(const std::string& folder);
// The file that remembers the current language; the language it names becomes current at once. Until then,
// and without one, the first language is current.
void setRememberFile(const std::string& path);

std::vector<std::string> languageNames();          // in source order
std::string languageCode(const std::string& name); // "" when unknown
int languageIndex(const std::string& code);        // -1 when unknown
std::string currentLanguageCode();
std::string currentLanguageName();
// Makes a language current and remembers it. A language the source lacks is added to it, without terms.
void setCurrentLanguage(const std::string& name, const std::string& code);

bool hasTerm(const std::string& term);
// Adds a term without translations; nothing happens when it exists.
void addTerm(const std::string& term);
// Sets one language's translation of a term (the term is added when missing); a bad index is ignored.
void setTranslation(const std::string& term, int languageIndex, const std::string& text);
// The term in the current language (else the first language), or nothing when neither has a non-empty text.
// Fixing for right to left starts a text of a right-to-left language with a right-to-left mark, so that a text
// that opens with digits, a placeholder or a Latin word still runs from the right; the text layout does the rest.
std::optional<std::string> translation(const std::string& term, bool fixForRightToLeft = false);

} // namespace zq::LocalisationStore
