#pragma once
// A list of callbacks without arguments, run in the order they were added.

#include <functional>
#include <vector>

namespace krimble {

class Multicast {
public:
    using Callback = std::function<void()>;
    /// Adds a subscriber; returns its token for Remove.
    int Add(Callback cb) {
        subscribers_.push_back({nextToken_, std::move(cb)});
        return nextToken_++;
    }
    Multicast& operator+=(Callback cb) {
        Add(std::move(cb));
        return *this;
    }
    void Remove(int token) {
        std::erase_if(subscribers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { subscribers_.clear(); }
    bool empty() const { return subscribers_.empty(); }
    std::size_t size() const { return subscribers_.size(); }
    /// Runs every subscriber in order. Subscribers added during the call run from the next call.
    void Invoke() const {
        const std::vector<Entry> snapshot = subscribers_;
        for (const Entry& e : snapshot)
            if (e.cb) e.cb();
    }
    void operator()() const { Invoke(); }

private:
    struct Entry {
        int token;
        Callback cb;
    };
    std::vector<Entry> subscribers_;
    int nextToken_ = 1;
};

}  // namespace krimble
