#include "platform/physics/bulk_broadphase.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace krimble::physics_detail {
namespace {

// Nodes and proxies are allocated as Bullet allocates its own, since Bullet frees them.
void* TakeOrAllocate(std::vector<void*>& spares, std::size_t size) {
    if (spares.empty()) return btAlignedAlloc(size, 16);
    void* p = spares.back();
    spares.pop_back();
    return p;
}

void CollectNodes(btDbvtNode* n, std::vector<void*>& out) {
    if (!n) return;
    if (n->isinternal()) {
        CollectNodes(n->childs[0], out);
        CollectNodes(n->childs[1], out);
    }
    out.push_back(n);
}

/// Spreads the low 10 bits of v to every third bit.
std::uint32_t Spread3(std::uint32_t v) {
    v &= 0x3ffu;
    v = (v | v << 16) & 0x030000ffu;
    v = (v | v << 8) & 0x0300f00fu;
    v = (v | v << 4) & 0x030c30c3u;
    v = (v | v << 2) & 0x09249249u;
    return v;
}

/// A balanced tree of leaves[from, to), which lie along a space-filling curve: each half of the
/// range is a compact region, so the halves make the children.
template <class MakeNode>
btDbvtNode* BuildTree(const std::vector<btDbvtNode*>& leaves, std::size_t from, std::size_t to, MakeNode& make) {
    if (to - from == 1) return leaves[from];
    const std::size_t mid = from + (to - from) / 2;
    btDbvtNode* node = make();
    node->childs[0] = BuildTree(leaves, from, mid, make);
    node->childs[1] = BuildTree(leaves, mid, to, make);
    node->childs[0]->parent = node->childs[1]->parent = node;
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

/// The leaves in the order of their centres along a Morton curve (ties in the order made).
void SortAlongCurve(std::vector<btDbvtNode*>& leaves) {
    btVector3 lo = leaves.front()->volume.Center(), hi = lo;
    for (const btDbvtNode* n : leaves) {
        lo.setMin(n->volume.Center());
        hi.setMax(n->volume.Center());
    }
    const btVector3 extent = hi - lo;
    std::vector<std::uint64_t> keys;
    keys.reserve(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const btVector3 c = leaves[i]->volume.Center() - lo;
        std::uint32_t code = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar unit = extent[axis] > 0 ? c[axis] / extent[axis] : 0;
            const auto q = static_cast<std::uint32_t>(std::clamp(unit, btScalar(0), btScalar(1)) * 1023.f);
            code |= Spread3(q) << axis;
        }
        keys.push_back(static_cast<std::uint64_t>(code) << 32 | i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<btDbvtNode*> sorted;
    sorted.reserve(leaves.size());
    for (const std::uint64_t k : keys) sorted.push_back(leaves[k & 0xffffffffu]);
    leaves.swap(sorted);
}

/// Hands each overlapping pair of leaves to the pair cache, as Bullet's own tree walk does.
struct PairFinder : btDbvt::ICollide {
    btOverlappingPairCache* cache = nullptr;
    int found = 0;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        cache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++found;
    }
};

}  // namespace

BulkBroadphase::~BulkBroadphase() { ReleaseSpares(); }

btDbvtNode* BulkBroadphase::NewNode() {
    auto* n = new (TakeOrAllocate(spareNodes_, sizeof(btDbvtNode))) btDbvtNode();
    n->parent = nullptr;
    n->childs[0] = n->childs[1] = nullptr;
    return n;
}

void BulkBroadphase::ReleaseSpares() {
    for (auto* list : {&spareProxies_, &spareNodes_}) {
        for (void* p : *list) btAlignedFree(p);
        list->clear();
    }
}

btBroadphaseProxy* BulkBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                               void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher* dispatcher) {
    if (!bulk_)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    auto* proxy = new (TakeOrAllocate(spareProxies_, sizeof(btDbvtProxy)))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    // Filed as fixed from the start: the proxy never waits in the moving tree.
    proxy->stage = STAGECOUNT;
    btDbvtProxy*& list = m_stageRoots[STAGECOUNT];
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
    btDbvtNode* leaf = NewNode();
    leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    leaf->data = proxy;
    leaf->childs[1] = nullptr;
    proxy->leaf = leaf;
    pending_.push_back(leaf);
    return proxy;
}

void BulkBroadphase::Clear() {
    for (btDbvtProxy*& list : m_stageRoots) {
        for (btDbvtProxy* p = list; p; p = p->links[1]) spareProxies_.push_back(p);
        list = nullptr;
    }
    // Emptied as removing each leaf would: the walk of the trees' incremental rebalancing goes
    // on where it was.
    for (btDbvt& set : m_sets) {
        CollectNodes(set.m_root, spareNodes_);
        set.m_root = nullptr;
        set.m_leaves = 0;
    }
    pending_.clear();
    bulk_ = false;
    m_needcleanup = true;
}

void BulkBroadphase::EndBulk() {
    bulk_ = false;
    if (pending_.empty()) return;
    btDbvt& fixed = m_sets[FIXED_SET];
    SortAlongCurve(pending_);
    auto make = [this] { return NewNode(); };
    btDbvtNode* grown = BuildTree(pending_, 0, pending_.size(), make);
    fixed.m_leaves += static_cast<int>(pending_.size());
    pending_.clear();
    PairFinder finder;
    finder.cache = m_paircache;
    if (m_sets[DYNAMIC_SET].m_root) fixed.collideTT(grown, m_sets[DYNAMIC_SET].m_root, finder);
    if (fixed.m_root) fixed.collideTT(grown, fixed.m_root, finder);
    m_newpairs += finder.found;
    if (!fixed.m_root) {
        fixed.m_root = grown;
        return;
    }
    btDbvtNode* top = NewNode();
    top->childs[0] = fixed.m_root;
    top->childs[1] = grown;
    fixed.m_root->parent = grown->parent = top;
    Merge(top->childs[0]->volume, grown->volume, top->volume);
    fixed.m_root = top;
}

}  // namespace krimble::physics_detail
