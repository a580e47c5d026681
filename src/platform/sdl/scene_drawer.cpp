#include "platform/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace dk::sdl {

namespace {
// A held object floats a little above the table, with a soft shadow under it.
constexpr float kLift = 0.10f;          // world units up
constexpr float kLiftScale = 1.05f;
constexpr Vec2 kShadowOffset{0.08f, -0.14f};
constexpr float kShadowAlpha = 0.28f;
constexpr float kHeldDepth = -0.5f;     // dragged objects sit at z -1

bool isUnder(SceneObject* o, SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// The rectangle to draw a texture in, centred on (cx, cy). When the texture was rasterised at
/// (nearly) this size, it is drawn 1:1 on whole pixels: crisp, and a plain blit for the
/// software renderer instead of a stretch.
SDL_FRect placeRect(SDL_Texture* t, float cx, float cy, float w, float h) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (std::abs(static_cast<float>(tw) - w) <= 1.5f && std::abs(static_cast<float>(th) - h) <= 1.5f) {
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
        return {std::round(cx - w / 2), std::round(cy - h / 2), w, h};
    }
    return {cx - w / 2, cy - h / 2, w, h};
}

/// Plain copies where nothing turns or flips: the rotating path costs far more in software.
void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, double angle, int flip) {
    if (std::abs(angle) < 0.01 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t, nullptr, &dst);
    else SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}
}  // namespace

