// What a run prints on standard output: the debug log, scene changes, script steps and their
// results, each line flushed as it is written. Log lines and steps carry the simulated moment,
// "[t=SECONDS f=FRAME] ..."; the results of `print`, `statics` and `store dump` write texts as JSON
// strings and vectors as (x, y, z) in shortest round-trip form (docs/automation.md).
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"

namespace engine::detail {

void out_line(std::string_view line);
// Prints the line after the current frame's moment, "[t=SECONDS f=FRAME] ".
void stamped(std::string_view line);
[[nodiscard]] std::string json_quote(std::string_view s);
[[nodiscard]] std::string vec(Vec3 v);

}  // namespace engine::detail
