/*
 * Parses palettes and sprites drawn as text. SpriteParser goes through the lines once: directives
 * fill in the sheet, and grid rows collect until a blank line, a directive or the end of the text
 * closes the frame, when endFrame() turns them into pixels. Clips and the checks on pivot and
 * borders wait for finish(), since they depend on the frames and their size. Lines and rows are
 * views into the caller's text, which must outlive the parse; the finished sheet holds its own
 * copies.
 */
#include "platform/media/SpriteText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Portable.h"
#include "platform/TextFile.h"
#include "platform/media/MediaError.h"

namespace eb {

namespace {

constexpr int kMaxFrameSide = 1024;  // pixels

// Lines end in "\n" or "\r\n".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines = splitAt(text, '\n');
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return lines;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Reports mistakes as "file:line: message".
struct Where {
    // Held by reference, so the string must outlive this object and its copies.
    const std::string& source;
    int line = 0;
    [[noreturn]] void fail(const std::string& message) const {
        throw MediaError(fmt::format("{}:{}: {}", source, line, message));
    }
};

int parseHexByte(std::string_view two) {
    int v = 0;
    // from_chars stops at the first character it cannot use, so without the end check "1g" would
    // pass as 1.
    auto [p, ec] = std::from_chars(two.data(), two.data() + 2, v, 16);
    return (ec == std::errc() && p == two.data() + 2) ? v : -1;
}

Rgba parseColour(std::string_view text, const Where& where) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        where.fail(fmt::format("'{}' is not a colour (#rrggbb or #rrggbbaa)", text));
    }
    // Alpha starts at 255, so a six-digit colour is opaque. The loop runs three times for 7
    // characters and four times for 9.
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        c[i] = parseHexByte(text.substr(1 + i * 2, 2));
        if (c[i] < 0) where.fail(fmt::format("'{}' is not a colour (#rrggbb or #rrggbbaa)", text));
    }
    return {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3])};
}

void addColour(Palette& palette, std::string_view key, std::string_view colour, const Where& where,
               bool allowReplace) {
    // '.' marks an empty pixel and '#' opens a comment line, so neither can stand for a colour.
    if (key.size() != 1 || key[0] == '.' || key[0] == '#') {
        where.fail(fmt::format("'{}': a palette key is one character other than '.' and '#'", key));
    }
    if (!allowReplace && palette.contains(key[0])) {
        where.fail(fmt::format("palette character '{}' is defined twice", key));
    }
    palette[key[0]] = parseColour(colour, where);
}

// The entire word must parse, so "12px" fails, and so does a whole number too large for an int.
template <typename T>
T parseValue(std::string_view text, const Where& where, const char* what) {
    T v{};
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = [&] {
        if constexpr (std::is_floating_point_v<T>)
            return fromCharsFloat(first, last, v);
        else
            return std::from_chars(first, last, v);
    }();
    if (ec != std::errc() || p != last) {
        where.fail(fmt::format("'{}' is not a valid {}", text, what));
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) where.fail(fmt::format("'{}' is not a valid {}", text, what));
    }
    return v;
}

// A clip line kept until every frame is known.
struct PendingClip {
    // Kept so that a mistake found after the last line is still reported at the clip's own line.
    int line;
    std::vector<std::string_view> words;
};

// Reads a sprite file line by line.
class SpriteParser {
public:
    SpriteParser(std::string_view text, const std::string& source, const PaletteLookup& palettes)
        : lines_(splitLines(text)), where_{source}, palettes_(palettes) {
        // The file name without folder or extension serves as the name until a sprite line
        // replaces it.
        sheet_.name = std::filesystem::path(source).stem().string();
    }

    SpriteSheet run() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            where_.line = int(i) + 1;
            const std::string_view line = trim(lines_[i]);
            if (line.empty()) {
                // A blank line closes an open frame and does nothing otherwise. Placed straight
                // after the frame line it leaves the frame without rows, which is an error.
                endFrame();
                continue;
            }
            // Comment lines do not close a frame, so they may stand between its rows.
            if (line[0] == '#') continue;
            const auto w = words(line);
            if (inFrame_ && !isKeyword(w[0])) {
                addRow(line);
                continue;
            }
            // Has to come before the directive: a frame's colours are looked up when it closes, so
            // a colour line after its rows affects only later frames.
            endFrame();
            directive(w);
        }
        where_.line = int(lines_.size());
        // The last frame needs no blank line after it.
        endFrame();
        return finish();
    }

