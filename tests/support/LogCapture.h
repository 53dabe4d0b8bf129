/*
 * Redirects spdlog's default logger into a string stream for the life of one object, then lets a
 * test count the lines that hold a given text.
 */
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

namespace eb::test {

// Catches what the game logs while it lives.
struct LogCapture {
    LogCapture() : previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    // Puts the old logger back before out is destroyed, because the sink writes to out by
    // reference.
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many logged lines hold `text`.
    int linesWith(const std::string& text) const {
        // Works on a copy of the text, so counting can be repeated while logging goes on.
        std::istringstream lines(out.str());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::ostringstream out;
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace eb::test
