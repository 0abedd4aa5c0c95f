/*
 * Parses a compiled gettext catalogue held in memory and looks up its translations. parse checks
 * the header, then walks two parallel tables, where entry i of one is the original and entry i of
 * the other its translation. One bad entry fails the whole parse, so no half-filled catalogue is
 * returned. The texts are copied into the map, so the input bytes need not outlive the call.
 */
#include "eng/core/message_catalog.h"

namespace eng {

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
// The magic number as it reads when the file has the other byte order; it tells parse to swap
// every later word.
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr char kContextSeparator = '\x04';

// Joins context and id the way the file stores them, for example "menu", \x04, "Open", so parse
// can keep originals unsplit.
std::string key(std::string_view msgid, std::string_view context) {
    if (context.empty()) return std::string(msgid);
    std::string k(context);
    k += kContextSeparator;
    k += msgid;
    return k;
}
} // namespace

Result<MessageCatalog> MessageCatalog::parse(std::string_view bytes) {
    auto word = [&](std::size_t at, bool swapped, std::uint32_t& out) {
        // Subtracting after the first test avoids an `at + 4` that could wrap around.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        auto b = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        // Built from single bytes, so neither the host's byte order nor the alignment of the data
        // matters.
        out = swapped ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3))
                      : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
        return true;
    };
    std::uint32_t magic = 0;
    if (!word(0, false, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        return fail("not a compiled message catalogue");
    }
    const bool swapped = magic == kMagicSwapped;
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!word(4, swapped, revision) || !word(8, swapped, count) || !word(12, swapped, originals) ||
        !word(16, swapped, translations)) {
        return fail("the header is cut short");
    }
    // The upper 16 bits are the major revision. Minor ones pass: 1 is accepted, 65536 is not.
    if (revision >> 16 != 0) {
        return fail("unknown catalogue revision " + std::to_string(revision));
    }
    // A string is read only where it lies wholly inside the file and ends with its NUL.
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        std::uint32_t length = 0, offset = 0;
        // Each entry is 8 bytes, length then offset. Widening before the multiplication keeps a
        // large index from wrapping at 32 bits where size_t is wider.
        std::size_t entry = std::size_t{table} + std::size_t{i} * 8;
        if (!word(entry, swapped, length) || !word(entry + 4, swapped, offset)) return false;
        // Equality fails too, because the NUL needs a byte: in a 100-byte file, offset 90 allows
        // length 9 but not 10.
        if (offset > bytes.size() || bytes.size() - offset <= length) return false;
        if (bytes[std::size_t{offset} + length] != '\0') return false;
        out = bytes.substr(offset, length);
        return true;
    };
    MessageCatalog catalog;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!text(originals, i, original) || !text(translations, i, translation)) {
            return fail("message " + std::to_string(i) + " lies outside the file");
        }
        if (original.empty() || translation.empty()) continue; // the header; untranslated
        // Plural forms keep their singular: the game shows no counted nouns.
        std::string_view singular = original.substr(0, original.find('\0'));
        std::string_view shown = translation.substr(0, translation.find('\0'));
        // emplace keeps the first entry when an original occurs twice.
        catalog.messages_.emplace(std::string(singular), std::string(shown));
    }
    return catalog;
}

const std::string* MessageCatalog::find(std::string_view msgid, std::string_view context) const {
    auto it = messages_.find(key(msgid, context));
    return it == messages_.end() ? nullptr : &it->second;
}

} // namespace eng
