#pragma once
// A list of callbacks raised together: how the SDKs report what happened.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace krimble {

class Component;

/// Names one handler of an Event for removal; 0 is never handed out.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler that runs after those added before it. A handler with an owner is dropped
    /// when that component is destroyed, so it may capture the component.
    SubscriptionId Subscribe(Handler handler, const Component* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->owner = owner;
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        if (owner) ++owned_;
        return entry->id;
    }

    /// False when the id is unknown or was removed already.
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id && (*it)->alive) {
                (*it)->alive = false;
                if ((*it)->owner) --owned_;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Removes every handler of that owner; null removes nothing.
    /// Every component's destruction asks: with no owned handlers that is one test.
    void UnsubscribeOwner(const Component* owner) {
        if (!owner || owned_ == 0) return;
        owned_ -= std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
            if (e->owner != owner) return false;
            e->alive = false;
            return true;
        });
    }

    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
        owned_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// Runs the handlers in order. One added while raising first runs at the next raise; one
    /// removed while raising (by an earlier handler) does not run. Cost: one copy of the list.
    void Raise(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->alive) e->handler(args...);
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        const Component* owner = nullptr;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::size_t owned_ = 0;  // entries with an owner
    SubscriptionId nextId_ = 1;
};

}  // namespace krimble
