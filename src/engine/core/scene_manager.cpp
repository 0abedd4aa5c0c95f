/*
 * Loads scenes from a build list and swaps them in as the active scene, beside a persistent scene
 * whose objects outlive the swap. loadScene and loadSceneAsync just record requests; process
 * carries them out, direct requests before async ones, while loadSceneNow loads at once. Each way
 * goes through build, prefetch and activate in that order, so a scene that fails to build leaves
 * the running one in place. Templates are built on first use, then cached and shared by later
 * loads.
 */
#include "eng/core/scene_manager.h"

#include <set>

#include <nlohmann/json.hpp>

#include "eng/core/animator.h"
#include "eng/core/assets.h"
#include "eng/core/backend.h"
#include "eng/core/frame_stats.h"
#include "eng/core/lifecycle.h"
#include "eng/core/log.h"
#include "eng/core/runtime.h"
#include "eng/core/translations.h"
#include "engine/core/scene_loader.h"

namespace eng {

// Both scenes exist from the start, so other methods can use them before anything has been loaded.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    active_->live = true;
    active_->name = "(empty)";
    persistent_->live = true;
    persistent_->persistent = true;
    persistent_->name = "DontDestroyOnLoad";
}

SceneManager::~SceneManager() = default;

// The new list is built aside and moved in once the whole file has been read, so a damaged entry
// leaves the old list in force.
void SceneManager::loadBuildList(const std::string& assetPath) {
    auto text = readAssetText(assetPath);
    if (!text) throw SceneLoadError(assetPath + ": " + text.error().message);
    std::vector<BuildEntry> list;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& e : j)
            list.push_back({e.at("name").get<std::string>(), e.at("file").get<std::string>()});
    } catch (const std::exception& e) {
        throw SceneLoadError(assetPath + ": " + e.what());
    }
    build_ = std::move(list);
    // The asset lists are keyed by build index, and the same index may now mean another scene.
    spriteLists_.clear();
    animLists_.clear();
}

int SceneManager::indexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    return {active_.get(), persistent_.get()};
}

// Records the request for the next process call. A second call before then replaces the first,
// while a bad index is logged and leaves an earlier request standing.
void SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size())) {
        log::error("SCENE: cannot load scene " + std::to_string(index) +
                   ": no such build index (0.." +
                   std::to_string(static_cast<int>(build_.size()) - 1) + ")");
        return;
    }
    pendingIndex_ = index;
}

void SceneManager::loadScene(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        log::error("SCENE: cannot load scene '" + name + "': not in the build list");
        return;
    }
    loadScene(i);
}

// The caller gets an operation in every case; for a bad index it is already done and carries the
// error.
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= static_cast<int>(build_.size())) {
        op->error = "no such build index " + std::to_string(index);
        op->isDone = true;
        log::error("SCENE: cannot load scene " + std::to_string(index) + ": no such build index");
        return op;
    }
    async_.push_back({index, op, nullptr, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) log::error("SCENE: cannot load scene '" + name + "': not in the build list");
    // An unknown name goes on as -1, so the index overload returns the finished, failed operation.
    return loadSceneAsync(i);
}

// The release waits for the next process call, which marks the operation done even when no runtime
// exists.
std::shared_ptr<AsyncOperation> SceneManager::releaseUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    releases_.push_back(op);
    return op;
}

// Reads and assembles a scene without touching the active one, and throws on failure. It must
// therefore finish before activate is called.
std::unique_ptr<Scene> SceneManager::build(int index) {
    const BuildEntry& e = build_.at(index);
    auto text = readAssetText(e.file);
    if (!text) throw SceneLoadError(e.file + ": " + text.error().message);
    // The language may have changed since the last scene (the parents' choice); templates keep
    // their English, so every scene and copy shows the language of its own load.
    Translations::instance().refresh();
    auto scene = buildSceneFromJson(
        *text, e.file, [this](const std::string& n) -> Object& { return templateNamed(n); });
    // A damaged animation would leave the scene waiting for an end that never comes: it fails
    // the load, as a damaged scene file does.
    for (const std::string& anim : animationsOf(index)) {
        try {
            // The result is dropped here; the call is made for the exception it throws on a
            // damaged file.
            AnimController::load(anim);
        } catch (const std::exception& x) {
            throw SceneLoadError(e.file + ": animation " + x.what());
        }
    }
    for (auto& r : scene->roots)
        translateShownTexts(*r);
    scene->buildIndex = index;
    // A scene file without a name takes the one from the build list.
    if (scene->name.empty()) scene->name = e.name;
    return scene;
}

