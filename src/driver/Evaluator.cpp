/*
 * Reads, sets and tests values of the running game through parsed ValueForms. get maps a form's
 * kind to a piece of engine state and returns it as JSON, set accepts only a few of those kinds,
 * and holds reads its sides through get before it compares them. Several kinds use the result of a
 * key lookup directly, so a form's key must already be known to be valid when it arrives here. The
 * engine and the log list are held by reference: both must outlive the evaluator, and log counts
 * follow the list as it grows.
 */
#include "driver/Evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "driver/GmFields.h"
#include "driver/ObjectProps.h"
#include "driver/ScriptError.h"
#include "driver/Values.h"
#include "eng/core/audio_source.h"
#include "eng/core/camera.h"
#include "eng/core/field_codec.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/overlay.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "eng/services/web_client.h"

namespace driver {

using Kind = ValueForm::Kind;
using nlohmann::json;

namespace {

// Static fields are registered with the component-field signature and ignore the component;
// this stands in for one.
class NoComponent final : public eng::Component {
  public:
    const eng::TypeInfo& type() const override {
        static const eng::TypeInfo info{"(static)", nullptr, {}, {}, {}, {}};
        return info;
    }
};

// Needs a registered class in v.key and one of its statics in v.field, because both lookups are
// dereferenced at once. requireStatic is the checked lookup for the same pair.
const eng::FieldInfo& staticField(const ValueForm& v) {
    return *eng::TypeRegistry::instance().find(v.key)->staticField(v.field);
}

// Counts entries that contain the text, not its occurrences: "ab" in the list "abab", "b" gives 1.
int containing(const std::vector<std::string>& list, const std::string& text) {
    int n = 0;
    for (auto& s : list)
        n += s.find(text) != std::string::npos;
    return n;
}

// Kind::Log searches this text, so a script can match the type tag and the trace as well as the
// message. A change of format changes what existing scripts match.
std::string logLine(const eng::LogEntry& e) {
    std::string line = std::string("[") + eng::logTypeName(e.type) + "] " + e.message;
    if (!e.trace.empty()) line += "\n    at " + e.trace;
    return line;
}

} // namespace

json Evaluator::get(const ValueForm& v) const {
    switch (v.kind) {
    case Kind::Literal:
        return v.literal;
    case Kind::Scene: {
        eng::Scene* s = engine_.scenes().activeScene();
        // With no active scene the value is -1 rather than a failure.
        return s ? s->buildIndex : -1;
    }
    case Kind::TimeScale:
        return engine_.time().timeScale;
    case Kind::Volume:
        return engine_.listenerVolume();
    case Kind::MusicVolume:
        return engine_.musicVolume();
    case Kind::EffectsVolume:
        return engine_.effectsVolume();
    case Kind::Pings:
        return engine_.network().pingsSent();
    case Kind::Fetches:
        return engine_.web().sentCount();
    case Kind::Online:
        return engine_.onlineAllowed();
    case Kind::SoundPaused:
        return engine_.audioPaused();
    case Kind::Frame:
        return engine_.time().frameCount;
    case Kind::Gm:
        return findGmField(v.key)->get();
    case Kind::Static: {
        NoComponent none;
        return staticField(v).get(none);
    }
    case Kind::Pref:
        return engine_.settings().getInt(v.key);
    case Kind::PrefStr:
        return engine_.settings().getString(v.key);
    case Kind::HasPref:
        return engine_.settings().hasKey(v.key);
    case Kind::Log: {
        int n = 0;
        for (auto& e : logs_)
            n += logLine(e).find(v.key) != std::string::npos;
        return n;
    }
    case Kind::Urls:
        return containing(engine_.services().urls, v.key);
    case Kind::Toasts:
        return containing(engine_.services().toasts, v.key);
    case Kind::Shown: {
        eng::ads::AdKind k;
        // The key is one network letter, one separator and the kind, so "A rewarded" splits into
        // 'A' and "rewarded". The result of parseKind is not looked at, so the kind must be one it
        // knows.
        eng::ads::parseKind(v.key.substr(2), k);
        return engine_.ads().simulator(v.key[0])->shown(k);
    }
    case Kind::Requests: {
        bool child = v.key.ends_with(" child");
        // The 8 is the two leading characters plus the six of " child": "A banner child" has 14
        // characters, which leaves 6 for "banner". Without the suffix, npos takes the rest of the
        // key.
        std::string kind = v.key.substr(2, child ? v.key.size() - 8 : std::string::npos);
        eng::ads::AdKind k;
        eng::ads::parseKind(kind, k);
        return engine_.ads().simulator(v.key[0])->requestCount(k, child);
    }
    case Kind::BannerStrip: {
        // The band a banner of any network keeps for itself: bottom or top, whichever is taken.
        eng::SceneView view = engine_.overlay().sceneView();
        float bottom = view.offset.y;
        // What remains of the design height above the scaled scene. If that height were 1000 and
        // the scale 0.9, an offset of 0 would give bottom 0 and top 100, an offset of 100 the
        // reverse; both yield 100. Rounding lets a script compare with a whole number.
        float top = eng::Camera::kDesign.y - bottom - eng::Camera::kDesign.y * view.scale;
        return std::round(std::max(bottom, top));
    }
    case Kind::Banner:
        return engine_.ads().b().bannerState();
    case Kind::Sent:
        return engine_.messagesSent(v.key);
    case Kind::Tagged:
        return static_cast<int>(eng::findAllWithTag(v.key).size());
    case Kind::Played: {
        eng::Object& o = requireObject(engine_, v.obj);
        auto sources = o.getAll<eng::AudioSource>();
        // An object without a source is a failure and not a count of 0, so a check for silence
        // cannot pass on the wrong object. Otherwise the counts of all its sources are added up.
        if (sources.empty()) throw RunFailure("played(\"" + v.key + "\"): it has no AudioSource");
        int n = 0;
        for (auto* s : sources)
            n += s->playCount();
        return n;
    }
    case Kind::Object: {
        std::string why;
        eng::Object* o = resolveObject(engine_, v.obj, why);
        // Ambiguity is recognised by that word in the message from resolveObject. If the message
        // were reworded, an ambiguous name would read as false here.
        if (v.prop == ValueForm::Prop::Exists) {
            // Only absence reads as false; an ambiguous name is still the script's mistake.
            if (!o && why.find("ambiguous") != std::string::npos) throw RunFailure(why);
            return o != nullptr;
        }
        if (!o) throw RunFailure(why);
        return readProperty(engine_, *o, v);
    }
    }
    // Reached only by a kind the switch does not handle, which then reads as JSON null.
    return nullptr;
}

void Evaluator::set(const ValueForm& t, const json& value) const {
    try {
        switch (t.kind) {
        case Kind::Gm:
            findGmField(t.key)->set(value);
            return;
        case Kind::Static: {
            NoComponent none;
            // A static reference (a listener slot) takes an OBJ as text, as reference fields do.
            eng::RefResolver resolve = [this](const std::string& path) -> eng::Object* {
                std::string why;
                eng::Object* target = resolveObject(engine_, parseObjQuery(path), why);
                // The reason has to leave as a FieldError, so that the handler below can put the
                // name of the target in front of it.
                if (!target) throw eng::FieldError(why);
                return target;
            };
            staticField(t).set(none, value, resolve);
            return;
        }
        case Kind::Pref:
            // The type test comes first because get would throw a JSON error on text. The range
            // test keeps the narrowing to int below exact: 2147483648 is refused, as is 2.5.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX)
                throw RunFailure(t.text + " takes a whole number, got " + formatValue(value));
            engine_.settings().setInt(t.key, value.get<int>());
            return;
        case Kind::PrefStr:
            if (!value.is_string())
                throw RunFailure(t.text + " takes \"text\", got " + formatValue(value));
            engine_.settings().setString(t.key, value.get<std::string>());
            return;
        case Kind::TimeScale:
            // Whole and fractional numbers both pass, and so does 0; a negative one is refused.
            if (!value.is_number() || value.get<double>() < 0)
                throw RunFailure("timescale takes a number of at least 0, got " +
                                 formatValue(value));
            eng::setTimeScale(value.get<float>());
            return;
        case Kind::Object:
            writeProperty(engine_, requireObject(engine_, t.obj), t, value);
            return;
        default:
            // Forms that can only be read, such as the scene or a count, end here.
            throw RunFailure(t.text + " cannot be set");
        }
    } catch (const eng::FieldError& e) {
        throw RunFailure("cannot set " + t.text + ": " + e.what());
    }
}

// The detail is filled whether or not the expression holds. Both sides are read once, so the
// values it reports are the very ones compared.
bool Evaluator::holds(const Expr& e, std::string& detail) const {
    detail.clear();
    json a = get(e.lhs);
    json b = e.op ? get(e.rhs) : json();
    auto note = [&](const ValueForm& f, const json& v) {
        // A literal already stands in the script, so only values read from the game are noted:
        // gm.ctr == 3 with a value of 2 gives "gm.ctr = 2".
        if (f.isLiteral()) return;
        detail += (detail.empty() ? "" : ", ") + f.text + " = " + formatValue(v);
    };
    note(e.lhs, a);
    if (e.op) note(e.rhs, b);
    // Without an operator there is no right side, and the left value alone is judged by truthy.
    return e.op ? compareValues(a, *e.op, b) : truthy(a);
}

} // namespace driver
