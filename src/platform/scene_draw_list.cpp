// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace dk {

namespace {
// A held object floats a little above the table, with a soft shadow under it.
constexpr float kLift = 0.10f;  // world units up
constexpr float kLiftScale = 1.05f;
constexpr Vec2 kShadowOffset{0.08f, -0.14f};
constexpr float kShadowAlpha = 0.28f;
constexpr Color kShadowColor{40 / 255.0f, 25 / 255.0f, 15 / 255.0f, 1};
// A pressed object counts as held when its world z is at or below this: at -1 it is lifted, at 0
// it is drawn in place.
constexpr float kHeldDepth = -0.5f;  // dragged objects sit at z -1
const Color kNoSceneBackground{1, 0.91f, 0.78f, 1};

/// A sprite or a particle emitter, in drawing order.
struct Item {
    SceneObject* object;
    int order;
    float z;
    bool particles;
};

bool isUnder(SceneObject* o, SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Lives for one frame: build() sets m_cam first, and sprite(), particles() and ui() then use it to
// turn world units into pixels while appending to the list, so the order of the calls is the
// drawing order.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, DrawList& list) : m_engine(engine), m_list(list) {}
    void build(int outW, int outH);

private:
    void sprite(SceneObject& o, bool lifted, bool shadow);
    void particles(SceneObject& o);
    void ui(SceneObject& o);

    Engine& m_engine;
    DrawList& m_list;
    Camera m_cam;
};

void SceneBuilder::build(int outW, int outH) {
    m_cam.center = m_engine.camera().center;
    m_cam.reserved = m_engine.camera().reserved;
    // The view is fitted to this output in a local camera, so the engine's own camera keeps its
    // viewport.
    m_cam.viewport = viewportFor(outW, outH, m_cam.reserved);
    const Viewport& vp = m_cam.viewport;
    Rect game{vp.x, vp.y, vp.width, vp.height};

    m_list.fill({0, 0, static_cast<float>(outW), static_cast<float>(outH)}, {0, 0, 0, 1});
    Color bg = m_engine.currentSceneDef() ? m_engine.currentSceneDef()->background : kNoSceneBackground;
    // Opaque whatever the scene says, or the black fill could show through the game area.
    bg.a = 1;
    m_list.fill(game, bg);
    m_list.clip(game);

    std::vector<Item> items;
    std::vector<SceneObject*> uis;
    std::vector<SceneObject*> all = m_engine.allObjects();
    items.reserve(all.size());
    for (SceneObject* o : all) {
        if (!o->activeInWorld()) continue;
        float z = o->worldPosition().z;
        if (Sprite* s = o->sprite(); s && s->enabled) items.push_back({o, s->sortOrder, z, false});
        // An object can give two items. Its sprite goes in first, so with equal order and z the
        // stable sort leaves its particles drawn over it.
        if (ParticleEmitter* p = o->particles(); p && !p->particles.empty()) items.push_back({o, p->sortOrder, z, true});
        if (o->uiRect()) uis.push_back(o);
    }
    // Sort order first; within an order, larger z is further back and draws first; ties keep
    // the objects' order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Order outranks depth: order 0 at z -5 is drawn before order 1 at z 3, and z decides
        // between equal orders.
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });

    SceneObject* held = m_engine.pressedObject();
    if (held && held->worldPosition().z > kHeldDepth) held = nullptr;
    // Objects whose scene gives them a shadow of their own get only the lift.
    bool ownShadow = held && held->sprite() && !held->sprite()->heldShadow;
    for (const Item& it : items) {
        // Particles get no lift. Children of the held object rise with it, but the shadow goes
        // under the held object alone.
        if (it.particles) particles(*it.object);
        else if (held && isUnder(it.object, held)) sprite(*it.object, true, it.object == held && !ownShadow);
        else sprite(*it.object, false, false);
    }

    std::stable_sort(uis.begin(), uis.end(),
                     [](SceneObject* a, SceneObject* b) { return a->uiRect()->sortOrder < b->uiRect()->sortOrder; });
    for (SceneObject* o : uis) ui(*o);
    appendFocusRing(m_list, m_engine.focus().ring(m_cam), vp.height);
    m_list.clipOff();
}

