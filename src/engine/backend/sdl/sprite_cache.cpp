#include "engine/backend/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "eng/core/assets.h"
#include "eng/core/frame_stats.h"
#include "eng/core/log.h"
#include "eng/core/runtime_sprites.h"
#include "engine/backend/sdl/soft_transform.h"

namespace eng::sdl {

namespace {

constexpr std::uint64_t kStaleFrames = 600; // about ten seconds at 60 fps
// A raster unused this long while its sprite is drawn from another one has been left behind.
constexpr std::uint64_t kSupersededFrames = 30;
constexpr std::uint64_t kSweepEvery = 30;
constexpr int kPlaceholderCells = 4;
constexpr float kPlaceholderSize = 100; // one world unit
constexpr int kFitsAsItIs = -1000;      // capDeclaredSize: no cap needed

// A declared size beyond this is refused outright rather than scaled down.
constexpr float kMaxDeclaredSide = 65536;

// The root <svg> element's opening tag; empty when there is none.
std::string_view svgRootTag(const std::vector<std::uint8_t>& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = text.find("<svg");
    if (start == std::string_view::npos) return {};
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return {};
    return text.substr(start, end - start);
}

// The value of a whole attribute of tag ("width", not "stroke-width"), up to 64 characters.
std::optional<std::string> svgAttribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        char before = tag[at - 1];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        size_t q = at + name.size();
        while (q < tag.size() && (tag[q] == ' ' || tag[q] == '='))
            ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
        std::string_view rest = tag.substr(q + 1, 64);
        return std::string(rest.substr(0, rest.find(tag[q])));
    }
    return std::nullopt;
}

// A length in pixels as SDL_image's SVG reader takes it (96 per inch); 0 for units it resolves
// against something else (%, em) or nothing readable.
float svgPixels(const std::optional<std::string>& value) {
    if (!value) return 0;
    char* unit = nullptr;
    const float v = std::strtof(value->c_str(), &unit);
    const std::string_view u(unit);
    const float perUnit = u.empty() || u == "px" ? 1
                          : u == "pt"            ? 96.0f / 72
                          : u == "pc"            ? 16
                          : u == "mm"            ? 96 / 25.4f
                          : u == "cm"            ? 96 / 2.54f
                          : u == "in"            ? 96
                                                 : 0;
    return v > 0 && std::isfinite(v) ? v * perUnit : 0;
}

// The root <svg> element states a positive width and height or a viewBox. Sprites need a
// natural size; checking first also keeps broken files away from SDL_image, which leaks the
// parsed image when it finds no size.
bool svgHasSize(const std::vector<std::uint8_t>& bytes) {
    std::string_view tag = svgRootTag(bytes);
    if (tag.empty()) return false;
    auto positive = [&](std::string_view name) {
        const auto v = svgAttribute(tag, name);
        return v && std::strtod(v->c_str(), nullptr) > 0;
    };
    return (positive("width") && positive("height")) || tag.find("viewBox") != tag.npos;
}

// The size the root element declares in pixels: its width and height, else its viewBox's, as
// SDL_image reads them. False when it cannot be told without rasterising.
bool svgDeclaredSize(const std::vector<std::uint8_t>& bytes, float& w, float& h) {
    std::string_view tag = svgRootTag(bytes);
    w = svgPixels(svgAttribute(tag, "width"));
    h = svgPixels(svgAttribute(tag, "height"));
    if (w > 0 && h > 0) return true;
    if (const auto box = svgAttribute(tag, "viewBox")) {
        float v[4] = {};
        const char* at = box->c_str();
        for (float& x : v) {
            char* end = nullptr;
            x = std::strtof(at, &end);
            if (end == at) return false;
            at = end;
            while (*at == ' ' || *at == ',')
                ++at;
        }
        if (w <= 0) w = v[2];
        if (h <= 0) h = v[3];
    }
    return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

bool isFlat(const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return false;
    }
    return true;
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, PixelStore store)
    : renderer_(renderer), store_(store) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxTexture_ = std::min(maxTexture_, info.max_texture_width);
        if (info.max_texture_height > 0)
            maxTexture_ = std::min(maxTexture_, info.max_texture_height);
    }
}

