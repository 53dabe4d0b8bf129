#include "platform/FileExchange.h"

#include <span>

#include "platform/FileAccess.h"
#include "platform/SafeWrite.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page offers the text as a download (index.html's Module.offerFile) and opens its file
// chooser (Module.askForFile), which hands the chosen file back through emberblade_file_chosen.
EM_JS(int, pageOfferFile, (const char* name, const char* text), {
    if (!Module.offerFile) return 0;
    return Module.offerFile(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, pageAskForFile, (), {
    if (Module.askForFile) Module.askForFile();
});
#endif

namespace eb {

namespace {
constexpr std::size_t kMostBytes = 8 << 20;  // a file the player gives is read up to this size
}  // namespace

std::string FolderFileExchange::offer(const std::string& name, const std::string& text,
                                      std::string& error) {
    const std::filesystem::path file = folder_() / name;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!writeFileSafely(file, std::span(bytes, text.size()), error)) return {};
    return file.string();
}

std::optional<std::string> FolderFileExchange::take(std::string* error) {
    if (asked_.empty()) return std::nullopt;
    const std::filesystem::path file = folder_() / asked_;
    asked_.clear();
    std::string why;
    auto bytes = readRegularFile(file, kMostBytes, "a file of player data", why);
    if (!bytes) {
        if (error) *error = why;
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

#ifdef __EMSCRIPTEN__

namespace {

// What the page's file chooser gave, waiting for take().
struct PageFile {
    bool asking = false;
    std::optional<std::string> text;
    std::string error;
};
PageFile pageFile;

class PageFileExchange : public FileExchange {
public:
    std::string offer(const std::string& name, const std::string& text,
                      std::string& error) override {
        if (pageOfferFile(name.c_str(), text.c_str())) return name;
        error = "the page cannot offer downloads";
        return {};
    }
    void ask(const std::string&) override {
        pageFile = PageFile{true, std::nullopt, {}};
        pageAskForFile();
    }
    std::optional<std::string> take(std::string* error) override {
        if (pageFile.asking) return std::nullopt;
        if (error) *error = pageFile.error;
        std::optional<std::string> text = std::move(pageFile.text);
        pageFile = PageFile{};
        return text;
    }
    bool asking() const override { return pageFile.asking; }
};

}  // namespace

std::unique_ptr<FileExchange> makePageFileExchange() {
    return std::make_unique<PageFileExchange>();
}

}  // namespace eb

// The page's file chooser is done: `text` is the file's text, or null when none was chosen
// (then `error` says why, or is empty when the player closed the chooser).
extern "C" EMSCRIPTEN_KEEPALIVE void emberblade_file_chosen(const char* text, int length,
                                                            const char* error) {
    if (!eb::pageFile.asking) return;
    eb::pageFile.asking = false;
    if (text && length >= 0 && std::size_t(length) <= eb::kMostBytes)
        eb::pageFile.text = std::string(text, std::size_t(length));
    else
        eb::pageFile.error = text ? "the file is too large" : (error ? error : "");
}

#else

std::unique_ptr<FileExchange> makePageFileExchange() {
    return nullptr;
}

}  // namespace eb

#endif
