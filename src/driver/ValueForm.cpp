/*
 * Turns script tokens into checked ValueForm and Expr records, so that a misspelled name fails at
 * parse time with suggestions. parseExpr splits a token list into one value, or two around an
 * operator, and parseValue classifies each. It tries literals, bare words, function calls and the
 * gm, static and pref prefixes in that order and leaves the rest to objectForm. That one reads the
 * property off the end of the dotted path and gives the front to parseObjQuery. The first form
 * that matches wins, so the order of the tests is part of the syntax.
 */
#include "driver/ValueForm.h"

#include <array>
#include <cmath>
#include <optional>
#include <regex>

#include "driver/ComponentTypes.h"
#include "driver/GmFields.h"
#include "driver/ObjQuery.h"
#include "driver/ScriptError.h"
#include "driver/ScriptParserNumbers.h"
#include "driver/Suggest.h"
#include "eng/core/type_registry.h"

namespace driver {

using Kind = ValueForm::Kind;
using Prop = ValueForm::Prop;

namespace {

// NAME(ARG) for the value functions, split by hand: a regex's (.*) recurses once a character.
std::optional<std::pair<std::string, std::string>> callForm(const std::string& raw) {
    // A name added here also needs its own branch in parseValue, whose final else takes whatever
    // is left as played.
    static const char* const kNames[] = {"log",    "played", "tagged",   "urls",
                                         "toasts", "shown",  "requests", "sent"};
    const size_t open = raw.find('(');
    // The npos test comes first, so back() is not called on an empty string.
    if (open == std::string::npos || raw.back() != ')') return std::nullopt;
    const std::string name = raw.substr(0, open);
    // For log("a") open is 3 and the size 8, so the argument is the 3 characters from index 4,
    // quotes included; parseValue unquotes it.
    for (const char* n : kNames)
        if (name == n) return std::make_pair(name, raw.substr(open + 1, raw.size() - open - 2));
    return std::nullopt;
}

struct Named {
    const char* name;
    Prop prop;
};
// The size must match the number of rows: a spare slot would hold a null name, which lookup would
// then compare with a string. propertyList prints the names in this order.
constexpr std::array<Named, 13> kSimple{{
    {"active", Prop::Active},
    {"activeSelf", Prop::ActiveSelf},
    {"exists", Prop::Exists},
    {"name", Prop::Name},
    {"tag", Prop::Tag},
    {"parent", Prop::Parent},
    {"childCount", Prop::ChildCount},
    {"collider", Prop::Collider},
    {"sprite", Prop::Sprite},
    {"order", Prop::Order},
    {"alpha", Prop::Alpha},
    {"text", Prop::Text},
    {"fill", Prop::Fill},
}};
// These count only when an axis follows, so OBJ.pos alone is refused as an unknown property.
constexpr std::array<Named, 5> kTransforms{{
    {"pos", Prop::Pos},
    {"lpos", Prop::LPos},
    {"scale", Prop::Scale},
    {"rot", Prop::Rot},
    {"screen", Prop::Screen},
}};

// The result points into the table, which must outlive it; null means no match.
template <size_t N> const Named* lookup(const std::array<Named, N>& table, const std::string& s) {
    for (auto& n : table)
        if (s == n.name) return &n;
    return nullptr;
}

std::string propertyList() {
    std::string out;
    for (auto& n : kSimple)
        out += std::string(n.name) + ", ";
    return out + "pos.x, lpos.x, scale.x, rot.z, screen.x, has.COMPONENT, COMPONENT.enabled, "
                 "COMPONENT.FIELD";
}

std::vector<std::string> gmNames() {
    std::vector<std::string> out;
    for (auto& f : gmFields())
        out.push_back(f.name);
    return out;
}

// Joins the first n parts only, so n must not exceed parts.size(); n of 0 gives an empty string.
std::string joined(const std::vector<std::string>& parts, size_t n, const char* sep) {
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += (i ? sep : "") + parts[i];
    return out;
}

// Fills out and returns true only for a literal; on false out is untouched and the caller tries
// the other forms.
bool literal(const std::string& raw, nlohmann::json& out) {
    if (raw == "true" || raw == "false") {
        out = raw == "true";
        return true;
    }
    if (raw == "null") {
        out = nullptr;
        return true;
    }
    // Tried before the decimal form, so that a whole number is stored as a JSON integer and not as
    // a float.
    if (auto whole = longNumber(raw)) {
        out = *whole;
        return true;
    }
    // JSON has no infinity or NaN, so a number that is not finite is not taken as a literal.
    if (auto real = decimalNumber(raw); real && std::isfinite(*real)) {
        out = *real;
        return true;
    }
    return false;
}

// In @TYPE.NAME.PROP, NAME may be both a component type and a reference field of TYPE: it is
// read as the component, so a miss says how to reach the field's object instead.
std::string fieldOrHint(const eng::TypeInfo& type, const std::vector<std::string>& text, size_t n) {
    try {
        return requireField(type, text[n - 1]).name;
    } catch (const ScriptError& e) {
        // For @T.Name.prop this is "@T.Name". The hint is given only if that parses as an object
        // query by itself; a path that does not start with @ keeps the plain error.
        const std::string target = joined(text, n - 1, ".");
        if (target.empty() || target[0] != '@') throw;
        try {
            parseObjQuery(target);
        } catch (const ScriptError&) {
            throw e; // not a reference field either: the first answer stands
        }
        throw ScriptError(std::string(e.what()) + "; for the object that " + target +
                          " points at, write \"" + target + "\"." + text[n - 1]);
    }
}

// Matches the end of the path, trying the forms with two trailing parts before those with one.
// "Road 1.2".pos.x splits into three parts, the quoted name, pos and x, so the last two give the
// property and axis and objParts is 1. Every branch that does not throw leaves at least one part
// for the object.
void objectForm(ValueForm& v, const std::string& raw) {
    auto parts = splitOutsideQuotes(raw, '.');
    size_t n = parts.size();
    std::vector<std::string> text(n);
    std::vector<std::string> word(n); // empty where the part was quoted: never a keyword
    for (size_t i = 0; i < n; ++i) {
        text[i] = unquote(parts[i]);
        if (parts[i].find('"') == std::string::npos) word[i] = text[i];
    }
    v.kind = Kind::Object;
    size_t objParts = 0;
    auto* registry = &eng::TypeRegistry::instance();
    // A registered component type is tested before has and the transform names, so it wins if it
    // shares a word with them. Since word is used, quoting that part turns the keyword reading
    // off.
    if (n >= 3 && registry->find(word[n - 2])) {
        v.component = word[n - 2];
        if (word[n - 1] == "enabled") {
            v.prop = Prop::CompEnabled;
        } else {
            v.prop = Prop::CompField;
            v.field = fieldOrHint(*registry->find(v.component), text, n);
        }
        objParts = n - 2;
    } else if (n >= 3 && word[n - 2] == "has") {
        v.prop = Prop::Has;
        // Takes text and not word, so the component name may be quoted here.
        v.component = requireType(text[n - 1], v.text).name;
        objParts = n - 2;
    } else if (n >= 3 && lookup(kTransforms, word[n - 2]) &&
               (word[n - 1] == "x" || word[n - 1] == "y" || word[n - 1] == "z")) {
        v.prop = lookup(kTransforms, word[n - 2])->prop;
        // The letters are consecutive, so y gives 1 and z gives 2.
        v.axis = word[n - 1][0] - 'x';
        objParts = n - 2;
    } else if (n >= 2 && lookup(kSimple, word[n - 1])) {
        v.prop = lookup(kSimple, word[n - 1])->prop;
        objParts = n - 1;
    } else if (n >= 2) {
        std::vector<std::string> types;
        for (auto& [name, t] : registry->all())
            types.push_back(name);
        // A near miss of a component type is reported ahead of the unknown property, because the
        // property can't be judged until its component is known. A quoted part has an empty word
        // and gets no such suggestion.
        auto close = n >= 3 && !word[n - 2].empty() ? similarNames(word[n - 2], types)
                                                    : std::vector<std::string>{};
        if (!close.empty())
            throw ScriptError("unknown component type '" + word[n - 2] + "' in " + v.text +
                              "; did you mean " + quotedList(close) + "?");
        throw ScriptError("unknown property '" + text[n - 1] + "' in " + v.text +
                          "; an object value is OBJ.PROPERTY with PROPERTY one of " +
                          propertyList());
    } else {
        throw ScriptError(
            "'" + v.text +
            "' is not a value: write a number, \"text\", true, false, scene, "
            "timescale, volume, banner, bannerstrip, gm.FIELD, static.CLASS.FIELD, pref.KEY, "
            "prefstr.KEY, haspref.KEY, a function (log, played, tagged, urls, "
            "toasts, shown, requests, sent) or OBJ.PROPERTY with PROPERTY one of " +
            propertyList());
    }
    // The dots are put back but the quotes are not: the query parser sees the unquoted names.
    v.obj = parseObjQuery(joined(text, objParts, "."));
}

} // namespace

// Lists what can be written; a new Kind or Prop stays read-only until it is added here.
bool ValueForm::settable() const {
    switch (kind) {
    case Kind::Gm:
    case Kind::Static:
    case Kind::Pref:
    case Kind::PrefStr:
    case Kind::TimeScale:
        return true;
    case Kind::Object:
        switch (prop) {
        case Prop::ActiveSelf:
        case Prop::Pos:
        case Prop::LPos:
        case Prop::Scale:
        case Prop::Rot:
        case Prop::Sprite:
        case Prop::Order:
        case Prop::Alpha:
        case Prop::Text:
        case Prop::Fill:
        case Prop::CompEnabled:
        case Prop::CompField:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

ValueForm parseValue(const Token& token) {
    ValueForm v;
    v.text = token.raw;
    const std::string& raw = token.raw;
    // Quotes force text: "12" is the string 12 and "true" is no boolean.
    if (token.quoted) {
        v.literal = token.text;
        return v;
    }
    // kind stays at its default, Literal.
    if (literal(raw, v.literal)) return v;
    // Bare words must match the whole token: banner is a value by itself, while banner.text falls
    // through to objectForm as the text of an object called banner.
    if (raw == "scene") {
        v.kind = Kind::Scene;
        return v;
    }
    if (raw == "timescale") {
        v.kind = Kind::TimeScale;
        return v;
    }
    if (raw == "volume") {
        v.kind = Kind::Volume;
        return v;
    }
    static const std::pair<const char*, Kind> kNamed[] = {{"musicvolume", Kind::MusicVolume},
                                                          {"effectsvolume", Kind::EffectsVolume},
                                                          {"pings", Kind::Pings},
                                                          {"fetches", Kind::Fetches},
                                                          {"online", Kind::Online}};
    for (auto& [name, kind] : kNamed)
        if (raw == name) {
            v.kind = kind;
            return v;
        }
    if (raw == "soundpaused") {
        v.kind = Kind::SoundPaused;
        return v;
    }
    if (raw == "frame") {
        v.kind = Kind::Frame;
        return v;
    }
    if (raw == "banner") {
        v.kind = Kind::Banner;
        return v;
    }
    if (raw == "bannerstrip") {
        v.kind = Kind::BannerStrip;
        return v;
    }
    // Tested before the split at dots, so the dot in log(a.b) stays part of the argument.
    if (auto call = callForm(raw)) {
        std::string fn = call->first, arg = unquote(call->second);
        if (arg.empty()) throw ScriptError(fn + "(...) needs an argument in " + raw);
        v.key = arg;
        if (fn == "log")
            v.kind = Kind::Log;
        else if (fn == "tagged")
            v.kind = Kind::Tagged;
        else if (fn == "urls")
            v.kind = Kind::Urls;
        else if (fn == "toasts")
            v.kind = Kind::Toasts;
        else if (fn == "sent")
            v.kind = Kind::Sent;
        else if (fn == "shown") {
            // The match is anchored and allows exactly one space: "A banner" passes, "E banner"
            // and "A  banner" do not.
            static const std::regex what(R"(^[ABCD] (interstitial|rewarded|banner)$)");
            if (!std::regex_match(arg, what))
                throw ScriptError("shown(\"NET KIND\") takes a network A-D and interstitial, "
                                  "rewarded or banner, got " +
                                  raw);
            v.kind = Kind::Shown;
        } else if (fn == "requests") {
            static const std::regex what(R"(^[ABCD] (interstitial|rewarded|banner)( child)?$)");
            if (!std::regex_match(arg, what))
                throw ScriptError("requests(\"NET KIND [child]\") takes a network A-D and "
                                  "interstitial, rewarded or banner, optionally followed by "
                                  "child, got " +
                                  raw);
            v.kind = Kind::Requests;
        } else {
            // Only played is left, as callForm lets no other name through. Its argument is kept as
            // text in key and also parsed as an object query.
            v.kind = Kind::Played;
            v.obj = parseObjQuery(arg);
        }
        return v;
    }
    size_t dot = raw.find('.');
    std::string first = raw.substr(0, dot);
    // A quote in the first part rules the prefixes out, so "gm".text means an object named gm.
    if (dot != std::string::npos && first.find('"') == std::string::npos) {
        std::string rest = raw.substr(dot + 1);
        if (first == "gm") {
            const GmField* f = findGmField(rest);
            if (!f) {
                auto close = similarNames(rest, gmNames());
                // The limit of 40 replaces the default of 10, so that with nothing similar to
                // offer the message can list many more fields.
                throw ScriptError("GameManager has no field '" + rest + "'" +
                                  (close.empty() ? "; its fields: " + quotedList(gmNames(), 40)
                                                 : "; did you mean " + quotedList(close) + "?"));
            }
            v.kind = Kind::Gm;
            v.key = f->name;
            return v;
        }
        if (first == "static") {
            auto parts = splitOutsideQuotes(rest, '.');
            if (parts.size() != 2) throw ScriptError("expected static.CLASS.FIELD, got " + raw);
            v.kind = Kind::Static;
            v.key = unquote(parts[0]);
            v.field = unquote(parts[1]);
            // Called for its check alone; the result is not kept.
            requireStatic(v.key, v.field);
            return v;
        }
        if (first == "pref" || first == "prefstr" || first == "haspref") {
            v.kind = first == "pref"      ? Kind::Pref
                     : first == "prefstr" ? Kind::PrefStr
                                          : Kind::HasPref;
            // Everything after the first dot is the key, so pref.a.b has the key a.b.
            v.key = unquote(rest);
            if (v.key.empty()) throw ScriptError(first + ".KEY needs a key, got " + raw);
            return v;
        }
    }
    objectForm(v, raw);
    return v;
}

Expr parseExpr(const std::vector<Token>& tokens) {
    // Two-character operators come first: the search in a glued token such as a<=b must report <=
    // before it finds the < inside it.
    static const std::array<const char*, 6> ops{"==", "!=", "<=", ">=", "<", ">"};
    Expr e;
    for (size_t i = 0; i < tokens.size(); ++i)
        e.text += (i ? " " : "") + tokens[i].raw;
    if (tokens.empty()) throw ScriptError("expected an expression: VALUE or VALUE OP VALUE");
    auto isOp = [&](const Token& t) {
        // A quoted operator is text, so it can be compared but does not compare.
        if (t.quoted) return false;
        for (const char* op : ops)
            if (t.raw == op) return true;
        return false;
    };
    if (tokens.size() == 1) {
        const Token& t = tokens[0];
        // A token with quotes is skipped, since the operator may be part of its text.
        if (t.raw.find('"') == std::string::npos)
            for (const char* op : ops)
                if (t.raw.find(op) != std::string::npos)
                    throw ScriptError("'" + t.raw + "': put spaces around the operator " + op);
        e.lhs = parseValue(t);
        return e;
    }
    if (tokens.size() == 3 && isOp(tokens[1])) {
        e.lhs = parseValue(tokens[0]);
        e.op = tokens[1].raw;
        e.rhs = parseValue(tokens[2]);
        return e;
    }
    throw ScriptError("expected VALUE or VALUE OP VALUE (OP one of == != < <= > >=), got '" +
                      e.text + "'");
}

} // namespace driver
