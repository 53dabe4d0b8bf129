/*
 * Stores a recorded run as bytes and reads it back, and keeps the small files around it: the last
 * run, the best run per level or boss, and the list of levels whose ghost is raced. A record is a
 * magic text, five parts that each follow their length (JSON header, save, input tape,
 * checkpoints, the warrior's path) and a CRC-32 over all of that. Encoding and decoding must keep
 * the same part order, since nothing in the file names the parts. Decoding checks the checksum
 * first and then each part, so a damaged record gives an error text and no half-filled result.
 * Whether a run can be replayed is a separate question, answered by comparing platform, game
 * version and a checksum of the content.
 */
#include "state/RunRecord.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/ContentRoot.h"
#include "platform/FileAccess.h"
#include "platform/SafeWrite.h"
#include "state/Crc32.h"
#include "state/Progression.h"

namespace eb {

namespace {

constexpr const char* kFolderName = "runs";

// Little-endian in four bytes: 300 becomes 2C 01 00 00. Also used for the checkpoints and the
// closing CRC, which are plain 32-bit numbers. Only the low 32 bits are written.
void putLength(std::vector<std::uint8_t>& out, std::size_t n) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(n >> (8 * i)));
}

// Reads the parts of a record one after another.
class PartReader {
public:
    explicit PartReader(std::span<const std::uint8_t> b) : bytes_(b) {}
    // The part is a view into the record's bytes, not a copy. An empty part gives an empty span,
    // which is different from nullopt: that means the length or the bytes it promises are not
    // there. `at_` never passes the end, so the subtractions cannot wrap.
    std::optional<std::span<const std::uint8_t>> part() {
        if (bytes_.size() - at_ < 4) return std::nullopt;
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= std::uint32_t(bytes_[at_++]) << (8 * i);
        if (n > bytes_.size() - at_) return std::nullopt;
        auto p = bytes_.subspan(at_, n);
        at_ += n;
        return p;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// These words stand in the header, where decode accepts no others, and in the names of the
// best-run files; a changed word would orphan the records already on disk.
const char* kindName(RunKind k) {
    return k == RunKind::Level ? "level" : "boss";
}

std::string hex64(std::uint64_t v) {
    return fmt::format("{:016x}", v);
}

// The warrior's way: positions in hundredths of a unit, each as its change from the sample
// before; the facing and the animation state (numbered, spelled the first time) in one number.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02, and anything below 128 takes one byte.
    while (v >= 0x80) {
        out.push_back(std::uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(std::uint8_t(v));
}
// Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Adding 1 before negating keeps the smallest int64 from overflowing.
std::uint64_t zigzag(std::int64_t v) {
    return v < 0 ? (std::uint64_t(-(v + 1)) << 1) | 1 : std::uint64_t(v) << 1;
}
std::int64_t unzigzag(std::uint64_t u) {
    return (u & 1) ? -std::int64_t(u >> 1) - 1 : std::int64_t(u >> 1);
}
// Part of the stored format: another value would scale the paths of existing records unless
// kFormatVersion changed too.
constexpr float kPathUnit = 100.0f;

std::vector<std::uint8_t> encodePath(const std::vector<GhostSample>& path) {
    std::vector<std::uint8_t> out;
    std::map<std::string, std::uint64_t> states;
    std::int64_t x = 0, y = 0;
    for (const GhostSample& s : path) {
        const auto nx = std::int64_t(std::lround(s.x * kPathUnit));
        const auto ny = std::int64_t(std::lround(s.y * kPathUnit));
        // The change is taken between rounded positions, so rounding errors do not add up along
        // the path. Positions 1.00 and 1.05 are stored as 100 and then 5.
        putNumber(out, zigzag(nx - x));
        putNumber(out, zigzag(ny - y));
        x = nx;
        y = ny;
        // The size is read before the insertion, so a new state gets the next free number,
        // counting from 0. A state seen before keeps its number, and `fresh` is false.
        auto [it, fresh] = states.emplace(s.state, states.size());
        // The lowest bit is the facing, the rest the state's number: the second state met, facing
        // left, gives 1 << 1 | 1 = 3.
        putNumber(out, it->second << 1 | (s.facingLeft ? 1 : 0));
        if (fresh) {
            putNumber(out, s.state.size());
            out.insert(out.end(), s.state.begin(), s.state.end());
        }
    }
    return out;
}

// The path has no sample count: it must end exactly where a sample ends, and no bytes at all mean
// an empty path. On false, `path` may already hold the samples read before the damage.
bool decodePath(std::span<const std::uint8_t> bytes, std::vector<GhostSample>& path) {
    std::size_t at = 0;
    auto number = [&](std::uint64_t& v) {
        v = 0;
        // Ten bytes at most, as shift runs from 0 to 63 in sevens. A number cut off by the end of
        // the bytes, or still going on after the tenth, is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == bytes.size()) return false;
            const std::uint8_t b = bytes[at++];
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    std::vector<std::string> states;
    std::int64_t x = 0, y = 0;
    while (at < bytes.size()) {
        std::uint64_t dx = 0, dy = 0, look = 0;
        if (!number(dx) || !number(dy) || !number(look)) return false;
        x += unzigzag(dx);
        y += unzigzag(dy);
        GhostSample s;
        s.x = float(x) / kPathUnit;
        s.y = float(y) / kPathUnit;
        s.facingLeft = (look & 1) != 0;
        const std::uint64_t index = look >> 1;
        // States are numbered in the order met, so a number may at most be the next one, and then
        // its name follows. A higher one skips a state, which encodePath does not do.
        if (index > states.size()) return false;
        if (index == states.size()) {
            std::uint64_t n = 0;
            // The length is held against the bytes left before the string is made, so a damaged
            // length cannot cause a huge allocation.
            if (!number(n) || n > bytes.size() - at) return false;
            states.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), std::size_t(n));
            at += std::size_t(n);
        }
        s.state = states[std::size_t(index)];
        path.push_back(std::move(s));
    }
    return true;
}

}  // namespace

// Fixed when the game is built. whyNotReplayable compares the whole text, so a new spelling would
// make earlier records unreplayable.
std::string runPlatform() {
#if defined(__EMSCRIPTEN__)
    return "web";
#else
#if defined(__linux__)
    std::string os = "linux";
#elif defined(__APPLE__)
    std::string os = "apple";
#elif defined(_WIN32)
    std::string os = "windows";
#else
    std::string os = "other";
#endif
#if defined(__x86_64__)
    return os + "-x86_64";
#elif defined(__aarch64__)
    return os + "-arm64";
#else
    return os + "-other";
#endif
#endif
}

std::string runGameVersion() {
    return EB_VERSION;
}

// Worked out on the first call and kept, so content changed while the game runs is not noticed
// until the next start.
const std::string& runContentChecksum() {
    // FNV-1a over every file's path and bytes, in path order.
    static const std::string checksum = [] {
        namespace fs = std::filesystem;
        const fs::path root = contentRoot();
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        // Directory iteration has no fixed order, and the hash depends on order; without the sort,
        // equal content could give different checksums.
        std::sort(files.begin(), files.end());
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, std::size_t n) {
            const auto* p = static_cast<const std::uint8_t*>(data);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        };
        for (const fs::path& f : files) {
            // Relative and with forward slashes, so neither the place of the content folder nor
            // the system's separator enters the checksum.
            const std::string name = fs::relative(f, root, ec).generic_string();
            // The extra byte is the string's closing zero. It parts the path from the content:
            // path "a" with bytes "bc" would otherwise hash like path "ab" with byte "c".
            mix(name.data(), name.size() + 1);
            std::string error;
            if (auto bytes = readRegularFile(f, 64u << 20, "a content file", error))
                mix(bytes->data(), bytes->size());
        }
        return hex64(h);
    }();
    return checksum;
}