SpriteCache::~SpriteCache() {
    for (auto& [name, src] : sources_)
        for (auto& [bucket, r] : src.rasters)
            release(r);
    release(placeholder_);
}

void SpriteCache::release(Raster& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    if (r.surface) SDL_FreeSurface(r.surface);
    if (r.texture || r.surface) bytes_ -= std::size_t(r.width) * std::size_t(r.height) * 4;
    r.texture = nullptr;
    r.surface = nullptr;
}

int SpriteCache::scaleBucket(float scale) {
    if (!(scale > 0)) return -64;
    // The small epsilon keeps exact steps (1, 2, 0.5...) in their own bucket.
    int b = static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-3f));
    return std::clamp(b, -64, 64);
}

float SpriteCache::bucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / 4.0f);
}

Vec2 SpriteCache::naturalSize(const std::string& sprite) {
    Source& s = source(sprite);
    if (!s.ok) return {kPlaceholderSize, kPlaceholderSize};
    return {static_cast<float>(s.naturalW), static_cast<float>(s.naturalH)};
}

SpriteTexture SpriteCache::texture(const std::string& sprite, float outW, float outH) {
    Source& s = source(sprite);
    if (!s.ok) return placeholder();
    int bucket = 0;
    if (s.svg && !s.flat) {
        float k = std::max(outW / s.naturalW, outH / s.naturalH);
        bucket = scaleBucket(k);
        // Never ask for a raster beyond what the renderer can hold; it is scaled up instead.
        while (bucket > -64 &&
               std::max(s.naturalW, s.naturalH) * bucketScale(bucket) > float(maxTexture_))
            --bucket;
    }
    s.lastBucket = bucket;
    Raster* r = nullptr;
    if (auto it = s.rasters.find(bucket); it != s.rasters.end()) r = &it->second;
    // Nothing to stand in while a raster asked for ahead is still being made: it is made now.
    if (!r && s.rasters.empty() && !s.pending.empty()) {
        hurry(s, bucket);
        if (auto it = s.rasters.find(bucket); it != s.rasters.end()) r = &it->second;
    }
    if (!r) r = standIn(s, bucket);
    if (!r && worker_ && s.svg && !s.rasters.empty()) {
        requestInBackground(sprite, s, bucket);
        r = nearest(s, bucket);
    }
    s.lastDrawn = frame_;
    if (!r) {
        std::string err;
        noteFrameStep("draw");
        r = rasterise(s, bucket, err);
        noteFrameStep("sprite raster");
        if (!r) {
            log::error("ASSETS: cannot load sprite '" + sprite + "': " + err);
            s.ok = false;
            return placeholder();
        }
    }
    r->lastUse = frame_;
    return {r->texture, r->width, r->height, false, r->surface, r->id};
}

SpriteCache::Raster* SpriteCache::standIn(Source& s, int bucket) {
    if (settleFrames_ <= 0 || s.rasters.empty()) return nullptr;
    Want& w = s.wants[bucket];
    if (w.last + 1 < frame_) w.since = frame_;
    w.last = frame_;
    // Only a sprite already on screen is changing size; one that just appears gets its raster.
    bool onScreen = s.lastDrawn != 0 && s.lastDrawn + 1 >= frame_;
    if (!onScreen || frame_ - w.since >= std::uint64_t(settleFrames_)) {
        s.wants.erase(bucket);
        return nullptr;
    }
    return nearest(s, bucket);
}

SpriteCache::Raster* SpriteCache::nearest(Source& s, int bucket) {
    // The smallest raster at least as large, else the largest: shrinking loses less.
    auto it = s.rasters.lower_bound(bucket);
    if (it == s.rasters.end()) --it;
    return &it->second;
}

void SpriteCache::setBackgroundRasters(bool on) {
    if (on && !worker_) worker_ = std::make_unique<RasterWorker>();
    if (!on && worker_) {
        worker_.reset(); // undelivered results are freed with it
        tickets_.clear();
        for (auto& [name, src] : sources_)
            src.pending.clear();
        // Prefetched loads that will not come back: loaded again on first use.
        for (auto it = sources_.begin(); it != sources_.end();)
            it = it->second.loading ? sources_.erase(it) : std::next(it);
    }
}

