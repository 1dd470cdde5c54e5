// Built-in text resources, read from assets/text/.
#include "platform/resources.h"

#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace engine {

// Serves a text by its bare file name from the assets folder; a name that is not plain, or names
// no regular file there, gives nullopt.
std::optional<std::string> load_text_resource(std::string_view name) {
    // Names such as ".." or "a/b" are refused because the joined path could then leave text/.
    const bool plain_name = !name.empty() && name != "." && name != ".." &&
                            name.find_first_of("/\\") == std::string_view::npos &&
                            name.find('\0') == std::string_view::npos;
    if (!plain_name) return std::nullopt;
    const std::filesystem::path file = assets_dir() / "text" / std::filesystem::path(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return read_text_file(file, {16 * mebibyte, "a text resource"});
}

}  // namespace engine
