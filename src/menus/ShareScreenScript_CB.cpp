/*
 * Saves a picture of the screen to a file and passes it on with a text to the share service.
 * ShareScreenShot starts the capture routine by its registered name, and the sharing itself sits
 * in a callback given to menus::leaveGame.
 */
#include "menus/ShareScreenScript_CB.h"

#include <ctime>
#include <filesystem>

#include "ads/AssignAdIds_CB.h"
#include "eng/core/translations.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "menus/MenuControls.h"

namespace {
constexpr const char* kCapture = "CaptureAndShare";
constexpr const char* kFolder = "Screenshots";

// Built from local time without zero padding; tm_mon counts from 0, so 0 becomes 1. Two captures
// within one second get the same name.
std::string stampedName() {
    std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    char buf[64];
    std::snprintf(buf, sizeof buf, "TempImages%d_%d_%d_%d_%d_%d.png", l.tm_year + 1900,
                  l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
    return buf;
}
} // namespace

void ShareScreenScript_CB::ShareScreenShot() {
    startRoutine(kCapture);
}

eng::Routine ShareScreenScript_CB::CaptureAndShare() {
    co_await eng::endOfFrame();
    eng::Engine& e = eng::Engine::current();
    std::filesystem::path dir = std::filesystem::path(e.options().dataDir) / kFolder;
    std::filesystem::create_directories(dir);
    std::string file = (dir / stampedName()).string();
    // A failed save ends the routine here, so no missing picture is offered for sharing.
    if (auto saved = e.captureScreenPng(file); !saved)
        throw std::runtime_error(saved.error().message);
    // The picture is taken first, so the parents' gate (when it is on) is not in it.
    menus::leaveGame("share", [text = eng::tr(AssignAdIds_CB::instance->textToShare), file] {
        // Text and path are captured by value, so the callback does not depend on the routine's
        // locals.
        eng::Engine::current().services().share(text, file);
    });
}

ENG_REGISTER(ShareScreenScript_CB) {
    t.method("ShareScreenShot", &ShareScreenScript_CB::ShareScreenShot)
        .routine(kCapture, &ShareScreenScript_CB::CaptureAndShare);
}
