#pragma once
// One compiled message catalogue (a gettext .mo file) held in memory.
#include "eng/core/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class MessageCatalog {
  public:
    /// Reads .mo bytes (either byte order); an error saying what is wrong when they are not a
    /// whole, well-formed catalogue.
    static Result<MessageCatalog> parse(std::string_view bytes);

    /// The translation of `msgid` (in `context`, empty for none), or null when the catalogue has
    /// none or an empty one.
    const std::string* find(std::string_view msgid, std::string_view context = {}) const;
    /// Messages with a translation (the header entry not counted).
    std::size_t size() const { return messages_.size(); }

  private:
    std::unordered_map<std::string, std::string> messages_; ///< "context\x04msgid" or msgid
};

} // namespace eng