void SpriteCache::finishBackgroundRasters() {
    if (!worker_) return;
    worker_->waitIdle();
    takeBackgroundRasters();
}

void SpriteCache::requestInBackground(const std::string& sprite, Source& s, int bucket) {
    if (s.pending.count(bucket) || s.unmakeable.count(bucket)) return;
    int w = 0, h = 0;
    rasterSize(s, bucket, w, h);
    std::uint64_t ticket = worker_->submit(s.bytes, w, h);
    s.pending[bucket] = ticket;
    tickets_[ticket] = {&s, bucket, sprite};
}

void SpriteCache::hurry(Source& s, int bucket) {
    if (!worker_ || s.pending.empty()) return;
    auto t = s.pending.find(bucket);
    if (t == s.pending.end()) t = s.pending.begin();
    noteFrameStep("draw");
    worker_->hurry(t->second);
    takeBackgroundRasters();
    noteFrameStep("raster wait");
}

void SpriteCache::prefetch(const std::vector<std::string>& sprites) {
    if (!worker_) return;
    if (sprites != lists_[1]) {
        lists_[0] = std::move(lists_[1]);
        lists_[1] = sprites;
        inPlay_.clear();
        for (const auto& list : lists_)
            inPlay_.insert(list.begin(), list.end());
    }
    for (const std::string& sprite : sprites) {
        if (auto it = sources_.find(sprite); it != sources_.end()) {
            Source& s = it->second;
            if (s.ok && s.svg && !s.loading && s.rasters.empty())
                requestInBackground(sprite, s, s.lastBucket);
            continue;
        }
        std::string svg = "sprites/" + sprite + ".svg", err;
        if (!isSafeAssetPath(svg) || !assetExists(svg)) continue; // a PNG or nothing: on use
        auto bytes = readAssetBytes(svg);
        if (!bytes || !svgHasSize(*bytes)) continue; // its first use reports why
        Source& s = sources_[sprite];
        s.svg = true;
        s.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        int capped = 0;
        if (!capDeclaredSize(s, svg, capped, err)) {
            sources_.erase(sprite); // its first use reports why
            continue;
        }
        if (capped != kFitsAsItIs) {
            s.ok = true;
            requestInBackground(sprite, s, capped);
            continue;
        }
        s.loading = true;
        std::uint64_t ticket = worker_->submit(s.bytes, 0, 0);
        s.pending[0] = ticket;
        tickets_[ticket] = {&s, 0, sprite, true};
    }
}

std::vector<std::vector<std::string>> SpriteCache::spritesInPlay() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& list : lists_)
        if (!list.empty()) out.push_back(list);
    return out;
}

void SpriteCache::takeBackgroundRasters() {
    for (RasterWorker::Done& d : worker_->collect()) {
        auto it = tickets_.find(d.ticket);
        if (it == tickets_.end()) {
            SDL_FreeSurface(d.surface);
            continue;
        }
        Ticket t = std::move(it->second);
        tickets_.erase(it);
        Source& s = *t.source;
        int bucket = t.bucket;
        s.pending.erase(bucket);
        if (t.natural) {
            s.loading = false;
            s.ok = d.surface != nullptr;
            if (!s.ok) {
                log::error("ASSETS: cannot load sprite '" + t.sprite + "': " + d.error);
                continue;
            }
            s.naturalW = d.surface->w;
            s.naturalH = d.surface->h;
            s.flat = isFlat(d.surface);
            ++rasterisations_;
            std::string err;
            if (!keep(s, 0, d.surface, err)) {
                s.ok = false;
                log::error("ASSETS: cannot load sprite '" + t.sprite + "': " + err);
            }
            continue;
        }
        if (!d.surface) {
            // That size cannot be made (out of memory, say); the raster at hand stays in its
            // place rather than asking again every frame.
            s.unmakeable.insert(bucket);
            log::error("ASSETS: cannot rasterise sprite '" + t.sprite + "' at " +
                       std::to_string(bucketScale(bucket)) + "x: " + d.error);
            continue;
        }
        if (s.rasters.count(bucket)) {
            SDL_FreeSurface(d.surface);
            continue;
        }
        ++rasterisations_;
        std::string err;
        if (!keep(s, bucket, d.surface, err))
            log::error("RENDER: cannot upload a sprite raster: " + err);
    }
}

