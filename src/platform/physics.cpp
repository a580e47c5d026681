// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/physics.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/box_pairs.h"
#include "platform/engine.h"
#include "platform/sensor_overlap.h"

namespace dk {

namespace {
struct Proxy {
    ObjectId id;
    b2Body* body = nullptr;
    std::vector<std::vector<b2Fixture*>> fixtures;  ///< per collider index
    Vec3 scale{1, 1, 1};
    // Where the object stands, for a body that follows it. Box2D is told only before a step
    // it simulates: until then the body may lag behind (`lagging`).
    b2Vec2 at{0, 0};
    float angle = 0;
    bool lagging = false;
    bool stays = false;  ///< the object has a script with a stay handler
    // What Box2D's body holds, kept here so that a step of followers need not read the body:
    // its place (while `placeKnown`) and whether it is at rest with no gravity (`resting`).
    // A simulated step forgets both.
    b2Vec2 bodyAt{0, 0};
    float bodyAngle = 0;
    bool placeKnown = false;
    bool resting = false;
    // The body's one fixture when it has a single box or circle; `near` is its shape's bounds
    // about the body's origin, skin left out, so that an upright body's bounds are a sum.
    b2Fixture* single = nullptr;
    int32 singleBroadPhaseId = 0;
    b2AABB near{};
    float skin = 0;
};

/// Two touching colliders and their objects; `key` is the pair of collider ids (smaller one
/// high), so pairs sort in collider order with one integer compare.
struct Pair {
    uint64_t key;
    ObjectId objA, objB;
    bool stays;  ///< either object had a script with a stay handler when the pair was found
    uint32_t colliderA() const { return static_cast<uint32_t>(key >> 32); }
    uint32_t colliderB() const { return static_cast<uint32_t>(key); }
    bool operator<(const Pair& o) const { return key < o.key; }
};

// Box2D keeps a fixture's broad-phase proxies to itself, as it keeps its narrow phase; the step
// of sensors below does the narrow phase itself, so it names them through a derived class.
struct FixtureProxies : b2Fixture {
    static b2FixtureProxy* b2Fixture::*list() { return &FixtureProxies::m_proxies; }
};

const b2FixtureProxy& proxyOf(const b2Fixture* f, int32 child) { return (f->*FixtureProxies::list())[child]; }

/// One child shape of a fixture, in the broad phase of a step of followers.
struct Piece {
    uint32_t slot;  ///< its proxy
    b2Fixture* fixture;
    int32 child;
    int32 broadPhaseId;  ///< its Box2D proxy's (fixed while the fixture lives)
    b2Transform xf;
};

/// Which side of a pair Box2D's contact would make fixture A: for two kinds of shape, the kind
/// its contact is written for first (edge, then polygon, then circle); for one kind, the fixture
/// with the lower broad-phase proxy. Box2D has no contact between two edges (-1).
int firstSide(const Piece& a, const Piece& b) {
    auto rank = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 0 : t == b2Shape::e_polygon ? 1 : t == b2Shape::e_circle ? 2 : 3; };
    int ra = rank(a.fixture->GetType()), rb = rank(b.fixture->GetType());
    if (ra == 0 && rb == 0) return -1;
    if (ra > 2 || rb > 2) return -1;  // chains: the game makes none
    if (ra != rb) return ra < rb ? 0 : 1;
    return a.broadPhaseId < b.broadPhaseId ? 0 : 1;
}

Collider* findCollider(SceneObject* o, uint32_t id) {
    if (!o) return nullptr;
    for (auto& c : o->colliders())
        if (c.id == id) return &c;
    return nullptr;
}
}  // namespace

