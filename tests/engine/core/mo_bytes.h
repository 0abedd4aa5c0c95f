/*
 * Builds the catalogue as a header of seven 32-bit words, a table for the keys, a table for the
 * translations, and then the strings. Offsets are worked out before the strings are written, so
 * the header, tables and strings must be joined in exactly this order.
 */
#pragma once
// Compiled message catalogues (.mo) built in memory, in either byte order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

/// `messages`: (key, translation) pairs, a key being "msgid" or "context\x04msgid".
inline std::string moBytes(const std::vector<std::pair<std::string, std::string>>& messages,
                           bool bigEndian = false) {
    std::string out;
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            int shift = bigEndian ? (3 - i) * 8 : i * 8;
            out += static_cast<char>((v >> shift) & 0xff);
        }
    };
    const auto n = static_cast<std::uint32_t>(messages.size());
    // Each table entry is a length and an offset, 8 bytes. Two messages give tables at 28 and 44
    // and strings from 60.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(at);
    std::string strings;
    std::vector<std::uint32_t> table;
    for (int side = 0; side < 2; ++side)
        for (const auto& m : messages) {
            const std::string& s = side == 0 ? m.first : m.second;
            table.push_back(static_cast<std::uint32_t>(s.size()));
            // Taken before the string is appended, so it points at its first byte; the stored
            // length leaves out the closing NUL.
            table.push_back(at + static_cast<std::uint32_t>(strings.size()));
            strings += s;
            strings += '\0';
        }
    for (std::uint32_t v : table)
        word(v);
    return out + strings;
}

} // namespace eng::test
