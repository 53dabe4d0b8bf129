// catalogue_template: prints the gettext template of the texts the game shows (content's scenes
// and templates, and the code's tr("...") and shownLater("...") texts), the file translators'
// tools start a new language from, or merge an existing catalogue with:
//   catalogue_template > content/languages/emberblade.pot
//   msgmerge --update content/languages/de.po content/languages/emberblade.pot
// With --missing FILE.po it prints, in .po form, the entries that catalogue still lacks.
// Exit status 1 when the content cannot be read or (with --missing) an entry is missing.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "content/ShownTexts.h"
#include "platform/TextFile.h"

int main(int argc, char** argv) {
    CLI::App app{"catalogue_template"};
    std::string sourceDir = std::string(eb::build::contentDir) + "/../src";
    std::string missingIn;
    app.add_option("--source", sourceDir, "the game's C++ sources (src/)");
    app.add_option("--missing", missingIn, "a catalogue (.po): print only the entries it lacks");
    CLI11_PARSE(app, argc, argv);

    eb::registerGameComponents();
    std::vector<std::string> errors;
    const std::vector<eb::ShownText> shown = eb::gameTexts(sourceDir, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "catalogue_template: %s\n", e.c_str());
    if (missingIn.empty()) {
        std::fputs(eb::catalogueTemplate(shown).c_str(), stdout);
        return errors.empty() ? 0 : 1;
    }
    std::optional<std::string> text = eb::readTextFile(missingIn);
    std::string error;
    std::optional<eb::Catalogue> catalogue =
        text ? eb::readPoCatalogue(*text, missingIn, error) : std::nullopt;
    if (!catalogue) {
        std::fprintf(stderr, "catalogue_template: %s\n",
                     text ? error.c_str() : (missingIn + ": cannot be read").c_str());
        return 1;
    }
    const eb::CatalogueGaps gaps = eb::catalogueGaps(*catalogue, shown);
    std::string out = eb::catalogueTemplate(gaps.missing);
    std::fputs(
        out.substr(out.find("\n#:") == std::string::npos ? out.size() : out.find("\n#:")).c_str(),
        stdout);
    for (const std::string& unused : gaps.unused)
        std::fprintf(stderr, "catalogue_template: %s: no text uses \"%s\"\n", missingIn.c_str(),
                     unused.c_str());
    return gaps.missing.empty() ? 0 : 1;
}