struct Physics::Impl {
    std::unique_ptr<b2World> world;
    std::vector<Proxy> proxies;
    std::unordered_map<uint32_t, size_t> byIndex;  ///< object index -> proxy slot
    // A body's user data is its proxy's slot, so a contact names both objects without a look-up.
    std::vector<Pair> touching;  ///< sorted by key
    // Kept between steps so a steady step allocates nothing.
    std::vector<Pair> now;
    std::vector<size_t> ended;     ///< indices into the previous pairs
    std::vector<size_t> begun;     ///< indices into the pairs touching now
    bool anySimulated = false;     ///< a dynamic Body2D was mirrored this step
    uint64_t scriptsAtMirror = 0;  ///< the engine's scripts registered when this step began
    // The broad phase of a step of followers, kept so that a steady step allocates nothing.
    BoxPairs boxPairs;
    std::vector<Piece> pieces;
    std::vector<b2AABB> bounds, padded;

    void removeProxy(size_t i);
    void mirror(Proxy& p, SceneObject& o);
    void collectTouching();
    void collideFollowers();
    void catchUpBodies();
    void addTouching(b2Fixture* fa, b2Fixture* fb);
    void addTouching(uintptr_t ba, b2Fixture* fa, uintptr_t bb, b2Fixture* fb);
    void settleTouching();
};

Physics::Physics(Engine& engine) : m_impl(std::make_unique<Impl>()), m_engine(engine) { reset(); }
Physics::~Physics() = default;

void Physics::reset() {
    m_impl->proxies.clear();
    m_impl->byIndex.clear();
    m_impl->touching.clear();
    m_impl->now.clear();
    m_impl->ended.clear();
    m_impl->begun.clear();
    m_impl->world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    m_impl->world->SetContinuousPhysics(false);  // every fixture is a sensor: nothing to tunnel
    m_carry = 0;
}

void Physics::track(SceneObject& object) {
    auto it = m_impl->byIndex.find(object.id().index);
    if (it != m_impl->byIndex.end() && m_impl->proxies[it->second].id == object.id()) return;
    m_impl->byIndex[object.id().index] = m_impl->proxies.size();
    Proxy proxy;
    proxy.id = object.id();
    m_impl->proxies.push_back(std::move(proxy));
}

size_t Physics::bodyCount() const { return static_cast<size_t>(m_impl->world->GetBodyCount()); }

void Physics::advance(double dt) {
    m_carry += dt;
    while (m_carry >= kStep - 1e-9) {
        m_carry -= kStep;
        step();
    }
}

namespace {
void destroyFixtures(Proxy& p) {
    for (auto& list : p.fixtures) {
        for (auto* f : list) p.body->DestroyFixture(f);
        list.clear();
    }
}

/// Notes the body's only fixture, if it has one box or circle and nothing else.
void noteSingleFixture(Proxy& p) {
    p.single = nullptr;
    b2Fixture* only = nullptr;
    for (const auto& list : p.fixtures)
        for (b2Fixture* f : list) {
            if (only) return;
            only = f;
        }
    if (!only) return;
    const b2Shape* shape = only->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto& poly = static_cast<const b2PolygonShape&>(*shape);
        p.near.lowerBound = p.near.upperBound = poly.m_vertices[0];
        for (int32 i = 1; i < poly.m_count; ++i) {
            p.near.lowerBound = b2Min(p.near.lowerBound, poly.m_vertices[i]);
            p.near.upperBound = b2Max(p.near.upperBound, poly.m_vertices[i]);
        }
    } else if (shape->GetType() == b2Shape::e_circle) {
        p.near.lowerBound = p.near.upperBound = static_cast<const b2CircleShape&>(*shape).m_p;
    } else {
        return;
    }
    p.skin = shape->m_radius;
    p.single = only;
    p.singleBroadPhaseId = proxyOf(only, 0).proxyId;
}

/// The bounds Box2D's shape gives at the body's place: for an upright body with one box or
/// circle, the same sums as its ComputeAABB does (a turn by zero leaves every vertex as it is).
void pieceBounds(const Proxy& p, b2Fixture* f, int32 child, const b2Transform& xf, b2AABB& box) {
    if (f == p.single && p.angle == 0) {
        b2Vec2 r(p.skin, p.skin);
        box.lowerBound = (p.near.lowerBound + p.at) - r;
        box.upperBound = (p.near.upperBound + p.at) + r;
        return;
    }
    f->GetShape()->ComputeAABB(&box, xf, child);
}

