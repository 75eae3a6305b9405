/*
 * Runs coroutines that pause until the next frame or until a game or real time. Run publishes the
 * record in g_running and resumes its coroutine; when that awaits, Suspend writes the new handle
 * and wake time into the same record. Start runs a sequence at once up to its first wait, and
 * Resume continues the ones that are due. Stopping only marks a record, and Sweep frees it
 * afterwards.
 */
#include "platform/core/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

namespace krimble {
namespace {

// The sequence being resumed on this thread, and the clock it reads.
SequenceRecord* g_running = nullptr;
SequenceScheduler::Clock g_clock{};

}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
    SequenceScheduler::Suspend(h, kind, seconds);
}

void SequenceScheduler::Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds) {
    assert(g_running && "co_await Wait/NextFrame outside of a started sequence");
    if (!g_running) return;
    SequenceRecord& r = *g_running;
    r.waiting = h;
    // A wait of zero or less still lasts until the next frame, and wakeAt is then not looked at.
    r.kind = seconds <= 0 ? WaitKind::NEXT_FRAME : kind;
    r.suspendedFrame = g_clock.frame;
    // Must use the same clock that Resume compares with for this kind of wait.
    r.wakeAt = (kind == WaitKind::REAL_TIME ? g_clock.realTime : g_clock.gameTime) + DurationToTicks(seconds);
}

void SequenceScheduler::Run(SequenceRecord& r) {
    // A running sequence may start another, so the outer record and clock are saved and put back
    // afterwards.
    SequenceRecord* outer = g_running;
    const Clock outerClock = g_clock;
    g_running = &r;
    g_clock = clock_;
    auto h = r.waiting;
    // Cleared before resuming, because the coroutine stores its next handle here while it runs;
    // clearing later would lose it.
    r.waiting = {};
    h.resume();
    g_running = outer;
    g_clock = outerClock;
    if (r.root.done() || r.stopped) {
        r.stopped = true;
        needsSweep_ = true;
    }
}

SequenceHandle SequenceScheduler::Start(Component* host, Sequence sequence, const Clock& now) {
    if (!sequence.valid() || sequence.done()) return {};
    clock_ = now;
    auto rec = std::make_unique<SequenceRecord>();
    rec->id = nextId_++;
    rec->host = host;
    rec->root = std::move(sequence);
    rec->waiting = rec->root.handle();
    SequenceRecord& r = *rec;
    records_.push_back(std::move(rec));
    const SequenceHandle handle{r.id};
    Run(r);
    if (!g_running) Sweep();
    return r.stopped ? SequenceHandle{} : handle;
}

void SequenceScheduler::Resume(const Clock& now) {
    clock_ = now;
    // Sequences started during this pass are not resumed by it.
    const std::size_t count = records_.size();
    // Start, Stop and StopAll called from inside a sequence only append or mark, so the index
    // stays valid through them.
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRecord& r = *records_[i];
        // The frame check holds a wait back until a later frame even if its time is already up.
        if (r.stopped || !r.waiting || r.suspendedFrame >= now.frame) continue;
        bool due = true;
        if (r.kind == WaitKind::GAME_TIME) due = now.gameTime >= r.wakeAt;
        else if (r.kind == WaitKind::REAL_TIME) due = now.realTime >= r.wakeAt;
        if (due) Run(r);
    }
    Sweep();
}

void SequenceScheduler::Kill(SequenceRecord& r) {
    if (r.stopped) return;
    r.stopped = true;
    needsSweep_ = true;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& r : records_)
        if (r->id == handle.id) Kill(*r);
    // A coroutine frame must not be destroyed while it executes, so freeing waits until nothing is
    // running.
    if (!g_running) Sweep();
}

void SequenceScheduler::StopAll(const Component* host) {
    for (auto& r : records_)
        if (r->host == host) Kill(*r);
    if (!g_running) Sweep();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

void SequenceScheduler::Clear() {
    for (auto& r : records_) r->stopped = true;
    needsSweep_ = true;
    Sweep();
}

void SequenceScheduler::Sweep() {
    if (!needsSweep_) return;
    // Reset first, so that a request raised by the destructors below is not lost.
    needsSweep_ = false;
    // A stopped sequence that is running right now (it stopped itself or its host) is freed
    // once it has suspended; every other one is freed here.
    std::vector<std::unique_ptr<SequenceRecord>> dead;
    // The stable order keeps sequences resuming in the order they were started.
    auto keep = std::stable_partition(records_.begin(), records_.end(), [](const auto& r) {
        return !r->stopped || r.get() == g_running;
    });
    // The dead leave records_ before they are destroyed, so destructors that call back in find a
    // consistent list.
    for (auto it = keep; it != records_.end(); ++it) dead.push_back(std::move(*it));
    records_.erase(keep, records_.end());
    if (std::any_of(records_.begin(), records_.end(), [](const auto& r) { return r->stopped; })) needsSweep_ = true;
    dead.clear();  // destroying frames may run destructors that start or stop other sequences
}

}  // namespace krimble
