#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// One language's texts: each text the game shows, keyed by its English wording exactly as the
// game writes it, and that text in the language. A text built from parts is one pattern with
// named places ("Lv.{level} {name}"), so a language can put the parts in its own order.
class Catalogue {
public:
    std::string language;  // its code ("de", "pt-BR"); empty for English

    void add(std::string english, std::string translated);
    // The text in this language, or nothing when the catalogue has no entry for it.
    const std::string* find(std::string_view english) const;
    const std::map<std::string, std::string, std::less<>>& entries() const { return texts_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// Reads a gettext catalogue (.po), as translators' tools write it: comments, the header entry
// (its "Language:" names the language), msgid/msgstr with continued lines and the C escapes.
// An entry with an empty msgstr or marked fuzzy is left out (the English shows). On a fault
// (a line that is not .po, an unknown escape, a text that is not UTF-8, the same msgid twice, a
// translation whose places differ from the English) nothing is read, and `error` names the file
// and line: "de.po:12: ...".
std::optional<Catalogue> readPoCatalogue(std::string_view text, std::string_view fileName,
                                         std::string& error);

// The value of one named place of a pattern.
struct TextPlace {
    std::string_view name;
    std::string value;
};

// `pattern` with each "{name}" replaced by the value of that place; a place with no value stays
// as it is written.
std::string fillPlaces(std::string_view pattern, std::initializer_list<TextPlace> places);
// The names of the places in `pattern`, in order of appearance.
std::vector<std::string> placesOf(std::string_view pattern);

// True when `text` has words to translate: a letter outside its places. Numbers, signs and
// bare places ("1 / 24", "+300", "{name}") read the same in every language.
bool isWording(std::string_view text);

// The catalogue the game shows its texts from: English (no catalogue) until one is chosen.
void useCatalogue(Catalogue catalogue);
const Catalogue& currentCatalogue();

// A text the game shows, in the chosen language. A text the catalogue lacks shows in English,
// and the first time it does, one log line names it.
std::string tr(std::string_view english);
// A pattern in the chosen language with its places filled ("Lv.{level} {name}").
std::string tr(std::string_view pattern, std::initializer_list<TextPlace> places);
// Marks an English text kept in a constant and shown later through tr(), so that the list of
// the game's texts (and the catalogues' completeness test) finds it where it is written.
constexpr const char* shownLater(const char* english) {
    return english;
}

}  // namespace eb
