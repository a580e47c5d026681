// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/scene_drawer.h"

#include <algorithm>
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

bool turned(double angle) { return std::abs(angle) >= 0.01; }

/// Plain copies where nothing turns or flips: the rotating path costs far more in software.
void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, double angle, int flip) {
    if (!turned(angle) && flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t, nullptr, &dst);
    else SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

/// Every pixel a rectangle drawn at `dst` may touch: a pixel more each way for the renderer's
/// rounding (and a fill's one-pixel minimum); a turned one anywhere within its diagonal.
PixelRect reach(const SDL_FRect& dst, double angle) {
    float x0 = std::min(dst.x, dst.x + dst.w), x1 = std::max(dst.x + 1, dst.x + dst.w);
    float y0 = std::min(dst.y, dst.y + dst.h), y1 = std::max(dst.y + 1, dst.y + dst.h);
    float margin = 1;
    if (turned(angle)) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::hypot(x1 - x0, y1 - y0) / 2;
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
        margin = 4;
    }
    return {static_cast<int>(std::floor(x0 - margin)), static_cast<int>(std::floor(y0 - margin)), static_cast<int>(std::ceil(x1 + margin)),
            static_cast<int>(std::ceil(y1 + margin))};
}

bool whole(float v) { return std::floor(v) == v; }
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir, bool keepsPixels)
    : m_renderer(renderer),
      m_images(renderer, assetsDir + "/sprites"),
      m_texts(renderer, assetsDir + "/fonts"),
      m_keepsPixels(keepsPixels) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneDrawer::~SceneDrawer() {
    for (SDL_Texture* t : m_turnTextures)
        if (t) SDL_DestroyTexture(t);
}

