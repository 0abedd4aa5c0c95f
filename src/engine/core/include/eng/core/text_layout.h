#pragma once
// Fitting a label into its box: line breaks (between words, or between characters where a
// script has no spaces), shrinking down to a readable floor, and the order in which a line's
// left-to-right and right-to-left runs are shown. Measuring is left to whoever owns the fonts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/math.h"

namespace eng {

/// Writing systems the text path tells apart (shaping and font choice follow them).
enum class Script { Common, Latin, Arabic, Devanagari, Han };

/// Smallest size, in design pixels, a label is shrunk to; below it text overflows instead.
constexpr float kMinReadableFontSize = 18;

/// Decodes UTF-8; a malformed byte becomes U+FFFD so text never stops short.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);
Script scriptOf(char32_t c);
/// The script of the first character that has one (Common when none does).
Script mainScript(std::string_view text);
/// ISO 15924 tag HarfBuzz shapes a script with ("Arab"); "Zzzz" lets it guess.
const char* scriptTag(Script s);

/// One stretch of a line drawn in one direction, in the order it is shown, left to right.
struct TextRun {
    std::string text;
    bool rightToLeft = false;
};

/// A line's runs in visual order. The base direction is that of its first strong character;
/// digits and Latin words keep their own order inside right-to-left text.
std::vector<TextRun> visualRuns(std::string_view line);

/// Measures text for layout; implemented over real fonts by the backend.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    /// Width in pixels of one line (no breaks) at `pixelSize`.
    virtual float lineWidth(std::string_view line, int pixelSize) = 0;
    /// Height in pixels `line` takes from its top to the next line's (its fonts' line skip).
    virtual float lineHeight(std::string_view line, int pixelSize) = 0;
};

struct TextLayout {
    std::vector<std::string> lines;
    int pixelSize = 0;
    Vec2 size;        ///< widest line by the lines' height, in pixels
    bool fits = true; ///< false: even at the floor the text is wider or taller than its box
};

/// Lays `text` out in a box of `box` pixels (0 on an axis: no limit there) at the largest size
/// from `pixelSize` down to `minPixelSize` at which it fits, breaking lines where it may.
/// Text that fits on its lines as given keeps them and its size.
TextLayout layoutText(std::string_view text, Vec2 box, int pixelSize, int minPixelSize,
                      TextMeasure& measure);

/// Greedy line breaking of one paragraph at `pixelSize` within `width` pixels; a piece with no
/// break inside that is still too wide keeps a line of its own.
std::vector<std::string> breakLines(std::string_view paragraph, float width, int pixelSize,
                                    TextMeasure& measure);

} // namespace eng
