/*
 * Loads clips of keyframe tracks and timed events from JSON and plays one clip at a time on an
 * object and the objects its tracks name. Parsed controllers are shared between animators and stay
 * unchanged; each animator holds only its clip index and time. Every tick moves the time, writes
 * the pose, then sends the events passed, so event methods see the new pose.
 */
#include "eng/core/animator.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "eng/core/assets.h"
#include "eng/core/log.h"
#include "eng/core/sprite_renderer.h"

namespace eng {

// Throws with the asset path in front of the message. The cache is filled only after a complete
// parse, so a failed load is read again on the next call.
std::shared_ptr<const AnimController> AnimController::load(const std::string& assetPath) {
    static std::map<std::string, std::shared_ptr<const AnimController>> cache;
    // Per asset folder: the same name in another folder is another file.
    const std::string key = assetRoot() + '\n' + assetPath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = readAssetText(assetPath);
    if (!text) throw std::runtime_error(assetPath + ": " + text.error().message);
    auto ctrl = std::make_shared<AnimController>();
    ctrl->path = assetPath;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& jc : j.at("clips")) {
            AnimClip c;
            c.name = jc.at("name").get<std::string>();
            c.length = jc.value("length", 1.0f);
            c.loop = jc.value("loop", true);
            for (auto& jt : jc.value("tracks", nlohmann::json::array())) {
                AnimTrack t;
                t.path = jt.value("path", "");
                t.property = jt.at("property").get<std::string>();
                if (t.property != "pos" && t.property != "rot" && t.property != "scale" &&
                    t.property != "sprite")
                    throw std::runtime_error("unknown property '" + t.property + "'");
                // A key is [time, x, y] with an optional z that reads as 0, or [time, sprite
                // name]. Times run parallel to values or sprites, and must ascend because apply()
                // searches them by bisection.
                for (auto& k : jt.at("keys")) {
                    t.times.push_back(k.at(0).get<float>());
                    if (t.property == "sprite")
                        t.sprites.push_back(k.at(1).get<std::string>());
                    else
                        t.values.push_back({k.at(1).get<float>(), k.at(2).get<float>(),
                                            k.size() > 3 ? k.at(3).get<float>() : 0.0f});
                }
                // apply() takes the first or last key without checking, so a track needs at least
                // one.
                if (t.times.empty()) throw std::runtime_error("track without keys");
                c.tracks.push_back(std::move(t));
            }
            for (auto& je : jc.value("events", nlohmann::json::array()))
                c.events.push_back(
                    {je.at("time").get<float>(), je.at("method").get<std::string>()});
            ctrl->clips.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(assetPath + ": " + e.what());
    }
    cache[key] = ctrl;
    return ctrl;
}

void Animator::awake() {
    if (!controller.empty()) setController(controller);
}

void Animator::setController(const std::string& assetPath) {
    try {
        // load() throws before anything is assigned, so on failure the previous controller, clip
        // and time carry on.
        ctrl_ = AnimController::load(assetPath);
        controller = assetPath;
        clip_ = 0;
        time_ = 0;
    } catch (const std::exception& e) {
        log::error(std::string("ANIM: ") + e.what() + " (" + describe() + ")");
    }
}

// Restarts the clip even if it is already playing and poses the object at once; its events wait
// for the next tick. An unknown name leaves the current clip running.
void Animator::play(const std::string& clip) {
    if (!ctrl_) return;
    for (size_t i = 0; i < ctrl_->clips.size(); ++i)
        if (ctrl_->clips[i].name == clip) {
            clip_ = i;
            time_ = 0;
            apply();
            return;
        }
    log::warning("ANIM: no clip '" + clip + "' in " + ctrl_->path);
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return ctrl_ && clip_ < ctrl_->clips.size() ? ctrl_->clips[clip_].name : none;
}

void Animator::tick(float dt) {
    if (!ctrl_ || clip_ >= ctrl_->clips.size()) return;
    auto keep = ctrl_; // an event may swap the controller
    const AnimClip& c = keep->clips[clip_];
    float before = time_;
    time_ += dt * speed;
    bool wrapped = false;
    if (time_ >= c.length) {
        if (c.loop && c.length > 0) {
            wrapped = true;
            // With length 1, time 0.9 and a step of 0.3, the time becomes 0.2, and events after
            // 0.9 or up to 0.2 are due.
            time_ = std::fmod(time_, c.length);
        } else {
            // Holding the time at the end keeps the last pose, and later ticks find no event
            // beyond it to send again.
            time_ = c.length;
        }
    }
    apply();
    Handle self = handle();
    for (auto& ev : c.events) {
        // The window leaves out its start and includes its end, so an event exactly on a tick's
        // time is not sent again by the next one. Time 0 would then be missed at the start of a
        // clip, hence the extra test below.
        bool hit = wrapped ? (ev.time > before || ev.time <= time_)
                           : (ev.time > before && ev.time <= time_);
        if (before == 0 && ev.time == 0) hit = true;
        if (hit && Tracked::resolve(self)) object().sendMessage(ev.method);
    }
}

// Needs a controller and a valid clip index, which play() and tick() check first. A track whose
// target is not found is skipped and the rest still apply.
void Animator::apply() {
    const AnimClip& c = ctrl_->clips[clip_];
    for (auto& t : c.tracks) {
        Object* target = t.path.empty() ? &object() : object().tryFind(t.path);
        if (!target) continue;
        // k is the first key later than the current time: with keys at 0, 1 and 2 and time 1, k is
        // 2, so key 1 is in force.
        size_t k = std::upper_bound(t.times.begin(), t.times.end(), time_) - t.times.begin();
        if (t.property == "sprite") {
            // Sprites switch without blending: the last key reached counts, or the first key
            // before any is reached.
            size_t i = k == 0 ? 0 : k - 1;
            if (auto* sr = target->tryGet<SpriteRenderer>()) sr->sprite = t.sprites[i];
            continue;
        }
        Vec3 v;
        if (k == 0)
            v = t.values.front();
        else if (k >= t.times.size())
            v = t.values.back();
        else {
            float t0 = t.times[k - 1], t1 = t.times[k];
            // Keys at 0 and 2 with time 0.5 give u = 0.25, so 10 to 20 yields 12.5. Rotations
            // blend per component too: 350 to 10 turns back through 180, not across 360.
            float u = t1 > t0 ? (time_ - t0) / (t1 - t0) : 1;
            v = t.values[k - 1] + (t.values[k] - t.values[k - 1]) * u;
        }
        if (t.property == "pos")
            target->setLocalPosition(v);
        else if (t.property == "rot")
            target->setLocalEuler(v);
        else
            target->setLocalScale(v);
    }
}

ENG_REGISTER(Animator) {
    t.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

} // namespace eng