std::filesystem::path runRecordsFolder() {
    return Engine::current().services().persistentDataPath / kFolderName;
}

std::filesystem::path lastRunPath() {
    return runRecordsFolder() / "last.run";
}

// Two digits at least: boss 3 gives best-boss-03.run.
std::filesystem::path bestRunPath(RunKind kind, int number) {
    return runRecordsFolder() / fmt::format("best-{}-{:02}.run", kindName(kind), number);
}

// No file is the normal case before a first finish and stays silent; a file that does not decode
// is logged. Both give nullopt, so to replacesBest any new run is then the best.
std::optional<BestRun> readBestRun(RunKind kind, int number) {
    const auto file = bestRunPath(kind, number);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string error;
    auto record = RunRecord::load(file, error);
    if (!record) {
        spdlog::warn("best run not read: {}", error);
        return std::nullopt;
    }
    return BestRun{record->seconds, record->assisted};
}

std::string runTimeText(double seconds) {
    // Written as a negated test so that NaN, for which every comparison is false, becomes 0 along
    // with negative times.
    if (!(seconds >= 0.0)) seconds = 0.0;
    // Cuts to tenths instead of rounding: 83.46 gives 834, shown as 1:23.4. The cap keeps infinity
    // within the range of the cast, and the tiny addition lifts products that fall just below a
    // whole tenth. Minutes do not roll over into hours: 3600 gives 60:00.0.
    const auto tenths = static_cast<long long>(std::min(seconds, 1e9) * 10.0 + 1e-6);
    return fmt::format("{}:{:02}.{}", tenths / 600, tenths / 10 % 60, tenths % 10);
}