void createFixtures(Proxy& p, Collider& c, size_t index, Vec3 scale) {
    auto& list = p.fixtures[index];
    b2FixtureDef fd;
    fd.isSensor = true;
    fd.density = 1;
    fd.userData.pointer = c.id;
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    b2Vec2 off(c.offset.x * scale.x, c.offset.y * scale.y);
    switch (c.shape) {
        case ColliderShape::Box: {
            b2PolygonShape box;
            box.SetAsBox(std::max(0.001f, c.size.x * sx / 2), std::max(0.001f, c.size.y * sy / 2), off, 0);
            fd.shape = &box;
            list.push_back(p.body->CreateFixture(&fd));
            break;
        }
        case ColliderShape::Circle: {
            b2CircleShape circle;
            circle.m_radius = std::max(0.001f, c.radius * std::max(sx, sy));
            circle.m_p = off;
            fd.shape = &circle;
            list.push_back(p.body->CreateFixture(&fd));
            break;
        }
        case ColliderShape::Edge:
            for (size_t i = 0; i + 1 < c.points.size(); ++i) {
                b2EdgeShape edge;
                b2Vec2 a(c.points[i].x * scale.x + off.x, c.points[i].y * scale.y + off.y);
                b2Vec2 b(c.points[i + 1].x * scale.x + off.x, c.points[i + 1].y * scale.y + off.y);
                if (b2DistanceSquared(a, b) < 1e-8f) continue;
                edge.SetTwoSided(a, b);
                fd.shape = &edge;
                list.push_back(p.body->CreateFixture(&fd));
            }
            break;
    }
}
}  // namespace

// Drops proxy i (its object is gone), moving the last one into its place.
void Physics::Impl::removeProxy(size_t i) {
    if (proxies[i].body) world->DestroyBody(proxies[i].body);
    // The index may already name a newer object's proxy (its slot was reused): leave that one.
    if (auto it = byIndex.find(proxies[i].id.index); it != byIndex.end() && it->second == i) byIndex.erase(it);
    size_t last = proxies.size() - 1;
    if (i != last) {
        proxies[i] = std::move(proxies[last]);
        if (auto it = byIndex.find(proxies[i].id.index); it != byIndex.end() && it->second == last) it->second = i;
        if (proxies[i].body) proxies[i].body->GetUserData().pointer = i;
    }
    proxies.pop_back();
}

