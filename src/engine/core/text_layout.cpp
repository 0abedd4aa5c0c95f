/*
 * Breaks UTF-8 text into lines for a box, finds a pixel size that fits, and splits a line of mixed
 * direction into runs in display order. layoutText tries sizes, calling breakLines for each
 * paragraph when the box has a width, and the caller's TextMeasure supplies the widths and
 * heights. Its lines stay in reading order; visualRuns is a separate step that takes one line. The
 * script, breaking and direction rules rest on the same code point range tests.
 */
#include "eng/core/text_layout.h"

#include <algorithm>

namespace eng {

// A byte that starts no complete sequence becomes U+FFFD and decoding resumes at the very next
// byte, so one damaged character does not swallow those after it.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the number of following bytes: 0xC3 >> 5 is 6, so one
        // follows. A stray continuation byte such as 0xA9 matches none and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For C3 A9 that is 3, then 3 << 6 | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of decodeUtf8, 6 bits to each following byte: U+20AC becomes E2 82 AC.
std::string encodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

namespace {
bool in(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// Includes the Arabic digits, so callers that treat digits differently must test for them as well.
bool isArabic(char32_t c) {
    return in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) ||
           in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF);
}
bool isArabicDigit(char32_t c) {
    return in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9);
}

// Wider than its name: kana and the fullwidth forms count too. Hangul syllables do not, so Korean
// text breaks at its spaces.
bool isHan(char32_t c) {
    return in(c, 0x2E80, 0x2FFF) || in(c, 0x3040, 0x30FF) || in(c, 0x3100, 0x31FF) ||
           in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) ||
           in(c, 0xFF00, 0xFFEF) || in(c, 0x20000, 0x2FFFF);
}
bool isCjkPunct(char32_t c) {
    return in(c, 0x3000, 0x303F) || in(c, 0xFF01, 0xFF0F);
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0;
}

// Characters a line may not start with, and may not end with (kinsoku, in short).
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"!%),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011"
        U"\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F";
    return kSet.find(c) != std::u32string_view::npos;
}
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\uFF08";
    return kSet.find(c) != std::u32string_view::npos;
}
bool breaksAround(char32_t c) {
    return isHan(c) || isCjkPunct(c);
}

// Bidirectional classes, reduced to what labels hold (no explicit embeddings).
enum class Bidi { L, R, EN, AN, CS, ET, N };

// The order of the tests matters: the Arabic digits, comma (0x060C) and percent sign (0x066A) lie
// inside the Arabic block and must be sorted out before isArabic claims them.
Bidi bidiOf(char32_t c) {
    if (c >= '0' && c <= '9') return Bidi::EN;
    if (isArabicDigit(c)) return Bidi::AN;
    if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0x060C || c == 0x00A0) return Bidi::CS;
    if (c == '%' || c == '$' || c == '#' || c == '+' || c == '-' || c == 0x066A) return Bidi::ET;
    if (isArabic(c)) return Bidi::R;
    // Setting bit 0x20 folds capitals onto small letters, so one range test covers both.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Bidi::L : Bidi::N;
    if (in(c, 0x2000, 0x206F) || isCjkPunct(c) || in(c, 0x00A1, 0x00BF) || c == 0x00D7 ||
        c == 0x00F7)
        return Bidi::N;
    return Bidi::L;
}

std::string encodeAll(const std::vector<char32_t>& cs, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i)
        s += encodeUtf8(cs[i]);
    return s;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

