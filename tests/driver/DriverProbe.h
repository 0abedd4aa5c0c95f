#pragma once
// A component for the driver's own tests (scene 1 of tests/data/driver): it counts what the
// scripted input and messages do to it.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class DriverProbe : public eng::Component {
    ENG_COMPONENT(DriverProbe)
  public:
    int count = 0, roll = 0, ticks = 0, downs = 0, drags = 0, ups = 0, backs = 0;
    int swipesLeft = 0, swipesRight = 0, swipesUp = 0, swipesDown = 0;
    float speed = 1.5f;
    std::string label;
    bool follow = true;
    eng::ObjRef target;
    static int total;

    void awake() override;
    void update() override;
    void onPointerDown() override { ++downs; }
    void onPointerDrag() override;
    void onPointerUp() override { ++ups; }
    void Add(int n);
    void Say(std::string s);
    void OpenLink();
    void Toast();
    void Boom();
};