// Makes the body match its object: made or dropped as the object gains or loses colliders,
// fixtures rebuilt when its scale changes, and placed where the object stands unless the
// body itself moves the object.
void Physics::Impl::mirror(Proxy& p, SceneObject& o) {
    b2World& w = *world;
    bool want = o.activeInWorld() && !o.colliders().empty();
    Body2D* rb = o.body();
    if (!want) {
        if (p.body) {
            w.DestroyBody(p.body);
            p.body = nullptr;
            p.fixtures.clear();
            p.single = nullptr;
        }
        return;
    }
    Vec3 wp = o.worldPosition();
    float angle = degToRad(o.worldRotation());
    bool simulated = rb && rb->dynamic;
    anySimulated = anySimulated || simulated;
    p.stays = o.hearsContactStay();
    if (!p.body) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(wp.x, wp.y);
        bd.angle = angle;
        bd.allowSleep = false;
        bd.gravityScale = simulated ? rb->gravityScale : 0.0f;
        bd.userData.pointer = static_cast<uintptr_t>(&p - proxies.data());
        if (simulated) bd.linearVelocity.Set(rb->velocity.x, rb->velocity.y);
        p.body = w.CreateBody(&bd);
        p.scale = o.worldScale();
        p.bodyAt = bd.position;
        p.bodyAngle = angle;
        p.placeKnown = true;
        p.resting = false;
    }
    Vec3 ws = o.worldScale();
    bool changed = false;
    if (!(ws == p.scale)) {
        destroyFixtures(p);
        p.scale = ws;
        changed = true;
    }
    auto& cols = o.colliders();
    if (p.fixtures.size() != cols.size()) {
        p.fixtures.resize(cols.size());
        changed = true;
    }
    for (size_t c = 0; c < cols.size(); ++c) {
        bool has = !p.fixtures[c].empty();
        if (cols[c].enabled && !has) {
            createFixtures(p, cols[c], c, ws);
            changed = true;
        } else if (!cols[c].enabled && has) {
            for (auto* f : p.fixtures[c]) p.body->DestroyFixture(f);
            p.fixtures[c].clear();
            changed = true;
        }
    }
    if (changed) noteSingleFixture(p);
    if (simulated) {
        p.resting = false;
        p.placeKnown = false;
        p.body->SetGravityScale(rb->gravityScale);
        if (rb->positionSet) {
            p.body->SetTransform(b2Vec2(wp.x, wp.y), angle);
            rb->positionSet = false;
        }
        if (rb->pendingImpulse.x != 0 || rb->pendingImpulse.y != 0) {
            p.body->ApplyLinearImpulseToCenter(b2Vec2(rb->pendingImpulse.x, rb->pendingImpulse.y), true);
            rb->pendingImpulse = {};
        }
    } else {
        // Most objects stand still: moving a body to where it is would only redo its AABBs.
        // Box2D hears of a move only before a step it simulates (catchUpBodies): a step of
        // followers alone finds its overlaps itself (collideFollowers).
        p.at = b2Vec2(wp.x, wp.y);
        p.angle = angle;
        if (!p.placeKnown) {
            p.bodyAt = p.body->GetPosition();
            p.bodyAngle = p.body->GetAngle();
            p.placeKnown = true;
        }
        p.lagging = !(p.bodyAt == p.at) || p.bodyAngle != angle;
        if (!p.resting) {
            p.body->SetGravityScale(0);
            p.body->SetLinearVelocity(b2Vec2(0, 0));
            p.body->SetAngularVelocity(0);
            p.resting = true;
        }
    }
}

void Physics::Impl::addTouching(b2Fixture* fa, b2Fixture* fb) {
    addTouching(fa->GetBody()->GetUserData().pointer, fa, fb->GetBody()->GetUserData().pointer, fb);
}

// `ba`, `bb`: the fixtures' proxy slots (their bodies' user data).
void Physics::Impl::addTouching(uintptr_t ba, b2Fixture* fa, uintptr_t bb, b2Fixture* fb) {
    if (ba == bb) return;
    uint32_t ca = static_cast<uint32_t>(fa->GetUserData().pointer);
    uint32_t cb = static_cast<uint32_t>(fb->GetUserData().pointer);
    ObjectId oa = proxies[ba].id, ob = proxies[bb].id;
    if (ca > cb) {
        std::swap(ca, cb);
        std::swap(oa, ob);
    }
    now.push_back({(static_cast<uint64_t>(ca) << 32) | cb, oa, ob, proxies[ba].stays || proxies[bb].stays});
}

// The pairs Box2D's own step found touching.
void Physics::Impl::collectTouching() {
    now.clear();
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching() && c->IsEnabled()) addTouching(c->GetFixtureA(), c->GetFixtureB());
    settleTouching();
}

// Before a step Box2D simulates: every body that follows its object is moved to it.
void Physics::Impl::catchUpBodies() {
    for (Proxy& p : proxies) {
        if (!p.body || !p.lagging) continue;
        p.body->SetTransform(p.at, p.angle);
        p.lagging = false;
        p.bodyAt = p.at;
        p.bodyAngle = p.angle;
    }
}