// Arabic digits fall through to Common, so a number alone does not decide the script.
Script scriptOf(char32_t c) {
    if (isArabic(c) && !isArabicDigit(c)) return Script::Arabic;
    if (in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (isHan(c)) return Script::Han;
    if (((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || in(c, 0x00C0, 0x024F) || in(c, 0x1E00, 0x1EFF))
        return Script::Latin;
    return Script::Common;
}

// The first character with a script of its own decides: "12 abc" is Latin, and text of digits and
// signs is Common.
Script mainScript(std::string_view text) {
    for (char32_t c : decodeUtf8(text))
        if (Script s = scriptOf(c); s != Script::Common) return s;
    return Script::Common;
}

// The tags are ISO 15924 codes; Common has no script to name and gets "Zzzz".
const char* scriptTag(Script s) {
    switch (s) {
    case Script::Latin:
        return "Latn";
    case Script::Arabic:
        return "Arab";
    case Script::Devanagari:
        return "Deva";
    case Script::Han:
        return "Hani";
    case Script::Common:
        break;
    }
    return "Zzzz";
}

// A reduced form of the Unicode bidirectional algorithm: classify the characters, settle numbers,
// signs and neutrals, give levels, then reorder. Runs come back from left to right, but the
// characters inside a run keep their reading order, and the flag says which runs go right to left.
// The passes build on each other, so their order must stay.
std::vector<TextRun> visualRuns(std::string_view line) {
    std::vector<char32_t> cs = decodeUtf8(line);
    size_t n = cs.size();
    if (n == 0) return {};
    std::vector<Bidi> t(n);
    for (size_t i = 0; i < n; ++i)
        t[i] = bidiOf(cs[i]);
    // The first strong character sets the direction of the line; without one it is left to right.
    int base = 0;
    for (Bidi b : t)
        if (b == Bidi::L || b == Bidi::R) {
            base = b == Bidi::R ? 1 : 0;
            break;
        }
    // European digits after Arabic letters are Arabic numbers; after Latin ones, Latin.
    Bidi strong = base ? Bidi::R : Bidi::L;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == Bidi::L || t[i] == Bidi::R) strong = t[i];
        if (t[i] == Bidi::EN && strong == Bidi::R) t[i] = Bidi::AN;
    }
    // A separator between two numbers of a kind, and signs beside European numbers, join them.
    for (size_t i = 1; i + 1 < n; ++i)
        if (t[i] == Bidi::CS && t[i - 1] == t[i + 1] &&
            (t[i - 1] == Bidi::EN || t[i - 1] == Bidi::AN))
            t[i] = t[i - 1];
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != Bidi::ET) continue;
        size_t j = i;
        while (j < n && t[j] == Bidi::ET)
            ++j;
        // A stretch of signs is settled as a whole: in "50%" the sign joins the number. Digits
        // after Arabic letters are already AN here, so a sign beside those turns neutral.
        bool nearNumber = (i > 0 && t[i - 1] == Bidi::EN) || (j < n && t[j] == Bidi::EN);
        for (size_t k = i; k < j; ++k)
            t[k] = nearNumber ? Bidi::EN : Bidi::N;
        // The loop's own ++i then lands on j, the first character after the stretch.
        i = j - 1;
    }
    for (auto& b : t)
        if (b == Bidi::CS || b == Bidi::ET) b = Bidi::N;
    strong = base ? Bidi::R : Bidi::L;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == Bidi::L || t[i] == Bidi::R) strong = t[i];
        // Digits after Latin text become part of it, so "abc 12" stays one run.
        if (t[i] == Bidi::EN && strong == Bidi::L) t[i] = Bidi::L;
    }
    // Neutrals take the direction on both sides of them (numbers count as right to left),
    // or the line's own.
    auto dir = [](Bidi b) { return b == Bidi::L ? Bidi::L : Bidi::R; };
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != Bidi::N) continue;
        size_t j = i;
        while (j < n && t[j] == Bidi::N)
            ++j;
        Bidi before = i > 0 ? dir(t[i - 1]) : (base ? Bidi::R : Bidi::L);
        Bidi after = j < n ? dir(t[j]) : (base ? Bidi::R : Bidi::L);
        Bidi r = before == after ? before : (base ? Bidi::R : Bidi::L);
        for (size_t k = i; k < j; ++k)
            t[k] = r;
        i = j - 1;
    }
    std::vector<int> level(n);
    for (size_t i = 0; i < n; ++i) {
        // Odd levels run right to left, even ones left to right. Numbers get 2 in either kind of
        // line, so they read left to right inside Arabic text.
        if (base == 0)
            level[i] = t[i] == Bidi::R ? 1 : (t[i] == Bidi::AN || t[i] == Bidi::EN) ? 2 : 0;
        else
            level[i] = t[i] == Bidi::R ? 1 : 2;
    }
    struct Span {
        size_t from, to;
        int level;
    };
    std::vector<Span> spans;
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j < n && level[j] == level[i])
            ++j;
        spans.push_back({i, j, level[i]});
        i = j;
    }
    // From the highest level down to the lowest odd one, reverse each stretch at or above it.
    int top = 0, lowestOdd = 99;
    // Example, with capitals for Arabic: "abc ABC 12" gives "abc " at level 0, "ABC " at 1 and
    // "12" at 2. Reversing the stretch at level 1 and above yields "abc ", "12", "ABC ". With no
    // odd level, lowestOdd stays 99 and nothing is reversed.
    for (auto& s : spans) {
        top = std::max(top, s.level);
        if (s.level % 2) lowestOdd = std::min(lowestOdd, s.level);
    }
    for (int lv = top; lv >= lowestOdd && lv > 0; --lv)
        for (size_t i = 0; i < spans.size();) {
            if (spans[i].level < lv) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < spans.size() && spans[j].level >= lv)
                ++j;
            std::reverse(spans.begin() + static_cast<long>(i),
                         spans.begin() + static_cast<long>(j));
            i = j;
        }
    std::vector<TextRun> runs;
    for (auto& s : spans)
        runs.push_back({encodeAll(cs, s.from, s.to), s.level % 2 == 1});
    return runs;
}

