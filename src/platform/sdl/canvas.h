#pragma once
// Draws a RenderList on one SDL renderer: letterboxed, y flipped to SDL's top-left origin,
// items back to front with tint, rotation, fill and masks. Owns the renderer's texture caches;
// the renderer itself must outlive the canvas.
#include <SDL.h>

#include "platform/render_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/mask_layer.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace eng::sdl {

class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Draws the whole frame into the renderer's target of `outW`×`outH` pixels (black bars
    /// around the letterboxed frame); does not present.
    void draw(const RenderList& frame, int outW, int outH);
    /// Placement of the last frame drawn.
    const Letterbox& letterbox() const { return box_; }
    SpriteCache& sprites() { return sprites_; }

private:
    /// One textured (or, without texture, solid) quad in output pixels.
    struct Quad {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;  ///< SDL degrees, clockwise on screen
        SDL_FPoint pivot{}; ///< rotation centre relative to dst
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{255, 255, 255, 255};
        bool placeholder = false; ///< stands in for a sprite that cannot be loaded
    };

    bool spriteQuad(const std::string& sprite, Vec2 center, Vec2 size, Vec2 scale, float rotation,
                    Quad& q);
    bool itemQuad(const DrawItem& item, Quad& q);
    void drawQuad(const Quad& q);
    SDL_Rect bounds(const Quad& q, const SDL_Rect& clip) const;
    void captureMasks(const RenderList& frame, int outW, int outH);

    SDL_Renderer* renderer_;
    Letterbox box_;
    SpriteCache sprites_;
    TextCache text_;
    MaskLayer masks_;
    SDL_Texture* white_ = nullptr; ///< 1×1, for rotated rectangles
};

} // namespace eng::sdl
