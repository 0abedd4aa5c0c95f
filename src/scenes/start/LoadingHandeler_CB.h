#pragma once
// The start scene's loader: loads its target in the background while the bar fills, then
// lets it in after a tap or ten seconds.
#include <memory>
#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/scene_manager.h"
#include "eng/core/text_mesh.h"
#include "eng/core/type_registry.h"
#include "eng/core/ui_image.h"

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

class LoadingHandeler_CB : public eng::Component {
    ENG_COMPONENT(LoadingHandeler_CB)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view PreLoadScene = "PreLoadScene";
        static constexpr std::string_view DeleteExtraAsset = "DeleteExtraAsset";
    };
    bool IsForCrossPromotion = false; ///< the cross-promotion variant loads nothing
    SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
    int sceneIndex = 0;
    std::string sceneName;
    eng::CompRef<eng::UIImage> slider;
    eng::CompRef<eng::UIText> sliderText;
    eng::ObjRef loadingGameObject, TapToContinueGameObject;

    void start() override;
    eng::Routine PreLoadScene();
    /// The tap-to-continue button's action: lets the held scene in.
    void LoadNextScene();
    /// Same as LoadNextScene; called when the wait for a tap runs out.
    void CallToNextScene();
    eng::Routine DeleteExtraAsset();

  private:
    eng::CompRef<eng::UIButton> loadingButton;
    std::shared_ptr<eng::AsyncOperation> sceneToLoad;
    float progress = 0; ///< the last increment added to the bar
};
