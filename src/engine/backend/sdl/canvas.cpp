/*
 * Draws a render list through SDL, either with textures or by writing straight into the software
 * renderer's surface. draw fits the design into the output, refreshes the mask coverage if it is
 * stale, then turns each item into a Quad and hands it to drawQuad. In surface mode the drawing
 * calls only append to commands_, each with the clip_ and filter_ of that moment, and runCommands
 * carries them out in order. The mask pass uses the same target and the same queue, so it has to
 * finish before the frame's own commands are added.
 */
#include "engine/backend/sdl/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// The clamp comes before the cast because a value past 1 would wrap in eight bits: 1.2 gives 306,
// which would be stored as 50.
Uint8 channel(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // A failed query counts as not software, which leaves drawing to the textures.
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Drawing straight into a surface never touches textures; the software renderer's copies are
// made from CPU pixels.
PixelStore pixelStore(bool software, const SDL_Surface* target) {
    if (target) return PixelStore::Surface;
    return software ? PixelStore::TextureAndSurface : PixelStore::Texture;
}

// The left `fill` of a quad, in the sprite's own space: the same share of source and
// destination, so the visible part is not squeezed. A mirrored quad keeps its on-screen right
// part (the sprite's left, mirrored); the pivot moves with the cut so turning stays about the
// whole quad's centre.
void cutToFill(float fill, SDL_RendererFlip flip, SDL_Rect& src, SDL_FRect& dst,
               SDL_FPoint& pivot) {
    if (fill >= 1) return;
    // With fill 0.25 a quad 200 wide loses 150 and keeps 50. Mirrored, dst.x grows by 150 and
    // pivot.x shrinks by 150, so the point it turns about stays put on screen.
    float cut = dst.w * (1 - fill);
    dst.w -= cut;
    // At least one source column, or a very thin fill would leave nothing to copy from.
    src.w = std::max(1, static_cast<int>(std::lround(src.w * fill)));
    if (flip & SDL_FLIP_HORIZONTAL) {
        dst.x += cut;
        pivot.x -= cut;
    }
}

// `p` turned clockwise on screen by `degrees` about `pivot`.
SDL_FPoint turn(SDL_FPoint p, SDL_FPoint pivot, double degrees) {
    // y grows downwards here, so a point 10 to the right of the pivot turned by 90 degrees ends up
    // 10 below it.
    float rad = static_cast<float>(degrees) * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad), dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
}

} // namespace

// Three modes come out of this: textures, software drawing without a usable surface (target_
// null), and drawing into the surface (target_ set, which implies software_). asAccelerated forces
// the first even on a software renderer, and a surface in another pixel format gives the second.
// The later initialisers read software_ and target_, so those two must be declared before the
// caches in the class.
Canvas::Canvas(SDL_Renderer* renderer, SDL_Surface* target, bool asAccelerated)
    : renderer_(renderer), software_(!asAccelerated && isSoftware(renderer)),
      target_(software_ && target && target->format->format == SDL_PIXELFORMAT_ARGB8888 ? target
                                                                                        : nullptr),
      sprites_(renderer, pixelStore(software_, target_)),
      text_(renderer, pixelStore(software_, target_)), masks_(renderer),
      variants_(target_ ? nullptr : renderer) {
    // Turned rectangles are drawn from this one white pixel, stretched and tinted: the surface
    // serves software drawing, the texture the other path. If one could not be made, turned
    // rectangles on its path are not drawn.
    whiteSurface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (whiteSurface_) {
        *static_cast<Uint32*>(whiteSurface_->pixels) = 0xFFFFFFFFu;
        white_ = SDL_CreateTextureFromSurface(renderer_, whiteSurface_);
        // Software copies are looked up by source id, so the pixel needs an id of its own.
        whiteId_ = newSourceId();
    }
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    // The renderer is not owned and must outlive the canvas: destroying it frees its textures, and
    // white_ would then be freed twice.
    if (white_) SDL_DestroyTexture(white_);
    if (whiteSurface_) SDL_FreeSurface(whiteSurface_);
}

