#pragma once
// The home scene: the entrance of mother, baby, logo and play control, the baby's pose loop,
// the settings pop-up, and the game's shared sound groups, which every scene plays.
#include <string_view>

#include "eng/core/audio_source.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MainScr : public eng::Component {
    ENG_COMPONENT(MainScr)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view MoveObjects = "MoveObjects";
        static constexpr std::string_view BabyExcited = "BabyExcited";
    };
    eng::ObjRef Mom;  ///< PositionScr with her target; child 1 walks with an animator
    eng::ObjRef Baby; ///< PositionScr; child 0 calm, child 1 excited; child 0's child 1 animates
    eng::ObjRef loadingPnale;

    // The clip each sound group loaded last.
    static eng::AudioClip audio, audio1, audio2, audio3;

    void start() override;
    eng::Routine MoveObjects();
    /// The baby's pose loop; restarts itself by name.
    eng::Routine BabyExcited();
    /// The play control: the wash scene is next, behind the loading panel.
    void Play();
    /// The settings control: 1 slides the pop-up in, 2 slides it back.
    void settingPop(int x);

    /// A random praise clip on "AppSnd".
    static void apriciationSounds();
    /// A random click clip on "Sndclick".
    static void ClickSounds();
    /// A random effect clip on "effclick".
    static void effectSounds();
    /// A random move clip on "moveclick".
    static void moveSounds();
    /// The task-complete particles and sound of "taskCompPar".
    static void taskCompPar();
};
