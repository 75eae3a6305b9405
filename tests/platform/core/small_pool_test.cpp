// The small-object pool hands out aligned, disjoint memory of every size it serves, takes back
// what another thread allocated, and a freed block serves the next allocation of its size only.

#include "platform/core/small_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace krimble::test {
namespace {

TEST(SmallPool, BlocksOfEverySizeAreAlignedDisjointAndKeepTheirBytes) {
    // Sizes at and across the class edges, and one the pool hands to the general allocator.
    const std::size_t sizes[] = {1, 15, 16, 17, 31, 32, 100, 1008, 1023, 1024, 1025, 4000};
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes)
            for (int i = 0; i < 300; ++i) {  // more than one chunk's worth of the small ones
                auto* p = static_cast<unsigned char*>(PoolAllocate(size));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
                std::memset(p, static_cast<int>(blocks.size() & 0xFF), size);
                blocks.emplace_back(p, size);
            }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [p, size] = blocks[i];
        ASSERT_TRUE(std::all_of(p, p + size, [&](unsigned char b) { return b == (i & 0xFF); }))
            << "block " << i << " of " << size << " bytes was overwritten";
    }
    auto sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first) << "blocks overlap";
    for (const auto& [p, size] : blocks) PoolFree(p, size);
    PoolFree(nullptr, 16);
}

TEST(SmallPool, AFreeOnAnotherThreadIsSafeAndItsBlockIsReused) {
    std::vector<void*> made;
    for (int i = 0; i < 100; ++i) made.push_back(PoolAllocate(48));
    std::thread([&] {
        for (void* p : made) PoolFree(p, 48);
        // This thread's next allocations of that size are the blocks it took back.
        std::vector<void*> again;
        for (int i = 0; i < 100; ++i) again.push_back(PoolAllocate(48));
        std::vector<void*> a = made, b = again;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_EQ(a, b);
#endif
        for (void* p : again) PoolFree(p, 48);
    }).join();
}

}  // namespace
}  // namespace krimble::test
