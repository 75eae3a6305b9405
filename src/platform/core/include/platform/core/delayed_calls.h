#pragma once
// Calls of registered methods by name after a delay of game time (Invoke), and objects destroyed
// after one (Destroy with a delay): both wait on the engine's game clock, in ticks.

#include "platform/core/time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Component;

class DelayedCalls {
public:
    struct Call {
        Component* target;
        std::string method;
        Ticks dueAt;
        std::int64_t frame;   // asked for in this frame: never due before the next one
        std::uint64_t order;  // of asking
    };

    void Add(Component* target, std::string method, Ticks dueAt, std::int64_t frame);
    /// Drops the calls of `target` (of every method when `method` is empty).
    void Cancel(const Component* target, std::string_view method = {});
    bool IsPending(const Component* target, std::string_view method) const;
    /// Removes and returns the calls due at `now` that were asked for before `frame`: by due
    /// time, then in the order they were asked for.
    std::vector<Call> TakeDue(Ticks now, std::int64_t frame);

    void DestroyAfter(std::uint64_t objectId, Ticks dueAt);
    /// Removes and returns the objects whose destroy is due at `now`, in the order asked for.
    std::vector<std::uint64_t> TakeDueDestroys(Ticks now);

    void Clear();

private:
    struct TimedDestroy {
        std::uint64_t objectId;
        Ticks dueAt;
    };
    std::vector<Call> calls_;
    std::vector<TimedDestroy> destroys_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace krimble
