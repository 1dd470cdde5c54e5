// The clipboard (platform/clipboard.h).
//
// Libraries: SDL2 (SDL_SetClipboardText, SDL_GetClipboardText; SDL keeps the text itself on video
// drivers without a clipboard of their own, such as the offscreen one).
#include "platform/clipboard.h"

#include <SDL.h>

namespace engine {
namespace {

std::string& own_copy() {
    static std::string text;
    return text;
}

}  // namespace

bool set_clipboard_text(std::string_view utf8, std::string& error) {
    own_copy() = std::string(utf8);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no system clipboard without video (a headless run); the text is kept in the app only";
        return false;
    }
    if (SDL_SetClipboardText(own_copy().c_str()) != 0) {
        error = std::string("cannot set the clipboard: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::string clipboard_text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return own_copy();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
