#pragma once
// The share-screenshot button: captures the screen at the end of the frame into a PNG in the
// data folder and shares it with the configuration's text.
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class ShareScreenScript_CB : public eng::Component {
    ENG_COMPONENT(ShareScreenScript_CB)
  public:
    void ShareScreenShot();
    eng::Routine CaptureAndShare();
};
