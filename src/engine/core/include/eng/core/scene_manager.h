#pragma once
// The build list, the loaded scene, the kept-across-loads scene, templates, and loading
// (synchronous, or asynchronous with held activation).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/core/result.h"
#include "eng/core/scene.h"

namespace eng {

struct BuildEntry {
    std::string name;
    std::string file; ///< asset path, e.g. "scenes/3.json"
};

/// A scene of the build list that could not be loaded, and why (naming the file at fault).
struct SceneLoadFailure {
    int index = -1;
    std::string name; ///< the build list's name of the scene
    std::string why;  ///< "scenes/3.json: bad JSON: ..."
};

/// A running asynchronous scene load (or asset release).
struct AsyncOperation {
    float progress = 0; ///< stops at 0.9 while activation is held
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error; ///< set when the load failed; the current scene stays
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    void setBuildList(std::vector<BuildEntry> list) {
        build_ = std::move(list);
        spriteLists_.clear();
        animLists_.clear();
    }
    /// Reads "scenes/build.json" ([{"name":..., "file":...}, ...]); throws on a bad file.
    void loadBuildList(const std::string& assetPath = "scenes/build.json");
    const std::vector<BuildEntry>& buildList() const { return build_; }
    /// Build index of a scene name, -1 if none.
    int indexOf(const std::string& name) const;

    Scene* activeScene() { return active_.get(); }
    /// Every loaded scene (active first, then the persistent one).
    std::vector<Scene*> loadedScenes();

    /// Replaces the active scene at the end of this frame. Loading is all or nothing: a broken
    /// file leaves the current scene as it was and logs why.
    void loadScene(int index);
    void loadScene(const std::string& name);
    /// Loads over the next frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    /// Frees sprites and clips that no loaded scene uses; done on the next frame.
    std::shared_ptr<AsyncOperation> releaseUnusedAssets();
    /// Loads a file now and makes it the active scene (tests, the driver's `start INDEX`).
    /// Throws SceneLoadError.
    void loadSceneNow(int index);
    /// As loadSceneNow, but a scene that cannot be loaded is logged and reported to the
    /// failure handler, like any other load; the error then says why.
    Result<> tryLoadSceneNow(int index);
    /// Called after every load of a build-list scene that failed (synchronous, asynchronous
    /// or `tryLoadSceneNow`), once the failure is logged; it may load or build another scene.
    void onLoadFailed(std::function<void(const SceneLoadFailure&)> handler) {
        loadFailed_ = std::move(handler);
    }
    /// Installs an already built scene as the active one.
    void activate(std::unique_ptr<Scene> scene);

    /// Every sprite the scene file at `index` and the templates it uses name (any string that
    /// names a sprite asset, so sprites held in component fields count too); empty when the
    /// file cannot be read.
    std::vector<std::string> spritesOf(int index);
    /// Every animation controller ("anims/NAME.json") the scene file at `index` and its
    /// templates name, in animators or in component fields.
    std::vector<std::string> animationsOf(int index);
    /// Asks a window to have the sprites of scene `index` ready for its first frame and to keep
    /// them while it is in play (nothing headless). Each load does it for the scene it loads.
    void prefetch(int index);

    /// A template (prefab) by name, loaded from "scenes/templates/NAME.json" on first use;
    /// throws SceneLoadError.
    Object& templateNamed(const std::string& name);
    /// Keeps a root object when scenes change.
    void keepAcrossLoads(Object& root);

    /// Work queued for the end of a frame and async steps; called by the frame loop.
    void process();
    bool busy() const;
    void unloadAll();

  private:
    std::unique_ptr<Scene> build(int index);
    void failed(int index, const std::string& why);
    void readAssetLists(int index);
    std::vector<BuildEntry> build_;
    std::map<int, std::vector<std::string>> spriteLists_; ///< spritesOf, read once per scene
    std::map<int, std::vector<std::string>> animLists_;   ///< animationsOf, read with them
    std::function<void(const SceneLoadFailure&)> loadFailed_;
    std::unique_ptr<Scene> active_, persistent_;
    std::map<std::string, std::unique_ptr<Object>> templates_;
    std::set<std::string> templatesLoading_; // names whose files are being built now
    int pendingIndex_ = -1;
    struct AsyncLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> staged;
        int step = 0;
    };
    std::vector<AsyncLoad> async_;
    std::vector<std::shared_ptr<AsyncOperation>> releases_;
};

} // namespace eng
