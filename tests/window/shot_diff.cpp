// Compares two screenshots of the same frame drawn by different renderers.
//   shot_diff A.png B.png LEVEL SHARE [DIFF.png]
// A pixel of either image differs when, in some channel (R, G, B), it lies more than LEVEL
// outside the range of the other image's pixels within one pixel of it; the images agree when they
// have the same size and at most SHARE percent of pixels differ. Prints the figures either way;
// exit 1 when they do not agree, 2 on bad input. DIFF.png, when given, shows the differing pixels
// in red.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px; // ARGB
};

bool load(const char* path, Image& out) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) {
        std::fprintf(stderr, "shot_diff: cannot read %s: %s\n", path, IMG_GetError());
        return false;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.w = c->w;
    out.h = c->h;
    out.px.resize(std::size_t(c->w) * std::size_t(c->h));
    for (int y = 0; y < c->h; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(c->pixels) + std::ptrdiff_t(y) * c->pitch),
                    c->w, out.px.begin() + std::ptrdiff_t(y) * c->w);
    SDL_FreeSurface(c);
    return true;
}

// How far a's pixel (x, y) lies outside the range b's pixels within one pixel of it span, in
// its worst channel: an edge that GL places half a pixel away from the software rasteriser
// blends to a value between its neighbours', so it lies inside; a missing or wrongly coloured
// sprite does not.
int gapTo(const Image& a, const Image& b, int x, int y) {
    const std::uint32_t p = a.px[std::size_t(y) * std::size_t(a.w) + std::size_t(x)];
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int v = int((p >> shift) & 0xFF), lo = 255, hi = 0;
        for (int by = std::max(0, y - 1); by <= std::min(b.h - 1, y + 1); ++by)
            for (int bx = std::max(0, x - 1); bx <= std::min(b.w - 1, x + 1); ++bx) {
                int q = int((b.px[std::size_t(by) * std::size_t(b.w) + std::size_t(bx)] >> shift) &
                            0xFF);
                lo = std::min(lo, q);
                hi = std::max(hi, q);
            }
        gap = std::max({gap, lo - v, v - hi});
    }
    return gap;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: shot_diff A.png B.png LEVEL SHARE [DIFF.png]\n");
        return 2;
    }
    Image a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    const int level = std::atoi(argv[3]);
    const double share = std::atof(argv[4]);
    if (a.w != b.w || a.h != b.h) {
        std::printf("%s: %dx%d against %dx%d\n", argv[2], a.w, a.h, b.w, b.h);
        return 1;
    }
    long differing = 0;
    int worst = 0;
    std::vector<std::uint32_t> marks(a.px.size(), 0);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            int gap = std::max(gapTo(a, b, x, y), gapTo(b, a, x, y));
            worst = std::max(worst, gap);
            std::size_t i = std::size_t(y) * std::size_t(a.w) + std::size_t(x);
            if (gap > level) {
                ++differing;
                marks[i] = 0xFFFF0000u;
            } else {
                marks[i] = 0xFF000000u | ((a.px[i] >> 2) & 0x3F3F3Fu); // the frame, dimmed
            }
        }
    double pct = 100.0 * double(differing) / double(a.px.size());
    bool agree = pct <= share;
    std::printf(
        "%s: %.3f %% of pixels differ by more than %d (allowed %.3f %%), largest gap %d%s\n",
        argv[2], pct, level, share, worst, agree ? "" : ": DIFFERENT");
    if (argc == 6) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(marks.data(), a.w, a.h, 32, a.w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            IMG_SavePNG(s, argv[5]);
            SDL_FreeSurface(s);
        }
    }
    return agree ? 0 : 1;
}
