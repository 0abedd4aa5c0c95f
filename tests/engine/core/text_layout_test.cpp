#include "eng/core/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Every character half the size wide, ideographs a whole size; lines 1.25 sizes apart.
struct FixedMeasure : eng::TextMeasure {
    float lineWidth(std::string_view line, int px) override {
        float w = 0;
        for (char32_t c : eng::decodeUtf8(line))
            w += eng::scriptOf(c) == eng::Script::Han ? float(px) : px * 0.5f;
        return w;
    }
    float lineHeight(std::string_view, int px) override { return px * 1.25f; }
};

using Lines = std::vector<std::string>;

TEST(TextLayout, TextThatFitsKeepsItsLinesAndSize) {
    FixedMeasure m;
    auto l = eng::layoutText("Wash again", {200, 40}, 20, 10, m); // 100 x 25
    EXPECT_TRUE(l.fits);
    EXPECT_EQ(l.pixelSize, 20);
    EXPECT_EQ(l.lines, Lines{"Wash again"});
    // No box at all, and a line break of its own: kept as given.
    l = eng::layoutText("Oh no!\nAgain", {}, 30, 10, m);
    EXPECT_EQ(l.lines, (Lines{"Oh no!", "Again"}));
    EXPECT_EQ(l.pixelSize, 30);
}

TEST(TextLayout, WrapsAtWordsBeforeItShrinks) {
    FixedMeasure m;
    // 18 characters at 20 px are 180 wide; two lines of at most 120 fit in 120 x 50.
    auto l = eng::layoutText("Do the laundry now", {120, 50}, 20, 10, m);
    EXPECT_TRUE(l.fits);
    EXPECT_EQ(l.pixelSize, 20);
    EXPECT_EQ(l.lines, (Lines{"Do the", "laundry now"}));
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFitsAndNeverBelowTheFloor) {
    FixedMeasure m;
    // One line of room: "Leave the laundry?" (18 characters) must shrink to 100 / 9 = 11 px.
    auto l = eng::layoutText("Leave the laundry?", {100, 15}, 20, 8, m);
    EXPECT_TRUE(l.fits);
    EXPECT_EQ(l.pixelSize, 11);
    EXPECT_EQ(l.lines, Lines{"Leave the laundry?"});
    // With the floor above that it overflows, at the floor.
    l = eng::layoutText("Leave the laundry?", {100, 15}, 20, 14, m);
    EXPECT_FALSE(l.fits);
    EXPECT_EQ(l.pixelSize, 14);
}

TEST(TextLayout, BreaksBetweenIdeographsButKeepsClosingMarksOnTheirLine) {
    FixedMeasure m;
    // Four ideographs and a full stop at 20 px in 60 px: three to a line, the stop kept with
    // the character before it.
    auto l = eng::layoutText("洗衣服好。", {60, 0}, 20, 20, m);
    EXPECT_EQ(l.lines, (Lines{"洗衣服", "好。"}));
    // A word with no break inside keeps a line of its own, over-wide.
    EXPECT_EQ(eng::breakLines("a Unbreakableword b", 40, 10, m),
              (Lines{"a", "Unbreakableword", "b"}));
}

std::vector<std::pair<std::string, bool>> runs(std::string_view line) {
    std::vector<std::pair<std::string, bool>> out;
    for (auto& r : eng::visualRuns(line))
        out.emplace_back(r.text, r.rightToLeft);
    return out;
}

TEST(TextLayout, RightToLeftLinesKeepNumbersAndLatinWordsInTheirOwnOrder) {
    using R = std::vector<std::pair<std::string, bool>>;
    // Arabic first: the runs are shown right to left, the number inside reads left to right.
    EXPECT_EQ(runs("اجمع 15 قطعة"), (R{{" قطعة", true}, {"15", false}, {"اجمع ", true}}));
    EXPECT_EQ(runs("العب Lathervale!"), (R{{"!", true}, {"Lathervale", false}, {"العب ", true}}));
    // A thousands separator stays inside its number.
    EXPECT_EQ(runs("سعر 2,000"), (R{{"2,000", false}, {"سعر ", true}}));
    // Latin first: left to right, with the Arabic word turned about on its own.
    EXPECT_EQ(runs("Say مرحبا now"), (R{{"Say ", false}, {"مرحبا", true}, {" now", false}}));
    EXPECT_EQ(runs("Coins: 15"), (R{{"Coins: 15", false}}));
    EXPECT_TRUE(runs("").empty());
}

TEST(TextLayout, ScriptsAndMalformedText) {
    EXPECT_EQ(eng::mainScript("12 धुलाई"), eng::Script::Devanagari);
    EXPECT_EQ(eng::mainScript("!! 洗"), eng::Script::Han);
    EXPECT_EQ(eng::mainScript("٥ مرحبا"), eng::Script::Arabic);
    EXPECT_EQ(eng::mainScript("15"), eng::Script::Common);
    EXPECT_STREQ(eng::scriptTag(eng::Script::Arabic), "Arab");
    EXPECT_STREQ(eng::scriptTag(eng::Script::Common), "Zzzz");
    // A stray continuation byte and a cut-off sequence become replacement characters.
    EXPECT_EQ(eng::decodeUtf8("a\x80"
                              "b\xE6\xB4"),
              (std::vector<char32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(eng::encodeUtf8(0x6D17) + eng::encodeUtf8('x'), "洗x");
}

} // namespace
