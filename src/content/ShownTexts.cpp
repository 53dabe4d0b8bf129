/*
 * Gathers the texts the game shows, from content JSON and from C++ sources, then compares them
 * with a translation catalogue or prints them as a gettext template. Both scans feed a collector
 * that drops repeats and texts without wording, so a text keeps the place where it was first met.
 * Content goes through TemplateWriter before it is searched, because repeats and interface
 * templates have their final texts only once written out. The component registry decides which
 * fields count, so an unregistered class adds nothing.
 */
#include "content/ShownTexts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "content/TemplateWriter.h"
#include "game/ContentFiles.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace eb {

namespace {

using nlohmann::json;

// Appends to a list owned by the caller, which must outlive the collector. Repeats are dropped
// within one collector, not across several.
class TextCollector {
public:
    explicit TextCollector(std::vector<ShownText>& out) : out_(out) {}

    void add(const std::string& text, const std::string& where) {
        if (!isWording(text) || !seen_.insert(text).second) return;
        out_.push_back({text, where});
    }

    // A component's fields: the shown-text ones of class `info`.
    void addFields(const ClassInfo& info, const json& fields, const std::string& where) {
        for (const FieldInfo& f : info.fields) {
            // A default that the JSON leaves out is not collected here.
            if (!f.shownText || !fields.contains(f.name)) continue;
            const json& value = fields[f.name];
            if (value.is_string()) add(value.get<std::string>(), where);
            if (value.is_array())
                for (const json& t : value)
                    if (t.is_string()) add(t.get<std::string>(), where);
        }
    }

    // Components ({"type": "Label", ...}) and overrides ({"Label": {...}}) anywhere in `j`.
    void walk(const json& j, const std::string& where) {
        if (j.is_array()) {
            for (const json& item : j) walk(item, where);
            return;
        }
        if (!j.is_object()) return;
        if (j.contains("type") && j["type"].is_string())
            if (const ClassInfo* info = registry().find(j["type"].get<std::string>()))
                addFields(*info, j, where);
        // Every value is walked, even one whose fields were just read, so classes nested deeper
        // are reached too. An override key that names a child rather than a class is passed
        // through this way down to the class keys inside it.
        for (auto& [key, value] : j.items()) {
            if (value.is_object())
                if (const ClassInfo* info = registry().find(key)) addFields(*info, value, where);
            walk(value, where);
        }
    }

private:
    std::vector<ShownText>& out_;
    std::set<std::string> seen_;
};

std::vector<std::filesystem::path> jsonFilesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Subfolders are not entered, so the texts of "ui/..." templates are found through
    // the objects that place them.
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the list, and the place recorded for a
    // repeated text, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The escaped C++ string literal starting at `at` (on its opening quote) as its text; `at`
// moves past it.
std::string readLiteral(const std::string& code, std::size_t& at) {
    std::string text;
    for (++at; at < code.size() && code[at] != '"'; ++at) {
        if (code[at] != '\\' || at + 1 >= code.size()) {
            text += code[at];
            continue;
        }
        const char escaped = code[++at];
        // Other escapes give the character itself, so an escaped quote does not end the literal.
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    // When the closing quote is absent this lands beyond the end, so the caller must compare `at`
    // with the size before reading.
    ++at;
    return text;
}

std::size_t skipBlanks(const std::string& code, std::size_t at) {
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    return at;
}

bool isNamePart(char c) {
    // The cast matters for UTF-8 bytes, which may be negative as plain char and are then undefined
    // input for std::isalnum.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

}  // namespace

std::vector<ShownText> contentTexts(std::vector<std::string>& errors) {
    std::vector<ShownText> texts;
    TextCollector collector(texts);
    const std::filesystem::path root = contentRoot();
    auto readAll = [&](const std::string& folder) {
        for (const std::filesystem::path& file : jsonFilesUnder(root / folder)) {
            const std::string where = folder + "/" + file.filename().string();
            std::string e;
            std::optional<json> j = readContentJson(where, e);
            if (!j) {
                errors.push_back(e);
                continue;
            }
            // A new writer for each file lets its messages carry that file's name. Its template
            // cache starts empty, so a missing template is reported for each file that needs it.
            TemplateWriter writer(contentTemplateJson,
                                  [&](std::string m) { errors.push_back(where + ": " + m); });
            // A template file holds one object, so it is wrapped as a scene of one object to take
            // the same route. Game templates it places stay placements here.
            const json scene = folder == "scenes" ? *j : json{{"objects", json::array({*j})}};
            collector.walk(writer.writeScene(scene), where);
        }
    };
    readAll("scenes");
    readAll("templates");
    return texts;
}

std::vector<ShownText> codeTexts(const std::filesystem::path& sourceDir) {
    std::vector<ShownText> texts;
    TextCollector collector(texts);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::recursive_directory_iterator(sourceDir, ec)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::optional<std::string> code = readTextFile(file);
        if (!code) continue;
        const std::string where =
            "src/" + std::filesystem::relative(file, sourceDir).generic_string();
        // All tr texts of a file are collected before its shownLater texts, so order within a file
        // is not strictly line order.
        for (const std::string_view call :
             {std::string_view("tr"), std::string_view("shownLater")}) {
            for (std::size_t at = code->find(call); at != std::string::npos;
                 at = code->find(call, at + 1)) {
                // Skips a match that ends a longer name, such as the "tr" in "str(". A name that
                // goes on after the match, such as "trim(", fails the bracket test below.
                if (at > 0 && isNamePart((*code)[at - 1])) continue;
                std::size_t next = skipBlanks(*code, at + call.size());
                if (next >= code->size() || (*code)[next] != '(') continue;
                next = skipBlanks(*code, next + 1);
                // A variable or other expression as first argument gives no text to read.
                if (next >= code->size() || (*code)[next] != '"') continue;
                // Literals side by side are one text.
                std::string text;
                while (next < code->size() && (*code)[next] == '"') {
                    text += readLiteral(*code, next);
                    next = skipBlanks(*code, next);
                }
                collector.add(text, where);
            }
        }
    }
    return texts;
}

std::vector<ShownText> gameTexts(const std::filesystem::path& sourceDir,
                                 std::vector<std::string>& errors) {
    std::vector<ShownText> all;
    TextCollector collector(all);
    // Collecting again removes texts found in both lists; the content's place wins because it is
    // added first.
    for (const ShownText& t : contentTexts(errors)) collector.add(t.text, t.where);
    for (const ShownText& t : codeTexts(sourceDir)) collector.add(t.text, t.where);
    return all;
}

CatalogueGaps catalogueGaps(const Catalogue& catalogue, const std::vector<ShownText>& shown) {
    CatalogueGaps gaps;
    std::set<std::string, std::less<>> used;
    // Holds each shown text exactly as written, so rewording one leaves its old catalogue entry
    // unused.
    for (const ShownText& s : shown) {
        used.insert(s.text);
        if (!catalogue.find(s.text)) gaps.missing.push_back(s);
    }
    for (const auto& [english, translated] : catalogue.entries())
        if (!used.contains(english)) gaps.unused.push_back(english);
    return gaps;
}

std::string catalogueTemplate(const std::vector<ShownText>& shown) {
    // In gettext files the entry with an empty msgid is the header. The doubled backslashes put a
    // backslash and an n into the file, not a line break.
    std::string out =
        "# The texts Emberblade shows, in English: the template for a new language's catalogue.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Language: \\n\"\n";
    for (const ShownText& s : shown)
        out += "\n#: " + s.where + "\nmsgid \"" + escaped(s.text) + "\"\nmsgstr \"\"\n";
    return out;
}

}  // namespace eb
