/*
 * Shows the gallery in a window until Quit or Back, or saves one frame as a PNG and returns. The
 * result serves as an exit code: 0 when done, 1 when saving fails or there is no window to draw
 * in.
 */
#include "eng/backend/gallery_app.h"

#include <SDL.h>
#include <cstdio>
#include <vector>

#include "eng/backend/backends.h"
#include "engine/backend/sdl/gallery.h"

namespace eng {

int runGallery(bool headless, const std::string& screenshotFile) {
    BackendOptions o;
    o.headless = headless || !screenshotFile.empty();
    o.title = "Lathervale gallery";
    auto backend = makeSdlBackend(o);
    if (!screenshotFile.empty()) {
        // A fixed time makes each screenshot show the same moment of the animation.
        if (auto saved = backend->capturePng(galleryFrame(1.0f), screenshotFile); !saved) {
            std::fprintf(stderr, "gallery: %s\n", saved.error().message.c_str());
            return 1;
        }
        return 0;
    }
    if (backend->headless()) {
        std::fprintf(stderr, "gallery: no display; use --screenshot FILE\n");
        return 1;
    }
    uint64_t start = SDL_GetTicks64();
    std::vector<InputEvent> events;
    for (;;) {
        events.clear();
        backend->pollInput(events);
        for (auto& e : events)
            if (e.type == InputEvent::Type::Quit || e.type == InputEvent::Type::Back) return 0;
        // The subtraction is done on 64-bit integers first, because a float holds whole
        // milliseconds exactly only up to about 4.6 hours.
        backend->present(galleryFrame(static_cast<float>(SDL_GetTicks64() - start) / 1000.0f));
    }
}

} // namespace eng
