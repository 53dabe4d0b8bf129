/*
 * Builds a 16-bit PCM WAV image of a clip in memory, then writes it to disk in one go. Numbers go
 * out byte by byte, lowest first, so the result doesn't depend on the machine's byte order.
 */
#include "platform/media/Wav.h"

#include <fstream>

namespace eb {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const PcmClip& clip) {
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    const std::uint32_t channels = std::uint32_t(clip.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less the 8 bytes so far, plus the data.
    // For 4410 samples that is 36 + 8820 = 8856.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, std::uint32_t(clip.sampleRate));
    put32(out, std::uint32_t(clip.sampleRate) * channels * 2);  // bytes per second
    put16(out, channels * 2);                                   // bytes per frame
    put16(out, 16);                                             // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    // The unsigned cast keeps the bit pattern, so -1 is stored as FF FF.
    for (std::int16_t s : clip.samples) put16(out, std::uint16_t(s));
    return out;
}

bool writeWav(const std::filesystem::path& file, const PcmClip& clip) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also ends here as false, because writing to a failed stream does nothing.
    return bool(out);
}

}  // namespace eb
