#pragma once
// Memory for the many small objects a scene build makes and its teardown frees all at once
// (objects, components): kept in free lists by size, 16 bytes apart, per thread. Thousands of
// frees in one teardown would otherwise fill the general allocator's bins, which it sorts and
// merges again on the next build's allocations; here a free and the next allocation of that size
// are a push and a pop. The memory is kept for the next scene, never returned. Under the address
// sanitizer each allocation is the general allocator's, so that it still sees every misuse.

#include <cstddef>
#include <new>

namespace krimble {

/// `size` bytes aligned as `new` aligns them; give back with PoolFree and the same size.
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

}  // namespace krimble

/// Class-wide new and delete through the pool (in a class's public part); an over-aligned
/// type of the class's family goes to the general allocator.
#define KRIMBLE_POOLED_NEW                                                                     \
    static void* operator new(std::size_t size) { return ::krimble::PoolAllocate(size); }     \
    static void operator delete(void* p, std::size_t size) noexcept {                          \
        ::krimble::PoolFree(p, size);                                                          \
    }                                                                                          \
    static void* operator new(std::size_t size, std::align_val_t al) {                         \
        return ::operator new(size, al);                                                       \
    }                                                                                          \
    static void operator delete(void* p, std::size_t size, std::align_val_t al) noexcept {     \
        ::operator delete(p, size, al);                                                        \
    }

namespace krimble {

/// An allocator for containers through the pool (a hash map's nodes, a short list's storage).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    static_assert(alignof(T) <= alignof(std::max_align_t));
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace krimble
