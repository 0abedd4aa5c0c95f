/*
 * Renders strings through the font set and keeps each result under its full set of layout inputs,
 * so a repeated request costs one map lookup. get() fills the map and stamps entries with the
 * current frame; endFrame() advances that frame and drops what has gone unused. Callers receive
 * copies of the handles while the cache keeps ownership, so ask again each frame instead of
 * holding a result.
 */
#include "engine/backend/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "eng/core/frame_stats.h"
#include "eng/core/log.h"
#include "engine/backend/sdl/soft_transform.h"

namespace eng::sdl {

namespace {
constexpr int kMaxPixelSize = 1024;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, PixelStore store)
    : renderer_(renderer), store_(store) {}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        release(e.tex);
}

void TextCache::release(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t = {};
}

TextTexture TextCache::get(const std::string& text, int pixelSize, int align, Vec2 box,
                           int minPixelSize) {
    if (text.empty() || pixelSize <= 0) return {};
    // Inputs are normalised before the key is built: sizes 2000 and 1024 share one entry, as do
    // box widths 99.6 and 100.2. The check above leaves pixelSize at least 1, which the clamp of
    // minPixelSize needs for its bounds.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    align = std::clamp(align, 0, 2);
    int boxW = static_cast<int>(std::lround(std::max(box.x, 0.f)));
    int boxH = static_cast<int>(std::lround(std::max(box.y, 0.f)));
    minPixelSize = std::clamp(minPixelSize, 1, pixelSize);
    auto key = std::make_tuple(text, pixelSize, align, boxW, boxH, minPixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.tex;
    }
    noteFrameStep("draw");
    if (!fonts_.ready()) return {};
    TextLayout layout =
        layoutText(text, {float(boxW), float(boxH)}, pixelSize, minPixelSize, fonts_);
    if (!layout.fits) {
        static std::set<std::string> told; // once per text, not once per frame
        if (told.insert(text).second)
            log::warning("RENDER: text '" + text + "' is larger than its box even at its " +
                         "smallest size");
    }
    SDL_Surface* s = fonts_.render(layout.lines, layout.pixelSize, align);
    noteFrameStep("text");
    if (!s) {
        log::error("RENDER: cannot render text '" + text + "': " + SDL_GetError());
        entries_[key] = {}; // do not retry every frame
        return {};
    }
    Entry e;
    e.tex.width = s->w;
    e.tex.height = s->h;
    e.tex.sourceId = newSourceId();
    if (store_ != PixelStore::Surface) {
        e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (!e.tex.texture) {
            log::error(std::string("RENDER: cannot upload text texture: ") + SDL_GetError());
            SDL_FreeSurface(s);
            entries_[key] = {};
            return {};
        }
        SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
    }
    // From here the entry owns the surface, or it is freed because the texture has its own copy of
    // the pixels.
    if (store_ != PixelStore::Texture)
        e.tex.surface = s;
    else
        SDL_FreeSurface(s);
    e.lastUse = frame_;
    return (entries_[key] = e).tex;
}

void TextCache::endFrame() {
    ++frame_;
    // The counter has already moved on, so text last used in frame 10 goes when it reaches 311.
    dropStale(entries_, [](Entry& e) { release(e.tex); });
    fonts_.endFrame();
}

} // namespace eng::sdl