struct SceneDrawer::Item {
    SceneObject* object;
    int order;
    float z;
    size_t seq;
    bool particles;
};

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir)
    : m_renderer(renderer), m_images(renderer, assetsDir + "/sprites"), m_texts(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Viewport SceneDrawer::viewportFor(int outW, int outH) {
    Camera c;
    c.fitWindow(static_cast<float>(outW), static_cast<float>(outH));
    // Whole pixels, so the bars and the game area do not share a blurred column.
    Viewport v = c.viewport;
    v.x = std::floor(v.x);
    v.y = std::floor(v.y);
    v.width = std::round(v.width);
    v.height = std::round(v.height);
    return v;
}

void SceneDrawer::setBlend(SDL_Texture* t, float alpha) {
    // A fully opaque picture needs no blending: a plain copy, much cheaper in software.
    SDL_SetTextureBlendMode(t, alpha >= 1 && m_images.opaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneDrawer::fillRect(const SDL_FRect& rect, Color color) {
    SDL_SetRenderDrawColor(m_renderer, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    SDL_RenderFillRectF(m_renderer, &rect);
}

void SceneDrawer::drawImage(const std::string& image, const SDL_FRect& rect, Color tint, double angle) {
    float a = clamp01(tint.a);
    if (a <= 0 || rect.w < 0.5f || rect.h < 0.5f) return;
    SDL_Texture* t = m_images.get(image, static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h)));
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(t, toByte(a));
    setBlend(t, a);
    copy(m_renderer, t, placeRect(t, rect.x + rect.w / 2, rect.y + rect.h / 2, rect.w, rect.h), angle, SDL_FLIP_NONE);
}

void SceneDrawer::drawText(const std::string& text, float cx, float cy, int px, bool bold, Color color, int wrapWidth) {
    if (clamp01(color.a) <= 0) return;
    int w = 0, h = 0;
    SDL_Texture* t = m_texts.get(text, px, bold, wrapWidth, &w, &h);
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(t, toByte(color.a));
    SDL_FRect r{std::round(cx - w / 2.0f), std::round(cy - h / 2.0f), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(m_renderer, t, nullptr, &r);
}

void SceneDrawer::draw(Engine& engine, int outW, int outH) {
    // A pass that only notes the pictures still to rasterise, when there are any, then the real
    // one: a new scene's pictures are made together rather than one by one.
    m_images.collectMisses(true);
    drawFrame(engine, outW, outH);
    m_images.collectMisses(false);
    if (m_images.rasteriseMisses()) drawFrame(engine, outW, outH);
}

void SceneDrawer::drawFrame(Engine& engine, int outW, int outH) {
    if (outW != m_lastW || outH != m_lastH) {
        // Every sprite's pixel size changed: rasterise afresh rather than keep stale sizes.
        m_images.clear();
        m_texts.clear();
        m_lastW = outW;
        m_lastH = outH;
    }
    m_images.beginFrame();
    m_texts.beginFrame();

    Camera cam;
    cam.center = engine.camera().center;
    cam.viewport = viewportFor(outW, outH);
    const Viewport& vp = cam.viewport;

    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    Color bg = engine.currentSceneDef() ? engine.currentSceneDef()->background : Color{1, 0.91f, 0.78f, 1};
    bg.a = 1;
    SDL_Rect clip{static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.width), static_cast<int>(vp.height)};
    SDL_SetRenderDrawColor(m_renderer, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(m_renderer, &clip);
    SDL_RenderSetClipRect(m_renderer, &clip);

    std::vector<Item> items;
    std::vector<SceneObject*> ui;
    std::vector<SceneObject*> all = engine.allObjects();
    items.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SceneObject* o = all[i];
        if (!o->activeInWorld()) continue;
        float z = o->worldPosition().z;
        if (Sprite* s = o->sprite(); s && s->enabled) items.push_back({o, s->sortOrder, z, i, false});
        if (ParticleEmitter* p = o->particles(); p && !p->particles.empty()) items.push_back({o, p->sortOrder, z, i, true});
        if (o->uiRect()) ui.push_back(o);
    }
    // Sort order first; within an order, larger z is further back and draws first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });

    SceneObject* held = engine.pressedObject();
    if (held && held->worldPosition().z > kHeldDepth) held = nullptr;
    // Objects whose scene gives them a shadow of their own get only the lift.
    bool ownShadow = held && held->sprite() && !held->sprite()->heldShadow;
    for (const Item& it : items) {
        if (it.particles) drawParticles(cam, it);
        else if (held && isUnder(it.object, held)) drawSprite(cam, it, true, it.object == held && !ownShadow);
        else drawSprite(cam, it, false, false);
    }

    std::stable_sort(ui.begin(), ui.end(), [](SceneObject* a, SceneObject* b) { return a->uiRect()->sortOrder < b->uiRect()->sortOrder; });
    for (SceneObject* o : ui) drawUI(cam, *o);
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SceneDrawer::drawSprite(const Camera& cam, const Item& item, bool lifted, bool shadow) {
    SceneObject& o = *item.object;
    Sprite& s = *o.sprite();
    const std::string* image = &s.image;
    if (SpriteAnimation* anim = o.spriteAnimation())
        if (const std::string* f = anim->currentFrame()) image = f;
    if (image->empty()) return;
    float alpha = clamp01(s.tint.a);
    if (alpha <= 0) return;
    Vec3 scale = o.worldScale();
    float ppu = cam.pixelsPerUnit();
    float lift = lifted ? kLiftScale : 1.0f;
    int rw = rasterSize(s.size.x * ppu, scale.x * lift);
    int rh = rasterSize(s.size.y * ppu, scale.y * lift);
    if (rw <= 0 || rh <= 0) return;
    SDL_Texture* t = m_images.get(*image, rw, rh);
    if (!t) return;

    float w = s.size.x * std::abs(scale.x) * ppu * lift;
    float h = s.size.y * std::abs(scale.y) * ppu * lift;
    Vec2 pos = o.worldPosition().xy();
    double angle = -o.worldRotation();  // world turns counter-clockwise, the screen clockwise
    int flip = SDL_FLIP_NONE;
    if (s.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;

    if (shadow) {
        Vec2 sp = cam.worldToScreen(pos + kShadowOffset);
        SDL_SetTextureColorMod(t, 40, 25, 15);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, toByte(alpha * kShadowAlpha));
        copy(m_renderer, t, placeRect(t, sp.x, sp.y, w, h), angle, flip);
    }
    if (lifted) pos.y += kLift;
    Vec2 c = cam.worldToScreen(pos);
    SDL_SetTextureColorMod(t, toByte(s.tint.r), toByte(s.tint.g), toByte(s.tint.b));
    SDL_SetTextureAlphaMod(t, toByte(alpha));
    setBlend(t, alpha);
    copy(m_renderer, t, placeRect(t, c.x, c.y, w, h), angle, flip);
}

void SceneDrawer::drawParticles(const Camera& cam, const Item& item) {
    ParticleEmitter& p = *item.object->particles();
    if (p.image.empty()) return;
    float ppu = cam.pixelsPerUnit();
    float maxSize = std::max(std::abs(p.sizeStart), std::abs(p.sizeEnd));
    int raster = std::max(2, static_cast<int>(std::lround(maxSize * ppu)));
    SDL_Texture* t = m_images.get(p.image, raster, raster);
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(p.color.r), toByte(p.color.g), toByte(p.color.b));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    for (const Particle& q : p.particles) {
        float k = q.life > 0 ? clamp01(q.age / q.life) : 1;
        float size = (p.sizeStart + (p.sizeEnd - p.sizeStart) * k) * ppu;
        float alpha = clamp01((p.alphaStart + (p.alphaEnd - p.alphaStart) * k) * p.color.a);
        if (alpha <= 0 || size < 0.5f) continue;
        Vec2 c = cam.worldToScreen(q.pos);
        SDL_FRect r{c.x - size / 2, c.y - size / 2, size, size};
        SDL_SetTextureAlphaMod(t, toByte(alpha));
        copy(m_renderer, t, r, -q.spin * q.age, SDL_FLIP_NONE);
    }
}

void SceneDrawer::drawUI(const Camera& cam, SceneObject& o) {
    UIRect& rect = *o.uiRect();
    Vec3 scale = o.worldScale();
    float ppu = cam.pixelsPerUnit();
    float w = rect.size.x * std::abs(scale.x) * ppu;
    float h = rect.size.y * std::abs(scale.y) * ppu;
    Vec2 c = cam.worldToScreen(o.worldPosition().xy());
    double angle = -o.worldRotation();

    if (UIImage* img = o.uiImage(); img && img->enabled && !img->sprite.empty()) {
        Color tint = img->color;
        float k = 1;
        if (UIButton* b = o.uiButton()) {
            if (!b->interactable) {
                // Greyed out: pale and see-through, so a child reads it as "not now".
                float grey = (tint.r * 0.3f + tint.g * 0.59f + tint.b * 0.11f) * 0.75f;
                tint = {grey, grey, grey, tint.a * 0.55f};
            } else if (b->pressed) {
                tint = {tint.r * 0.78f, tint.g * 0.78f, tint.b * 0.78f, tint.a};
                k = 0.93f;
            }
        }
        SDL_FRect r{c.x - w * k / 2, c.y - h * k / 2, w * k, h * k};
        drawImage(img->sprite, r, tint, angle);
    }
    if (UIText* text = o.uiText(); text && !text->text.empty()) {
        float canvasScale = cam.viewport.height / 720.0f;
        int px = static_cast<int>(std::lround(text->fontSize * canvasScale * std::abs(scale.y)));
        drawText(text->text, c.x, c.y, px, text->bold, text->color, std::max(0, static_cast<int>(w)));
    }
}

}  // namespace dk::sdl
