#pragma once
// The catch game's loading bar: it fills in 200 frames over the loading screen, then the camera
// moves to the game area and the game starts.
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class SplashScr2 : public eng::Component {
    ENG_COMPONENT(SplashScr2)
  public:
    eng::ObjRef bar;       ///< carries the bar's fill image
    eng::ObjRef loading;   ///< the loading screen, shown while the bar fills
    eng::Vec3 miniGamePos; ///< camera position of the game area

    void onEnable() override;
    void update() override;

  private:
    bool fg = false;
    bool reported_ = false; // a broken bar is reported once, not every frame
};