namespace {
struct AssetNames {
    std::vector<std::string> sprites, anims;
};

bool isAnimationPath(const std::string& s) {
    // The length test asks for at least one character between "anims/" (6) and ".json" (5):
    // "anims/.json" has 11 and fails, "anims/a.json" has 12 and passes.
    return s.rfind("anims/", 0) == 0 && s.size() > 11 && s.compare(s.size() - 5, 5, ".json") == 0;
}

// Strings of a scene or template file that name sprites or animations; "template" entries are
// followed.
void collectAssets(const nlohmann::json& j, std::set<std::string>& seen,
                   std::set<std::string>& templates, AssetNames& out) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "template" && v.is_string()) templates.insert(v.get<std::string>());
            collectAssets(v, seen, templates, out);
        }
    } else if (j.is_array()) {
        for (auto& v : j)
            collectAssets(v, seen, templates, out);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind("template:", 0) == 0) {
            templates.insert(s.substr(9));
            return;
        }
        if (isAnimationPath(s)) {
            // A path enters seen whether or not it is accepted, so repeats across the scene and
            // its templates are dropped.
            if (seen.insert(s).second && isSafeAssetPath(s)) out.anims.push_back(s);
            return;
        }
        // Sprite names are folder/name; anything else (texts, paths with spaces) is skipped.
        if (s.find('/') == std::string::npos || s.find(' ') != std::string::npos ||
            !seen.insert(s).second)
            return;
        // The two candidate files differ just in their ending, so one path check serves both. The
        // name is already in seen, so a missing sprite is looked up once per walk.
        if (isSafeAssetPath("sprites/" + s + ".svg") &&
            (assetExists("sprites/" + s + ".svg") || assetExists("sprites/" + s + ".png")))
            out.sprites.push_back(s);
    }
}
} // namespace

// Returns a copy. The index is checked first because readAssetLists uses it unchecked, and one
// read fills both the sprite and the animation list.
std::vector<std::string> SceneManager::spritesOf(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size())) return {};
    if (!spriteLists_.count(index)) readAssetLists(index);
    return spriteLists_[index];
}

std::vector<std::string> SceneManager::animationsOf(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size())) return {};
    if (!animLists_.count(index)) readAssetLists(index);
    return animLists_[index];
}

// Works through a stack of files that starts with the scene and grows by the templates found.
// templates gathers names over the whole walk, while walked lets each name onto the stack once, so
// templates that name each other do not loop.
void SceneManager::readAssetLists(int index) {
    AssetNames out;
    std::set<std::string> seen, templates, walked;
    std::vector<std::string> files{build_[index].file};
    while (!files.empty()) {
        std::string file = files.back();
        files.pop_back();
        auto text = readAssetText(file);
        if (!text) continue;
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception. Unreadable or malformed files are skipped here; build throws its own errors
        // for those it loads.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) continue;
        collectAssets(doc, seen, templates, out);
        for (const std::string& t : templates)
            if (walked.insert(t).second && t.find("..") == std::string::npos)
                files.push_back("scenes/templates/" + t + ".json");
    }
    spriteLists_[index] = std::move(out.sprites);
    animLists_[index] = std::move(out.anims);
}

// Does nothing without a runtime or on a headless backend, so the scene must not count on its
// sprites being ready.
void SceneManager::prefetch(int index) {
    auto* e = Runtime::tryCurrent();
    if (!e || e->backend().headless()) return;
    e->backend().prefetchSprites(spritesOf(index));
    noteFrameStep("sprite prefetch");
}

void SceneManager::loadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size()))
        throw SceneLoadError("no scene with build index " + std::to_string(index));
    auto scene = build(index);
    noteFrameStep("scene build");
    prefetch(index);
    activate(std::move(scene));
    noteFrameStep("scene start");
}

// Turns the exception into a result for the caller, and also reports it through failed, as queued
// loads do.
Result<> SceneManager::tryLoadSceneNow(int index) {
    try {
        loadSceneNow(index);
        return {};
    } catch (const std::exception& e) {
        failed(index, e.what());
        return fail(e.what());
    }
}

void SceneManager::failed(int index, const std::string& why) {
    SceneLoadFailure f;
    f.index = index;
    // The index may be out of range, since loadSceneNow throws for that too; the name then stays
    // empty.
    if (index >= 0 && index < static_cast<int>(build_.size())) f.name = build_[index].name;
    f.why = why;
    log::error("SCENE: cannot load scene " + std::to_string(index) +
               (f.name.empty() ? "" : " '" + f.name + "'") + ": " + why);
    if (loadFailed_) loadFailed_(f);
}

