/*
 * Holds two lists of work that waits for a point in game time: method calls on components, and
 * destructions of objects named by id. Entries come in with an absolute due time and leave when a
 * Take function hands them over, or when they are cancelled or cleared. The caller runs what it
 * gets.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

namespace krimble {

void DelayedCalls::Add(Component* target, std::string method, Ticks dueAt, std::int64_t frame) {
    calls_.push_back({target, std::move(method), dueAt, frame, nextOrder_++});
}

void DelayedCalls::Cancel(const Component* target, std::string_view method) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == target && (method.empty() || c.method == method); });
}

bool DelayedCalls::IsPending(const Component* target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target == target && (method.empty() || c.method == method);
    });
}

std::vector<DelayedCalls::Call> DelayedCalls::TakeDue(Ticks now, std::int64_t frame) {
    std::vector<Call> due;
    // The frame test keeps a call with no delay out of its own frame: added in frame 7, it is
    // first due in frame 8.
    const auto isDue = [&](const Call& c) { return c.frame < frame && now >= c.dueAt; };
    for (const Call& c : calls_)
        if (isDue(c)) due.push_back(c);
    std::erase_if(calls_, isDue);
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        // Ties go by the Add counter, since std::sort may reorder equal elements.
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    return due;
}

void DelayedCalls::DestroyAfter(std::uint64_t objectId, Ticks dueAt) { destroys_.push_back({objectId, dueAt}); }

std::vector<std::uint64_t> DelayedCalls::TakeDueDestroys(Ticks now) {
    std::vector<std::uint64_t> due;
    for (const TimedDestroy& d : destroys_)
        if (now >= d.dueAt) due.push_back(d.objectId);
    std::erase_if(destroys_, [now](const TimedDestroy& d) { return now >= d.dueAt; });
    return due;
}

void DelayedCalls::Clear() {
    calls_.clear();
    destroys_.clear();
}

}  // namespace krimble