void SceneBuilder::sprite(SceneObject& o, bool lifted, bool shadow) {
    const Sprite& s = *o.sprite();
    const std::string* image = &s.image;
    if (const SpriteAnimation* anim = o.spriteAnimation())
        if (const std::string* f = anim->currentFrame()) image = f;
    if (image->empty()) return;
    Color tint = clampColor(s.tint);
    if (tint.a <= 0) return;
    Vec3 scale = o.worldScale();
    float ppu = m_cam.pixelsPerUnit();
    float lift = lifted ? kLiftScale : 1.0f;
    int rw = rasterSize(s.size.x * ppu, scale.x * lift);
    int rh = rasterSize(s.size.y * ppu, scale.y * lift);
    // rasterSize() gives 0 for a scale near zero or an empty size, so a sprite shrunk away along
    // one axis is not drawn.
    if (rw <= 0 || rh <= 0) return;

    DrawCmd cmd;
    cmd.kind = DrawKind::Image;
    cmd.str = m_list.strings.intern(*image);
    cmd.w = s.size.x * std::abs(scale.x) * ppu * lift;
    cmd.h = s.size.y * std::abs(scale.y) * ppu * lift;
    cmd.angle = -o.worldRotation();  // the world turns counter-clockwise, the screen clockwise
    // Sizes are made from absolute scales, so a negative scale becomes a flip here. With flipX set
    // and scale.x at -2 the two cancel and the image is drawn unflipped.
    if (s.flipX != (scale.x < 0)) cmd.flags |= kDrawFlipX;
    if (scale.y < 0) cmd.flags |= kDrawFlipY;
    cmd.rasterW = rw;
    cmd.rasterH = rh;
    Vec2 pos = o.worldPosition().xy();

    if (shadow) {
        // The shadow is appended before the object so that it lies beneath, and is placed from the
        // unlifted position. A tint alpha of 0.5 gives it 0.5 * 0.28 = 0.14.
        DrawCmd& c = m_list.cmds.emplace_back(cmd);
        Vec2 sp = m_cam.worldToScreen(pos + kShadowOffset);
        c.x = sp.x;
        c.y = sp.y;
        c.flags |= kDrawBlended;
        c.color = kShadowColor;
        c.color.a = tint.a * kShadowAlpha;
    }
    if (lifted) pos.y += kLift;
    DrawCmd& c = m_list.cmds.emplace_back(cmd);
    Vec2 sc = m_cam.worldToScreen(pos);
    c.x = sc.x;
    c.y = sc.y;
    c.color = tint;
}

void SceneBuilder::particles(SceneObject& o) {
    const ParticleEmitter& p = *o.particles();
    if (p.image.empty()) return;
    float ppu = m_cam.pixelsPerUnit();
    float maxSize = std::max(std::abs(p.sizeStart), std::abs(p.sizeEnd));
    // One raster for the emitter's largest particle; smaller ones are drawn scaled down.
    int raster = std::max(2, static_cast<int>(std::lround(maxSize * ppu)));
    uint32_t image = m_list.strings.intern(p.image);
    Color tint = clampColor(p.color);
    for (const Particle& q : p.particles) {
        // Share of the life spent; a life of 0 or less counts as finished, which avoids dividing
        // by it. With age 0.5 of 2, k is 0.25, and a size going from 0.4 to 0 is 0.3 units.
        float k = q.life > 0 ? clamp01(q.age / q.life) : 1;
        float size = (p.sizeStart + (p.sizeEnd - p.sizeStart) * k) * ppu;
        float alpha = clamp01((p.alphaStart + (p.alphaEnd - p.alphaStart) * k) * p.color.a);
        if (alpha <= 0 || size < 0.5f) continue;
        Vec2 c = m_cam.worldToScreen(q.pos);
        DrawCmd& cmd = m_list.add(DrawKind::Image);
        cmd.str = image;
        cmd.x = c.x;
        cmd.y = c.y;
        cmd.w = size;
        cmd.h = size;
        cmd.angle = -q.spin * q.age;
        cmd.flags = kDrawUnsnapped | kDrawBlended;
        cmd.color = {tint.r, tint.g, tint.b, alpha};
        cmd.rasterW = raster;
        cmd.rasterH = raster;
    }
}

