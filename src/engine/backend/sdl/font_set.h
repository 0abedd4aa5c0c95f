#pragma once
// The fonts text is drawn in: one per script (the first one for everything else), each
// character in the first font of its script's choice that has it, shaped by SDL2_ttf's
// HarfBuzz in its script and direction. Measures lines for layout and draws them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/core/text_layout.h"

namespace eng::sdl {

class FontSet : public TextMeasure {
  public:
    struct FontFile {
        const char* path; ///< below the asset root
        Script script;    ///< the script it is chosen for first (Common: the default font)
    };
    /// The default font first; the rest in the order they are tried for a missing glyph.
    static const std::vector<FontFile>& files();

    FontSet();
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// False when SDL2_ttf or the default font cannot be loaded (logged once); nothing draws.
    bool ready();
    float lineWidth(std::string_view line, int pixelSize) override;
    float lineHeight(std::string_view line, int pixelSize) override;
    /// The characters of `text` no font has a glyph for (spaces and controls aside).
    std::vector<char32_t> missingGlyphs(std::string_view text);
    /// The lines drawn white, each aligned 0 left, 1 centre, 2 right, as ARGB8888; null for
    /// empty text or on failure (logged).
    SDL_Surface* render(const std::vector<std::string>& lines, int pixelSize, int align);
    /// Ends a frame: closes sizes unused for a while.
    void endFrame();

  private:
    struct Piece {
        int font = 0;
        std::string text;
        bool rightToLeft = false;
        Script script = Script::Common;
    };
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::uint64_t kStaleFrames = 300;

    /// The line's pieces in visual order, each in one font, script and direction.
    std::vector<Piece> pieces(std::string_view line);
    /// Which font draws `c` (the default one when none has it).
    int fontFor(char32_t c, Script preferred);
    bool loaded(int index);
    /// The face of font `index` at `pixelSize`, set for the piece's script and direction.
    TTF_Font* face(int index, int pixelSize);
    TTF_Font* shapedFace(const Piece& p, int pixelSize);
    /// Ascent and descent (positive) of a line's fonts together.
    struct Metrics {
        int ascent = 0, descent = 0;
    };
    Metrics metrics(const std::vector<Piece>& ps, int pixelSize);
    /// How far apart lines are set: the default font's line skip.
    int pitch(int pixelSize);

    bool ttfReady_ = false;
    bool failed_ = false;
    std::vector<std::vector<std::uint8_t>> bytes_; ///< per file; outlive every face opened
    std::vector<bool> tried_;
    std::map<std::pair<int, int>, Face> faces_; ///< by font and pixel size
    std::map<char32_t, int> fontOf_;
    std::uint64_t frame_ = 1;
};

} // namespace eng::sdl
