// The clipboard (platform/clipboard.h): the current backend's system clipboard, and the engine's
// own copy of the last text set, which answers where the backend has none (a headless run) or
// where there is no backend (tests).
#include "platform/clipboard.h"

#include "engine/backend/backend.h"
#include "engine/host/engine.h"

namespace engine {
namespace {

std::string& own_copy() {
    static std::string text;
    return text;
}

}  // namespace

bool set_clipboard_text(std::string_view utf8, std::string& error) {
    own_copy() = std::string(utf8);
    detail::Backend* backend = detail::current_backend();
    if (!backend) {
        error = "no system clipboard without a backend; the text is kept in the app only";
        return false;
    }
    return backend->set_clipboard_text(own_copy(), error);
}

std::string clipboard_text() {
    detail::Backend* backend = detail::current_backend();
    std::optional<std::string> text = backend ? backend->clipboard_text() : std::nullopt;
    return text ? *text : own_copy();
}

}  // namespace engine
