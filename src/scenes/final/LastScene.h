#pragma once
// The final scene's controller: four stages of three slots that grow in one stage after the
// other; the items are matched to their slots by ColliderScr2, which opens the reward pop-up
// after the fourth stage.
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class LastScene : public eng::Component {
    ENG_COMPONENT(LastScene)
  public:
    static constexpr const char* kScaleGrid = "ScaleGrid";

    std::vector<eng::ObjRef> grid1, grid2, grid3, grid4; ///< the slots of stages 1 to 4
    eng::ObjRef rewardObj;                               ///< the final reward pop-up
    /// Current stage, 1 to 4; 5 once every stage is done.
    static int x;

    void start() override;
    /// Grows the current stage's three slots in.
    eng::Routine ScaleGrid();
    /// Hides child 0 of this object and opens the reward pop-up.
    void ActiveNext();
    /// Home again, through the loading bar.
    void next();
    /// Back to the ironing scene, directly.
    void back();
};
