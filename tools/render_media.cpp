// render_media: turns one of the game's text media files into something a person can check.
//   render_media content/sounds/jump.json            -> jump.wav
//   render_media content/music/hub.json -o hub.wav
//   render_media content/sprites/warrior.txt --scale 6 -o warrior.bmp   (or .ppm)
// A sprite sheet is drawn with all its frames side by side on a grey checkerboard.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/TextFile.h"
#include "platform/media/MediaError.h"
#include "platform/media/Sequencer.h"
#include "platform/media/SpriteText.h"
#include "platform/media/Synth.h"
#include "platform/media/Wav.h"

namespace {

constexpr int kGap = 1;  // pixels between frames, before scaling

// Lays the frames out in a row over a checkerboard and scales them up.
std::vector<std::uint8_t> composeRgb(const eb::SpriteSheet& sheet, int scale, int& outW,
                                     int& outH) {
    const int n = int(sheet.frames.size());
    // One gap before each frame and one after the last. Three 16x16 frames at scale 4 give (48 +
    // 4) * 4 = 208 by (16 + 2) * 4 = 72 pixels.
    outW = (n * sheet.width + (n + 1) * kGap) * scale;
    outH = (sheet.height + 2 * kGap) * scale;
    std::vector<std::uint8_t> rgb(std::size_t(outW) * outH * 3);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            // Squares are two sprite pixels wide at every scale, and the pattern also covers the
            // gaps.
            const bool dark = ((x / (scale * 2)) + (y / (scale * 2))) % 2 == 0;
            float r = dark ? 90 : 120, g = r, b = r;
            // Back to sprite pixels, with the leading gap taken off, so the top and left margins
            // become -1.
            const int px = x / scale - kGap, py = y / scale - kGap;
            // A cell is a frame plus the gap after it. At width 16, px 15 is the last column of
            // frame 0, px 16 gives fx 16, which is the gap, and px 17 is frame 1, column 0.
            // Division rounds toward zero, so px -1 also gives frame 0; that is why the test below
            // checks px itself.
            const int frame = px / (sheet.width + kGap), fx = px % (sheet.width + kGap);
            if (px >= 0 && py >= 0 && py < sheet.height && frame < n && fx < sheet.width) {
                const eb::Rgba c = sheet.frames[std::size_t(frame)].image.at(fx, py);
                const float a = c.a / 255.0f;
                // Ordinary alpha blending over the checkerboard: alpha 0 leaves the square, 255
                // replaces it. A value of 200 at alpha 128 over a dark 90 gives about 145.
                r = r * (1 - a) + c.r * a, g = g * (1 - a) + c.g * a, b = b * (1 - a) + c.b * a;
            }
            std::uint8_t* p = &rgb[(std::size_t(y) * outW + x) * 3];
            p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b);
        }
    }
    return rgb;
}

// The pixel data of a binary PPM is plain RGB from the top row down without padding, just as
// composeRgb lays it out, so the buffer goes out unchanged. A file that cannot be opened gives
// false.
bool writePpm(const std::string& file, const std::vector<std::uint8_t>& rgb, int w, int h) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    return bool(out);
}

bool writeBmp(const std::string& file, const std::vector<std::uint8_t>& rgb, int w, int h) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t dataSize = std::uint32_t(rowBytes) * std::uint32_t(h);
    std::vector<std::uint8_t> out;
    // Appends the low `bytes` bytes of v, lowest first, as BMP wants them: put(54, 4) adds 54, 0,
    // 0, 0.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    out.push_back('B'), out.push_back('M');
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header. The
    // fields must be written in exactly this order and width, as nothing else marks their place.
    put(54 + dataSize, 4), put(0, 4), put(54, 4);
    // A positive height tells readers that the bottom row comes first, which the loop below has to
    // match.
    put(40, 4), put(std::uint32_t(w), 4), put(std::uint32_t(h), 4), put(1, 2), put(24, 2);
    put(0, 4), put(dataSize, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = h - 1; y >= 0; --y) {  // BMP rows run bottom-up, BGR
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
            out.push_back(p[2]), out.push_back(p[1]), out.push_back(p[0]);
        }
        for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

// Parsing runs with exceptions off, so an unreadable or malformed file gives a value that is no
// object and counts as a sound; loadSound then deals with it.
bool isMusicFile(const std::filesystem::path& input) {
    const auto doc = nlohmann::json::parse(eb::readTextFile(input).value_or(""), nullptr, false);
    return doc.is_object() && doc.contains("tracks");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Render a sound, music or sprite file of the game for checking"};
    std::string input, output;
    int scale = 4;
    app.add_option("input", input, "a .json sound or music file, or a .txt sprite file")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("-o,--output", output, "the .wav, .ppm or .bmp to write");
    app.add_option("--scale", scale, "sprite pixels per image pixel")->check(CLI::Range(1, 32));
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path in(input);
    try {
        if (in.extension() == ".txt") {
            const eb::SpriteSheet sheet = eb::loadSpriteFile(in);
            // Only the stem is kept, so the default output lands in the current folder, not beside
            // the input: content/sprites/warrior.txt gives warrior.ppm.
            if (output.empty()) output = in.stem().string() + ".ppm";
            int w = 0, h = 0;
            const auto rgb = composeRgb(sheet, scale, w, h);
            const bool ok = std::filesystem::path(output).extension() == ".bmp"
                                ? writeBmp(output, rgb, w, h)
                                : writePpm(output, rgb, w, h);
            if (!ok) throw eb::MediaError(output + ": cannot write the file");
            fmt::print("{}: {} frames of {}x{}, {} clips -> {}\n", input, sheet.frames.size(),
                       sheet.width, sheet.height, sheet.clips.size(), output);
        } else {
            // Whatever does not end in .txt comes here, and its content, not its folder, decides
            // between music and sound.
            const bool music = isMusicFile(in);
            const eb::PcmClip clip =
                music ? eb::renderMusic(eb::loadMusic(in)) : eb::synthesize(eb::loadSound(in));
            if (output.empty()) output = in.stem().string() + ".wav";
            if (!eb::writeWav(output, clip))
                throw eb::MediaError(output + ": cannot write the file");
            fmt::print("{}: {:.3f} s, {} channel(s) -> {}\n", input, clip.seconds(), clip.channels,
                       output);
        }
    } catch (const eb::MediaError& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 1;
    }
    return 0;
}