// Fills in the picture and placement of q and leaves tint and fill to the caller. False means
// there is nothing to draw: no sprite name, a side under a hundredth of an output pixel, or no
// pixels from the store.
bool Canvas::spriteQuad(const std::string& sprite, Vec2 center, Vec2 size, Vec2 scale,
                        float rotation, Quad& q) {
    if (sprite.empty()) return false; // a renderer without a sprite draws nothing
    // Only zero on both axes asks for the natural size, and only then does scale count.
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
    if (!tex.texture && !tex.surface) return false;
    Vec2 c = designToOutput(box_, center);
    q.texture = tex.texture;
    q.surface = tex.surface;
    q.sourceId = tex.sourceId;
    // The source is the whole raster, whose size may differ from w and h; drawing stretches it to
    // dst.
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
    q.fill = std::min(item.fill, 1.0f);
    // Checked before any raster or text is looked up, so invisible items cost almost nothing. The
    // test is written as !(fill > 0) so that a NaN fill is refused too.
    if (q.tint.a == 0 || !(q.fill > 0)) return false;
    switch (item.kind) {
    case DrawItem::Kind::Sprite:
        if (!spriteQuad(item.sprite, item.center, item.size, item.scale, item.rotation, q))
            return false;
        if (q.placeholder) q.tint = {255, 255, 255, q.tint.a}; // untinted, but still fades
        return true;
    case DrawItem::Kind::Text: {
        // fontSize is in design pixels already; `scale` is for natural-size sprites only.
        int px = static_cast<int>(std::lround(item.fontSize * box_.scale));
        int minPx = static_cast<int>(std::lround(item.minFontSize * box_.scale));
        TextTexture t = text_.get(item.text, px, item.align,
                                  {item.box.x * box_.scale, item.box.y * box_.scale}, minPx);
        if (!t.texture && !t.surface) return false;
        Vec2 c = designToOutput(box_, item.center);
        float w = float(t.width), h = float(t.height);
        // The anchor is the text's left edge for align 0, its right edge for 2 and its middle
        // otherwise: a text 80 wide at x 100 starts at 100, 20 or 60.
        float left = item.align == 0 ? c.x : item.align == 2 ? c.x - w : c.x - w * 0.5f;
        q.texture = t.texture;
        q.surface = t.surface;
        q.sourceId = t.sourceId;
        q.src = {0, 0, t.width, t.height};
        q.dst = {left, c.y - h * 0.5f, w, h};
        q.pivot = {c.x - left, h * 0.5f}; // turns about its anchor, as it is placed
        q.angle = -item.rotation;
        return true;
    }
    case DrawItem::Kind::Rect: {
        float w = std::fabs(item.size.x) * box_.scale, h = std::fabs(item.size.y) * box_.scale;
        if (w <= 0 || h <= 0) return false;
        Vec2 c = designToOutput(box_, item.center);
        // No texture or surface is set, which the drawing paths take to mean a plain rectangle.
        q.src = {0, 0, 1, 1};
        q.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        q.pivot = {w * 0.5f, h * 0.5f};
        q.angle = -item.rotation;
        return true;
    }
    }
    return false;
}

void Canvas::drawQuad(const Quad& q) {
    // Software drawing takes quads that have CPU pixels, and rectangles, which have no picture at
    // all. A quad with only a texture goes through the renderer even in software mode.
    if (software_ && (q.surface || !q.texture)) {
        drawSoft(q);
        return;
    }
    SDL_Rect src = q.src;
    SDL_FRect dst = q.dst;
    SDL_FPoint pivot = q.pivot;
    cutToFill(q.fill, q.flip, src, dst, pivot);
    SDL_Texture* tex = q.texture;
    if (!tex) {
        // SDL's fill takes no angle, so only upright rectangles can use it.
        if (q.angle == 0) {
            fillRect(dst, q.tint);
            return;
        }
        tex = white_;
        if (!tex) return;
    }
    // The texture is shared between items and keeps the tint and opacity of its last use, so both
    // are set for each draw.
    SDL_SetTextureColorMod(tex, q.tint.r, q.tint.g, q.tint.b);
    SDL_SetTextureAlphaMod(tex, q.tint.a);
    if (q.angle == 0 && q.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, &pivot, q.flip);
}

void Canvas::fillRect(const SDL_FRect& r, SDL_Color c) {
    if (!target_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Both edges are rounded rather than the width, so rectangles sharing an edge meet without a
    // gap or overlap: x 10.4 with width 5.2 covers 10 to 16.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    SDL_Rect whole{x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
                   static_cast<int>(std::lround(r.y + r.h)) - y0};
    Command cmd;
    cmd.rect = whole;
    cmd.color = c;
    // The clip and filter are copied because the members may have changed by the time the command
    // runs.
    cmd.clip = clip_;
    cmd.filter = filter_;
    commands_.push_back(cmd);
}

