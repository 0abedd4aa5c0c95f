#pragma once
// The drying scene's controller on the object "Hang": the line slots and basket clothes, the
// sun's second pass, the drying of the clothes after the catch game and the way on. The trigger
// rules hang the clothes and take them down; the sun's animation end opens the catch game.
#include <string>
#include <vector>

#include "eng/core/audio_source.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class HangScr : public eng::Component {
    ENG_COMPONENT(HangScr)
  public:
    /// Routine names started from other components.
    static constexpr const char* kDryCloths = "DryCloths";
    static constexpr const char* kAttachDrag1 = "AttachDrag1";

    std::vector<eng::ObjRef> array1; ///< line slots; child 0 of each drips (with a sound)
    std::vector<eng::ObjRef> array2; ///< basket clothes, same order and names as array1
    std::string sun1;                ///< animation controller of the sun's second pass
    eng::Vec3 splashPos;             ///< camera position of the catch game's loading screen
    eng::ObjRef rewardObj;           ///< the drying reward pop-up
    eng::ObjRef sunP;                ///< the sun's glow while it stands still
    std::vector<eng::CompRef<eng::AudioSource>> WrongS; ///< 3 wrong-basket sounds
    std::vector<eng::CompRef<eng::AudioSource>> RightS; ///< 2 right-basket sounds
    eng::ObjRef Adcaller1;

    void start() override;
    /// Stops whichever of the right and wrong sounds are playing.
    void StopSound();
    eng::Routine DryCloths();
    eng::Routine AttachDrag1();
    /// On to ironing, through the loading bar.
    void next();
    /// Back to the wash scene, directly.
    void back();
};