// Cuts the paragraph into unbreakable pieces, then fills lines greedily. An empty paragraph yields
// one empty line, so blank lines keep their height.
std::vector<std::string> breakLines(std::string_view paragraph, float width, int pixelSize,
                                    TextMeasure& measure) {
    std::vector<char32_t> cs = decodeUtf8(paragraph);
    // Pieces that never break inside, each with the spaces after it.
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (i > 0 && !piece.empty()) {
            char32_t prev = cs[i - 1], cur = cs[i];
            // The break comes after the last space, not before it: "ab cd" becomes "ab " and "cd".
            bool afterSpace = isSpace(prev) && !isSpace(cur);
            // Han text may break between any two characters, except where a mark would start or
            // end a line wrongly.
            bool between = (breaksAround(prev) || breaksAround(cur)) && !isSpace(cur) &&
                           !isSpace(prev) && !noLineStart(cur) && !noLineEnd(prev);
            if (afterSpace || between) pieces.push_back(std::move(piece)), piece.clear();
        }
        piece += encodeUtf8(cs[i]);
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    std::vector<std::string> lines;
    std::string line;
    for (auto& p : pieces) {
        std::string candidate = line + p;
        // The joined line is measured as a whole, without trailing spaces, so a space at the edge
        // does not force a break. A piece wider than the limit still gets a line to itself.
        if (line.empty() || measure.lineWidth(trimEnd(candidate), pixelSize) <= width) {
            line = std::move(candidate);
            continue;
        }
        lines.emplace_back(trimEnd(line));
        line = p;
    }
    lines.emplace_back(trimEnd(line));
    return lines;
}

// Returns the largest size from minPixelSize to pixelSize that fits. If even the smallest does
// not, that layout comes back with fits false.
TextLayout layoutText(std::string_view text, Vec2 box, int pixelSize, int minPixelSize,
                      TextMeasure& measure) {
    std::vector<std::string_view> paragraphs;
    // Empty paragraphs are kept: "a\n\nb" gives three, and a trailing newline adds an empty last
    // one.
    for (size_t from = 0;;) {
        size_t nl = text.find('\n', from);
        paragraphs.push_back(text.substr(from, nl == std::string_view::npos ? nl : nl - from));
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    // Lays out the whole text at one size. A box side of 0 or less means no limit on that side,
    // and without a width the paragraphs are not wrapped.
    auto at = [&](int px) {
        TextLayout l;
        l.pixelSize = px;
        for (auto p : paragraphs) {
            if (box.x > 0) {
                auto broken = breakLines(p, box.x, px, measure);
                l.lines.insert(l.lines.end(), broken.begin(), broken.end());
            } else {
                l.lines.emplace_back(p);
            }
        }
        for (auto& ln : l.lines) {
            l.size.x = std::max(l.size.x, measure.lineWidth(ln, px));
            l.size.y += measure.lineHeight(ln, px);
        }
        l.fits = (box.x <= 0 || l.size.x <= box.x) && (box.y <= 0 || l.size.y <= box.y);
        return l;
    };
    TextLayout best = at(pixelSize);
    if (best.fits) return best;
    // The lower bound is clamped, so a minimum above the wanted size cannot enlarge the text. The
    // wanted size has just failed, so the search ends one below it.
    int lo = std::min(minPixelSize, pixelSize), hi = pixelSize - 1;
    TextLayout floor = at(lo);
    if (!floor.fits) return floor;
    best = floor;
    // Fitting grows no easier with size, so the largest size that fits is found by halving.
    while (lo < hi) {
        // Here lo is known to fit and best is its layout. Rounding up matters: with lo 10 and hi
        // 11, rounding down would try 10 forever. For a range of 10 to 19 where 14 is the largest
        // fit, it tries 15, 12, 13 and 14.
        int mid = (lo + hi + 1) / 2;
        TextLayout l = at(mid);
        if (l.fits) {
            best = std::move(l);
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace eng
