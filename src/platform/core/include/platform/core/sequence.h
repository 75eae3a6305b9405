#pragma once
// Timed sequences: C++20 coroutines resumed by the engine's frame loop.
//
//   Sequence Foo::AfterStart() {
//       co_await Wait(0.5f);          // game time: held while the time scale is 0
//       co_await WaitRealtime(2.f);   // real time
//       co_await NextFrame();
//       co_await Other();             // runs another sequence to its end
//   }
//   StartSequence(AfterStart());      // runs up to the first wait, then returns
//
// A sequence belongs to the component that started it and dies with it.

#include <coroutine>
#include <cstdint>
#include <exception>

namespace krimble {

struct SequenceRecord;

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence inside another runs it to its end, then continues the outer one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept {
        handle_.promise().continuation = outer;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies one started sequence; stopping a finished one does nothing.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

enum class WaitKind { NEXT_FRAME, GAME_TIME, REAL_TIME };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of game time (scaled; 0 or less means the next frame).
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GAME_TIME, seconds}; }
/// Resumes after `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::REAL_TIME, seconds}; }
/// Resumes in the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NEXT_FRAME, 0}; }

}  // namespace krimble
