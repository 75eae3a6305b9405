/*
 * Forwards each read, write and existence test to the default KeyValueStore. Has tells a stored
 * fallback value from an absent key.
 */
#include "progress/stored_int.h"

#include "platform/store/key_value_store.h"

namespace krimble {

StoredInt::operator int() const { return KeyValueStore::Default().Get(key_, fallback_); }

StoredInt& StoredInt::operator=(int value) {
    KeyValueStore::Default().Set(key_, value);
    return *this;
}

bool StoredInt::Has() const { return KeyValueStore::Default().Has(key_); }

}  // namespace krimble
