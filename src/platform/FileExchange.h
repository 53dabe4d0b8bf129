#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eb {

// Handing the player a file to keep and taking one from them (their player data, to carry to
// another device). In a browser the file is a download and the page's file chooser picks the
// one to take; elsewhere both are a file of that name in a folder (the persistent data folder:
// copy a file in there to take it).
class FileExchange {
public:
    virtual ~FileExchange() = default;
    // Gives the player `text` as the file `name`. Where it went, for the player ("" with `error`
    // said when it failed).
    virtual std::string offer(const std::string& name, const std::string& text,
                              std::string& error) = 0;
    // Asks the player for the file (`name` is the one expected); its text comes to take().
    virtual void ask(const std::string& name) = 0;
    // The text of the file the player gave since ask(), once: none while they are still
    // choosing, or when there was none; then `error` (when given) says why.
    virtual std::optional<std::string> take(std::string* error = nullptr) = 0;
    // Whether an ask() is still waiting for the player.
    virtual bool asking() const = 0;
};

// Files in a folder; the folder is asked for at each use (it may change after start-up).
class FolderFileExchange : public FileExchange {
public:
    explicit FolderFileExchange(std::function<std::filesystem::path()> folder)
        : folder_(std::move(folder)) {}
    std::string offer(const std::string& name, const std::string& text,
                      std::string& error) override;
    void ask(const std::string& name) override { asked_ = name; }
    std::optional<std::string> take(std::string* error = nullptr) override;
    bool asking() const override { return false; }  // a folder answers at once

private:
    std::function<std::filesystem::path()> folder_;
    std::string asked_;
};

// The browser's download and file chooser (web/index.html does the page's side); none outside
// a browser.
std::unique_ptr<FileExchange> makePageFileExchange();

}  // namespace eb
