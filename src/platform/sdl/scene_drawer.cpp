#include "platform/sdl/scene_drawer.h"

#include <cmath>

namespace dk::sdl {

namespace {
/// The rectangle to draw a texture in, centred on (cx, cy). When the texture was rasterised at
/// (nearly) this size, it is drawn 1:1 on whole pixels: crisp, and a plain blit for the
/// software renderer instead of a stretch.
SDL_FRect placeRect(SDL_Texture* t, float cx, float cy, float w, float h, bool snap) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (snap && std::abs(static_cast<float>(tw) - w) <= 1.5f && std::abs(static_cast<float>(th) - h) <= 1.5f) {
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

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir)
    : m_renderer(renderer), m_images(renderer, assetsDir + "/sprites"), m_texts(renderer) {}

void SceneDrawer::draw(const DrawList& list) {
    if (list.outW != m_lastW || list.outH != m_lastH) {
        // Every sprite's pixel size changed: rasterise afresh rather than keep stale sizes.
        m_images.clear();
        m_texts.clear();
        m_lastW = list.outW;
        m_lastH = list.outH;
    }
    // A pass that only notes the pictures still to rasterise, when there are any, then the real
    // one: a new scene's pictures are made together rather than one by one.
    m_images.collectMisses(true);
    execute(list);
    m_images.collectMisses(false);
    if (m_images.rasteriseMisses()) execute(list);
}

void SceneDrawer::execute(const DrawList& list) {
    m_images.beginFrame();
    m_texts.beginFrame();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    for (const DrawCmd& c : list.cmds) {
        switch (c.kind) {
            case DrawKind::Fill: fill(c); break;
            case DrawKind::Image: drawImage(c, list.str(c)); break;
            case DrawKind::Text: drawText(c, list.str(c)); break;
            case DrawKind::Clip: clip(c); break;
            case DrawKind::ClipOff: SDL_RenderSetClipRect(m_renderer, nullptr); break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SceneDrawer::fill(const DrawCmd& c) {
    // An opaque fill replaces what is there: no blending needed (cheaper in software).
    SDL_SetRenderDrawBlendMode(m_renderer, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b), toByte(c.color.a));
    SDL_FRect r{c.x, c.y, c.w, c.h};
    SDL_RenderFillRectF(m_renderer, &r);
}

void SceneDrawer::clip(const DrawCmd& c) {
    SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SceneDrawer::drawImage(const DrawCmd& c, const std::string& image) {
    float alpha = clamp01(c.color.a);
    if (alpha <= 0) return;
    SDL_Texture* t = m_images.get(image, c.rasterW, c.rasterH);
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
    SDL_SetTextureAlphaMod(t, toByte(alpha));
    // A fully opaque picture needs no blending: a plain copy, much cheaper in software.
    bool plain = !(c.flags & kDrawBlended) && alpha >= 1 && m_images.opaque(t);
    SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int flip = SDL_FLIP_NONE;
    if (c.flags & kDrawFlipX) flip |= SDL_FLIP_HORIZONTAL;
    if (c.flags & kDrawFlipY) flip |= SDL_FLIP_VERTICAL;
    copy(m_renderer, t, placeRect(t, c.x, c.y, c.w, c.h, !(c.flags & kDrawUnsnapped)), c.angle, flip);
}

void SceneDrawer::drawText(const DrawCmd& c, const std::string& text) {
    if (clamp01(c.color.a) <= 0) return;
    int w = 0, h = 0;
    SDL_Texture* t = m_texts.get(text, c.fontPx, (c.flags & kDrawBold) != 0, c.wrapWidth, &w, &h);
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
    SDL_SetTextureAlphaMod(t, toByte(c.color.a));
    SDL_FRect r{std::round(c.x - w / 2.0f), std::round(c.y - h / 2.0f), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(m_renderer, t, nullptr, &r);
}

}  // namespace dk::sdl