void SceneBuilder::ui(SceneObject& o) {
    const UIRect& rect = *o.uiRect();
    Vec3 scale = o.worldScale();
    float ppu = m_cam.pixelsPerUnit();
    float w = rect.size.x * std::abs(scale.x) * ppu;
    float h = rect.size.y * std::abs(scale.y) * ppu;
    Vec2 c = m_cam.worldToScreen(o.worldPosition().xy());

    if (const UIImage* img = o.uiImage(); img && img->enabled && !img->sprite.empty()) {
        Color tint = img->color;
        float k = 1;
        if (const UIButton* b = o.uiButton()) {
            if (!b->interactable) {
                // Greyed out: pale and see-through, so a child reads it as "not now".
                float grey = (tint.r * 0.3f + tint.g * 0.59f + tint.b * 0.11f) * 0.75f;
                // White becomes 0.75 grey, since the weights add up to 1, at 0.55 of its alpha.
                tint = {grey, grey, grey, tint.a * 0.55f};
            } else if (b->pressed) {
                tint = {tint.r * 0.78f, tint.g * 0.78f, tint.b * 0.78f, tint.a};
                k = 0.93f;
            }
        }
        // Shrinking by k keeps the centre: a pressed image 200 wide is drawn 186 wide, starting 93
        // left of c.x.
        m_list.image(img->sprite, {c.x - w * k / 2, c.y - h * k / 2, w * k, h * k}, tint, -o.worldRotation());
    }
    if (const UIText* text = o.uiText(); text && !text->text.empty()) {
        // Font sizes are canvas pixels of the 1280x720 reference canvas.
        float canvasScale = m_cam.viewport.height / kCanvasHeight;
        // In a view 1080 high the canvas scale is 1.5, so size 24 at scale 1 becomes 36 pixels.
        int px = static_cast<int>(std::lround(text->fontSize * canvasScale * std::abs(scale.y)));
        m_list.text(text->text, c, px, text->bold, text->color, std::max(0, static_cast<int>(w)), {w, h});
    }
}
}  // namespace

void appendFocusRing(DrawList& list, const FocusRing& ring, float viewHeight) {
    if (!ring.shown) return;
    // Thick and high-contrast (a dark band either side of a bright one) on any background; it
    // breathes a little, about once a second, so the eye finds it.
    const float pulse = ring.still ? 0.5f : 0.5f + 0.5f * static_cast<float>(std::sin(ring.time * 2 * 3.14159265358979));
    const float band = std::max(3.0f, viewHeight * 0.008f);
    const float grow = band * 0.8f * pulse;
    const Color dark{0.1f, 0.07f, 0.05f, 1};
    const Color bright = ring.lifted ? Color{0.35f, 0.95f, 1, 1} : Color{1, 0.85f, 0.1f, 1};
    // The side strips stop short of the top and bottom ones, so the four fills do not overlap at
    // the corners.
    auto frame = [&](Rect r, float t, Color c) {
        list.fill({r.x, r.y, r.w, t}, c);
        list.fill({r.x, r.y + r.h - t, r.w, t}, c);
        list.fill({r.x, r.y + t, t, r.h - 2 * t}, c);
        list.fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
    };
    Rect r = ring.rect;
    const float out = band * 1.5f + grow;
    r = {r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    // The dark frame is four bands thick and the bright one, two bands thick, starts one band in,
    // which leaves a dark band on either side. `out` puts the ring partly outside ring.rect, and
    // `grow` moves it outward by up to 0.8 of a band.
    frame(r, band * 4, dark);
    frame({r.x + band, r.y + band, r.w - 2 * band, r.h - 2 * band}, band * 2, bright);
}

void buildSceneDrawList(Engine& engine, int outW, int outH, DrawList& list) {
    list.outW = outW;
    list.outH = outH;
    list.clear();
    SceneBuilder(engine, list).build(outW, outH);
}

Viewport viewportFor(int outW, int outH, ScreenInsets reserved) {
    Camera c;
    c.reserved = reserved;
    c.fitWindow(static_cast<float>(outW), static_cast<float>(outH));
    // Whole pixels, so the bars and the game area do not share a blurred column.
    Viewport v = c.viewport;
    v.x = std::floor(v.x);
    v.y = std::floor(v.y);
    v.width = std::round(v.width);
    v.height = std::round(v.height);
    return v;
}

int rasterSize(float basePixels, float scale) {
    scale = std::abs(scale);
    if (scale < 1e-4f || basePixels <= 0) return 0;
    // Steps are powers of 2^(1/4): 1.05 goes up to about 1.19, so 100 base pixels ask for 119. The
    // 0.05 gives slack at a step, so a scale of 1.005 or a small rounding error stays at 1 rather
    // than jumping.
    float snapped = std::exp2(std::ceil(std::log2(scale) * 4.0f - 0.05f) / 4.0f);
    float px = basePixels * snapped;
    return std::clamp(static_cast<int>(std::lround(px)), 2, 4096);
}

}  // namespace dk
