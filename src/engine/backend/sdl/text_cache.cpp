#include "engine/backend/sdl/text_cache.h"

#include <algorithm>

#include "engine/backend/sdl/soft_transform.h"
#include "platform/assets.h"
#include "platform/frame_stats.h"
#include "platform/log.h"

namespace eng::sdl {

namespace {
constexpr int kMaxPixelSize = 1024;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, PixelStore store)
    : renderer_(renderer), store_(store) {
    ttfReady_ = TTF_Init() == 0; // reference counted by SDL2_ttf
    if (!ttfReady_) {
        log::error(std::string("RENDER: cannot start SDL2_ttf, text is not drawn: ") +
                   TTF_GetError());
        fontFailed_ = true;
    }
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        release(e.tex);
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

void TextCache::release(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t = {};
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontFailed_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    std::string err;
    if (fontBytes_.empty()) {
        auto bytes = readAssetBytes(kFontPath, err);
        if (!bytes || bytes->empty()) {
            log::error(std::string("ASSETS: cannot load font '") + kFontPath +
                       "': " + (bytes ? "empty file" : err));
            fontFailed_ = true;
            return nullptr;
        }
        fontBytes_ = std::move(*bytes);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        log::error(std::string("ASSETS: cannot load font '") + kFontPath + "': " + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = {f, frame_};
    return f;
}

TextTexture TextCache::get(const std::string& text, int pixelSize, int align) {
    if (text.empty() || pixelSize <= 0) return {};
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    align = std::clamp(align, 0, 2);
    auto key = std::make_tuple(text, pixelSize, align);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.tex;
    }
    noteFrameStep("draw");
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    static_assert(TTF_WRAPPED_ALIGN_LEFT == 0 && TTF_WRAPPED_ALIGN_CENTER == 1 &&
                  TTF_WRAPPED_ALIGN_RIGHT == 2);
    TTF_SetFontWrappedAlign(f, align);
    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, 0);
    noteFrameStep("text");
    if (!s) {
        log::error("RENDER: cannot render text '" + text + "': " + TTF_GetError());
        entries_[key] = {}; // do not retry every frame
        return {};
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
        if (!s) {
            log::error(std::string("RENDER: cannot convert text: ") + SDL_GetError());
            entries_[key] = {};
            return {};
        }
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
    if (store_ != PixelStore::Texture)
        e.tex.surface = s;
    else
        SDL_FreeSurface(s);
    e.lastUse = frame_;
    return (entries_[key] = e).tex;
}

void TextCache::endFrame() {
    ++frame_;
    dropStale(entries_, [](Entry& e) { release(e.tex); });
    // Text that changes size (a zoom) opens a face per pixel size; each holds glyph caches.
    dropStale(fonts_, [](Font& f) { TTF_CloseFont(f.font); });
}

} // namespace eng::sdl
