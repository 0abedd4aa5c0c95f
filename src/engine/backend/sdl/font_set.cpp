/*
 * Splits lines of UTF-8 text into pieces that one font each can draw, then measures them or paints
 * them white onto an ARGB surface. Measuring and drawing share the same splitting, so both pick
 * the same fonts. Font files are read on first need and tried once; faces are opened over those
 * bytes per font and pixel size and kept in a cache. Ending a frame advances the clock that ages
 * this cache and may close faces, so a face pointer must not be kept across it. Once the default
 * font fails, no face is handed out again.
 */
#include "engine/backend/sdl/font_set.h"

#include <algorithm>

#include "eng/core/assets.h"
#include "eng/core/log.h"

namespace eng::sdl {

namespace {
constexpr int kProbeSize = 32; ///< glyph coverage does not depend on size
constexpr int kMaxPixelSize = 1024;

// Controls, spaces and the zero-width and direction marks U+200B to U+200F need no glyph, so they
// are neither reported missing nor a reason to change font.
bool blank(char32_t c) {
    return c < 0x20 || c == ' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x200B && c <= 0x200F);
}

// Takes over `s`: it is returned as it is or freed, even when the conversion fails, so the caller
// frees only the result. Null passes through, which lets a failed render call be wrapped directly.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}
} // namespace

// A position in this list is the font index used in `bytes_`, `tried_`, `faces_` and
// `Piece::font`. Index 0 must stay the default font, as its failure stops all text and its line
// skip spaces the lines.
const std::vector<FontSet::FontFile>& FontSet::files() {
    static const std::vector<FontFile> kFiles = {
        {"fonts/DejaVuSans-Bold.ttf", Script::Common},
        {"fonts/NotoSansArabic-Bold.ttf", Script::Arabic},
        {"fonts/NotoSansDevanagari-Bold.ttf", Script::Devanagari},
        {"fonts/NotoSansSC-Bold.otf", Script::Han},
    };
    return kFiles;
}

FontSet::FontSet() : bytes_(files().size()), tried_(files().size(), false) {
    ttfReady_ = TTF_Init() == 0; // reference counted by SDL2_ttf
    if (!ttfReady_) {
        log::error(std::string("RENDER: cannot start SDL2_ttf, text is not drawn: ") +
                   TTF_GetError());
        failed_ = true;
    }
}

FontSet::~FontSet() {
    // Faces read from `bytes_` without a copy, so they are closed here, before SDL2_ttf shuts down
    // and before the members are destroyed.
    for (auto& [key, f] : faces_)
        TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

bool FontSet::ready() {
    return !failed_ && loaded(0);
}

// After the first attempt the answer is simply whether bytes are held, so a missing file is logged
// once. Only index 0 sets `failed_`; without another font, its characters fall to the remaining
// ones.
bool FontSet::loaded(int index) {
    auto i = static_cast<size_t>(index);
    if (tried_[i]) return !bytes_[i].empty();
    tried_[i] = true;
    const char* path = files()[i].path;
    auto bytes = readAssetBytes(path);
    if (!bytes || bytes->empty()) {
        std::string msg = std::string("ASSETS: cannot load font '") + path +
                          "': " + (bytes ? "empty file" : bytes.error().message);
        if (index == 0) {
            log::error(msg);
            failed_ = true;
        } else {
            log::warning(msg);
        }
        return false;
    }
    bytes_[i] = std::move(*bytes);
    return true;
}

TTF_Font* FontSet::face(int index, int pixelSize) {
    if (failed_ || !loaded(index)) return nullptr;
    // Clamped before the key is made, so sizes 1024 and 5000 share one face and 0 becomes 1.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(index, pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    auto& bytes = bytes_[static_cast<size_t>(index)];
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` to SDL2_ttf, which closes it with the font or on failure.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        log::error(std::string("ASSETS: cannot load font '") +
                   files()[static_cast<size_t>(index)].path + "': " + TTF_GetError());
        bytes.clear(); // tried_ stays set: never again
        if (index == 0) failed_ = true;
        return nullptr;
    }
    faces_[key] = {f, frame_};
    return f;
}

// Tries the fonts listed for `preferred` first, then the whole list in order, and returns -1 when
// none has the glyph. pieces() turns that into the default font, while missingGlyphs() reports it.
int FontSet::fontFor(char32_t c, Script preferred) {
    if (auto it = fontOf_.find(c); it != fontOf_.end() && preferred == scriptOf(c))
        return it->second;
    auto has = [&](int i) {
        TTF_Font* f = face(i, kProbeSize);
        return f && TTF_GlyphIsProvided32(f, c);
    };
    int found = -1;
    const auto& fs = files();
    for (size_t i = 0; i < fs.size() && found < 0; ++i)
        if (fs[i].script == preferred && preferred != Script::Common && has(int(i))) found = int(i);
    for (size_t i = 0; i < fs.size() && found < 0; ++i)
        if (has(int(i))) found = int(i);
    // The cache is keyed by character alone, so only answers for the character's own script are
    // stored. A miss is stored too, sparing later probes.
    if (preferred == scriptOf(c)) fontOf_[c] = found;
    return found;
}

// Cuts each run wherever the chosen font changes. The probes use one fixed size, so the cuts do
// not depend on the size the text is drawn at.
std::vector<FontSet::Piece> FontSet::pieces(std::string_view line) {
    std::vector<Piece> out;
    for (const TextRun& run : visualRuns(line)) {
        std::vector<char32_t> cs = decodeUtf8(run.text);
        Script runScript = mainScript(run.text);
        std::vector<Piece> ps;
        int current = -1;
        for (size_t i = 0; i < cs.size(); ++i) {
            char32_t c = cs[i];
            Script s = scriptOf(c);
            int f;
            if (s != Script::Common) {
                f = fontFor(c, s);
            } else {
                // Spaces, digits and marks stay in the font around them where it has them.
                int near = current;
                // Looks ahead only at the start of a run, before any font is current. In "12"
                // followed by a Devanagari letter, the digits take that letter's font if it has
                // them.
                for (size_t j = i + 1; near < 0 && j < cs.size(); ++j)
                    if (scriptOf(cs[j]) != Script::Common) near = fontFor(cs[j], scriptOf(cs[j]));
                TTF_Font* nf = near >= 0 ? face(near, kProbeSize) : nullptr;
                f = nf && (blank(c) || TTF_GlyphIsProvided32(nf, c)) ? near
                                                                     : fontFor(c, Script::Common);
            }
            if (f < 0) f = 0;
            if (ps.empty() || ps.back().font != f)
                ps.push_back({f, {}, run.rightToLeft, runScript});
            ps.back().text += encodeUtf8(c);
            current = f;
        }
        // Pieces are set from left to right, so in a right-to-left run the one read first has to
        // come last.
        if (run.rightToLeft) std::reverse(ps.begin(), ps.end());
        out.insert(out.end(), ps.begin(), ps.end());
    }
    return out;
}

// Pieces share a face when font and size match, so direction and script are set anew on every
// call. Use the face before asking for the next piece's.
TTF_Font* FontSet::shapedFace(const Piece& p, int pixelSize) {
    TTF_Font* f = face(p.font, pixelSize);
    if (!f) return nullptr;
    // Without HarfBuzz these fail and text is drawn unshaped, left to right.
    TTF_SetFontDirection(f, p.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Latin keeps the script unset, as English text has always been shaped (a script turns
    // on the font's kerning and would move every English label a little).
    TTF_SetFontScriptName(f, scriptTag(p.script == Script::Latin ? Script::Common : p.script));
    return f;
}

// SDL2_ttf gives descent as a negative number. Fonts with 30/-8 and 34/-6 together need ascent 34
// and descent 8. An empty line takes the default font's values, so it still has a height.
FontSet::Metrics FontSet::metrics(const std::vector<Piece>& ps, int pixelSize) {
    Metrics m;
    auto add = [&](int index) {
        TTF_Font* f = face(index, pixelSize);
        if (!f) return;
        m.ascent = std::max(m.ascent, TTF_FontAscent(f));
        m.descent = std::max(m.descent, -TTF_FontDescent(f));
    };
    if (ps.empty()) add(0);
    for (auto& p : ps)
        add(p.font);
    return m;
}

float FontSet::lineWidth(std::string_view line, int pixelSize) {
    int total = 0;
    for (auto& p : pieces(line)) {
        TTF_Font* f = shapedFace(p, pixelSize);
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, p.text.c_str(), &w, &h) == 0) total += w;
    }
    return float(total);
}

float FontSet::lineHeight(std::string_view, int pixelSize) {
    return float(pitch(pixelSize));
}

// Falls back to the pixel size when the default font has no face.
int FontSet::pitch(int pixelSize) {
    TTF_Font* f = face(0, pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

// Lists each character once, in order of first appearance. U+FFFD counts as missing even if a font
// can draw it.
std::vector<char32_t> FontSet::missingGlyphs(std::string_view text) {
    std::vector<char32_t> out;
    for (char32_t c : decodeUtf8(text))
        if (!blank(c) && (c == 0xFFFD || fontFor(c, scriptOf(c)) < 0) &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

// `lines` must hold at least one entry, and the caller frees the surface. Text in one font, script
// and direction is laid out by SDL2_ttf; anything else is assembled piece by piece.
SDL_Surface* FontSet::render(const std::vector<std::string>& lines, int pixelSize, int align) {
    if (!ready()) return nullptr;
    std::vector<std::vector<Piece>> laid;
    bool onePiece = true;
    for (auto& l : lines) {
        laid.push_back(pieces(l));
        auto& ps = laid.back();
        // An empty first line compares as default font, left to right, Common. A Latin line after
        // it therefore differs in script and takes the piecewise path, while empty later lines
        // change nothing.
        const Piece& first = laid.front().empty() ? Piece{} : laid.front().front();
        if (ps.size() > 1 ||
            (!ps.empty() && (ps[0].font != first.font || ps[0].rightToLeft != first.rightToLeft ||
                             ps[0].script != first.script)))
            onePiece = false;
    }
    const SDL_Color white{255, 255, 255, 255};
    // The Noto fonts keep room for stacked marks (Arabic's line skip is twice its size), so lines
    // are set the default font's line skip apart in every script; SDL2_ttf would use the
    // font's own.
    if (onePiece && (lines.size() == 1 || laid.front().empty() || laid.front()[0].font == 0)) {
        // One font, script and direction: SDL2_ttf lays the lines out itself.
        Piece p = laid.front().empty() ? Piece{} : laid.front().front();
        TTF_Font* f = shapedFace(p, pixelSize);
        if (!f) return nullptr;
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i)
            joined += (i ? "\n" : "") + lines[i];
        static_assert(TTF_WRAPPED_ALIGN_LEFT == 0 && TTF_WRAPPED_ALIGN_CENTER == 1 &&
                      TTF_WRAPPED_ALIGN_RIGHT == 2);
        TTF_SetFontWrappedAlign(f, std::clamp(align, 0, 2));
        // Wrap length 0 breaks lines at '\n' only.
        return toArgb(TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), white, 0));
    }
    // Several fonts or directions on a line: each piece drawn alone, set on one baseline.
    struct Line {
        // Owned here until the drawing loop below frees them; `lift` holds one entry per part.
        std::vector<SDL_Surface*> parts;
        std::vector<int> lift;
        int width = 0;
        Metrics m;
    };
    std::vector<Line> out(laid.size());
    int width = 0, height = 0;
    bool ok = true;
    for (size_t i = 0; i < laid.size(); ++i) {
        Line& ln = out[i];
        ln.m = metrics(laid[i], pixelSize);
        for (auto& p : laid[i]) {
            TTF_Font* f = shapedFace(p, pixelSize);
            SDL_Surface* s = f ? toArgb(TTF_RenderUTF8_Blended(f, p.text.c_str(), white)) : nullptr;
            if (!s) {
                ok = false;
                // Carries on after a failure, so the surfaces already made still reach the loop
                // that frees them.
                continue;
            }
            ln.parts.push_back(s);
            // Moves a piece down until its baseline meets the line's: ascent 30 in a line of
            // ascent 34 gives 4.
            ln.lift.push_back(ln.m.ascent - TTF_FontAscent(f));
            ln.width += s->w;
        }
        width = std::max(width, ln.width);
        // Only the last line adds its full height. Three lines with pitch 40 and a last line of 34
        // + 8 make 122 pixels.
        height += i + 1 < laid.size() ? pitch(pixelSize) : ln.m.ascent + ln.m.descent;
    }
    SDL_Surface* dst =
        ok && width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    // White and clear: the pieces are white, so blending them keeps their colour exactly while
    // a piece's clear margin (Noto's tall line box) leaves the line above it as it was.
    if (dst) SDL_FillRect(dst, nullptr, 0x00ffffff);
    int top = 0;
    // Runs even without `dst`, because this is where the parts are freed.
    for (auto& ln : out) {
        // In a width of 200, a line of 120 starts at 0, 40 or 80 for left, centre or right.
        int x = align == 0 ? 0 : align == 2 ? width - ln.width : (width - ln.width) / 2;
        for (size_t k = 0; k < ln.parts.size(); ++k) {
            if (dst) {
                SDL_SetSurfaceBlendMode(ln.parts[k], SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, top + ln.lift[k], ln.parts[k]->w, ln.parts[k]->h};
                SDL_BlitSurface(ln.parts[k], nullptr, dst, &at);
            }
            x += ln.parts[k]->w;
            SDL_FreeSurface(ln.parts[k]);
        }
        top += pitch(pixelSize);
    }
    if (!ok) SDL_SetError("a piece of the text could not be drawn: %s", TTF_GetError());
    return dst;
}

void FontSet::endFrame() {
    ++frame_;
    // Text that changes size (a zoom) opens a face per pixel size; each holds glyph caches.
    for (auto it = faces_.begin(); it != faces_.end();) {
        // A face last used in frame 10 survives until the counter reaches 311. Probe faces stay
        // open, since choosing fonts keeps coming back to them.
        if (frame_ - it->second.lastUse <= kStaleFrames || it->first.second == kProbeSize) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        it = faces_.erase(it);
    }
}

} // namespace eng::sdl
