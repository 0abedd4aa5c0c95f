/*
 * Turns a renderer name into its enum value. The match is exact, and out is left untouched when
 * the name is unknown.
 */
#include "eng/backend/backends.h"

namespace eng {

bool parseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "auto")
        out = RendererChoice::Auto;
    else if (text == "gpu")
        out = RendererChoice::Gpu;
    else if (text == "software")
        out = RendererChoice::Software;
    else
        return false;
    return true;
}

} // namespace eng
