#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/Portable.h"

namespace eb {

class Component;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind {
        None,       // not waiting: ready to run
        Seconds,    // until the game clock reaches `until`
        NextFrame,  // until the routine phase of a later frame
    };
    Kind kind = Kind::None;
    double until = 0.0;
    std::uint64_t frame = 0;
};

// A timed routine: a C++20 coroutine that a component starts with startRoutine(). It runs at
// once up to its first `co_await wait(s)` or `co_await nextFrame()` and is resumed by its
// scene after the frame's updates once the wait has passed. It ends when its component's
// object is hidden or removed.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Game-clock and frame counter as routines see them; set by the running engine.
double routineClockNow();
std::uint64_t routineFrameNow();

struct WaitSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, routineClockNow() + seconds, 0};
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, routineFrameNow()};
    }
    void await_resume() const noexcept {}
};

// `co_await wait(0.35)`: wait seconds of game time (stands still at time scale 0).
inline WaitSecondsAwaiter wait(double seconds) {
    return {seconds};
}
// `co_await nextFrame()`: wait until the next frame.
inline NextFrameAwaiter nextFrame() {
    return {};
}

}  // namespace eb
