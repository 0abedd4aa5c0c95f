#pragma once
// The page a child sees when a scene (or an animation it needs) cannot be loaded: a friendly
// word and one way on, home, or quit when home itself is what cannot be loaded. It is built in
// code, since any scene file, the page's own included, could be the damaged one.
#include <string_view>

#include "core/SceneIndex.h"
#include "eng/core/component.h"
#include "eng/core/scene_manager.h"
#include "eng/core/translations.h"
#include "eng/core/type_registry.h"

class SceneTrouble : public eng::Component {
    ENG_COMPONENT(SceneTrouble)
  public:
    static constexpr std::string_view kTitle = N_("Oops!");
    static constexpr std::string_view kMessage = N_("This part of the game could not be opened.");
    static constexpr std::string_view kHome = N_("Home");
    static constexpr std::string_view kQuit = N_("Quit");

    /// Puts the page in place of the current scene; the scene manager's failure handler.
    static void Show(const eng::SceneLoadFailure& failure);

    int failedScene = -1; ///< build index that could not be loaded
    bool quits = false;   ///< the way on quits: home itself could not be loaded

    void update() override;
    /// The page's one control (and the back key): home, or quit.
    void GoOn();

  private:
    bool done_ = false;
};
