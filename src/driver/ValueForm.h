#pragma once
// VALUE and EXPR as a script writes them, parsed and checked before the run starts.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/ObjQuery.h"
#include "driver/ScriptLexer.h"

namespace driver {

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct ValueForm {
    enum class Kind {
        Literal,
        Scene,
        Frame,
        TimeScale,
        Volume,
        MusicVolume,
        EffectsVolume,
        Pings,
        Fetches,
        Online,
        SoundPaused,
        Gm,
        Static,
        Pref,
        PrefStr,
        HasPref,
        Object,
        Log,
        Played,
        Tagged,
        Urls,
        Toasts,
        Shown,
        Requests,
        Banner,
        BannerStrip,
        Sent,
    };
    /// What an Object form reads off its object.
    enum class Prop {
        Active,
        ActiveSelf,
        Exists,
        Name,
        Tag,
        Parent,
        ChildCount,
        Collider,
        Pos,
        LPos,
        Scale,
        Rot,
        Screen,
        Sprite,
        Order,
        Alpha,
        Text,
        Fill,
        CompEnabled,
        CompField,
        Has,
    };
    Kind kind = Kind::Literal;
    std::string text;       ///< as written, for messages
    nlohmann::json literal; ///< Literal
    std::string key;        ///< gm field, pref key, static class, function argument
    std::string field;      ///< static field, component field
    std::string component;  ///< CompEnabled, CompField, Has
    ObjQuery obj;           ///< Object
    Prop prop = Prop::Exists;
    int axis = 0; ///< Pos, LPos, Scale, Rot, Screen: 0 x, 1 y, 2 z

    bool isLiteral() const { return kind == Kind::Literal; }
    /// Whether `set` accepts this form.
    bool settable() const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct Expr {
    ValueForm lhs;
    std::optional<std::string> op; ///< == != < <= > >=; none: lhs alone must hold
    ValueForm rhs;
    std::string text;
};

/// Parses one VALUE; throws ScriptError saying what is wrong with it.
ValueForm parseValue(const Token& token);
/// Parses `VALUE` or `VALUE OP VALUE`; throws ScriptError.
Expr parseExpr(const std::vector<Token>& tokens);

} // namespace driver