// What Box2D's contact update does for pairs of sensors, when every body follows its object
// (nothing to integrate, only overlaps to find), with a cheaper overlap test for boxes and
// circles and without Box2D's broad phase, which re-inserts every proxy that moved out of its
// margin at a cost that grows with the world: the pieces' bounds at the objects' places go
// through a grid, and every pair whose bounds meet is tested as Box2D's contact would test it,
// the same sides in the same order. Bounds padded beyond boundsApart()'s band miss no pair it
// lets through.
void Physics::Impl::collideFollowers() {
    pieces.clear();
    bounds.clear();
    padded.clear();
    float reachMost = 0;
    auto add = [&](const Proxy& p, uint32_t slot, b2Fixture* f, int32 child, const b2Transform& xf) {
        b2AABB box;
        pieceBounds(p, f, child, xf, box);
        int32 id = f == p.single ? p.singleBroadPhaseId : proxyOf(f, child).proxyId;
        pieces.push_back({slot, f, child, id, xf});
        bounds.push_back(box);
        reachMost = std::max(
            {reachMost, std::abs(box.lowerBound.x), std::abs(box.lowerBound.y), std::abs(box.upperBound.x), std::abs(box.upperBound.y)});
    };
    for (size_t slot = 0; slot < proxies.size(); ++slot) {
        const Proxy& p = proxies[slot];
        if (!p.body) continue;
        b2Transform xf(p.at, b2Rot(p.angle));
        auto at = static_cast<uint32_t>(slot);
        if (p.single) {
            add(p, at, p.single, 0, xf);  // most bodies: no lists to walk
            continue;
        }
        for (const auto& list : p.fixtures)
            for (b2Fixture* f : list)
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) add(p, at, f, child, xf);
    }
    const float pad = 4e-4f * (1 + 2 * reachMost);
    for (const b2AABB& box : bounds) {
        b2AABB wide;
        wide.lowerBound = box.lowerBound - b2Vec2(pad, pad);
        wide.upperBound = box.upperBound + b2Vec2(pad, pad);
        padded.push_back(wide);
    }
    now.clear();
    for (const auto& [i, j] : boxPairs.find(padded)) {
        const Piece& x = pieces[i];
        const Piece& y = pieces[j];
        if (x.slot == y.slot) continue;
        int first = firstSide(x, y);
        if (first < 0) continue;
        const Piece& a = first == 0 ? x : y;
        const Piece& b = first == 0 ? y : x;
        if (boundsApart(bounds[i], bounds[j])) continue;
        if (sensorsTouch(*a.fixture->GetShape(), a.child, a.xf, *b.fixture->GetShape(), b.child, b.xf))
            addTouching(a.slot, a.fixture, b.slot, b.fixture);
    }
    settleTouching();
}

// Sorted and without repeats.
void Physics::Impl::settleTouching() {
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }), now.end());
}

void Physics::step() {
    mirrorObjects();
    simulate();
    moveSimulatedObjects();
    deliverContacts();
}

void Physics::mirrorObjects() {
    auto& impl = *m_impl;
    impl.world->SetGravity(b2Vec2(gravity.x, gravity.y));
    impl.anySimulated = false;
    impl.scriptsAtMirror = m_engine.scriptsRegistered();
    for (size_t i = 0; i < impl.proxies.size();) {
        SceneObject* o = m_engine.get(impl.proxies[i].id);
        if (!o) {
            impl.removeProxy(i);
            continue;
        }
        impl.mirror(impl.proxies[i], *o);
        ++i;
    }
}

void Physics::simulate() {
    b2World& world = *m_impl->world;
    if (m_impl->anySimulated) {
        m_impl->catchUpBodies();
        world.Step(static_cast<float>(kStep), 4, 2);
        for (Proxy& p : m_impl->proxies) p.placeKnown = p.resting = false;
        m_impl->collectTouching();
        return;
    }
    // Every body follows its object: there is nothing to integrate, only overlaps to find.
    m_impl->collideFollowers();
}