void Canvas::blit(const SoftVariant& v, const SDL_Rect& src, const SDL_Rect& dst, Uint8 opacity) {
    if (!target_) {
        // The tint is already in the copy's pixels, and a sprite's own texture may still carry a
        // tint from drawQuad, so the colour goes back to white.
        SDL_SetTextureColorMod(v.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(v.texture, opacity);
        SDL_RenderCopy(renderer_, v.texture, &src, &dst);
        return;
    }
    Command cmd;
    cmd.image = v.image;
    cmd.src = src;
    cmd.rect = dst;
    cmd.color.a = opacity;
    cmd.clip = clip_;
    cmd.filter = filter_;
    commands_.push_back(cmd);
}

// Goes one of three ways. An upright rectangle becomes a fill. In surface mode, a sprite or text
// whose shape is still changing is queued to be scaled from its raster. The rest is drawn from a
// copy already made at the right size, angle, flip and tint, placed on whole pixels.
void Canvas::drawSoft(const Quad& q) {
    SDL_Surface* surface = q.surface;
    SDL_Texture* tex = q.texture;
    std::uint64_t id = q.sourceId;
    bool nearest = q.placeholder;
    if (!tex && !surface) {
        if (q.angle == 0) {
            SDL_Rect src = q.src;
            SDL_FRect dst = q.dst;
            SDL_FPoint pivot = q.pivot;
            cutToFill(q.fill, q.flip, src, dst, pivot);
            fillRect(dst, q.tint);
            return;
        }
        surface = whiteSurface_;
        id = whiteId_;
        nearest = true;
        if (!surface) return;
    }
    // Copies have whole-pixel sizes, and at least 1, so that a sprite thinner than half a pixel
    // still shows.
    int w = std::max(1, static_cast<int>(std::lround(q.dst.w)));
    int h = std::max(1, static_cast<int>(std::lround(q.dst.h)));
    const SDL_Color& c = q.tint;
    SoftTransform t;
    t.width = w;
    t.height = h;
    t.angle = q.angle;
    t.flipX = q.flip & SDL_FLIP_HORIZONTAL;
    t.flipY = q.flip & SDL_FLIP_VERTICAL;
    // Once a quad is turned, its cut is no longer a vertical line that a source rectangle could
    // follow, so the copy itself must hold the fill.
    t.fill = q.angle == 0 ? 1.0f : q.fill; // upright quads are cut below, copy and all
    t.tint = {c.r, c.g, c.b, 255};         // opacity is applied as the copy is drawn
    t.nearest = nearest;
    // A turned rectangle has no q.surface and goes straight on to the copies.
    if (target_ && q.surface) {
        // A size or angle that changes from frame to frame is drawn straight from the raster;
        // its filtered copy is made once it holds, a few copies a frame.
        bool held = variants_.shapeHeld(id, w, h, q.angle, sprites_.settleFrames());
        // Zero settle frames turn the live path off, and copies are then made at once.
        bool live = sprites_.settleFrames() > 0;
        // A copy that exists is used even while the shape changes. mayMake is asked only about a
        // shape that has held and has no copy yet.
        if (live && !variants_.has(id, t) && (!held || !variants_.mayMake(t))) {
            Command cmd;
            cmd.raster = surface;
            cmd.scaled = {q.dst,
                          q.fill,
                          t.flipX,
                          t.flipY,
                          c,
                          q.angle,
                          {q.dst.x + q.pivot.x, q.dst.y + q.pivot.y}};
            cmd.rect = scaledBounds(cmd.scaled);
            // Only a quad that meets the clip asks live_ for pixels, and it passes on how many of
            // them are in view.
            SDL_Rect shown{};
            if (SDL_IntersectRect(&cmd.rect, &clip_, &shown))
                cmd.scaled.ready =
                    live_.get(id, surface, c, std::size_t(shown.w) * std::size_t(shown.h));
            cmd.clip = clip_;
            cmd.filter = filter_;
            commands_.push_back(cmd);
            return;
        }
    }
    SoftVariant v;
    // Opacity is left out of the copy, so a fade reuses one copy throughout.
    bool plain = q.angle == 0 && q.flip == SDL_FLIP_NONE && tex && w == surface->w &&
                 h == surface->h && c.r == 255 && c.g == 255 && c.b == 255;
    // In surface mode a bare texture is of no use, so even an unchanged sprite takes its image
    // from variants_.
    if (plain && !target_) {
        v = {tex, nullptr, w, h}; // the texture itself is ready to copy
    } else {
        v = variants_.get(id, surface, t);
        if (!v.texture && !v.image) return;
    }
    // Whole output pixels: a copy of equal size is the blitter's fast path.
    if (q.angle == 0) {
        // The cut is made on the finished copy: 100 columns at fill 0.3 show 30. Mirrored, skip is
        // 70, so the last 30 columns are drawn, 70 pixels further right.
        int sw = q.fill < 1 ? static_cast<int>(std::lround(v.width * q.fill)) : v.width;
        if (sw <= 0) return;
        int skip = q.flip & SDL_FLIP_HORIZONTAL ? v.width - sw : 0; // the copy is mirrored already
        blit(v, {skip, 0, sw, v.height},
             {static_cast<int>(std::lround(q.dst.x)) + skip, static_cast<int>(std::lround(q.dst.y)),
              sw, v.height},
             c.a);
        return;
    }
    // The copy holds the picture already turned, so it is placed by its centre, which must land
    // where the quad's centre goes about the pivot. For left-aligned text the two differ: 80 wide
    // and turned by 90 degrees, its centre ends 40 below the anchor.
    SDL_FPoint pivot{q.dst.x + q.pivot.x, q.dst.y + q.pivot.y};
    SDL_FPoint centre = turn({q.dst.x + q.dst.w * 0.5f, q.dst.y + q.dst.h * 0.5f}, pivot, q.angle);
    blit(v, {0, 0, v.width, v.height},
         {static_cast<int>(std::lround(centre.x - v.width * 0.5f)),
          static_cast<int>(std::lround(centre.y - v.height * 0.5f)), v.width, v.height},
         c.a);
}

// The box around the visible part's four corners after turning, cut to clip; all zeros when the
// two do not meet.
SDL_Rect Canvas::bounds(const Quad& q, const SDL_Rect& clip) const {
    SDL_Rect src = q.src;
    SDL_FRect d = q.dst;
    SDL_FPoint local = q.pivot;
    cutToFill(q.fill, q.flip, src, d, local);
    // Taken from the uncut quad, but it is the same output point as the cut one's, since cutToFill
    // moves position and pivot by opposite amounts.
    SDL_FPoint pivot{q.dst.x + q.pivot.x, q.dst.y + q.pivot.y};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // Bit 0 of i picks left or right and bit 1 top or bottom, so i = 2 is the bottom left corner.
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = turn({d.x + (i & 1 ? d.w : 0), d.y + (i & 2 ? d.h : 0)}, pivot, q.angle);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Two pixels of margin for rounding and the filtered edge of turned copies.
    SDL_Rect r{static_cast<int>(std::floor(minX)) - 2, static_cast<int>(std::floor(minY)) - 2, 0,
               0};
    r.w = static_cast<int>(std::ceil(maxX)) + 2 - r.x;
    r.h = static_cast<int>(std::ceil(maxY)) + 2 - r.y;
    SDL_Rect out{};
    if (!SDL_IntersectRect(&r, &clip, &out)) return {0, 0, 0, 0};
    return out;
}

// Asks for each mask's raster again and compares source ids. A different id means the store now
// gives other pixels than the kept silhouette was drawn from, so adding to it would not match a
// full redraw. Centre and angle can be zero because only the size decides the raster.
bool Canvas::maskRastersHeld() {
    for (const MaskRaster& r : maskRasters_) {
        Quad q;
        if (!spriteQuad(r.sprite, {0, 0}, r.size, r.scale, 0, q) || q.sourceId != r.sourceId)
            return false;
    }
    return true;
}

// Makes black quads for the masks from index `from` on and returns the box around them, of zero
// width when none can be seen. The callers draw them over white or over the kept silhouette.
SDL_Rect Canvas::maskQuads(const RenderList& frame, std::size_t from, int outW, int outH,
                           std::vector<Quad>& quads) {
    SDL_Rect whole{0, 0, outW, outH}, area{0, 0, 0, 0};
    quads.clear();
    // `from` must not exceed the number of masks, as this subtraction is unsigned.
    quads.reserve(frame.masks.size() - from);
    for (std::size_t i = from; i < frame.masks.size(); ++i) {
        const MaskItem& m = frame.masks[i];
        Quad q;
        if (!spriteQuad(m.sprite, m.center, m.size, m.scale, m.rotation, q)) continue;
        SDL_Rect b = bounds(q, whole);
        if (b.w <= 0 || b.h <= 0) continue;
        // Stamps of the same sprite, size and scale share one entry. The list serves only
        // extendMasks, which needs the target surface, so texture mode does not fill it.
        if (target_ && std::none_of(maskRasters_.begin(), maskRasters_.end(), [&](auto& r) {
                return r.sprite == m.sprite && r.size == m.size && r.scale == m.scale;
            }))
            maskRasters_.push_back({m.sprite, m.size, m.scale, q.sourceId});
        q.tint = {0, 0, 0, 255};
        quads.push_back(q);
        if (area.w <= 0)
            area = b;
        else
            SDL_UnionRect(&area, &b, &area);
    }
    return area;
}

// Draws just the masks added since the last capture. False sends captureMasks on to a full redraw:
// there is no target surface, masks_ cannot extend its list, a raster has changed, or the
// silhouette could not be painted.
bool Canvas::extendMasks(const RenderList& frame, int outW, int outH) {
    if (!target_ || !masks_.extendable(frame.masks, box_, outW, outH) || !maskRastersHeld())
        return false;
    std::vector<Quad> quads;
    SDL_Rect area = maskQuads(frame, masks_.kept(), outW, outH, quads);
    if (area.w > 0) {
        // The silhouette is written into the surface directly, so drawing still queued on the
        // renderer has to land first or it would come out on top.
        SDL_RenderFlush(renderer_);
        if (!masks_.paintSilhouette(target_, area)) return false;
        clip_ = area;
        for (const Quad& q : quads)
            drawQuad(q);
        runCommands();
    }
    return masks_.extend(frame.masks, area);
}

void Canvas::captureMasks(const RenderList& frame, int outW, int outH) {
    // Stamps are only ever added while ironing: the new ones are drawn over the silhouette
    // kept from before, which gives the pixels drawing them all again would.
    if (extendMasks(frame, outW, outH)) return;
    // Only the masks' own bounds are drawn and read back: the iron's stamps cover one cloth,
    // and clearing and reading the whole target for them would cost more than the frame.
    maskRasters_.clear();
    std::vector<Quad> quads;
    SDL_Rect area = maskQuads(frame, 0, outW, outH, quads);
    if (area.w > 0) {
        clip_ = area;
        if (target_) {
            // White with replace set, so nothing the target held before shows through and counts
            // as coverage.
            commands_.push_back({nullptr, {}, area, {255, 255, 255, 255}, true, area, nullptr});
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderFillRect(renderer_, &area);
        }
        for (const Quad& q : quads)
            drawQuad(q);
        // In surface mode the pixels must be there before capture reads them. In texture mode the
        // queue is empty and this returns at once.
        runCommands();
    }
    masks_.capture(frame.masks, box_, outW, outH, area);
}

// True only when the command covers all of area with opaque pixels. Filtered, faded or live-scaled
// commands are refused, and so is a source rectangle reaching outside the image. One missing
// column is enough to fail: an image 1279 wide does not hide a view of 1280.
bool Canvas::hidesAll(const Command& c, const SDL_Rect& area) {
    if (!c.image || c.raster || c.filter || c.color.a != 255 || !c.image->opaque()) return false;
    const SDL_Rect& s = c.src;
    bool wholeSource =
        s.x >= 0 && s.y >= 0 && s.x + s.w <= c.image->width() && s.y + s.h <= c.image->height();
    SDL_Rect drawn{c.rect.x, c.rect.y, s.w, s.h}, covered{}, clipped{};
    return wholeSource && SDL_IntersectRect(&drawn, &c.clip, &covered) &&
           SDL_IntersectRect(&covered, &area, &clipped) && SDL_RectEquals(&clipped, &area);
}

// Works through the target in horizontal bands instead of command by command. A command is listed
// in each band it touches, in queue order, so overlapping drawing still stacks as it was queued.
void Canvas::runCommands() {
    if (commands_.empty()) return;
    SDL_RenderFlush(renderer_);   // anything queued on the renderer lands first
    constexpr int kBandRows = 32; // 32 rows of 1280 pixels: 160 KiB, within a core's L2
    // Rounded up: 720 rows make 23 bands, the last one 16 rows high.
    const int bandCount = (target_->h + kBandRows - 1) / kBandRows;
    bands_.resize(std::size_t(bandCount));
    for (auto& b : bands_)
        b.clear();
    for (std::uint32_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        int top = std::max(c.rect.y, c.clip.y);
        // Images are drawn at their source size, so their height is src.h and not rect.h.
        int bottom = std::min(c.rect.y + (c.image ? c.src.h : c.rect.h), c.clip.y + c.clip.h);
        top = std::max(top, 0);
        bottom = std::min(bottom, target_->h);
        // bottom is exclusive, hence the - 1: rows 20 to 63 go into bands 0 and 1 only. A command
        // with no rows inside the clip and the target is listed nowhere.
        for (int b = top / kBandRows; top < bottom && b <= (bottom - 1) / kBandRows; ++b)
            bands_[std::size_t(b)].push_back(i);
    }
    for (int b = 0; b < bandCount; ++b) {
        SDL_Rect band{0, b * kBandRows, target_->w,
                      std::min(kBandRows, target_->h - b * kBandRows)};
        for (std::uint32_t i : bands_[std::size_t(b)]) {
            const Command& c = commands_[i];
            SDL_Rect clip;
            if (!SDL_IntersectRect(&c.clip, &band, &clip)) continue;
            if (c.raster)
                drawScaledOver(target_, c.raster, c.scaled, clip, c.filter);
            else if (c.image)
                c.image->drawOver(target_, c.src, c.rect.x, c.rect.y, clip, c.filter, c.color.a);
            else if (c.replace)
                copyFill(target_, c.rect, c.color, clip);
            else
                blendFill(target_, c.rect, c.color, clip, c.filter);
        }
    }
    // The mask pass and the frame share this list, so what has run must not stay for the next
    // call.
    commands_.clear();
}

void Canvas::draw(const RenderList& frame, int outW, int outH) {
    // Set first because all placement reads box_, in the mask pass too.
    box_ = fitLetterbox(float(outW), float(outH), frame.designSize);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool masked = std::any_of(frame.items.begin(), frame.items.end(),
                              [](const DrawItem& i) { return i.mask != MaskInteraction::None; });
    // Coverage is read from the target itself before the frame covers it.
    if (masked && !masks_.current(frame.masks, box_, outW, outH)) captureMasks(frame, outW, outH);

    int x0 = static_cast<int>(std::lround(box_.offsetX));
    int y0 = static_cast<int>(std::lround(box_.offsetY));
    SDL_Rect view{x0, y0, static_cast<int>(std::lround(box_.offsetX + box_.width())) - x0,
                  static_cast<int>(std::lround(box_.offsetY + box_.height())) - y0};
    bool bars = view.x > 0 || view.y > 0 || view.w < outW || view.h < outH;
    SDL_Color clear = toSdl(frame.clear);
    std::size_t clearAt = 0;
    if (target_) {
        SDL_Rect whole{0, 0, outW, outH};
        if (bars) commands_.push_back({nullptr, {}, whole, {0, 0, 0, 255}, true, whole, nullptr});
        // Remembered so that this clear can be dropped later, when the command after it is known.
        clearAt = commands_.size();
        commands_.push_back({nullptr, {}, view, clear, true, view, nullptr});
    } else {
        if (bars) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &view);
        // Keeps sprites that reach past the view off the bars.
        SDL_RenderSetClipRect(renderer_, &view);
    }
    // The mask pass may have left clip_ at its own area, so it is set before the first item.
    clip_ = view;

    for (const DrawItem& item : frame.items) {
        Quad q;
        if (!itemQuad(item, q)) continue;
        bool inside = item.mask == MaskInteraction::VisibleInsideMask;
        if (item.mask == MaskInteraction::None) {
            drawQuad(q);
        } else if (target_) {
            // Straight into the surface, only along the coverage's spans.
            filter_ = masks_.filter(inside);
            drawQuad(q);
            // Otherwise the next unmasked item would be cut by this one's mask.
            filter_ = nullptr;
        } else {
            masks_.drawMasked(bounds(q, view), inside, [&] { drawQuad(q); });
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) {
        // A scene's opaque background over the whole view hides the clear: it goes.
        if (clearAt + 1 < commands_.size() && hidesAll(commands_[clearAt + 1], view))
            commands_[clearAt].rect = {0, 0, 0, 0};
        runCommands();
    }
    // The caches end their frame after runCommands, since queued commands point at rasters that
    // belong to them.
    sprites_.endFrame();
    text_.endFrame();
    variants_.endFrame();
    live_.endFrame();
}

} // namespace eng::sdl
