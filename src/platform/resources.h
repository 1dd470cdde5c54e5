// Built-in text resources: the files assets/text/<name>.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The resource's text (read as read_text_file does), or nothing when there is no such resource.
// Names are plain file names: one with a path separator or "..", or an empty one, names nothing.
// Throws FileError when the resource exists but cannot be read.
[[nodiscard]] std::optional<std::string> load_text_resource(std::string_view name);

}  // namespace engine
