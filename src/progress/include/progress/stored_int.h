#pragma once
// A persisted integer reached by name: every read and write goes straight to the process-wide
// key-value store, so the handle itself holds no value and two readers never disagree.

#include <climits>

namespace krimble {

/// One integer key of KeyValueStore::Default(), read with a fixed fallback. Not copyable:
/// `int x = GameConst::coin;` reads, `GameConst::cointemp = GameConst::coin;` copies the value.
class StoredInt {
public:
    constexpr StoredInt(const char* key, int fallback = 0) : key_(key), fallback_(fallback) {}
    StoredInt(const StoredInt&) = delete;

    /// The stored value, or the fallback when the key was never written. Cost: one hash lookup.
    operator int() const;
    /// Stores `value` under the key, committed before it returns. Cost: one store upsert.
    StoredInt& operator=(int value);
    /// Stores the other key's current value under this key.
    StoredInt& operator=(const StoredInt& other) { return *this = static_cast<int>(other); }
    /// Adds `delta`, stopping at the largest or smallest int: a stored value may be anything a
    /// store file holds, and a counter at the top stays there instead of wrapping negative.
    StoredInt& operator+=(int delta) { return *this = Saturated(static_cast<long long>(*this) + delta); }
    StoredInt& operator-=(int delta) { return *this = Saturated(static_cast<long long>(*this) - delta); }

    /// Whether the key was ever written.
    bool Has() const;
    const char* key() const { return key_; }
    int fallback() const { return fallback_; }

private:
    static int Saturated(long long v) {
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }

    const char* key_;
    int fallback_;
};

}  // namespace krimble
