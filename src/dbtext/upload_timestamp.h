// The upload timestamp: what the upload tools send with a database and the card server serves
// beside it, a version mark that the app compares as text.
#pragma once

#include <chrono>
#include <string_view>

namespace dbtext {

// Whether `text` is an upload moment as the upload tools write it: whole seconds in decimal digits,
// no sign and no leading zero, from the start of the year 2000 to 100 years after `now`. (The tools
// count from 1970-01-01 00:00 local time, so a value is off the Unix time by the zone's offset, far
// less than those bounds.)
[[nodiscard]] bool is_upload_timestamp(std::string_view text, std::chrono::system_clock::time_point now);

}  // namespace dbtext
