/*
 * Translates the game's texts at run time and reads the catalogues they come from. readPoCatalogue
 * runs a PoReader over the lines of a file; an entry is gathered part by part and can reach the
 * catalogue only when finishEntry closes it. useCatalogue puts a catalogue into the one shared
 * chosen(), where tr looks texts up by their English wording and falls back to that wording.
 * forEachPlace is the one scanner of {name} places, so the check on reading, fillPlaces and
 * isWording agree on what a place is.
 */
#include "platform/Catalogue.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cctype>
#include <set>

#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace eb {

void Catalogue::add(std::string english, std::string translated) {
    texts_[std::move(english)] = std::move(translated);
}

const std::string* Catalogue::find(std::string_view english) const {
    // The map's std::less<> compares the view itself, so a lookup builds no string. The returned
    // pointer is good only while the entry stays in this catalogue.
    auto it = texts_.find(english);
    return it == texts_.end() ? nullptr : &it->second;
}

namespace {

bool isPlaceCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Calls `each(name, begin, end)` for every "{name}" of `pattern`.
template <class Each>
void forEachPlace(std::string_view pattern, Each each) {
    // begin is the opening brace and end is one past the closing one: "Lv.{level} {name}" gives
    // level 3 to 10 and name 11 to 17.
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '{') continue;
        std::size_t end = at + 1;
        while (end < pattern.size() && isPlaceCharacter(pattern[end])) ++end;
        // "{}" and "{a b}" are plain text. After such a brace the scan goes on at the next
        // character, so "{{name}" still yields name.
        if (end < pattern.size() && pattern[end] == '}' && end > at + 1) {
            each(pattern.substr(at + 1, end - at - 1), at, end + 1);
            at = end;
        }
    }
}

// One .po entry as it is being read.
struct PoEntry {
    std::string context, id, text;
    bool fuzzy = false;
    bool plural = false;
    int idLine = 0;
};

// Reads one catalogue, line by line. An instance serves a single read, which moves catalogue_ out,
// and it refers to the caller's file name and error string, so both must outlive it.
class PoReader {
public:
    PoReader(std::string_view fileName, std::string& error) : file_(fileName), error_(error) {}

    std::optional<Catalogue> read(std::string_view text) {
        int line = 0;
        for (std::string_view raw : splitAt(text, '\n')) {
            ++line;
            if (!isValidUtf8(raw)) {
                fault(line, "a line that is not UTF-8 text");
                return std::nullopt;
            }
            std::string_view l = trim(raw);
            if (l.empty()) continue;
            if (l[0] == '#') {
                if (l.substr(0, 2) == "#~") continue;  // an obsolete entry, kept by the tools
                if (l.substr(0, 2) == "#," && l.find("fuzzy") != std::string_view::npos) {
                    // The flag belongs to the entry that follows, so the open one is closed first;
                    // a fuzzy mark between a msgid and its msgstr is therefore a fault.
                    if (!finishEntry()) return std::nullopt;
                    fuzzyNext_ = true;
                }
                continue;
            }
            if (!readLine(l, line)) return std::nullopt;
        }
        // No later keyword closes the last entry, so the end of the text does.
        if (!finishEntry()) return std::nullopt;
        return std::move(catalogue_);
    }

private:
    enum class Part { None, Context, Id, Plural, Text };