private:
    static bool isKeyword(std::string_view w) {
        static constexpr std::string_view kKeywords[] = {"sprite", "palette", "colour", "color",
                                                         "size",   "pivot",   "ppu",    "border",
                                                         "frame",  "clip"};
        return std::find(std::begin(kKeywords), std::end(kKeywords), w) != std::end(kKeywords);
    }

    void expectWords(const std::vector<std::string_view>& w, std::size_t n, const char* usage) {
        if (w.size() != n) where_.fail(fmt::format("expected '{}'", usage));
    }

    void directive(const std::vector<std::string_view>& w) {
        const std::string_view key = w[0];
        if (key == "sprite") {
            expectWords(w, 2, "sprite NAME");
            sheet_.name = std::string(w[1]);
        } else if (key == "palette") {
            expectWords(w, 2, "palette NAME");
            if (!palettes_) where_.fail(fmt::format("no shared palettes to find '{}' in", w[1]));
            Palette shared;
            try {
                shared = palettes_(std::string(w[1]));
            } catch (const MediaError& e) {
                // Wrapped again so that the message carries the sprite's line as well as the
                // palette's own complaint.
                where_.fail(fmt::format("palette '{}': {}", w[1], e.what()));
            }
            // Overwrites characters already defined, so the later of two palette or colour lines
            // wins.
            for (const auto& [c, colour] : shared) palette_[c] = colour;
        } else if (key == "colour" || key == "color") {
            expectWords(w, 3, "colour CHARACTER #rrggbb");
            addColour(palette_, w[1], w[2], where_, true);
        } else if (key == "size") {
            expectWords(w, 3, "size WIDTH HEIGHT");
            declaredW_ = parseValue<int>(w[1], where_, "width");
            declaredH_ = parseValue<int>(w[2], where_, "height");
            if (declaredW_ < 1 || declaredH_ < 1 || declaredW_ > kMaxFrameSide ||
                declaredH_ > kMaxFrameSide) {
                where_.fail(fmt::format("the size must be 1 to {} pixels a side", kMaxFrameSide));
            }
        } else if (key == "pivot") {
            expectWords(w, 3, "pivot X Y");
            pivot_ = {parseValue<float>(w[1], where_, "pivot x"),
                      parseValue<float>(w[2], where_, "pivot y")};
            // Lines count from 1, so a number other than 0 also records that a pivot was given.
            // Its range is checked in finish(), once the size is known.
            pivotLine_ = where_.line;
        } else if (key == "ppu") {
            expectWords(w, 2, "ppu PIXELS_PER_UNIT");
            sheet_.pixelsPerUnit = parseValue<float>(w[1], where_, "pixels-per-unit scale");
            if (sheet_.pixelsPerUnit <= 0) where_.fail("pixels per unit must be positive");
        } else if (key == "border") {
            expectWords(w, 5, "border LEFT TOP RIGHT BOTTOM");
            for (int i = 0; i < 4; ++i) {
                sheet_.border[i] = parseValue<int>(w[1 + i], where_, "border width");
                if (sheet_.border[i] < 0) where_.fail("borders must not be negative");
            }
            borderLine_ = where_.line;
        } else if (key == "frame") {
            expectWords(w, 2, "frame NAME");
            if (sheet_.frame(w[1])) where_.fail(fmt::format("frame '{}' is defined twice", w[1]));
            // The frame joins the sheet now with an empty image, which endFrame() fills; until
            // then it is the one at back().
            sheet_.frames.push_back({std::string(w[1]), {}});
            frameLine_ = where_.line;
            rows_.clear();
            inFrame_ = true;
        } else if (key == "clip") {
            if (w.size() < 5) where_.fail("expected 'clip NAME FPS loop|once FRAME...'");
            // Only stored here, so a clip may name frames defined further down.
            clips_.push_back({where_.line, w});
        } else {
            where_.fail(fmt::format("unknown line '{}'", w[0]));
        }
    }

    void addRow(std::string_view row) {
        if (std::any_of(row.begin(), row.end(), isSpace))
            where_.fail("a grid row may not contain spaces");
        const std::string& name = sheet_.frames.back().name;
        // The first row sets the width, which lets endFrame() index every row by it.
        if (!rows_.empty() && row.size() != rows_.front().size()) {
            where_.fail(fmt::format("row {} of frame '{}' is {} pixels wide, its first row is {}",
                                    rows_.size() + 1, name, row.size(), rows_.front().size()));
        }
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The palette cannot change before the frame closes, so a character accepted here is
            // sure to be found by the lookup in endFrame().
            if (row[x] != '.' && !palette_.contains(row[x])) {
                where_.fail(
                    fmt::format("unknown palette character '{}' at column {}", row[x], x + 1));
            }
        }
        // Tested before the row is added: with 1024 rows already held, this would be the 1025th.
        if (row.size() > std::size_t(kMaxFrameSide) || rows_.size() >= std::size_t(kMaxFrameSide)) {
            where_.fail(fmt::format("frame '{}' is larger than {} pixels", name, kMaxFrameSide));
        }
        rows_.push_back(row);
    }

    void endFrame() {
        if (!inFrame_) return;
        inFrame_ = false;
        SpriteFrame& frame = sheet_.frames.back();
        const Where at{where_.source, frameLine_};  // size mistakes point at the frame line
        if (rows_.empty()) at.fail(fmt::format("frame '{}' has no rows", frame.name));
        const int w = int(rows_.front().size()), h = int(rows_.size());
        // A size line read so far comes first, then the size of the frame before. With neither,
        // both values are 0, the check is skipped and this frame sets the size.
        const int wantW = declaredW_ ? declaredW_ : sheet_.width;
        const int wantH = declaredH_ ? declaredH_ : sheet_.height;
        if (wantW && (w != wantW || h != wantH)) {
            at.fail(fmt::format("frame '{}' is {}x{}, the sprite's frames are {}x{}", frame.name, w,
                                h, wantW, wantH));
        }
        sheet_.width = w;
        sheet_.height = h;
        frame.image.width = w;
        frame.image.height = h;
        // Filled with zeros, so the pixels skipped for '.' stay fully transparent.
        frame.image.rgba.resize(std::size_t(w) * h * 4, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char c = rows_[std::size_t(y)][std::size_t(x)];
                if (c == '.') continue;
                const Rgba p = palette_.at(c);
                // In a frame 16 wide, column 3 of row 2 starts at byte (2 × 16 + 3) × 4 = 140.
                std::uint8_t* px = &frame.image.rgba[(std::size_t(y) * w + x) * 4];
                px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = p.a;
            }
        }
        rows_.clear();
    }

    void resolveClip(const PendingClip& pending) {
        where_.line = pending.line;
        const auto& w = pending.words;
        SpriteClip clip;
        clip.name = std::string(w[1]);
        if (sheet_.clip(clip.name))
            where_.fail(fmt::format("clip '{}' is defined twice", clip.name));
        clip.fps = parseValue<float>(w[2], where_, "frame rate");
        if (clip.fps <= 0 || clip.fps > 240)
            where_.fail("the frame rate must be above 0 and at most 240");
        if (w[3] != "loop" && w[3] != "once")
            where_.fail(fmt::format("'{}': expected loop or once", w[3]));
        clip.loop = w[3] == "loop";
        for (std::size_t i = 4; i < w.size(); ++i) {
            std::string_view name = w[i];
            int repeat = 1;
            if (const std::size_t star = name.find('*'); star != std::string_view::npos) {
                repeat = parseValue<int>(name.substr(star + 1), where_, "repeat count");
                if (repeat < 1 || repeat > 64) where_.fail("a frame repeat count must be 1 to 64");
                name = name.substr(0, star);
            }
            const SpriteFrame* f = sheet_.frame(name);
            if (!f) where_.fail(fmt::format("clip '{}' names no frame '{}'", clip.name, name));
            // Stores indexes, taken from the distance to the start of the vector, which no longer
            // grows at this point. With frames idle and blink in that order, "idle*2 blink" gives
            // 0, 0, 1.
            clip.frames.insert(clip.frames.end(), std::size_t(repeat),
                               int(f - sheet_.frames.data()));
        }
        sheet_.clips.push_back(std::move(clip));
    }

    SpriteSheet finish() {
        if (sheet_.frames.empty()) where_.fail("the sprite has no frames");
        for (const PendingClip& c : clips_) resolveClip(c);
        if (pivotLine_) {
            where_.line = pivotLine_;
            // The far edges count as inside, so a 16x24 frame accepts a pivot of (16, 24).
            if (pivot_[0] < 0 || pivot_[1] < 0 || pivot_[0] > sheet_.width ||
                pivot_[1] > sheet_.height) {
                where_.fail(fmt::format("the pivot ({}, {}) is outside the {}x{} frame", pivot_[0],
                                        pivot_[1], sheet_.width, sheet_.height));
            }
            sheet_.pivotX = pivot_[0];
            sheet_.pivotY = pivot_[1];
        } else {
            // Without a pivot line the pivot is the middle of the bottom edge: (8, 24) for a 16x24
            // frame.
            sheet_.pivotX = sheet_.width / 2.0f;
            sheet_.pivotY = float(sheet_.height);
        }
        if (borderLine_) {
            where_.line = borderLine_;
            const auto& b = sheet_.border;
            // The order is left, top, right, bottom; opposite borders may meet but not overlap.
            if (b[0] + b[2] > sheet_.width || b[1] + b[3] > sheet_.height) {
                where_.fail("the borders are wider than the frame");
            }
        }
        // Moves the sheet out, so a parser is good for one run.
        return std::move(sheet_);
    }

    std::vector<std::string_view> lines_;
    Where where_;
    // Held by reference, so the lookup must outlive the parser.
    const PaletteLookup& palettes_;
    SpriteSheet sheet_;
    Palette palette_;
    // True from a frame line until endFrame(); while it is set, lines that do not start with a
    // keyword are grid rows.
    bool inFrame_ = false;
    std::vector<std::string_view> rows_;
    std::vector<PendingClip> clips_;
    // 0 means that no size line has been read yet.
    int declaredW_ = 0, declaredH_ = 0;
    std::array<float, 2> pivot_{};
    int pivotLine_ = 0, borderLine_ = 0, frameLine_ = 0;
};

}  // namespace

