// Reads the frames of the first video track of a WebM file (the subset of Matroska that a VP9 clip
// needs), for the video decoder (engine/video/video_decoder.h).
//
// Opening reads the EBML header (DocType "webm", or "matroska"), then the Segment's elements before
// its first Cluster: Info (TimecodeScale) and Tracks (the first video track, which must be VP9, with
// its size and DefaultDuration). Frames are then read one block at a time, as they are asked for:
// SimpleBlocks and BlockGroups of that track, in file order. A Segment or Cluster may have an unknown
// size (a Cluster of unknown size ends where the next top-level element begins); every other element
// the reader does not use (SeekHead, Cues, Tags, Void, other tracks' blocks) is skipped by its size.
// The stream is read sequentially; rewind seeks back to the first Cluster. A malformed file is a
// VideoError whose reason begins "Invalid data:", never a read outside an element or an endless loop.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/video/video_error.h"

namespace engine::detail {

// One frame of the track, as stored.
struct WebmFrame {
    std::vector<std::uint8_t> data;  // one VP9 frame (or superframe)
    std::uint64_t offset = 0;        // where `data` begins in the file
    std::int64_t time = 0;           // engine ticks (platform/routine.h) from the clip's first frame
    bool key = false;                // decodable without the frames before it
};

class WebmReader {
  public:
    // Reads the headers from `in`, which must outlive the reader. Throws VideoError: malformed data,
    // no video track, or a video track that is not VP9 (the reason names its codec).
    explicit WebmReader(std::istream& in);

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    // The track's frame length in ticks (DefaultDuration), when the file gives one.
    [[nodiscard]] std::optional<std::int64_t> default_duration() const noexcept { return default_duration_; }

    // Reads the track's next frame into `frame`; false at the end of the clip. The frames' times never
    // go back (a file where they do is refused). Throws VideoError.
    bool next(WebmFrame& frame);
    // Back to the first frame, which next() reads again. Throws VideoError.
    void rewind();

  private:
    struct Header {
        std::uint32_t id = 0;
        std::uint64_t start = 0, end = 0;  // the element's contents, as file offsets
        bool unknown_size = false;         // then `end` is its parent's
    };

    void read_ebml_header();
    void read_segment_start();
    void read_info(const Header& info);
    void read_tracks(const Header& tracks);
    struct TrackEntry;
    void read_track_entry(const Header& entry);
    void take_video_track(const TrackEntry& track);
    bool read_cluster_element(const Header& h, WebmFrame& frame);
    bool read_block_group(const Header& group, WebmFrame& frame);
    bool read_block(const Header& block, WebmFrame& frame);

    Header read_header(std::uint64_t parent_end);
    std::uint32_t read_id(std::uint64_t end);
    std::uint64_t read_varint(std::uint64_t end, bool* all_ones = nullptr);
    std::uint64_t read_uint(const Header& h);
    std::string read_string(const Header& h);
    std::uint8_t read_byte(std::uint64_t end);
    void read_bytes(std::uint8_t* out, std::uint64_t count);
    void seek(std::uint64_t offset);

    std::istream& in_;
    std::uint64_t file_size_ = 0;
    std::uint64_t pos_ = 0;  // the stream's position
    std::uint64_t segment_end_ = 0;
    std::uint64_t first_cluster_ = 0;           // where the first Cluster's header begins
    std::uint64_t timecode_scale_ = 1'000'000;  // nanoseconds per timecode unit

    std::uint64_t track_ = 0;  // the video track's number
    int width_ = 0, height_ = 0;
    std::optional<std::int64_t> default_duration_;

    bool in_cluster_ = false;
    bool cluster_unknown_size_ = false;
    std::uint64_t cluster_end_ = 0;
    std::optional<std::uint64_t> cluster_timecode_;
    std::optional<std::int64_t> origin_;     // the first frame's time, in ticks from the file's zero
    std::optional<std::int64_t> last_time_;  // the time of the frame read last, likewise
};

}  // namespace engine::detail
