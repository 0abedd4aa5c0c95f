/*
 * Turns English texts into the current language through message catalogues, with the English text
 * as both key and fallback. use() picks a language, loads its catalogue on first demand and points
 * current_ at it; translate(), has() and translateShownTexts() then work through that pointer, and
 * null means English. generation_ rises when the shown language changes or a catalogue is
 * installed by hand. fill() puts arguments into a text, and matchLanguage() picks the available
 * language that suits a list of preferences.
 */
#include "eng/core/translations.h"

#include <algorithm>

#include "eng/core/assets.h"
#include "eng/core/component.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/type_registry.h"

namespace eng {

Translations& Translations::instance() {
    static Translations t;
    return t;
}

// Returns the language really shown, which is "en" when the requested catalogue could not be
// loaded.
const std::string& Translations::use(const std::string& language) {
    const MessageCatalog* next = nullptr;
    std::string shown = "en";
    if (!language.empty() && language != "en") {
        auto it = loaded_.find(language);
        // A failed language is remembered, so repeated calls neither reread the file nor warn
        // again until useCatalog() or reset() forgets the failure.
        if (it == loaded_.end() && !failed_.contains(language)) {
            const std::string path = "locale/" + language + ".mo";
            // The name becomes part of a path, so it is checked before reading; a refused name
            // ends in the same warning as an unreadable file.
            auto catalog = isSafeAssetPath(path)
                               ? readAssetText(path).and_then([](const std::string& bytes) {
                                     return MessageCatalog::parse(bytes);
                                 })
                               : Result<MessageCatalog>(fail("not a language name"));
            if (catalog) {
                it = loaded_.emplace(language, std::move(*catalog)).first;
            } else {
                failed_.insert(language);
                log::warning("I18N: no catalogue for '" + language + "' (" + path + ": " +
                             catalog.error().message + "); the texts stay English");
            }
        }
        if (it != loaded_.end()) {
            next = &it->second;
            shown = language;
        }
    }
    if (shown != language_) {
        language_ = shown;
        ++generation_;
        log::info("I18N: language " + language_);
    }
    current_ = next;
    return language_;
}

// Clearing language_ makes use() see a change, so generation_ rises even when the current language
// is installed again.
void Translations::useCatalog(const std::string& language, MessageCatalog catalog) {
    failed_.erase(language);
    loaded_.insert_or_assign(language, std::move(catalog));
    language_.clear(); // the same name may now mean other texts
    use(language);
}

std::string Translations::translate(std::string_view msgid, std::string_view context) const {
    if (current_)
        if (const std::string* t = current_->find(msgid, context)) return *t;
    return std::string(msgid);
}

bool Translations::has(std::string_view msgid, std::string_view context) const {
    return current_ && current_->find(msgid, context);
}

void Translations::refresh() {
    if (chooser_) use(chooser_());
}

void Translations::reset() {
    loaded_.clear();
    failed_.clear();
    chooser_ = nullptr;
    // It pointed into loaded_, which has just been emptied.
    current_ = nullptr;
    // Must be tested before language_ is overwritten; a reset while already English leaves
    // generation_ alone.
    if (language_ != "en") ++generation_;
    language_ = "en";
}

std::string tr(std::string_view msgid) {
    return Translations::instance().translate(msgid);
}

std::string trc(std::string_view context, std::string_view msgid) {
    return Translations::instance().translate(msgid, context);
}

// "%s" takes the next argument, "%2$s" the second one, and "%%" gives a percent sign: "%2$s: %s%%"
// with {"a", "b"} becomes "b: a%". A numbered placeholder does not advance the plain count, a
// missing argument leaves nothing, and inserted text is not scanned again.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        std::size_t j = i + 1, n = 0;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
            n = n * 10 + static_cast<std::size_t>(pattern[j++] - '0');
        std::size_t arg = next;
        if (n > 0 && j + 1 < pattern.size() && pattern[j] == '$') {
            arg = n - 1;
            ++j;
        } else {
            // Digits without a following '$' are no position, so parsing returns to the character
            // after '%'. The argument is counted here and given back below if this turns out not
            // to be "%s".
            j = i + 1;
            ++next;
        }
        if (pattern[j] == 's') {
            if (arg < args.size()) out += *(args.begin() + static_cast<std::ptrdiff_t>(arg));
            i = j;
        } else if (pattern[j] == '%' && j == i + 1) {
            --next;
            out += '%';
            i = j;
        } else {
            // Only the '%' is written and i stays put, so the rest follows as ordinary text and
            // "%d" comes out unchanged.
            if (j == i + 1) --next;
            out += '%';
        }
    }
    return out;
}

// Overwrites the texts in place, so the English originals are gone from the tree afterwards.
void translateShownTexts(Object& root) {
    const Translations& t = Translations::instance();
    if (t.language() == "en") return;
    for (auto& c : root.components())
        for (const FieldInfo& f : c->type().fields) {
            if (!f.shownText) continue;
            nlohmann::json v = f.get(*c);
            if (v.is_string() && !v.get_ref<const std::string&>().empty())
                f.set(*c, t.translate(v.get_ref<const std::string&>()), {});
        }
    for (auto& child : root.children())
        translateShownTexts(*child);
}

namespace {
// "pt-BR.UTF-8@euro" -> language "pt", region "BR".
std::pair<std::string, std::string> split(std::string tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::replace(tag.begin(), tag.end(), '-', '_');
    auto sep = tag.find('_');
    std::string lang = tag.substr(0, sep);
    // Everything after the first separator counts as region, and a tag without one gets an empty
    // region.
    std::string region = sep == std::string::npos ? "" : tag.substr(sep + 1);
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {lang, region};
}
} // namespace

// The order of `wanted` decides first, region second: {"de_AT", "fr"} against {"fr", "de"} gives
// "de". The result keeps the spelling found in `available`; an empty result passed to use()
// selects English.
std::string matchLanguage(const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available) {
    for (const std::string& w : wanted) {
        auto [lang, region] = split(w);
        // "C" and "POSIX" are locale names that stand for no language.
        if (lang.empty() || lang == "c" || lang == "posix") continue;
        const std::string* sameLanguage = nullptr;
        for (const std::string& a : available) {
            auto [alang, aregion] = split(a);
            if (alang != lang) continue;
            if (aregion == region) return a;
            // The first entry of the language is the fallback, but one without a region replaces
            // it: "pt-PT" against {"pt-BR", "pt"} gives "pt".
            if (!sameLanguage || aregion.empty()) sameLanguage = &a;
        }
        if (sameLanguage) return *sameLanguage;
    }
    return "";
}

} // namespace eng