// Gives a pointer into `frames`, or null when no name matches exactly. Adding a frame may move the
// vector's contents and leave the pointer dangling.
const SpriteFrame* SpriteSheet::frame(std::string_view frameName) const {
    for (const SpriteFrame& f : frames) {
        if (f.name == frameName) return &f;
    }
    return nullptr;
}

const SpriteClip* SpriteSheet::clip(std::string_view clipName) const {
    for (const SpriteClip& c : clips) {
        if (c.name == clipName) return &c;
    }
    return nullptr;
}

Palette parsePalette(std::string_view text, const std::string& source) {
    Palette palette;
    Where where{source};
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        where.line = int(i) + 1;
        const std::string_view line = trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        const auto w = words(line);
        // Words after the colour are a description and are ignored. Unlike in a sprite file,
        // defining a character twice is an error here.
        if (w.size() < 2) where.fail("expected 'CHARACTER #rrggbb [description]'");
        addColour(palette, w[0], w[1], where, false);
    }
    if (palette.empty()) throw MediaError(fmt::format("{}: the palette has no colours", source));
    return palette;
}

Palette loadPalette(const std::filesystem::path& file) {
    return parsePalette(readMediaFile(file), file.string());
}

SpriteSheet parseSpriteText(std::string_view text, const std::string& source,
                            const PaletteLookup& palettes) {
    return SpriteParser(text, source, palettes).run();
}

SpriteSheet loadSpriteFile(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // Captures the folder by reference, which holds because the lookup is used only before this
    // function returns.
    const PaletteLookup lookup = [&folder](const std::string& name) {
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            // directive() catches this and adds the sprite's file and line.
            throw MediaError("a palette name may not contain a path");
        }
        // A palette is looked for beside the sprite: "hero" means hero.palette in the same folder.
        return loadPalette(folder / (name + ".palette"));
    };
    return parseSpriteText(readMediaFile(file), file.string(), lookup);
}

}  // namespace eb
