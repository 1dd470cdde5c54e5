// The WebM reader of the video decoder on any bytes: it either refuses them with a VideoError or
// gives frames that each lie inside the input with the input's bytes at their offset, at times that
// start at 0 and never go back, from a track of a sensible size; after a rewind the first frame
// comes again.
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/video/webm_reader.h"
#include "fuzz_support.h"

namespace {

using engine::detail::WebmFrame;

void check_frame(const WebmFrame& frame, const unsigned char* data, std::size_t size) {
    if (frame.data.empty() || frame.offset > size || frame.data.size() > size - frame.offset)
        fuzz::broken("a frame outside the input");
    if (std::memcmp(data + frame.offset, frame.data.data(), frame.data.size()) != 0)
        fuzz::broken("a frame's bytes are not the input's at its offset");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::istringstream in(std::string(fuzz::as_text(data, size)));
    try {
        engine::detail::WebmReader reader(in);
        if (reader.width() <= 0 || reader.height() <= 0 || reader.width() > 65536 || reader.height() > 65536)
            fuzz::broken("a picture size out of range");
        if (reader.default_duration() && *reader.default_duration() <= 0) fuzz::broken("a frame length of 0");
        WebmFrame frame;
        std::optional<std::uint64_t> first_offset;
        std::int64_t last_time = 0;
        while (reader.next(frame)) {
            check_frame(frame, data, size);
            if (first_offset ? frame.time < last_time : frame.time != 0)
                fuzz::broken("a frame's time went back");
            if (!first_offset) first_offset = frame.offset;
            last_time = frame.time;
        }
        reader.rewind();
        const bool again = reader.next(frame);
        if (again != first_offset.has_value() || (again && frame.offset != *first_offset))
            fuzz::broken("after a rewind the first frame did not come again");
    } catch (const engine::detail::VideoError&) {
    }
    return 0;
}