void SceneDrawer::draw(const DrawList& list) {
    if (list.outW != m_lastW || list.outH != m_lastH) {
        // Every sprite's pixel size changed: rasterise afresh rather than keep stale sizes.
        m_images.clear();
        m_texts.clear();
        m_lastW = list.outW;
        m_lastH = list.outH;
        m_haveFrame = false;
    }
    m_images.beginFrame();
    m_texts.beginFrame();
    // A pass that only notes the pictures still to rasterise, when there are any, then the real
    // one: a new scene's pictures are made together rather than one by one.
    m_images.collectMisses(true);
    prepare(list);
    m_images.collectMisses(false);
    if (m_images.rasteriseMisses()) prepare(list);
    splitTurns();

    bool partial = m_keepsPixels && m_haveFrame;
    if (partial) {
        findDamage(m_lastItems, m_items, list.outW, list.outH, m_damage);
        partial = !m_damage.full;
    }
    m_drewWhole = !partial;
    turnPictures(partial);
    if (partial) {
        for (const PixelRect& r : m_damage.rects) drawRegion(r);
    } else {
        drawAll();
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    std::swap(m_items, m_lastItems);
    m_haveFrame = true;
}

PixelRect SceneDrawer::clipOf(const DrawCmd& c) const {
    PixelRect output{0, 0, m_lastW, m_lastH};
    int w = static_cast<int>(c.w), h = static_cast<int>(c.h);
    // The renderer takes a clip with no area as no clip at all.
    if (c.kind != DrawKind::Clip || w <= 0 || h <= 0) return output;
    int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    return PixelRect{x, y, x + w, y + h}.intersect(output);
}

void SceneDrawer::prepare(const DrawList& list) {
    m_items.clear();
    m_ready.clear();
    m_turns.clear();
    PixelRect clip = clipOf(DrawCmd{DrawKind::ClipOff});
    for (const DrawCmd& c : list.cmds) {
        switch (c.kind) {
            case DrawKind::Fill:
                prepareFill(c, clip);
                break;
            case DrawKind::Image:
                prepareImage(c, list.str(c), clip);
                break;
            case DrawKind::Text:
                prepareText(c, list.str(c), clip);
                break;
            case DrawKind::Clip:
            case DrawKind::ClipOff:
                clip = clipOf(c);
                break;
        }
    }
}

void SceneDrawer::add(const DrawCmd& c, uint32_t str, const PixelRect& clip, const Ready& ready, const PixelRect& box, bool cropSafe) {
    PixelRect bounds = box.intersect(clip);
    if (bounds.empty()) return;  // clipped away or off the output: draws nothing
    DrawnItem& it = m_items.emplace_back();
    it.cmd = c;
    it.cmd.str = str;
    it.clip = clip;
    it.bounds = bounds;
    it.cropSafe = cropSafe;
    m_ready.push_back(ready);
}

void SceneDrawer::prepareFill(const DrawCmd& c, const PixelRect& clip) {
    Ready r;
    r.dst = {c.x, c.y, c.w, c.h};
    // An opaque fill replaces what is there: no blending needed (cheaper in software).
    r.blend = c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    add(c, 0, clip, r, reach(r.dst, 0), true);
    if (r.blend == SDL_BLENDMODE_NONE && !m_items.empty() && m_items.back().cmd.kind == DrawKind::Fill) {
        // Whole pixels inside the rectangle, a pixel in from its edges for the renderer's rounding.
        PixelRect inner{static_cast<int>(std::ceil(c.x)) + 1, static_cast<int>(std::ceil(c.y)) + 1,
                        static_cast<int>(std::floor(c.x + c.w)) - 1, static_cast<int>(std::floor(c.y + c.h)) - 1};
        m_items.back().opaque = inner.intersect(m_items.back().bounds);
    }
}

void SceneDrawer::prepareImage(const DrawCmd& c, const std::string& image, const PixelRect& clip) {
    float alpha = clamp01(c.color.a);
    if (alpha <= 0) return;
    Ready r;
    r.texture = m_images.get(image, c.rasterW, c.rasterH);
    if (!r.texture) return;
    // A fully opaque picture needs no blending: a plain copy, much cheaper in software.
    bool plain = !(c.flags & kDrawBlended) && alpha >= 1 && m_images.opaque(r.texture);
    r.blend = plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (c.flags & kDrawFlipX) r.flip |= SDL_FLIP_HORIZONTAL;
    if (c.flags & kDrawFlipY) r.flip |= SDL_FLIP_VERTICAL;
    r.dst = placeRect(r.texture, c.x, c.y, c.w, c.h, !(c.flags & kDrawUnsnapped));
    if (planOwnTurn(c, r, clip)) {
        // Copied 1:1 from the drawer's own turn: exactly its box, and safe to redraw in part.
        add(c, m_ids.intern(image), clip, r, m_turns.back().plan.box, true);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(r.texture, nullptr, nullptr, &tw, &th);
    // Only a 1:1 copy on whole pixels gives the same pixels when redrawn through a smaller clip.
    bool oneToOne = !turned(c.angle) && r.flip == SDL_FLIP_NONE && whole(r.dst.x) && whole(r.dst.y) && r.dst.w == static_cast<float>(tw) &&
                    r.dst.h == static_cast<float>(th);
    size_t count = m_items.size();
    add(c, m_ids.intern(image), clip, r, reach(r.dst, c.angle), oneToOne);
    if (oneToOne && m_items.size() > count && toByte(c.color.a) == 255) {
        // Copied 1:1 at full alpha, a solid pixel of the picture lands as it is.
        PixelRect solid = r.blend == SDL_BLENDMODE_NONE ? PixelRect{0, 0, tw, th} : m_images.solid(r.texture);
        int x = static_cast<int>(r.dst.x), y = static_cast<int>(r.dst.y);
        solid = {solid.x0 + x, solid.y0 + y, solid.x1 + x, solid.y1 + y};
        m_items.back().opaque = solid.intersect(m_items.back().bounds);
    }
}

void SceneDrawer::prepareText(const DrawCmd& c, const std::string& text, const PixelRect& clip) {
    if (clamp01(c.color.a) <= 0) return;
    int w = 0, h = 0, margin = 0;
    PixelRect ink;
    Ready r;
    r.texture = m_texts.get(text, c.fontPx, (c.flags & kDrawBold) != 0, c.wrapWidth, &w, &h, &ink, &r.textPixels, &margin);
    if (!r.texture) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);  // text boxes are far below 2^24 px
    // Centred on its box; marks that reach beyond the box's lines hang over it.
    const auto m = static_cast<float>(margin);
    r.dst = {std::round(c.x - fw / 2.0f), std::round(c.y - fh / 2.0f) - m, fw, fh + 2 * m};
    r.clipToBounds = true;  // a see-through pixel blended changes nothing: only the ink is drawn
    int x = static_cast<int>(r.dst.x), y = static_cast<int>(r.dst.y);
    add(c, m_ids.intern(text), clip, r, {ink.x0 + x, ink.y0 + y, ink.x1 + x, ink.y1 + y}, true);
}

bool SceneDrawer::planOwnTurn(const DrawCmd& c, Ready& r, const PixelRect& clip) {
    if (!m_software || !turned(c.angle) || r.blend != SDL_BLENDMODE_BLEND) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(r.texture, nullptr, nullptr, &tw, &th);
    Turn t;
    if (!planTurn(tw, th, r.dst.x, r.dst.y, r.dst.w, r.dst.h, c.angle, (r.flip & SDL_FLIP_HORIZONTAL) != 0,
                  (r.flip & SDL_FLIP_VERTICAL) != 0, t.plan))
        return false;
    if (t.plan.box.intersect(clip).empty()) return false;  // draws nothing: not worth a source
    t.source = m_images.pixels(r.texture);
    t.showing = m_images.showing(r.texture);
    if (!t.source || !t.showing) return false;
    r.turn = static_cast<int>(m_turns.size());
    r.clipToBounds = true;  // split into bands of rows, each drawn within its own
    m_turns.push_back(t);
    return true;
}

namespace {
constexpr int kBandRows = 32;
}  // namespace

void SceneDrawer::splitTurns() {
    if (m_turns.empty()) return;
    // Each turned picture becomes one item a band of rows, each only as wide as the picture
    // can show there: a turned picture is mostly empty corners, and a round one (the menu's
    // shine) leaves most of its box alone. What is drawn over it is redrawn only there.
    m_spareItems.clear();
    m_spareReady.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        int k = m_ready[i].turn;
        if (k < 0) {
            m_spareItems.push_back(m_items[i]);
            m_spareReady.push_back(m_ready[i]);
            continue;
        }
        m_bands.clear();
        const Turn& t = m_turns[static_cast<size_t>(k)];
        turnedCover(t.plan, *t.showing, m_items[i].bounds, kBandRows, m_bands);
        for (const PixelRect& band : m_bands) {
            m_spareItems.push_back(m_items[i]);
            m_spareItems.back().bounds = band;
            m_spareReady.push_back(m_ready[i]);
        }
    }
    std::swap(m_items, m_spareItems);
    std::swap(m_ready, m_spareReady);
}

