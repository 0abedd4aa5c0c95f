#pragma once
// The language of every shown text: the catalogue in use, lookups by English text, and the
// choice of a language from what the player and the system prefer.
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/message_catalog.h"

namespace eng {

class Object;

class Translations {
  public:
    /// The process's one instance.
    static Translations& instance();

    /// Switches to `language` ("de", "pt_BR", ...), loading `locale/<language>.mo` from the
    /// assets once. "en", "" and a language whose catalogue is missing or damaged show the
    /// English texts (the failure logged once). Returns the language now in use.
    const std::string& use(const std::string& language);
    /// Uses a catalogue already in memory for `language` (tests; a downloaded catalogue).
    void useCatalog(const std::string& language, MessageCatalog catalog);
    /// The language in use ("en" for the English texts).
    const std::string& language() const { return language_; }
    /// The shown form of `msgid`: its translation, or `msgid` itself when there is none.
    std::string translate(std::string_view msgid, std::string_view context = {}) const;
    /// True when the language in use has a translation of `msgid`.
    bool has(std::string_view msgid, std::string_view context = {}) const;
    /// Grows whenever the language changes, so a holder of shown texts can tell they are old.
    unsigned generation() const { return generation_; }

    /// Says which language is wanted now; `refresh` asks it (the scene manager does before
    /// every scene it builds). None set: the language stays as `use` left it.
    void setChooser(std::function<std::string()> chooser) { chooser_ = std::move(chooser); }
    /// Switches to the chooser's language when it differs from the one in use.
    void refresh();
    /// Back to English, catalogues and chooser dropped (a fresh run in the same process).
    void reset();

  private:
    const MessageCatalog* current_ = nullptr;
    std::string language_ = "en";
    unsigned generation_ = 0;
    std::map<std::string, MessageCatalog, std::less<>> loaded_;
    std::set<std::string, std::less<>> failed_;
    std::function<std::string()> chooser_;
};

/// `msgid` in the language in use (the catalogues' extractor looks for this call).
std::string tr(std::string_view msgid);
/// `msgid` in `context`, for an English text that needs two translations.
std::string trc(std::string_view context, std::string_view msgid);
/// `pattern` with its "%s" filled by `args` in order, or "%1$s", "%2$s" by number (a translation
/// may reorder them); "%%" is a percent sign. A missing argument leaves its place empty.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);
/// Marks a literal for the catalogue where it is translated later by `tr`.
#define N_(text) text
/// The same for a literal in a context (translated later by `trc`).
#define NC_(context, text) text

/// Translates, in place, every shown-text field (registered with `shown()`) of the components
/// under `root`. Scene files and copies of templates keep their English as the message id.
void translateShownTexts(Object& root);

/// The best of `available` for `wanted` (tags best first: "pt_BR.UTF-8", "de-AT", "zh"): an
/// exact match, else the same language in another region or none; "" when nothing matches.
std::string matchLanguage(const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available);

} // namespace eng
