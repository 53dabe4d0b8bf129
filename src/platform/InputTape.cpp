/*
 * Turns recorded frames into a compact run of bytes and back, and moves input between the engine
 * and such frames. For a recording, takeWaitingInput gathers a frame's input as events and
 * encodeTape packs the frames; for a replay, decodeTape unpacks them and putWaitingInput puts a
 * frame's events in place of the live ones. TapeWriter and TapeReader mirror each other, each
 * building the same numbering of names as it goes, so a tape can only be read from its start and
 * in order.
 */
#include "platform/InputTape.h"

#include <cmath>
#include <cstring>
#include <map>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eb {

std::uint32_t tapeTicksOf(double seconds) {
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negative
    // durations.
    if (!(seconds > 0.0)) return 0;
    // Far longer than any frame the engine runs (it cuts them at a tenth of a second).
    constexpr double kMostTicks = 3600.0 * kTapeTicksPerSecond;
    // The cap is applied before rounding, so even an infinite duration gives a number that lround
    // can hold.
    return std::uint32_t(std::lround(std::min(seconds * kTapeTicksPerSecond, kMostTicks)));
}

namespace {

// How a frame is written: one number holding the change of duration from the frame before and
// the count of its events (kMoreEvents: the count follows), then the events. 0 alone starts a
// stretch of frames without input and of the same length, with the stretch's length after it.
constexpr unsigned kCountBits = 3;
// With 3 bits this is 7: counts 0 to 6 fit in the head itself, and 7 says that the rest of the
// count follows.
constexpr std::uint64_t kMoreEvents = (1u << kCountBits) - 1;

class TapeWriter {
public:
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last. 300
    // becomes 0xAC 0x02, and anything below 128 takes one byte.
    void number(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(std::uint8_t(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Adding 1 before negating keeps the lowest int64 from overflowing.
    void signedNumber(std::int64_t v) {
        number(v < 0 ? (std::uint64_t(-(v + 1)) << 1) | 1 : std::uint64_t(v) << 1);
    }
    // Stores the exact bits, low byte first whatever the machine's byte order, so a replay gets
    // the very value that was recorded.
    void real(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(bits >> (8 * i)));
    }
    void text(const std::string& s) {
        number(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // A name is spelled the first time and numbered after.
    void name(const std::string& s) {
        // The size is taken before the insertion, so a new name gets the next free number. "Jump"
        // first is 0 and its spelling, "Fire" then is 1 and its spelling, and a second "Jump" is
        // just 0.
        auto [it, fresh] = names_.emplace(s, names_.size());
        number(it->second);
        if (fresh) text(s);
    }

    std::vector<std::uint8_t> bytes;

private:
    std::map<std::string, std::uint64_t> names_;
};

class TapeReader {
public:
    explicit TapeReader(std::span<const std::uint8_t> b) : bytes_(b) {}

    bool atEnd() const { return at_ == bytes_.size(); }
    // Takes at most ten bytes, enough for 64 bits. False when the bytes run out or the tenth still
    // announces another.
    bool number(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == bytes_.size()) return false;
            const std::uint8_t b = bytes_[at_++];
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool signedNumber(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!number(u)) return false;
        // Undoes TapeWriter::signedNumber: 3 has its low bit set, so it gives -1 - 1 = -2.
        v = (u & 1) ? -std::int64_t(u >> 1) - 1 : std::int64_t(u >> 1);
        return true;
    }
    bool real(float& v) {
        if (bytes_.size() - at_ < 4) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes_[at_++]) << (8 * i);
        std::memcpy(&v, &bits, sizeof v);
        // Infinity and NaN are refused here, so no event read from a tape carries one.
        return std::isfinite(v);
    }
    bool text(std::string& s) {
        std::uint64_t n = 0;
        // The length is compared with the bytes left before anything is allocated or copied. at_
        // never passes the end, so the subtraction cannot wrap.
        if (!number(n) || n > bytes_.size() - at_) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), std::size_t(n));
        at_ += std::size_t(n);
        return true;
    }
    bool name(std::string& s) {
        std::uint64_t index = 0;
        // An index equal to the count of known names announces a new one, whose spelling follows;
        // a larger one could not have come from TapeWriter::name.
        if (!number(index) || index > names_.size()) return false;
        if (index < names_.size()) {
            s = names_[std::size_t(index)];
            return true;
        }
        if (!text(s)) return false;
        names_.push_back(s);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::vector<std::string> names_;
};

using Kind = TapeEvent::Kind;
// readEvent refuses kinds numbered above this one, so a kind added after Away needs this constant
// moved as well.
constexpr auto kLastKind = std::uint64_t(Kind::Away);

// An event carries no length of its own. The fields and their order must match readEvent case by
// case, or everything after the event is misread.
void writeEvent(TapeWriter& w, const TapeEvent& e) {
    w.number(std::uint64_t(e.kind));
    switch (e.kind) {
        case Kind::ControlDown:
        case Kind::ControlUp:
        case Kind::Press:
        case Kind::Release:
            w.name(e.name);
            break;
        case Kind::Axis:
        case Kind::Slider:
            w.name(e.name);
            w.real(e.value);
            break;
        case Kind::Text:
            w.name(e.name);
            w.text(e.text);
            break;
        case Kind::Device:
            w.number(std::uint64_t(e.id));
            break;
        case Kind::Pointer:
            w.signedNumber(e.id);
            // The phase and the mouse flag share one number: phase 2 from a mouse is 2 * 2 + 1 =
            // 5, the largest that readEvent accepts.
            w.number(std::uint64_t(e.phase) << 1 | (e.mouse ? 1 : 0));
            w.real(e.x);
            w.real(e.y);
            break;
        case Kind::Screen:
            // For a screen event, id holds the width and phase the height, as putWaitingInput
            // reads them.
            w.number(std::uint64_t(e.id));
            w.number(std::uint64_t(e.phase));
            break;
        case Kind::TimeScale:
            w.real(e.value);
            break;
        case Kind::Away:
            break;
    }
}

bool readEvent(TapeReader& r, TapeEvent& e) {
    std::uint64_t kind = 0;
    if (!r.number(kind) || kind > kLastKind) return false;
    e.kind = Kind(kind);
    std::uint64_t a = 0, b = 0;
    std::int64_t id = 0;
    switch (e.kind) {
        case Kind::ControlDown:
        case Kind::ControlUp:
        case Kind::Press:
        case Kind::Release:
            return r.name(e.name);
        case Kind::Axis:
        case Kind::Slider:
            return r.name(e.name) && r.real(e.value);
        case Kind::Text:
            return r.name(e.name) && r.text(e.text);
        case Kind::Device:
            // Checked before the number is turned into a Device, so that putWaitingInput never
            // casts a value beyond the enum's last one.
            if (!r.number(a) || a > std::uint64_t(Input::Device::Gamepad)) return false;
            e.id = int(a);
            return true;
        case Kind::Pointer:
            // The id is read as 64 bits and must fit an int before it is narrowed.
            if (!r.signedNumber(id) || !r.number(a) || a > 5 || id < INT32_MIN || id > INT32_MAX)
                return false;
            e.id = int(id);
            e.phase = int(a >> 1);
            e.mouse = (a & 1) != 0;
            return r.real(e.x) && r.real(e.y);
        case Kind::Screen:
            if (!r.number(a) || !r.number(b) || a > 1 << 16 || b > 1 << 16) return false;
            e.id = int(a);
            e.phase = int(b);
            return true;
        case Kind::TimeScale:
            return r.real(e.value);
        case Kind::Away:
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> encodeTape(const std::vector<TapeFrame>& frames) {
    TapeWriter w;
    w.number(frames.size());
    // Durations are written as changes, and the first frame's is measured from 0. decodeTape
    // starts from the same value.
    std::uint32_t ticks = 0;
    for (std::size_t i = 0; i < frames.size();) {
        const TapeFrame& f = frames[i];
        // A lone quiet frame of unchanged length also takes this form, as a stretch of 1, because
        // its own head would be 0 and read as the start of a stretch.
        if (f.events.empty() && f.ticks == ticks) {
            std::size_t end = i;
            while (end < frames.size() && frames[end].events.empty() && frames[end].ticks == ticks)
                ++end;
            w.number(0);
            w.number(end - i);
            i = end;
            continue;
        }
        const std::int64_t change = std::int64_t(f.ticks) - std::int64_t(ticks);
        // The same folding as signedNumber, done here so that the event count can share the
        // number. Going from 16 ticks to 17 with one event gives change 1, folded 2, and head 2 *
        // 8 + 1 = 17.
        const std::uint64_t zigzag =
            change < 0 ? (std::uint64_t(-(change + 1)) << 1) | 1 : std::uint64_t(change) << 1;
        const std::uint64_t count = f.events.size();
        // The frame's own form is never 0: a frame of the same length has events.
        w.number(zigzag << kCountBits | std::min(count, kMoreEvents));
        // Nine events put 7 in the head and 2 here; exactly seven put 7 and then 0.
        if (count >= kMoreEvents) w.number(count - kMoreEvents);
        for (const TapeEvent& e : f.events) writeEvent(w, e);
        ticks = f.ticks;
        ++i;
    }
    // A member of a local object is not moved on return by itself; without std::move the bytes
    // would be copied.
    return std::move(w.bytes);
}

std::optional<std::vector<TapeFrame>> decodeTape(std::span<const std::uint8_t> bytes,
                                                 std::string& error) {
    TapeReader r(bytes);
    std::uint64_t total = 0;
    // Each frame takes at least one byte, or shares a stretch of a few bytes.
    constexpr std::uint64_t kMostFrames = 1ull << 31;
    if (!r.number(total) || total > kMostFrames) {
        error = "the record's frames are unreadable";
        return std::nullopt;
    }
    std::vector<TapeFrame> frames;
    std::uint32_t ticks = 0;
    // Frames finished so far are counted, so the message gives the failing frame's index from 0.
    auto bad = [&](const char* what) {
        error = std::string("the record's frames are damaged: ") + what + " at frame " +
                std::to_string(frames.size());
        return std::nullopt;
    };
    while (frames.size() < total) {
        std::uint64_t head = 0;
        if (!r.number(head)) return bad("cut short");
        if (head == 0) {
            std::uint64_t stretch = 0;
            // The loop condition keeps total above the frames already made, so the subtraction
            // cannot wrap, and a stretch cannot run past the promised total.
            if (!r.number(stretch) || stretch == 0 || stretch > total - frames.size())
                return bad("a stretch of frames out of place");
            frames.resize(frames.size() + std::size_t(stretch), TapeFrame{ticks, {}});
            continue;
        }
        std::uint64_t count = head & kMoreEvents;
        const std::uint64_t zigzag = head >> kCountBits;
        // Head 17 splits into count 1 and folded change 2, which gives back +1 tick.
        const std::int64_t change =
            (zigzag & 1) ? -std::int64_t(zigzag >> 1) - 1 : std::int64_t(zigzag >> 1);
        const std::int64_t next = std::int64_t(ticks) + change;
        // The change has at most about 60 bits after the shifts, so the sum cannot overflow; what
        // remains is to see that it fits the 32 bits of a frame's ticks.
        if (next < 0 || next > std::int64_t(UINT32_MAX)) return bad("a frame's length");
        if (count == kMoreEvents) {
            std::uint64_t more = 0;
            // Each event takes at least one byte for its kind, so a count above the tape's size is
            // false. Refusing it here comes before the resize below reserves room for it.
            if (!r.number(more) || more > bytes.size()) return bad("an event count");
            count += more;
        }
        TapeFrame f;
        f.ticks = std::uint32_t(next);
        f.events.resize(std::size_t(count));
        for (TapeEvent& e : f.events)
            if (!readEvent(r, e)) return bad("an event");
        ticks = f.ticks;
        frames.push_back(std::move(f));
    }
    // All promised frames were read, so leftover bytes mean that the count and the content
    // disagree.
    if (!r.atEnd()) return bad("bytes after the last frame");
    return frames;
}

// Outside events come first, then device changes, controls and axes, and interface events. Order
// is kept within each source, not between them. The outside events and device notes are taken
// away, while the two waiting queues are only copied, so the frame still applies them itself.
std::vector<TapeEvent> takeWaitingInput(Engine& engine) {
    std::vector<TapeEvent> events = engine.takeOutsideEvents();
    for (Input::Device d : engine.input().takeDeviceNotes()) {
        TapeEvent e;
        e.kind = Kind::Device;
        e.id = int(d);
        events.push_back(std::move(e));
    }
    for (const Input::Event& q : engine.input().waiting()) {
        TapeEvent e;
        e.name = q.name;
        if (q.isAxis) {
            e.kind = Kind::Axis;
            e.value = q.value;
        } else {
            e.kind = q.down ? Kind::ControlDown : Kind::ControlUp;
        }
        events.push_back(std::move(e));
    }
    for (const UIModel::Event& q : engine.ui().waiting()) {
        TapeEvent e;
        e.name = q.name;
        switch (q.kind) {
            case UIModel::Event::Kind::Press:
                e.kind = Kind::Press;
                break;
            case UIModel::Event::Kind::Release:
                e.kind = Kind::Release;
                break;
            case UIModel::Event::Kind::Slider:
                e.kind = Kind::Slider;
                e.value = q.value;
                break;
            case UIModel::Event::Kind::Text:
                e.kind = Kind::Text;
                e.text = q.text;
                break;
            case UIModel::Event::Kind::Pointer:
                e.kind = Kind::Pointer;
                e.id = q.id;
                e.phase = q.phase;
                e.x = q.pos.x;
                e.y = q.pos.y;
                e.mouse = q.mouse;
                break;
        }
        events.push_back(std::move(e));
    }
    return events;
}

// Controls, axes and interface events are queued for the frame's own input pass; device, screen,
// time scale and away events act during this call, in tape order. While the device is held, the
// call must come inside a frame, or noteDevice ignores the replayed device changes.
void putWaitingInput(Engine& engine, const std::vector<TapeEvent>& events) {
    Input& input = engine.input();
    UIModel& ui = engine.ui();
    input.waiting().clear();
    ui.waiting().clear();
    // The result is dropped on purpose: what happened live from outside must not mix with the
    // tape's events.
    engine.takeOutsideEvents();
    for (const TapeEvent& e : events) {
        switch (e.kind) {
            case Kind::ControlDown:
            case Kind::ControlUp:
                input.queueControl(e.name, e.kind == Kind::ControlDown);
                break;
            case Kind::Axis:
                input.queueAxis(e.name, e.value);
                break;
            case Kind::Device:
                input.noteDevice(Input::Device(e.id));
                break;
            case Kind::Press:
                ui.queuePress(e.name);
                break;
            case Kind::Release:
                ui.queueRelease(e.name);
                break;
            case Kind::Slider:
                ui.queueSlider(e.name, e.value);
                break;
            case Kind::Text:
                ui.queueText(e.name, e.text);
                break;
            case Kind::Pointer:
                ui.queuePointer(e.id, e.phase, {e.x, e.y}, e.mouse);
                break;
            case Kind::Screen:
                engine.screenWidth = e.id;
                engine.screenHeight = e.phase;
                break;
            case Kind::TimeScale:
                engine.setTimeScale(e.value);
                break;
            case Kind::Away:
                if (engine.onAppAway) engine.onAppAway();
                break;
        }
    }
    // noteDevice has just noted the replayed changes; emptying the notes keeps them from being
    // gathered again as new input by a later takeWaitingInput.
    input.takeDeviceNotes();
}

}  // namespace eb