SpriteCache::Source& SpriteCache::source(const std::string& sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) {
        // Wanted before its background load came back: made now, ahead of the prefetched
        // sprites queued before it (no worse than loading it here).
        if (it->second.loading) hurry(it->second, 0);
        return it->second;
    }
    Source& s = sources_[sprite];
    std::string err;
    noteFrameStep("draw");
    s.ok = load(sprite, s, err);
    noteFrameStep("sprite load");
    // Logged once: the failed entry stays in the map and answers with the placeholder.
    if (!s.ok) log::error("ASSETS: cannot load sprite '" + sprite + "': " + err);
    return s;
}

bool SpriteCache::load(const std::string& sprite, Source& s, std::string& err) {
    if (const RuntimeSprite* rs = runtimeSprite(sprite)) {
        // A decoded download: drawn like a bundled PNG, its natural size from its own density.
        s.bytes = rs->encoded;
        if (!rasterise(s, 0, err)) return false;
        float toDesign = 100.0f / rs->pixelsPerUnit;
        s.naturalW = std::max(1, static_cast<int>(std::lround(rs->width * toDesign)));
        s.naturalH = std::max(1, static_cast<int>(std::lround(rs->height * toDesign)));
        return true;
    }
    std::string svg = "sprites/" + sprite + ".svg", png = "sprites/" + sprite + ".png";
    if (!isSafeAssetPath(svg)) {
        err = "invalid sprite path (must be relative, without '..')";
        return false;
    }
    std::string file;
    if (assetExists(svg)) {
        file = svg;
        s.svg = true;
    } else if (assetExists(png)) {
        file = png;
    } else {
        err = "no " + svg + " or .png under " + (assetRoot().empty() ? "." : assetRoot());
        return false;
    }
    auto bytes = readAssetBytes(file);
    if (!bytes) {
        err = bytes.error().message;
        return false;
    }
    if (s.svg && !svgHasSize(*bytes)) {
        err = file + ": not an SVG with a width and height or a viewBox";
        return false;
    }
    s.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    if (s.svg) {
        int capped = 0;
        if (!capDeclaredSize(s, file, capped, err)) return false;
        if (capped != kFitsAsItIs) {
            if (rasterise(s, capped, err)) return true;
            err = file + ": " + err;
            return false;
        }
    }
    Raster* natural = rasterise(s, 0, err);
    if (!natural) {
        err = file + ": " + err;
        return false;
    }

    s.naturalW = natural->width;
    s.naturalH = natural->height;
    return true;
}

bool SpriteCache::capDeclaredSize(Source& s, const std::string& file, int& bucket,
                                  std::string& err) {
    bucket = kFitsAsItIs;
    float w = 0, h = 0;
    if (!svgDeclaredSize(*s.bytes, w, h) || std::max(w, h) <= float(maxTexture_)) return true;
    const std::string declared =
        std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h));
    if (std::max(w, h) > kMaxDeclaredSide) {
        err = file + ": declares " + declared + " px, more than " +
              std::to_string(int(kMaxDeclaredSide)) + " a side";
        return false;
    }
    // Drawn at its declared size as ever, from a raster no larger than the renderer takes:
    // rasterising what it declares could take minutes and gigabytes.
    s.naturalW = static_cast<int>(std::ceil(w));
    s.naturalH = static_cast<int>(std::ceil(h));
    bucket = 0;
    while (bucket > -64 &&
           std::max(s.naturalW, s.naturalH) * bucketScale(bucket) > float(maxTexture_))
        --bucket;
    log::warning("ASSETS: " + file + " declares " + declared + " px; rasterised at most " +
                 std::to_string(maxTexture_) + " px a side");
    return true;
}

void SpriteCache::rasterSize(const Source& s, int bucket, int& w, int& h) {
    float k = bucketScale(bucket);
    w = std::max(1, static_cast<int>(std::ceil(s.naturalW * k)));
    h = std::max(1, static_cast<int>(std::ceil(s.naturalH * k)));
}

