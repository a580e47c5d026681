#include "platform/physics.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/engine.h"

namespace dk {

namespace {
struct Proxy {
    ObjectId id;
    b2Body* body = nullptr;
    std::vector<std::vector<b2Fixture*>> fixtures;  ///< per collider index
    Vec3 scale{1, 1, 1};
};

struct PairKey {
    uint32_t a, b;  // collider ids, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PairInfo {
    ObjectId objA, objB;
};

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
    std::vector<std::pair<PairKey, PairInfo>> touching;  ///< sorted by key
};

Physics::Physics(Engine& engine) : m_impl(std::make_unique<Impl>()), m_engine(engine) { reset(); }
Physics::~Physics() = default;

void Physics::reset() {
    m_impl->proxies.clear();
    m_impl->byIndex.clear();
    m_impl->touching.clear();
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

void Physics::step() {
    auto& impl = *m_impl;
    b2World& world = *impl.world;
    world.SetGravity(b2Vec2(gravity.x, gravity.y));
    // 1. Mirror objects into bodies.
    for (size_t i = 0; i < impl.proxies.size();) {
        Proxy& p = impl.proxies[i];
        SceneObject* o = m_engine.get(p.id);
        if (!o) {
            if (p.body) world.DestroyBody(p.body);
            impl.byIndex.erase(p.id.index);
            impl.proxies[i] = std::move(impl.proxies.back());
            impl.proxies.pop_back();
            if (i < impl.proxies.size()) impl.byIndex[impl.proxies[i].id.index] = i;
            continue;
        }
        ++i;
        bool want = o->activeInWorld() && !o->colliders().empty();
        Body2D* rb = o->body();
        if (!want) {
            if (p.body) { world.DestroyBody(p.body); p.body = nullptr; p.fixtures.clear(); }
            continue;
        }
        Vec3 wp = o->worldPosition();
        float angle = degToRad(o->worldRotation());
        bool simulated = rb && rb->dynamic;
        if (!p.body) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(wp.x, wp.y);
            bd.angle = angle;
            bd.allowSleep = false;
            bd.gravityScale = simulated ? rb->gravityScale : 0.0f;
            bd.userData.pointer = p.id.index;
            if (simulated) bd.linearVelocity.Set(rb->velocity.x, rb->velocity.y);
            p.body = world.CreateBody(&bd);
            p.scale = o->worldScale();
        }
        Vec3 ws = o->worldScale();
        bool rescale = !(ws == p.scale);
        if (rescale) { destroyFixtures(p); p.scale = ws; }
        auto& cols = o->colliders();
        p.fixtures.resize(cols.size());
        for (size_t c = 0; c < cols.size(); ++c) {
            bool has = !p.fixtures[c].empty();
            if (cols[c].enabled && !has) createFixtures(p, cols[c], c, ws);
            else if (!cols[c].enabled && has) {
                for (auto* f : p.fixtures[c]) p.body->DestroyFixture(f);
                p.fixtures[c].clear();
            }
        }
        if (simulated) {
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
            p.body->SetGravityScale(0);
            p.body->SetTransform(b2Vec2(wp.x, wp.y), angle);
            p.body->SetLinearVelocity(b2Vec2(0, 0));
            p.body->SetAngularVelocity(0);
        }
    }

    world.Step(static_cast<float>(kStep), 4, 2);

    // 2. Simulated bodies move their objects.
    for (auto& p : impl.proxies) {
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

    // 3. Contacts: diff the touching pairs against the previous step.
    std::vector<std::pair<PairKey, PairInfo>> now;
    now.reserve(impl.touching.size() + 16);
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        uint32_t ca = static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer);
        uint32_t cb = static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer);
        uint32_t ia = static_cast<uint32_t>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        uint32_t ib = static_cast<uint32_t>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (ia == ib) continue;
        ObjectId oa = impl.proxies[impl.byIndex[ia]].id, ob = impl.proxies[impl.byIndex[ib]].id;
        if (ca > cb) { std::swap(ca, cb); std::swap(oa, ob); }
        now.push_back({PairKey{ca, cb}, PairInfo{oa, ob}});
    }
    auto byKey = [](const std::pair<PairKey, PairInfo>& x, const std::pair<PairKey, PairInfo>& y) { return x.first < y.first; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(std::unique(now.begin(), now.end(), [](auto& x, auto& y) { return !(x.first < y.first) && !(y.first < x.first); }),
              now.end());
    auto has = [&](const std::vector<std::pair<PairKey, PairInfo>>& list, const PairKey& k) {
        auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(k, PairInfo{}), byKey);
        return it != list.end() && !(k < it->first) && !(it->first < k);
    };
    enum Phase { Begin, Stay, End };
    auto deliver = [&](const PairKey& k, const PairInfo& info, Phase phase) {
        SceneObject* a = m_engine.get(info.objA);
        SceneObject* b = m_engine.get(info.objB);
        if (!a || !b) return;
        Collider* colA = findCollider(a, k.a);
        Collider* colB = findCollider(b, k.b);
        if (!colA || !colB || !(colA->trigger || colB->trigger)) return;
        if (a->scripts().empty() && b->scripts().empty()) return;
        auto send = [&](SceneObject& self, SceneObject& other, uint32_t otherCollider) {
            size_t n = self.scripts().size();
            if (phase == Begin && n > 0) m_engine.trace("contact", self.name() + " " + other.name());
            for (size_t i = 0; i < n && i < self.scripts().size(); ++i) {
                if (!m_engine.get(other.id()) || !m_engine.get(self.id())) return;
                Collider* oc = findCollider(&other, otherCollider);
                if (!oc) return;
                Contact contact{other, *oc};
                Script& s = *self.scripts()[i];
                if (phase == Begin) s.onContactBegin(contact);
                else if (phase == Stay) s.onContactStay(contact);
                else s.onContactEnd(contact);
            }
        };
        send(*a, *b, k.b);
        if (m_engine.get(info.objA) && m_engine.get(info.objB)) send(*b, *a, k.a);
    };
    std::vector<std::pair<PairKey, PairInfo>> previous = std::move(impl.touching);
    impl.touching = now;
    for (auto& [k, info] : previous)
        if (!has(now, k)) deliver(k, info, End);
    for (auto& [k, info] : now)
        if (!has(previous, k)) deliver(k, info, Begin);
    for (auto& [k, info] : now) deliver(k, info, Stay);
}

}  // namespace dk
