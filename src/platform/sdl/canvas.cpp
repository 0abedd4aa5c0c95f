/*
 * Turns a frame's render list into SDL draw calls. draw fits the design area into the output
 * first, because the later steps place things by that box_. itemQuad reduces a sprite, text or
 * rectangle to a quad in output pixels, and drawQuad issues it, directly or through the mask
 * layer. Quads only borrow their textures from the caches, so they are used at once, before the
 * caches end the frame. An item with nothing to show yields no quad and is skipped.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where a bare cast would give 127.
// The clamp keeps out-of-range colours from wrapping.
Uint8 channel(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Keeps the left `fill` of a quad: the same share of source and destination, so the visible
// part is not squeezed. The pivot stays where the whole quad's centre was.
bool applyFill(float fill, int texWidth, SDL_Rect& src, SDL_FRect& dst) {
    // Written as a negation so that a NaN fill is rejected too.
    if (!(fill > 0)) return false;
    if (fill >= 1) return true;
    dst.w *= fill;
    // For a texture 200 wide and a fill of 0.25, 50 source columns go to a quarter of the width. A
    // tiny fill such as 0.001 rounds to 0 columns and is raised to 1, so the source is not empty.
    src.w = std::max(1, static_cast<int>(std::lround(texWidth * fill)));
    return true;
}

} // namespace

Canvas::Canvas(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), text_(renderer), masks_(renderer) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

Canvas::~Canvas() {
    if (white_) SDL_DestroyTexture(white_);
}

bool Canvas::spriteQuad(const std::string& sprite, Vec2 center, Vec2 size, Vec2 scale,
                        float rotation, Quad& q) {
    if (sprite.empty()) return false; // a renderer without a sprite draws nothing
    // Only zero on both axes means natural size; with one axis at zero the quad is too thin and is
    // rejected below. An explicit size ignores scale.
    if (size.x == 0 && size.y == 0) {
        Vec2 natural = sprites_.naturalSize(sprite);
        size = {natural.x * scale.x, natural.y * scale.y};
    }
    // A negative size is a mirrored sprite.
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    float w = std::fabs(size.x) * box_.scale, h = std::fabs(size.y) * box_.scale;
    if (w < 0.01f || h < 0.01f) return false;
    SpriteTexture tex = sprites_.texture(sprite, w, h);
    if (!tex.texture) return false;
    Vec2 c = designToOutput(box_, center);
    q.texture = tex.texture;
    q.src = {0, 0, tex.width, tex.height};
    q.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    q.pivot = {w * 0.5f, h * 0.5f};
    q.angle = -rotation; // counter-clockwise with y up is counter-clockwise on screen too
    q.flip = static_cast<SDL_RendererFlip>(flip);
    q.placeholder = tex.placeholder;
    return true;
}

bool Canvas::itemQuad(const DrawItem& item, Quad& q) {
    q.tint = toSdl(item.color);
    if (q.tint.a == 0) return false;
    switch (item.kind) {
    case DrawItem::Kind::Sprite: {
        if (!spriteQuad(item.sprite, item.center, item.size, item.scale, item.rotation, q))
            return false;
        if (q.placeholder) q.tint = {255, 255, 255, q.tint.a}; // untinted, but still fades
        return applyFill(item.fill, q.src.w, q.src, q.dst);
    }
    case DrawItem::Kind::Text: {
        int px = static_cast<int>(std::lround(item.fontSize * box_.scale));
        TextTexture t = text_.get(item.text, px, item.align);
        if (!t.texture) return false;
        Vec2 c = designToOutput(box_, item.center);
        float w = float(t.width), h = float(t.height);
        // Align 0 starts at the anchor, 2 ends there and other values centre on it. With the
        // anchor at 300 and text 100 wide, left is 300, 200 or 250, and pivot.x becomes 0, 100 or
        // 50, which is the anchor again.
        float left = item.align == 0 ? c.x : item.align == 2 ? c.x - w : c.x - w * 0.5f;
        q.texture = t.texture;
        q.src = {0, 0, t.width, t.height};
        q.dst = {left, c.y - h * 0.5f, w, h};
        q.pivot = {c.x - left, h * 0.5f}; // rotates about the anchor, as the text is placed
        q.angle = -item.rotation;
        return applyFill(item.fill, q.src.w, q.src, q.dst);
    }
    case DrawItem::Kind::Rect: {
        float w = std::fabs(item.size.x) * box_.scale, h = std::fabs(item.size.y) * box_.scale;
        if (w <= 0 || h <= 0) return false;
        Vec2 c = designToOutput(box_, item.center);
        q.texture = nullptr;
        q.src = {0, 0, 1, 1};
        q.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        q.pivot = {w * 0.5f, h * 0.5f};
        q.angle = -item.rotation;
        return applyFill(item.fill, 1, q.src, q.dst);
    }
    }
    return false;
}

void Canvas::drawQuad(const Quad& q) {
    SDL_Texture* tex = q.texture;
    if (!tex) {
        if (q.angle == 0) {
            // Filled rectangles are far cheaper than a stretched texture on the software path.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, q.tint.r, q.tint.g, q.tint.b, q.tint.a);
            SDL_RenderFillRectF(renderer_, &q.dst);
            return;
        }
        tex = white_;
        if (!tex) return;
    }
    // Colour and alpha modulation stay set on a texture, and items can share a cached one, so both
    // are set again for each draw.
    SDL_SetTextureColorMod(tex, q.tint.r, q.tint.g, q.tint.b);
    SDL_SetTextureAlphaMod(tex, q.tint.a);
    if (q.angle == 0 && q.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &q.src, &q.dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &q.src, &q.dst, q.angle, &q.pivot, q.flip);
}

// Rotates the four corners about the pivot and takes the box around them, limited to clip. With y
// pointing down, this form of the rotation turns clockwise, matching SDL's angle. Unrotated, x
// from 10.2 to 30.2 becomes 9 to 32. A quad outside clip gives an empty rectangle.
SDL_Rect Canvas::bounds(const Quad& q, const SDL_Rect& clip) const {
    float px = q.dst.x + q.pivot.x, py = q.dst.y + q.pivot.y;
    float rad = static_cast<float>(q.angle) * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float dx = q.dst.x + (i & 1 ? q.dst.w : 0) - px;
        float dy = q.dst.y + (i & 2 ? q.dst.h : 0) - py;
        float x = px + dx * cs - dy * sn, y = py + dx * sn + dy * cs;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // One pixel of margin for the renderer's rounding and filtering at the edges.
    SDL_Rect r{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1, 0,
               0};
    r.w = static_cast<int>(std::ceil(maxX)) + 1 - r.x;
    r.h = static_cast<int>(std::ceil(maxY)) + 1 - r.y;
    SDL_Rect out{};
    if (!SDL_IntersectRect(&r, &clip, &out)) return {0, 0, 0, 0};
    return out;
}

// Draws the mask sprites in black on white over the whole target, so that darkness stands for
// coverage, then hands over to the mask layer. The target's contents are lost, which is why draw
// calls this before clearing.
void Canvas::captureMasks(const RenderList& frame, int outW, int outH) {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    for (const MaskItem& m : frame.masks) {
        Quad q;
        if (!spriteQuad(m.sprite, m.center, m.size, m.scale, m.rotation, q)) continue;
        q.tint = {0, 0, 0, 255};
        drawQuad(q);
    }
    masks_.capture(frame.masks, box_, outW, outH);
}

void Canvas::draw(const RenderList& frame, int outW, int outH) {
    box_ = fitLetterbox(float(outW), float(outH), frame.designSize);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool masked = std::any_of(frame.items.begin(), frame.items.end(),
                              [](const DrawItem& i) { return i.mask != MaskInteraction::None; });
    // Coverage is read from the target itself before the frame covers it.
    if (masked && !masks_.current(frame.masks, box_, outW, outH)) captureMasks(frame, outW, outH);

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int x0 = static_cast<int>(std::lround(box_.offsetX));
    int y0 = static_cast<int>(std::lround(box_.offsetY));
    // Both edges are rounded and the size is their difference. With an offset of 0.4 and a width
    // of 100.2 the view spans 0 to 101, where rounding the width alone would give 100 and miss the
    // last column.
    SDL_Rect view{x0, y0, static_cast<int>(std::lround(box_.offsetX + box_.width())) - x0,
                  static_cast<int>(std::lround(box_.offsetY + box_.height())) - y0};
    SDL_Color clear = toSdl(frame.clear);
    // Without blending, the clear colour replaces the black instead of mixing with it when its
    // alpha is below 1.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, &view);

    for (const DrawItem& item : frame.items) {
        Quad q;
        if (!itemQuad(item, q)) continue;
        if (item.mask == MaskInteraction::None) {
            drawQuad(q);
        } else {
            masks_.drawMasked(bounds(q, view), item.mask == MaskInteraction::VisibleInsideMask,
                              [&] { drawQuad(q); });
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.endFrame();
    text_.endFrame();
}

} // namespace eng::sdl
