#pragma once
// The ironing and folding scene's controller: brings the twelve clothes in one after another,
// hands out the spray bottle and then the iron, and folds each cloth step by step before it
// goes into the basket. Clothes 2 and 3 are only folded.
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class PressScene : public eng::Component {
    ENG_COMPONENT(PressScene)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view MoveClothes = "MoveClothes";
        static constexpr std::string_view MoveSprayBack = "MoveSprayBack";
        static constexpr std::string_view StartFold = "StartFold";
        static constexpr std::string_view FoldNow = "FoldNow";
    };

    std::vector<eng::ObjRef> AllClothes; ///< entries 1 to 12 are the clothes, in order
    eng::ObjRef mask;                    ///< the iron's stamp template
    eng::ObjRef swipeObj;                ///< the swipe hint shown while a fold step waits
    eng::ObjRef rewardObj;               ///< the scene's reward pop-up

    static eng::ObjRef MyMask; ///< the stamp template in use
    static int i_val;          ///< stamps made on the current cloth
    static int totalmask;      ///< stamps that finish the current cloth
    static int sortingOrder;   ///< sorting order of the next cloth laid into the basket

    void start() override;
    /// Prepares and brings in the cloth at GameManager.ctr (after the basket took one).
    void Reset();
    eng::Routine MoveClothes();
    /// Parks the spray bottle `ob` and hands over to the iron.
    eng::Routine MoveSprayBack(eng::ObjRef ob);
    eng::Routine StartFold();
    eng::Routine FoldNow();
    /// Skips to the reward pop-up.
    void ActiveNext();
    /// On to the final scene, through the loading bar.
    void next();
    /// Back to the drying scene, directly.
    void back();

    /// The cloth at GameManager.ctr; throws SceneError when the scene has no such entry.
    eng::Object& CurrentCloth() const;
};