namespace {

std::filesystem::path ghostChoicesPath() {
    return runRecordsFolder() / "ghosts.json";
}

std::vector<int> readGhostChoices() {
    std::vector<int> levels;
    std::string error;
    auto bytes = readRegularFile(ghostChoicesPath(), 1 << 16, "a ghost choice file", error);
    if (!bytes) return levels;
    const auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!j.is_object() || !j.contains("race") || !j["race"].is_array()) {
        spdlog::warn("{}: not a list of levels to race; no ghosts chosen",
                     ghostChoicesPath().string());
        return levels;
    }
    // Entries that are not levels of this game are dropped one by one and the rest kept. The
    // integer test must come first, as get<int> throws on a string.
    for (const auto& n : j["race"])
        if (n.is_number_integer() && n.get<int>() >= 1 && n.get<int>() <= kLevelCount)
            levels.push_back(n.get<int>());
    return levels;
}

}  // namespace

bool ghostChosen(int level) {
    const auto levels = readGhostChoices();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Rewrites the whole list. Removing the level first keeps it from appearing twice, and also serves
// to switch it off. A failed write is only logged; the caller is not told.
void chooseGhost(int level, bool race) {
    auto levels = readGhostChoices();
    std::erase(levels, level);
    if (race) levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    const std::string text = nlohmann::json{{"race", levels}}.dump();
    std::error_code ec;
    std::filesystem::create_directories(runRecordsFolder(), ec);
    std::string error;
    if (!writeFileSafely(ghostChoicesPath(),
                         {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error))
        spdlog::error("ghost choice not saved: {}", error);
}

// A run without assistance beats an assisted one whatever the times: unassisted 90 s replaces
// assisted 60 s, and assisted 40 s does not replace unassisted 90 s. Between runs of the same sort
// only a strictly shorter time wins, so a tie keeps the old record.
bool replacesBest(bool candidateAssisted, double candidateSeconds, bool bestAssisted,
                  std::optional<double> bestSeconds) {
    if (!bestSeconds) return true;
    if (candidateAssisted != bestAssisted) return !candidateAssisted;
    return candidateSeconds < *bestSeconds;
}

std::string RunRecord::title() const {
    return fmt::format("{} {}", kindName(kind), number);
}

std::vector<std::uint8_t> RunRecord::encode() const {
    nlohmann::ordered_json h;
    h["format"] = kFormatVersion;
    h["platform"] = platform;
    h["gameVersion"] = gameVersion;
    h["content"] = contentChecksum;
    h["kind"] = kindName(kind);
    h["number"] = number;
    h["assisted"] = assisted;
    h["scene"] = scene;
    h["time"] = clock.time;
    h["fixedTime"] = clock.fixedTime;
    h["frameCount"] = clock.frames;
    h["timeScale"] = clock.timeScale;
    h["seed"] = random.seed;
    h["draws"] = random.draws;
    h["localClock"] = localClockTicks;
    h["screen"] = {screenWidth, screenHeight};
    h["device"] = device;
    h["held"] = held;
    h["axes"] = axes;
    h["network"] = networkReachable;
    // Tells a run without a save from one whose save is empty; both write a save part of length 0.
    h["newGame"] = !save.has_value();
    h["controls"] = controls;
    h["finished"] = finished;
    h["seconds"] = seconds;
    h["finishFrame"] = finishFrame;
    h["endDigest"] = endDigest;
    h["keySeconds"] = keySeconds;

    std::vector<std::uint8_t> out(kMagic, kMagic + std::strlen(kMagic));
    const std::string header = h.dump();
    putLength(out, header.size());
    out.insert(out.end(), header.begin(), header.end());
    putLength(out, save ? save->size() : 0);
    if (save) out.insert(out.end(), save->begin(), save->end());
    const std::vector<std::uint8_t> tape = encodeTape(frames);
    putLength(out, tape.size());
    out.insert(out.end(), tape.begin(), tape.end());
    // The part's length counts bytes, four per checkpoint: three checkpoints give 12.
    putLength(out, checkpoints.size() * 4);
    for (std::uint32_t c : checkpoints) putLength(out, c);
    const std::vector<std::uint8_t> way = encodePath(path);
    putLength(out, way.size());
    out.insert(out.end(), way.begin(), way.end());
    // The checksum is computed before its own four bytes are appended, so it covers everything
    // ahead of them, magic included.
    putLength(out, crc32Of(out));
    return out;
}

std::optional<RunRecord> RunRecord::decode(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    const std::size_t magic = std::strlen(kMagic);
    if (bytes.size() < magic || std::memcmp(bytes.data(), kMagic, magic) != 0) {
        error = "not an Emberblade run record";
        return std::nullopt;
    }
    // Guards the arithmetic below: the last four bytes are the checksum, and what is left must
    // still contain the whole magic.
    if (bytes.size() < magic + 4) {
        error = "the run record is damaged (cut short)";
        return std::nullopt;
    }
    const auto body = bytes.subspan(0, bytes.size() - 4);
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= std::uint32_t(bytes[bytes.size() - 4 + i]) << (8 * i);
    if (crc32Of(body) != stored) {
        error = "the run record is damaged (its checksum does not match)";
        return std::nullopt;
    }
    PartReader parts(body.subspan(magic));
    auto header = parts.part();
    auto save = parts.part();
    auto tape = parts.part();
    auto marks = parts.part();
    auto way = parts.part();
    // All five parts are asked for before this test, so a missing one shows here as nullopt. Bytes
    // left over after the fifth are refused as well.
    if (!header || !save || !tape || !marks || !way || !parts.atEnd() || marks->size() % 4 != 0) {
        error = "the run record is damaged (its parts do not fit)";
        return std::nullopt;
    }
    RunRecord r;
    try {
        const auto h = nlohmann::json::parse(header->begin(), header->end());
        // Tested before the other fields, since a record of another format may lack them; the
        // player then hears of the format, not of damage.
        if (h.at("format").get<int>() != kFormatVersion) {
            error = fmt::format("the run record is of format {}, this game reads format {}",
                                h.at("format").get<int>(), kFormatVersion);
            return std::nullopt;
        }
        r.platform = h.at("platform").get<std::string>();
        r.gameVersion = h.at("gameVersion").get<std::string>();
        r.contentChecksum = h.at("content").get<std::string>();
        const std::string kind = h.at("kind").get<std::string>();
        if (kind != "level" && kind != "boss") throw std::runtime_error("an unknown kind of run");
        r.kind = kind == "level" ? RunKind::Level : RunKind::Boss;
        r.number = h.at("number").get<int>();
        // Numbers count from 1, up to 24 for levels and 3 for bosses. The throws in this block,
        // like those from at() and get(), end in the catch below as a damaged header.
        const int most = r.kind == RunKind::Level ? kLevelCount : kBossCount;
        if (r.number < 1 || r.number > most) throw std::runtime_error("no such level or boss");
        r.assisted = h.at("assisted").get<bool>();
        r.scene = h.at("scene").get<std::string>();
        r.clock.time = h.at("time").get<double>();
        r.clock.fixedTime = h.at("fixedTime").get<double>();
        r.clock.frames = h.at("frameCount").get<std::uint64_t>();
        r.clock.timeScale = h.at("timeScale").get<float>();
        r.random.seed = h.at("seed").get<std::uint64_t>();
        r.random.draws = h.at("draws").get<std::uint64_t>();
        r.localClockTicks = h.at("localClock").get<std::int64_t>();
        r.screenWidth = h.at("screen").at(0).get<int>();
        r.screenHeight = h.at("screen").at(1).get<int>();
        if (r.screenWidth < 16 || r.screenHeight < 16 || r.screenWidth > 1 << 16 ||
            r.screenHeight > 1 << 16)
            throw std::runtime_error("a screen size out of range");
        r.device = h.at("device").get<int>();
        if (r.device < 0 || r.device > int(Input::Device::Gamepad))
            throw std::runtime_error("an unknown device");
        for (const auto& [name, down] : h.at("held").items()) r.held[name] = down.get<bool>();
        for (const auto& [name, value] : h.at("axes").items()) r.axes[name] = value.get<float>();
        r.networkReachable = h.at("network").get<bool>();
        // The flag decides, not the part's length: an empty part without newGame gives an empty
        // save, not a missing one.
        if (!h.at("newGame").get<bool>()) r.save.emplace(save->begin(), save->end());
        r.controls = h.at("controls").get<std::string>();
        r.finished = h.at("finished").get<bool>();
        r.seconds = h.at("seconds").get<double>();
        r.finishFrame = h.at("finishFrame").get<std::uint64_t>();
        r.endDigest = h.at("endDigest").get<std::uint32_t>();
        r.keySeconds = h.at("keySeconds").get<std::vector<double>>();
    } catch (const std::exception& e) {
        error = std::string("the run record is damaged (its header: ") + e.what() + ")";
        return std::nullopt;
    }
    auto frames = decodeTape(*tape, error);
    if (!frames) return std::nullopt;
    r.frames = std::move(*frames);
    // finishFrame counts from 1: with 600 frames, 1 to 600 pass and 0 does not. For an unfinished
    // run it is not checked.
    if (r.finished && (r.finishFrame == 0 || r.finishFrame > r.frames.size())) {
        error = "the run record is damaged (it finishes after its last frame)";
        return std::nullopt;
    }
    if (!decodePath(*way, r.path)) {
        error = "the run record is damaged (the warrior's way does not read)";
        return std::nullopt;
    }
    // The length was found to be a multiple of four above, so each step has its four bytes.
    for (std::size_t i = 0; i < marks->size(); i += 4) {
        std::uint32_t c = 0;
        for (int k = 0; k < 4; ++k) c |= std::uint32_t((*marks)[i + std::size_t(k)]) << (8 * k);
        r.checkpoints.push_back(c);
    }
    return r;
}

std::optional<RunRecord> RunRecord::load(const std::filesystem::path& file, std::string& error) {
    auto bytes = readRegularFile(file, kMostBytes, "a run record", error);
    if (!bytes) return std::nullopt;
    auto record = decode(*bytes, error);
    // Puts the path in front of decode's message, which knows only bytes.
    if (!record) error = file.string() + ": " + error;
    return record;
}

bool RunRecord::writeTo(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::vector<std::uint8_t> bytes = encode();
    return writeFileSafely(file, bytes, error);
}

// Gives the first reason found, or nullopt when the run can be replayed. The content comparison
// stands last, so a run from another platform or version is turned down without hashing the
// content files.
std::optional<std::string> RunRecord::whyNotReplayable() const {
    if (platform != runPlatform())
        return fmt::format(
            "the run was played on {}, this is {}: its numbers would not come out the same",
            platform, runPlatform());
    if (gameVersion != runGameVersion())
        return fmt::format("the run was played on version {} of the game, this is version {}",
                           gameVersion, runGameVersion());
    if (contentChecksum != runContentChecksum())
        return "the run was played on other game content (levels, enemies or balance changed "
               "since)";
    return std::nullopt;
}

}  // namespace eb
