#pragma once
// Draws a RenderList on one SDL renderer: letterboxed, y flipped to SDL's top-left origin,
// items back to front with tint, rotation, fill and masks. Owns the renderer's texture caches;
// the renderer itself must outlive the canvas. On SDL's software renderer, tinted, scaled or
// turned sprites are drawn from cached ready-made copies (soft_variants.h), since the software
// blitter is only fast at plain copies.
#include <SDL.h>

#include <vector>

#include "eng/core/letterbox.h"
#include "eng/core/render_list.h"
#include "engine/backend/sdl/mask_layer.h"
#include "engine/backend/sdl/scaled_draw.h"
#include "engine/backend/sdl/soft_variants.h"
#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/text_cache.h"

namespace eng::sdl {

class Canvas {
  public:
    /// Draws through `renderer`. With the software renderer's own `target` surface given,
    /// sprites and fills go straight into the surface (span_image.h). `asAccelerated` draws
    /// with the plain renderer calls an accelerated renderer gets even on the software one.
    explicit Canvas(SDL_Renderer* renderer, SDL_Surface* target = nullptr,
                    bool asAccelerated = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Draws the whole frame into the renderer's target of `outW`×`outH` pixels (black bars
    /// around the letterboxed frame); does not present.
    void draw(const RenderList& frame, int outW, int outH);
    /// Placement of the last frame drawn.
    const Letterbox& letterbox() const { return box_; }
    /// The sprite textures of this canvas.
    SpriteCache& sprites() { return sprites_; }
    /// True on SDL's software renderer.
    bool software() const { return software_; }

  private:
    /// One textured (or, without texture, solid) quad in output pixels.
    struct Quad {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; ///< CPU copy of the texture (software renderer)
        std::uint64_t sourceId = 0;
        SDL_Rect src{};
        SDL_FRect dst{}; ///< the whole quad; `fill` cuts it when drawn
        float fill = 1;
        double angle = 0;   ///< SDL degrees, clockwise on screen
        SDL_FPoint pivot{}; ///< rotation centre relative to dst
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{255, 255, 255, 255};
        bool placeholder = false; ///< stands in for a sprite that cannot be loaded
    };

    bool spriteQuad(const std::string& sprite, Vec2 center, Vec2 size, Vec2 scale, float rotation,
                    Quad& q);
    bool itemQuad(const DrawItem& item, Quad& q);
    void drawQuad(const Quad& q);
    void drawSoft(const Quad& q);
    void fillRect(const SDL_FRect& r, SDL_Color c);
    void blit(const SoftVariant& v, const SDL_Rect& src, const SDL_Rect& dst, Uint8 opacity);
    SDL_Rect bounds(const Quad& q, const SDL_Rect& clip) const;
    void captureMasks(const RenderList& frame, int outW, int outH);
    /// Whether the rasters the kept mask coverage was drawn from are still the ones a mask of
    /// theirs would get (a stand-in raster is replaced once its size has settled).
    bool maskRastersHeld();
    /// The quads of masks from `from` on, as black silhouettes; returns their bounds.
    SDL_Rect maskQuads(const RenderList& frame, std::size_t from, int outW, int outH,
                       std::vector<Quad>& quads);
    /// Adds the frame's new masks to the kept coverage; false when it must be read anew.
    bool extendMasks(const RenderList& frame, int outW, int outH);
    void runCommands();

    /// Direct drawing is recorded first and then run one band of rows at a time, so each band
    /// stays in the processor's cache while every item crossing it is drawn.
    struct Command {
        const SpanImage* image = nullptr; ///< null: a fill (or a scaled raster)
        SDL_Rect src{};                   ///< image part
        SDL_Rect rect{};                  ///< image top-left (x, y), or the filled rectangle
        SDL_Color color{};                ///< a fill's colour; an image's opacity is its alpha
        bool replace = false;             ///< fill without blending
        SDL_Rect clip{};
        const MaskFilter* filter = nullptr;
        const SDL_Surface* raster = nullptr; ///< drawn scaled through `scaled`
        ScaledDraw scaled{};
    };

    /// True when `c` paints every pixel of `area` opaque.
    static bool hidesAll(const Command& c, const SDL_Rect& area);

    SDL_Renderer* renderer_;
    bool software_;
    SDL_Surface* target_; ///< set only when drawing straight into the software target
    SDL_Rect clip_{};     ///< where direct drawing may touch
    const MaskFilter* filter_ = nullptr; ///< the mask direct drawing obeys, if any
    std::vector<Command> commands_;
    std::vector<std::vector<std::uint32_t>> bands_; ///< per band of rows, the commands crossing it
    Letterbox box_;
    SpriteCache sprites_;
    TextCache text_;
    MaskLayer masks_;
    struct MaskRaster {
        std::string sprite;
        Vec2 size, scale;
        std::uint64_t sourceId = 0;
    };
    std::vector<MaskRaster> maskRasters_; ///< one per sprite and size among the kept masks
    SoftVariants variants_;
    LiveRasters live_;
    SDL_Texture* white_ = nullptr;        ///< 1×1, for rotated rectangles
    SDL_Surface* whiteSurface_ = nullptr; ///< the same, for the software path
    std::uint64_t whiteId_ = 0;
};

} // namespace eng::sdl
