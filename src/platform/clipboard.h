// The system clipboard (the window's), for text the user pastes elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Puts `utf8` on the clipboard. The engine keeps a copy of its own as well, so that clipboard_text()
// answers also in runs without video (--headless), where there is no system clipboard: then it
// returns false with `error` saying so.
[[nodiscard]] bool set_clipboard_text(std::string_view utf8, std::string& error);
// The clipboard's text: the system's while video runs, else the engine's own copy.
[[nodiscard]] std::string clipboard_text();

}  // namespace engine
