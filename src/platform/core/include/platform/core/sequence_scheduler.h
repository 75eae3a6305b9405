#pragma once
// Holds the started sequences of one engine and resumes them when their waits are due.

#include "platform/core/sequence.h"
#include "platform/core/time.h"

#include <memory>
#include <vector>

namespace krimble {

class Component;

struct SequenceRecord {
    std::uint64_t id = 0;
    Component* host = nullptr;
    Sequence root;
    std::coroutine_handle<> waiting;  // the innermost suspended coroutine
    WaitKind kind = WaitKind::NEXT_FRAME;
    Ticks wakeAt = 0;
    std::int64_t suspendedFrame = 0;
    bool stopped = false;
};

class SequenceScheduler {
public:
    struct Clock {
        Ticks gameTime;
        Ticks realTime;
        std::int64_t frame;
    };

    /// Runs the first step at once and keeps the sequence if it did not finish.
    SequenceHandle Start(Component* host, Sequence sequence, const Clock& now);
    /// Resumes every sequence whose wait is due (not those that suspended in this very frame).
    void Resume(const Clock& now);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* host);
    void Clear();
    std::size_t size() const { return records_.size(); }
    bool IsRunning(SequenceHandle handle) const;

    /// Called by a wait awaiter of the running sequence.
    static void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds);

private:
    void Kill(SequenceRecord& r);
    void Sweep();
    void Run(SequenceRecord& r);

    std::vector<std::unique_ptr<SequenceRecord>> records_;
    std::uint64_t nextId_ = 1;
    Clock clock_{};
    bool needsSweep_ = false;
};

}  // namespace krimble