void SceneDrawer::turnPictures(bool partial) {
    if (m_turns.empty()) return;
    if (m_turnTextures.size() < m_turns.size()) m_turnTextures.resize(m_turns.size(), nullptr);
    for (size_t i = 0; i < m_items.size(); ++i) {
        int k = m_ready[i].turn;
        if (k < 0) continue;
        Turn& t = m_turns[static_cast<size_t>(k)];
        const PixelRect& band = m_items[i].bounds;
        if (partial && std::none_of(m_damage.rects.begin(), m_damage.rects.end(), [&](const PixelRect& r) { return r.intersects(band); }))
            continue;  // not redrawn this frame
        if (!t.pixels) {
            int bw = t.plan.box.x1 - t.plan.box.x0, bh = t.plan.box.y1 - t.plan.box.y0;
            SDL_Texture*& tex = m_turnTextures[static_cast<size_t>(k)];
            int have = 0, haveH = 0;
            if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &have, &haveH);
            if (!tex || have < bw || haveH < bh) {
                if (tex) SDL_DestroyTexture(tex);
                // A little room over, as the box's size changes by a pixel or two as it turns.
                tex = SDL_CreateTexture(m_renderer, t.source->format->format, SDL_TEXTUREACCESS_STREAMING, bw + 8, bh + 8);
                if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            }
            if (!tex || SDL_LockTexture(tex, nullptr, &t.pixels, &t.pitch) != 0) {
                t.pixels = nullptr;
                continue;
            }
            t.texture = tex;
        }
        // Only the pixels drawn this frame; the rest of the texture is never shown.
        auto* src = static_cast<const uint32_t*>(t.source->pixels);
        auto* out = static_cast<uint32_t*>(t.pixels);
        if (!partial) turnPixels(src, t.source->pitch / 4, t.plan, band, out, t.pitch / 4);
        else
            for (const PixelRect& r : m_damage.rects) turnPixels(src, t.source->pitch / 4, t.plan, r.intersect(band), out, t.pitch / 4);
    }
    for (Turn& t : m_turns)
        if (t.pixels) SDL_UnlockTexture(t.texture), t.pixels = nullptr;
}

