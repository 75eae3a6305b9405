#pragma once
// A manager's class-wide slot (`static inline T* instance`): the one live manager of its type,
// for the components that reach it by name.

namespace krimble {

/// Puts `self` in the slot (from the manager's Awake).
template <class T>
void PublishSlot(T*& slot, T& self) {
    slot = &self;
}

/// Empties the slot if it still holds `self` (from the manager's OnDestroy), so that no one
/// reaches a destroyed manager, while a newer copy that has taken the slot keeps it.
template <class T>
void ClearSlot(T*& slot, const T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace krimble
