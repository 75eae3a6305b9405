#pragma once
// Internal to the physics module: Bullet's dynamic AABB tree broadphase with a way for many
// static objects to arrive at once. One by one, Bullet files each new proxy in its tree of moving
// proxies (a walk down an unbalanced tree), looks for its pairs there and then, and two collides
// later files it again in its tree of fixed proxies. Between BeginBulk and EndBulk new proxies
// are only made; EndBulk builds one balanced tree of them, hangs it in the fixed tree and finds
// their pairs with the proxies already there in one walk of both trees. Only objects that never
// move by themselves (static colliders and triggers) may be made in a bulk: a proxy that later
// moves is taken back into the tree of moving proxies by Bullet as usual.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace krimble::physics_detail {

class BulkBroadphase : public btDbvtBroadphase {
public:
    ~BulkBroadphase() override;
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;

    void BeginBulk() { bulk_ = true; }
    /// Files the proxies made since BeginBulk and finds their pairs. In between, nothing may move,
    /// remove or look for the new proxies (their leaves are in no tree yet).
    void EndBulk();
    bool inBulk() const { return bulk_; }
    /// Takes every proxy out and empties both trees, leaving the broadphase as destroying each
    /// proxy would. The pair cache must be empty and no collision object may keep its proxy. The
    /// proxies' and nodes' memory is kept for the next bulk (a load's), until ReleaseSpares.
    void Clear();
    void ReleaseSpares();

private:
    bool bulk_ = false;
    /// Leaves made in the bulk, not yet in a tree.
    std::vector<btDbvtNode*> pending_;
    std::vector<void*> spareProxies_, spareNodes_;
    btDbvtNode* NewNode();
};

}  // namespace krimble::physics_detail
