/*
 * Builds a small page in code when a scene fails to load, giving the player one way on. Show
 * activates an empty scene, then adds a camera, a board, texts and a button, and stores on the
 * component whether that way quits or goes home. The button and the back key both end in GoOn,
 * which acts once.
 */
#include "core/SceneTrouble.h"

#include <memory>
#include <string>

#include "eng/core/camera.h"
#include "eng/core/log.h"
#include "eng/core/scene.h"
#include "eng/core/text_mesh.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

namespace {

const eng::Color kInk{0.42f, 0.23f, 0.0f, 1};

eng::Object& image(const char* name, eng::Object* parent, eng::Vec3 pos, const char* sprite,
                   eng::Vec2 size, int order) {
    eng::Object& o = eng::createObject(name, parent);
    o.setLocalPosition(pos);
    auto& img = o.add<eng::UIImage>();
    img.sprite = sprite;
    img.size = size;
    img.sortingOrder = order;
    return o;
}

eng::Object& label(const char* name, eng::Object* parent, eng::Vec3 pos, std::string_view text,
                   float fontSize, eng::Color color, int order, eng::Vec2 box) {
    eng::Object& o = eng::createObject(name, parent);
    o.setLocalPosition(pos);
    auto& t = o.add<eng::UIText>();
    // Translated once, at creation; the label keeps this text afterwards.
    t.text = eng::tr(text);
    t.fontSize = fontSize;
    t.box = box;
    t.color = color;
    t.sortingOrder = order;
    return o;
}

} // namespace

void SceneTrouble::Show(const eng::SceneLoadFailure& failure) {
    auto& scenes = eng::Engine::current().scenes();
    auto page = std::make_unique<eng::Scene>();
    page->name = "SceneTrouble";
    // The page becomes the active scene before anything is created, since the createObject calls
    // below name no scene.
    scenes.activate(std::move(page));
    // When the home scene itself failed, going home would only try the same load again, so the
    // page offers to quit.
    const bool quits = failure.index == SceneIndex::Home;
    eng::log::info("SCENE: showing the trouble page for scene " + std::to_string(failure.index) +
                   "; its way on " + (quits ? "quits" : "goes home"));

    eng::Object& cam = eng::createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<eng::Camera>().zoom = 100;

    eng::Object& root = eng::createObject("SceneTrouble");
    auto& me = root.add<SceneTrouble>();
    me.failedScene = failure.index;
    me.quits = quits;
    image("Board", &root, {0, 0, 0}, "common/popup_board", {7.4f, 5.6f}, 201);
    label("Title", &root, {0, 1.75f, 0}, kTitle, 0.6f, kInk, 202, {6.6f, 1.0f});
    label("Message", &root, {0, 0.6f, 0}, kMessage, 0.26f, kInk, 202, {6.6f, 1.2f});
    eng::Object& button =
        image("GoOnBtn", &root, {0, -1.3f, 0},
              quits ? "common/button_wide_red" : "common/button_wide_green", {2.6f, 0.95f}, 203);
    // The listener holds a CompRef and tests it on each click, so a click does nothing once the
    // component can no longer be reached.
    button.add<eng::UIButton>().addListener([page = eng::CompRef<SceneTrouble>(&me)] {
        if (SceneTrouble* p = page.get()) p->GoOn();
    });
    label("Label", &button, {0, 0.04f, 0}, quits ? kQuit : kHome, 0.42f, {1, 1, 1, 1}, 204,
          {2.4f, 0.8f});
}

void SceneTrouble::update() {
    if (eng::Engine::current().input().backPressed()) GoOn();
}

void SceneTrouble::GoOn() {
    // The button and the back key can both fire before the page is gone; only the first request
    // counts.
    if (done_) return;
    done_ = true;
    if (quits)
        eng::Engine::current().requestQuit();
    else
        eng::loadScene(SceneIndex::Home);
}

ENG_REGISTER(SceneTrouble) {
    t.field("failedScene", &SceneTrouble::failedScene)
        .field("quits", &SceneTrouble::quits)
        .method("GoOn", &SceneTrouble::GoOn);
}
