/*
 * Parses catalogues built in memory by moBytes. Sound ones are looked up in both byte orders;
 * broken ones are mostly made by cutting or changing a good one, and must be refused with a
 * message that tells the kind of damage.
 */
#include <gtest/gtest.h>

#include "eng/core/message_catalog.h"
#include "engine/core/mo_bytes.h"

using eng::MessageCatalog;
using eng::test::moBytes;

TEST(MessageCatalog, FindsMessagesInEitherByteOrderWithAndWithoutContext) {
    for (bool big : {false, true}) {
        auto c = MessageCatalog::parse(moBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                {"Play", "Spielen"},
                                                {std::string("number\x04") + "one", "eins"},
                                                {"Later", ""}},
                                               big));
        ASSERT_TRUE(c) << c.error().message;
        EXPECT_EQ(*c->find("Play"), "Spielen");
        EXPECT_EQ(*c->find("one", "number"), "eins");
        EXPECT_EQ(c->find("one"), nullptr);   // only in its context
        EXPECT_EQ(c->find("Later"), nullptr); // left untranslated
        EXPECT_EQ(c->find(""), nullptr);      // the header is no message
        // Four entries went in; the header and the untranslated one are not counted.
        EXPECT_EQ(c->size(), 2u);
    }
}

TEST(MessageCatalog, RefusesWhatIsNotAWholeCatalogue) {
    const std::string good = moBytes({{"Play", "Spielen"}});
    std::string stringPastEnd = good;
    // Byte 40 follows the 28-byte header, one 8-byte table entry and a 4-byte length. It is the
    // offset's low byte, so 49 becomes 127 in a file of 57 bytes.
    stringPastEnd[28 + 8 + 4] = '\x7f'; // the translation table's first offset, far past the end
    std::string noNul = good;
    // Overwrites the NUL that closes "Spielen"; lengths and offsets still fit the file, so just
    // the terminator is wrong.
    noNul.back() = 'x';
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a compiled message catalogue"},
        {"text", "msgid \"Play\"\nmsgstr \"Spielen\"\n", "not a compiled message catalogue"},
        {"header cut", good.substr(0, 12), "cut short"},
        {"strings cut", good.substr(0, good.size() - 4), "outside the file"},
        {"offset past the end", stringPastEnd, "outside the file"},
        {"string without its end", noNul, "outside the file"},
    };
    for (const auto& c : cases) {
        auto parsed = MessageCatalog::parse(c.bytes);
        ASSERT_FALSE(parsed) << c.what;
        const std::string& err = parsed.error().message;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": " << err;
    }
}
