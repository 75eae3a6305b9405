#include "platform/core/small_pool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KRIMBLE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRIMBLE_POOL_OFF 1
#endif
#endif

namespace krimble {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024;  // larger ones go to the general allocator
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunkBytes = 32 * 1024;

struct FreeItem {
    FreeItem* next;
};

// The chunks stay reachable for the program's life (a free on another thread than the
// allocation's lands in that thread's list, so no chunk can be given back safely).
std::mutex chunksMutex;
std::vector<void*>* chunks = nullptr;

thread_local FreeItem* freeLists[kClasses] = {};

FreeItem* Refill(std::size_t cls) {
    const std::size_t itemBytes = (cls + 1) * kStep;
    const std::size_t count = kChunkBytes / itemBytes;
    char* chunk = static_cast<char*>(::operator new(count * itemBytes));
    {
        std::lock_guard lock(chunksMutex);
        if (!chunks) chunks = new std::vector<void*>();
        chunks->push_back(chunk);
    }
    FreeItem* head = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        auto* item = reinterpret_cast<FreeItem*>(chunk + i * itemBytes);
        item->next = head;
        head = item;
    }
    return head;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
#ifdef KRIMBLE_POOL_OFF
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = (size - 1) / kStep;
    FreeItem*& head = freeLists[cls];
    if (!head) head = Refill(cls);
    FreeItem* item = head;
    head = item->next;
    return item;
#endif
}

void PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifdef KRIMBLE_POOL_OFF
    ::operator delete(p, size);
#else
    if (size == 0 || size > kLargest) return ::operator delete(p, size);
    auto* item = static_cast<FreeItem*>(p);
    FreeItem*& head = freeLists[(size - 1) / kStep];
    item->next = head;
    head = item;
#endif
}

}  // namespace krimble