SpriteCache::Raster* SpriteCache::rasterise(Source& s, int bucket, std::string& err) {
    SDL_Surface* surface = nullptr;
    if (s.svg && s.naturalW != 0) {
        int w = 0, h = 0;
        rasterSize(s, bucket, w, h);
        surface = rasteriseSvg(*s.bytes, w, h, err);
        if (!surface) return nullptr;
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(s.bytes->data(), static_cast<int>(s.bytes->size()));
        if (!rw) {
            err = SDL_GetError();
            return nullptr;
        }
        if (!s.svg) {
            surface = IMG_Load_RW(rw, 1);
        } else {
            surface = IMG_LoadSVG_RW(rw); // first load: learns the natural size
            SDL_RWclose(rw);
            if (surface) s.flat = isFlat(surface);
        }
        if (!surface) {
            err = IMG_GetError();
            return nullptr;
        }
    }
    if (s.svg) ++rasterisations_;
    if (!keep(s, bucket, surface, err)) return nullptr;
    return &s.rasters[bucket];
}

bool SpriteCache::keep(Source& s, int bucket, SDL_Surface* surface, std::string& err) {
    Raster r;
    if (!upload(surface, r, err)) return false;
    s.rasters[bucket] = r;
    return true;
}

bool SpriteCache::upload(SDL_Surface* surface, Raster& out, std::string& err) {
    // The software blitter's fast path needs the target's own layout.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            err = SDL_GetError();
            return false;
        }
        surface = converted;
    }
    out.width = surface->w;
    out.height = surface->h;
    if (store_ != PixelStore::Surface) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!tex) {
            SDL_FreeSurface(surface);
            err = SDL_GetError();
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        out.texture = tex;
    }
    if (store_ != PixelStore::Texture)
        out.surface = surface;
    else
        SDL_FreeSurface(surface);
    out.id = newSourceId();
    out.lastUse = frame_;
    bytes_ += std::size_t(out.width) * std::size_t(out.height) * 4;
    return true;
}

void SpriteCache::endFrame() {
    if (worker_) takeBackgroundRasters();
    ++frame_;
    if (frame_ % kSweepEvery == 0) evict(true);
    if (bytes_ > budget_) evict(false);
}

void SpriteCache::evict(bool staleOnly) {
    struct Entry {
        std::uint64_t lastUse;
        Source* source;
        int bucket;
        bool inPlay; ///< the newest raster of a sprite of the scenes in play
    };
    std::vector<Entry> entries;
    for (auto& [name, src] : sources_) {
        for (auto it = src.wants.begin(); it != src.wants.end();)
            it = it->second.last + 1 < frame_ ? src.wants.erase(it) : std::next(it);
        const Raster* newest = nullptr;
        if (inPlay_.count(name))
            for (auto& [bucket, r] : src.rasters)
                if (!newest || r.lastUse > newest->lastUse) newest = &r;
        for (auto& [bucket, r] : src.rasters)
            entries.push_back({r.lastUse, &src, bucket, &r == newest});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    for (const Entry& e : entries) {
        // Bounded by the two scenes' sprites; a pop-up shown again must not wait for them.
        if (e.inPlay) continue;
        const Source& src = *e.source;
        bool stale = frame_ - e.lastUse > kStaleFrames ||
                     (src.lastDrawn > e.lastUse && frame_ - e.lastUse > kSupersededFrames);
        // What the frame just drawn used stays, even over budget.
        bool overBudget = !staleOnly && bytes_ > budget_ && e.lastUse + 1 < frame_;
        if (!stale && !overBudget) continue;
        release(e.source->rasters.at(e.bucket));
        e.source->rasters.erase(e.bucket);
    }
}

SpriteTexture SpriteCache::placeholder() {
    if (!placeholder_.texture && !placeholder_.surface) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderCells, kPlaceholderCells, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        if (!s) return {};
        for (int y = 0; y < kPlaceholderCells; ++y)
            for (int x = 0; x < kPlaceholderCells; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    (x + y) % 2 ? 0xFF000000u : 0xFFFF00FFu;
        std::string err;
        if (!upload(s, placeholder_, err)) return {};
        if (placeholder_.texture)
            SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
    }
    return {placeholder_.texture, placeholder_.width, placeholder_.height, true,
            placeholder_.surface, placeholder_.id};
}

} // namespace eng::sdl
