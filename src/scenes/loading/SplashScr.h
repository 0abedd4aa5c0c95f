#pragma once
// The loading-bar scene: the bar grows by a fixed step per frame, then the stored target loads.
#include "eng/core/component.h"
#include "eng/core/object.h"
#include "eng/core/type_registry.h"

class SplashScr : public eng::Component {
    ENG_COMPONENT(SplashScr)
  public:
    eng::ObjRef bar; ///< carries the bar's UIImage; its fill is the bar's length
    /// Scene index loaded when the bar is full; kept across scene changes.
    static int SceneNo;

    void start() override;
    void update() override;

  private:
    bool fg = false; ///< the bar is running
};
