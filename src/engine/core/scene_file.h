// Reading scene files (assets/scenes/<name>.json) and template files (assets/resources/<path>.json).
// The format is in docs/adding-a-scene.md. Every error names the file, the object and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/error.h"
#include "platform/object.h"

namespace engine::detail {

class SceneFileError : public Error {
  public:
    using Error::Error;
};

// The root objects of a scene file, built with their components and field values; no hooks have run.
[[nodiscard]] std::vector<std::unique_ptr<Object>> load_scene_file(const std::filesystem::path& file);
// The one root object of a template file.
[[nodiscard]] std::unique_ptr<Object> load_template_file(const std::filesystem::path& file);

}  // namespace engine::detail