void SceneDrawer::setClip(const PixelRect& r) {
    m_clip = r;
    if (r == PixelRect{0, 0, m_lastW, m_lastH}) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect sr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(m_renderer, &sr);
}

bool SceneDrawer::blendsOwn(Tint tint) {
    if (!m_software || !m_target) return false;
    Uint32 format = m_target->format->format;
    for (const BlendCheck& b : m_blendChecks)
        if (b.format == format && b.tint == tint) return b.same;
    // Checked once for each tint; a fading text has many, each cheap next to its frames.
    bool same = tintedBlendMatches(format, tint);
    m_blendChecks.push_back({format, tint, same});
    return same;
}

void SceneDrawer::drawAll() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        setClip(m_ready[i].clipToBounds ? m_items[i].bounds : m_items[i].clip);
        drawItem(i);
    }
}

void SceneDrawer::drawRegion(const PixelRect& region) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].bounds.intersects(region)) continue;
        setClip((m_ready[i].clipToBounds ? m_items[i].bounds : m_items[i].clip).intersect(region));
        drawItem(i);
    }
}

void SceneDrawer::drawItem(size_t i) {
    const DrawCmd& c = m_items[i].cmd;
    const Ready& r = m_ready[i];
    if (c.kind == DrawKind::Fill) {
        SDL_SetRenderDrawBlendMode(m_renderer, r.blend);
        SDL_SetRenderDrawColor(m_renderer, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b), toByte(c.color.a));
        SDL_RenderFillRectF(m_renderer, &r.dst);
        return;
    }
    if (r.turn >= 0) {
        SDL_Texture* t = m_turns[static_cast<size_t>(r.turn)].texture;
        const PixelRect& box = m_turns[static_cast<size_t>(r.turn)].plan.box;
        if (!t) return;
        SDL_SetTextureColorMod(t, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
        SDL_SetTextureAlphaMod(t, toByte(c.color.a));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect from{0, 0, box.x1 - box.x0, box.y1 - box.y0}, to{box.x0, box.y0, from.w, from.h};
        SDL_RenderCopy(m_renderer, t, &from, &to);
        return;
    }
    SDL_SetTextureColorMod(r.texture, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
    SDL_SetTextureAlphaMod(r.texture, toByte(c.color.a));
    if (c.kind == DrawKind::Text) {
        Tint tint{toByte(c.color.r), toByte(c.color.g), toByte(c.color.b), toByte(c.color.a)};
        if (r.textPixels && blendsOwn(tint)) {
            SDL_RenderFlush(m_renderer);  // what the renderer still holds lands first
            if (blendTinted(r.textPixels, static_cast<int>(r.dst.x), static_cast<int>(r.dst.y), tint, m_clip, m_target)) return;
        }
        SDL_RenderCopyF(m_renderer, r.texture, nullptr, &r.dst);
        return;
    }
    SDL_SetTextureBlendMode(r.texture, r.blend);
    copy(m_renderer, r.texture, r.dst, c.angle, r.flip);
}

}  // namespace dk::sdl