void Physics::moveSimulatedObjects() {
    if (!m_impl->anySimulated) return;
    for (auto& p : m_impl->proxies) {
        if (!p.body) continue;
        SceneObject* o = m_engine.get(p.id);
        Body2D* rb = o ? o->body() : nullptr;
        if (!rb || !rb->dynamic) continue;
        b2Vec2 pos = p.body->GetPosition();
        o->setWorldPosition({pos.x, pos.y, o->worldPosition().z});
        o->setWorldRotation(radToDeg(p.body->GetAngle()));
        b2Vec2 v = p.body->GetLinearVelocity();
        rb->velocity = {v.x, v.y};
    }
}

// Diffs the touching pairs against the previous step's: ends first, then beginnings, then a
// stay for every pair touching now, each in collider order.
void Physics::deliverContacts() {
    auto& impl = *m_impl;
    impl.ended.clear();
    impl.begun.clear();
    const auto& before = impl.touching;
    const auto& after = impl.now;
    size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i].key < after[j].key)) impl.ended.push_back(i++);
        else if (i == before.size() || after[j].key < before[i].key) impl.begun.push_back(j++);
        else {
            ++i;
            ++j;
        }
    }
    std::swap(impl.touching, impl.now);  // `now` keeps the previous pairs until the next step
    // A handler may load a scene, which empties every list: re-check the bounds each time.
    for (size_t k = 0; k < impl.ended.size() && impl.ended[k] < impl.now.size(); ++k) {
        Pair p = impl.now[impl.ended[k]];
        deliver(p.colliderA(), p.colliderB(), p.objA, p.objB, Phase::End);
    }
    for (size_t k = 0; k < impl.begun.size() && impl.begun[k] < impl.touching.size(); ++k) {
        Pair p = impl.touching[impl.begun[k]];
        deliver(p.colliderA(), p.colliderB(), p.objA, p.objB, Phase::Begin);
    }
    // A pair whose objects have no stay handler is passed by, unless a script came during
    // this step (a handler above added one): then every pair is looked at, as it would be.
    for (size_t k = 0; k < impl.touching.size(); ++k) {
        Pair p = impl.touching[k];
        if (!p.stays && m_engine.scriptsRegistered() == impl.scriptsAtMirror) continue;
        deliver(p.colliderA(), p.colliderB(), p.objA, p.objB, Phase::Stay);
    }
}

void Physics::deliver(uint32_t colliderA, uint32_t colliderB, ObjectId objA, ObjectId objB, Phase phase) {
    SceneObject* a = m_engine.get(objA);
    SceneObject* b = m_engine.get(objB);
    if (!a || !b) return;
    if (a->scripts().empty() && b->scripts().empty()) return;
    Collider* colA = findCollider(a, colliderA);
    Collider* colB = findCollider(b, colliderB);
    if (!colA || !colB || !(colA->trigger || colB->trigger)) return;
    sendContact(*a, *b, *colB, phase);
    if (m_engine.get(objA) && m_engine.get(objB)) {
        // The first side's handlers may have changed the colliders: look the other one up again.
        if (Collider* again = findCollider(a, colliderA)) sendContact(*b, *a, *again, phase);
    }
}

// Every script of `self` hears of `other`; one that destroys either, or removes the collider,
// ends the round.
void Physics::sendContact(SceneObject& self, SceneObject& other, Collider& otherCollider, Phase phase) {
    size_t n = self.scripts().size();
    if (n == 0) return;
    if (phase == Phase::Begin) m_engine.trace("contact", self.name() + " " + other.name());
    ObjectId selfId = self.id(), otherId = other.id();
    uint32_t colliderId = otherCollider.id;
    Collider* oc = &otherCollider;
    for (size_t i = 0; i < n && i < self.scripts().size(); ++i) {
        if (i > 0) {
            if (!m_engine.get(otherId) || !m_engine.get(selfId)) return;
            if (!(oc = findCollider(&other, colliderId))) return;
        }
        Contact contact{other, *oc};
        Script& s = *self.scripts()[i];
        if (phase == Phase::Begin) s.onContactBegin(contact);
        else if (phase == Phase::Stay) s.onContactStay(contact);
        else s.onContactEnd(contact);
    }
}

}  // namespace dk