// Order matters: the active roots of the old scene are deactivated before any destroy callback
// runs, and the old objects are freed before the new ones wake. While the callbacks run, the old
// scene is held by the local pointer and active_ is empty.
void SceneManager::activate(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(active_);
    for (auto& r : old->roots)
        if (r->activeSelf()) ObjectAccess::deactivateTree(*r);
    for (auto& r : old->roots)
        ObjectAccess::destroyCallbacks(*r);
    old.reset();
    active_ = std::move(scene);
    active_->live = true;
    noteFrameScene(active_->name);
    if (active_->buildIndex >= 0)
        log::info("SCENE: loaded " + std::to_string(active_->buildIndex) + " '" + active_->name +
                  "'");
    // A root's awake may move it to the kept scene (or add roots): walk a snapshot.
    std::vector<Handle> roots;
    for (auto& r : active_->roots)
        roots.push_back(r->handle());
    for (Handle h : roots)
        if (auto* r = static_cast<Object*>(Tracked::resolve(h)); r && r->activeSelf())
            ObjectAccess::activateTree(*r);
}

// Returns the shared template, building it on first use. The reference stays good until unloadAll
// clears the cache. Building may call back in here for nested templates.
Object& SceneManager::templateNamed(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    std::string file = "scenes/templates/" + name + ".json";
    if (name.find("..") != std::string::npos || name.find('/') == 0)
        throw SceneLoadError(file + ": template names may not leave the template folder");
    auto text = readAssetText(file);
    if (!text)
        throw SceneLoadError("template '" + name + "': " + file + ": " + text.error().message);
    // A template that starts, at any depth, from a copy of itself would never finish loading.
    if (!templatesLoading_.insert(name).second)
        throw SceneLoadError(file + ": template '" + name + "' is built from a copy of itself");
    std::unique_ptr<Object> obj;
    try {
        obj = buildTemplateFromJson(
            *text, file, [this](const std::string& n) -> Object& { return templateNamed(n); });
    } catch (...) {
        // Without this, a later try at the same template would be mistaken for a copy of itself.
        templatesLoading_.erase(name);
        throw;
    }
    templatesLoading_.erase(name);
    ObjectAccess::markTemplate(*obj, true);
    Object& ref = *obj;
    templates_[name] = std::move(obj);
    return ref;
}

// Moves the whole tree the object belongs to, not just the object: it climbs to the topmost parent
// first. A tree that is already kept is left alone.
void SceneManager::keepAcrossLoads(Object& root) {
    Object* top = &root;
    while (top->parent())
        top = top->parent();
    if (top->scene() == persistent_.get()) return;
    auto owned = ObjectAccess::detach(*top);
    persistent_->adopt(std::move(owned));
}

// An async load that is built but still waits for allowSceneActivation counts as busy.
bool SceneManager::busy() const {
    return pendingIndex_ >= 0 || !async_.empty();
}

// Finishes asset releases first, then does at most one piece of loading: a direct request, or one
// step of the oldest async load.
void SceneManager::process() {
    for (auto& op : releases_) {
        if (auto* e = Runtime::tryCurrent()) {
            e->backend().releaseUnusedAssets();
            e->audio().releaseUnused();
        }
        op->progress = 1;
        op->isDone = true;
    }
    releases_.clear();

    if (pendingIndex_ >= 0) {
        int index = pendingIndex_;
        // Cleared before the load, so a request made while the new scene wakes is kept for the
        // next call.
        pendingIndex_ = -1;
        std::string why;
        try {
            auto scene = build(index);
            prefetch(index);
            activate(std::move(scene));
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty()) failed(index, why);
        return; // an async load resumes next frame, against the new scene
    }

    if (async_.empty()) return;
    AsyncLoad& a = async_.front();
    // Step 0 builds and stages the scene, and a later call activates it, so an async load takes at
    // least two calls. Until activation is allowed it rests at progress 0.9 and holds back the
    // loads queued behind it.
    switch (a.step) {
    case 0:
        try {
            a.staged = build(a.index);
            noteFrameStep("scene build");
            prefetch(a.index);
            a.op->progress = 0.9f;
            a.step = 1;
        } catch (const std::exception& e) {
            a.op->error = e.what();
            a.op->isDone = true;
            // The index is copied because a refers to the queue entry that the next line erases.
            const int index = a.index;
            async_.erase(async_.begin());
            failed(index, e.what());
        }
        break;
    default:
        if (a.op->allowSceneActivation) {
            // The operation and the scene are taken out before the entry is erased. activate runs
            // scene code, which may queue further loads and so move the entries of async_.
            auto op = a.op;
            auto staged = std::move(a.staged);
            async_.erase(async_.begin());
            activate(std::move(staged));
            op->progress = 1;
            op->isDone = true;
        }
        break;
    }
}

// Swapping in an empty scene tears down the current one by the usual path. Templates go last, so
// they still exist while the destroy callbacks run.
void SceneManager::unloadAll() {
    activate(std::make_unique<Scene>());
    for (auto& r : persistent_->roots)
        ObjectAccess::destroyCallbacks(*r);
    persistent_->roots.clear();
    templates_.clear();
}

} // namespace eng