    static std::string_view trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return s;
    }

    // Notes the fault; false, to return at once.
    bool fault(int line, const std::string& what) {
        error_ = std::string(file_) + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    bool readLine(std::string_view l, int line) {
        line_ = line;
        // A continued line is appended to whichever part came last, so a long msgid or msgstr can
        // grow over several lines.
        if (l[0] == '"') {
            if (part_ == Part::None) return fault(line, "a continued text with no msgid before it");
            return readQuoted(l, *target());
        }
        std::size_t space = l.find_first_of(" \t");
        std::string_view keyword = l.substr(0, space);
        // A keyword standing alone leaves rest empty, which readQuoted rejects.
        std::string_view rest = space == std::string_view::npos ? "" : trim(l.substr(space));
        if (keyword == "msgctxt" || keyword == "msgid") {
            // A msgid after its entry's msgctxt continues that entry; anything else starts one.
            if (keyword == "msgctxt" || part_ != Part::Context) {
                if (!finishEntry()) return false;
                entry_.fuzzy = fuzzyNext_;
                fuzzyNext_ = false;
            }
            part_ = keyword == "msgid" ? Part::Id : Part::Context;
            if (keyword == "msgid") entry_.idLine = line;
        } else if (keyword == "msgid_plural") {
            if (part_ != Part::Id) return fault(line, "msgid_plural without a msgid before it");
            entry_.plural = true;
            part_ = Part::Plural;
        } else if (keyword == "msgstr" || keyword.substr(0, 7) == "msgstr[") {
            // Part::Text is accepted here for msgstr[1] after msgstr[0]; the next check turns away
            // a second plain msgstr.
            if (part_ != Part::Id && part_ != Part::Plural && part_ != Part::Text)
                return fault(line, "msgstr without a msgid before it");
            if (keyword == "msgstr" && (part_ == Part::Text || entry_.plural))
                return fault(line, "a second msgstr for one msgid");
            part_ = Part::Text;
            // Plural forms: the game words its counts so that none is needed ("Keys: {count}");
            // such an entry is read but not used.
            if (keyword != "msgstr") {
                if (!entry_.plural) return fault(line, "msgstr[n] without a msgid_plural");
                std::string ignored;
                return readQuoted(rest, ignored);
            }
        } else {
            return fault(line, "\"" + std::string(keyword) + "\" is not a .po keyword");
        }
        return readQuoted(rest, *target());
    }

    // Part::None never gets here: readLine rejects a continued text in that state and sets part_
    // before its other call.
    std::string* target() {
        switch (part_) {
            case Part::Context:
                return &entry_.context;
            case Part::Id:
                return &entry_.id;
            case Part::Plural:
                return &plural_;
            default:
                return &entry_.text;
        }
    }

    // One "..." with its escapes, appended to `out`.
    bool readQuoted(std::string_view l, std::string& out) {
        if (l.size() < 2 || l.front() != '"')
            return fault(line_, "expected a text in double quotes");
        std::size_t at = 1;
        for (; at < l.size() && l[at] != '"'; ++at) {
            if (l[at] != '\\') {
                out += l[at];
                continue;
            }
            // A backslash at the very end of the line stops the loop with no quote found, so it is
            // reported below as a missing closing quote.
            if (++at == l.size()) break;
            switch (l[at]) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                default:
                    return fault(line_,
                                 std::string("unknown escape \"\\") + l[at] + "\" in a text");
            }
        }
        if (at >= l.size()) return fault(line_, "a text with no closing double quote");
        if (!trim(l.substr(at + 1)).empty())
            return fault(line_, "more after the closing double quote");
        return true;
    }

    // Closes the open entry, if there is one, and decides whether it is kept. False means a fault
    // has been noted and reading must stop.
    bool finishEntry() {
        if (part_ == Part::None) return true;
        if (part_ != Part::Text) return fault(entry_.idLine, "an entry with no msgstr");
        // The entry is taken out and the state reset first, so each successful return below leaves
        // the reader ready for the next entry.
        const PoEntry entry = std::move(entry_);
        entry_ = {};
        plural_.clear();
        part_ = Part::None;
        if (entry.id.empty()) {
            // The header: "Language: de\n" among its lines.
            for (std::string_view headerLine : splitAt(entry.text, '\n')) {
                // The colon matters: "Language-Team:" starts with the same eight letters and must
                // not match.
                if (headerLine.substr(0, 9) == "Language:")
                    catalogue_.language = std::string(trim(headerLine.substr(9)));
            }
            return true;
        }
        // tr looks up by English wording alone, so entries with a context or plural forms are
        // passed over. Leaving before the duplicate check lets them repeat a msgid used elsewhere.
        if (!entry.context.empty() || entry.plural) return true;
        // Checked before empty and fuzzy entries are left out, so an untranslated entry still
        // counts as the first of two.
        if (!seen_.insert(entry.id).second)
            return fault(entry.idLine, "the msgid \"" + entry.id + "\" is in the file twice");
        if (entry.text.empty() || entry.fuzzy) return true;
        std::vector<std::string> english = placesOf(entry.id);
        std::vector<std::string> translated = placesOf(entry.text);
        // Sorted lists compare names and counts but not order: "{name} {level}" may translate
        // "{level} {name}", while dropping or repeating a place is a fault.
        std::sort(english.begin(), english.end());
        std::sort(translated.begin(), translated.end());
        if (english != translated)
            return fault(entry.idLine, "the translation of \"" + entry.id +
                                           "\" does not have the same {places} as the English");
        catalogue_.add(entry.id, entry.text);
        return true;
    }

    std::string_view file_;
    std::string& error_;
    Catalogue catalogue_;
    PoEntry entry_;
    std::string plural_;
    std::set<std::string> seen_;
    Part part_ = Part::None;
    bool fuzzyNext_ = false;
    int line_ = 0;
};

struct ChosenCatalogue {
    Catalogue catalogue;
    std::set<std::string, std::less<>> reportedMissing;
};

// The one instance is constructed at the first call with an empty language, which tr takes as
// English.
ChosenCatalogue& chosen() {
    static ChosenCatalogue c;
    return c;
}

}  // namespace

std::optional<Catalogue> readPoCatalogue(std::string_view text, std::string_view fileName,
                                         std::string& error) {
    return PoReader(fileName, error).read(text);
}

std::string fillPlaces(std::string_view pattern, std::initializer_list<TextPlace> places) {
    std::string out;
    std::size_t copied = 0;
    forEachPlace(pattern, [&](std::string_view name, std::size_t begin, std::size_t end) {
        auto place = std::find_if(places.begin(), places.end(),
                                  [name](const TextPlace& p) { return p.name == name; });
        if (place == places.end()) return;
        out.append(pattern.substr(copied, begin - copied));
        out += place->value;
        copied = end;
    });
    out.append(pattern.substr(copied));
    return out;
}

// A name that appears twice is listed twice, which the comparison in finishEntry relies on.
std::vector<std::string> placesOf(std::string_view pattern) {
    std::vector<std::string> names;
    forEachPlace(pattern, [&](std::string_view name, std::size_t, std::size_t) {
        names.emplace_back(name);
    });
    return names;
}

void useCatalogue(Catalogue catalogue) {
    // Pointers that find gave from the previous catalogue no longer hold after this; tr returns
    // copies, so its results do.
    chosen().catalogue = std::move(catalogue);
    // Each newly chosen catalogue reports its own gaps, even for texts already reported before.
    chosen().reportedMissing.clear();
}

const Catalogue& currentCatalogue() {
    return chosen().catalogue;
}

// at walks the text between places and jumps over each place, so the letters in "{name}" do not
// count but the L of "Lv.{level}" does.
bool isWording(std::string_view text) {
    std::size_t at = 0;
    bool letter = false;
    forEachPlace(text, [&](std::string_view, std::size_t begin, std::size_t end) {
        for (; at < begin && !letter; ++at)
            letter = std::isalpha(static_cast<unsigned char>(text[at]));
        at = end;
    });
    // Covers what follows the last place, or the whole text when it has none. The cast is needed
    // because a UTF-8 byte can be a negative char, which isalpha does not accept.
    for (; at < text.size() && !letter; ++at)
        letter = std::isalpha(static_cast<unsigned char>(text[at]));
    return letter;
}

std::string tr(std::string_view english) {
    ChosenCatalogue& c = chosen();
    if (c.catalogue.language.empty() || !isWording(english)) return std::string(english);
    if (const std::string* text = c.catalogue.find(english)) return *text;
    // insert succeeds only the first time, so a text shown every frame does not fill the log.
    if (c.reportedMissing.insert(std::string(english)).second)
        spdlog::warn("language {}: no entry for \"{}\"; it shows in English", c.catalogue.language,
                     english);
    return std::string(english);
}

std::string tr(std::string_view pattern, std::initializer_list<TextPlace> places) {
    // The lookup comes before the filling, because the catalogue's key is the pattern "Keys:
    // {count}" and not "Keys: 3".
    return fillPlaces(tr(pattern), places);
}

}  // namespace eb
