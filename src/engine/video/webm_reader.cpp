// The WebM reader of engine/video/webm_reader.h.
//
// Every element's contents are checked to lie inside its parent's, and the parents' inside the file,
// before anything is read from them; each step reads at least one element header, so the reader
// always moves forward. Times are kept in engine ticks and must stay below a quarter of the int64
// range, so that adding a frame's length to them cannot overflow.
#include "engine/video/webm_reader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/routine.h"

namespace engine::detail {
namespace {

// The Matroska element IDs the reader knows, with their marker bits.
namespace id {
constexpr std::uint32_t EBML = 0x1A45DFA3, DocType = 0x4282;
constexpr std::uint32_t Segment = 0x18538067, SeekHead = 0x114D9B74, Info = 0x1549A966, Tracks = 0x1654AE6B,
                        Cues = 0x1C53BB6B, Chapters = 0x1043A770, Tags = 0x1254C367, Attachments = 0x1941A469,
                        Cluster = 0x1F43B675;
constexpr std::uint32_t TimecodeScale = 0x2AD7B1;
constexpr std::uint32_t TrackEntry = 0xAE, TrackNumber = 0xD7, TrackType = 0x83, CodecID = 0x86,
                        DefaultDuration = 0x23E383, ContentEncodings = 0x6D80, Video = 0xE0,
                        PixelWidth = 0xB0, PixelHeight = 0xBA;
constexpr std::uint32_t Timecode = 0xE7, SimpleBlock = 0xA3, BlockGroup = 0xA0, Block = 0xA1,
                        ReferenceBlock = 0xFB;
}  // namespace id

constexpr std::uint64_t video_track_type = 1;
constexpr std::uint8_t key_frame_flag = 0x80, lacing_flags = 0x06;
constexpr std::uint64_t max_picture_side = 65536;  // VP9's limit
constexpr std::int64_t max_ticks = std::numeric_limits<std::int64_t>::max() / 4;

[[noreturn]] void invalid(const std::string& what) { throw VideoError("Invalid data: " + what); }

std::string name(std::uint32_t element) {
    static constexpr std::pair<std::uint32_t, const char*> names[] = {
        {id::EBML, "EBML header"}, {id::Segment, "Segment"},         {id::Info, "Info"},
        {id::Tracks, "Tracks"},    {id::TrackEntry, "TrackEntry"},   {id::Cluster, "Cluster"},
        {id::Block, "Block"},      {id::SimpleBlock, "SimpleBlock"}, {id::BlockGroup, "BlockGroup"}};
    for (const auto& [known, text] : names)
        if (known == element) return text;
    char text[32];
    std::snprintf(text, sizeof text, "element 0x%X", static_cast<unsigned>(element));
    return text;
}

// The elements that sit directly in a Segment: one of them ends a Cluster of unknown size.
bool top_level(std::uint32_t element) {
    static constexpr std::uint32_t ids[] = {id::EBML,        id::Segment, id::SeekHead, id::Info,
                                            id::Tracks,      id::Cues,    id::Chapters, id::Tags,
                                            id::Attachments, id::Cluster};
    return std::find(std::begin(ids), std::end(ids), element) != std::end(ids);
}

// A text from the file, quoted, with bytes outside printable ASCII shown as '?'.
std::string quoted(std::string text) {
    for (char& c : text)
        if (c < 0x20 || c > 0x7E) c = '?';
    return '"' + text + '"';
}

// Nanoseconds in engine ticks, rounded to the nearest.
std::int64_t ticks_from_ns(unsigned __int128 ns) {
    if (ns / 1'000'000'000 > static_cast<unsigned __int128>(max_ticks / ticks_per_second))
        invalid("a time too far from the clip's start");
    return static_cast<std::int64_t>((ns * ticks_per_second + 500'000'000) / 1'000'000'000);
}

}  // namespace

WebmReader::WebmReader(std::istream& in) : in_(in) {
    in_.seekg(0, std::ios::end);
    const std::streamoff size = in_.tellg();
    if (size < 0) throw VideoError("cannot read the file");
    pos_ = file_size_ = static_cast<std::uint64_t>(size);
    seek(0);
    read_ebml_header();
    read_segment_start();
}

void WebmReader::rewind() {
    seek(first_cluster_);
    in_cluster_ = false;
    last_time_.reset();
}

void WebmReader::read_ebml_header() {
    static constexpr std::uint8_t magic[] = {0x1A, 0x45, 0xDF, 0xA3};
    std::uint8_t first[sizeof magic] = {};
    if (file_size_ < sizeof magic) invalid("not a WebM file (no EBML header)");
    read_bytes(first, sizeof first);
    if (std::memcmp(first, magic, sizeof magic) != 0) invalid("not a WebM file (no EBML header)");
    seek(0);
    const Header header = read_header(file_size_);
    std::string doc_type = "matroska";  // EBML's default
    while (pos_ < header.end) {
        const Header h = read_header(header.end);
        if (h.id == id::DocType)
            doc_type = read_string(h);
        else
            seek(h.end);
    }
    if (doc_type != "webm" && doc_type != "matroska")
        invalid("not a WebM file (its DocType is " + quoted(doc_type) + ")");
}

// Finds the Segment and reads its elements up to the first Cluster, where it stops.
void WebmReader::read_segment_start() {
    for (;;) {
        if (pos_ >= file_size_) invalid("no Segment after the EBML header");
        const Header h = read_header(file_size_);
        if (h.id == id::Segment) {
            segment_end_ = h.end;
            break;
        }
        seek(h.end);
    }
    first_cluster_ = segment_end_;
    while (pos_ < segment_end_) {
        const std::uint64_t at = pos_;
        const Header h = read_header(segment_end_);
        if (h.id == id::Cluster) {
            first_cluster_ = at;
            break;
        }
        if (h.id == id::Info)
            read_info(h);
        else if (h.id == id::Tracks)
            read_tracks(h);
        else
            seek(h.end);
    }
    if (track_ == 0) throw VideoError("the file has no video track (before its first Cluster)");
    seek(first_cluster_);
}

void WebmReader::read_info(const Header& info) {
    while (pos_ < info.end) {
        const Header h = read_header(info.end);
        if (h.id != id::TimecodeScale) {
            seek(h.end);
            continue;
        }
        timecode_scale_ = read_uint(h);
        if (timecode_scale_ == 0) invalid("a TimecodeScale of 0");
    }
}

void WebmReader::read_tracks(const Header& tracks) {
    while (pos_ < tracks.end) {
        const Header h = read_header(tracks.end);
        if (h.id == id::TrackEntry && track_ == 0)
            read_track_entry(h);
        else
            seek(h.end);
    }
}

// What a TrackEntry says of its track.
struct WebmReader::TrackEntry {
    std::uint64_t number = 0, type = 0, default_ns = 0, width = 0, height = 0;
    std::string codec;
    bool encoded = false;  // compressed or encrypted (ContentEncodings)
};

void WebmReader::read_track_entry(const Header& entry) {
    TrackEntry track;
    while (pos_ < entry.end) {
        const Header h = read_header(entry.end);
        if (h.id == id::TrackNumber) {
            track.number = read_uint(h);
        } else if (h.id == id::TrackType) {
            track.type = read_uint(h);
        } else if (h.id == id::CodecID) {
            track.codec = read_string(h);
        } else if (h.id == id::DefaultDuration) {
            track.default_ns = read_uint(h);
        } else if (h.id == id::Video) {
            while (pos_ < h.end) {
                const Header v = read_header(h.end);
                if (v.id == id::PixelWidth)
                    track.width = read_uint(v);
                else if (v.id == id::PixelHeight)
                    track.height = read_uint(v);
                else
                    seek(v.end);
            }
        } else {
            track.encoded = track.encoded || h.id == id::ContentEncodings;
            seek(h.end);
        }
    }
    if (track.type == video_track_type) take_video_track(track);
}

// Makes `track` the one whose frames are read; refuses one that is not VP9.
void WebmReader::take_video_track(const TrackEntry& track) {
    if (track.codec != "V_VP9")
        throw VideoError("cannot play its video of codec " + quoted(track.codec) +
                         ": only VP9 (\"V_VP9\") is decoded");
    if (track.encoded)
        throw VideoError(
            "its video track is compressed or encrypted (ContentEncodings), which this player does not read");
    if (track.number == 0) invalid("the video track has no TrackNumber");
    if (track.width == 0 || track.height == 0 || track.width > max_picture_side ||
        track.height > max_picture_side)
        invalid("the video track's size " + std::to_string(track.width) + " x " +
                std::to_string(track.height) + " is out of range");
    track_ = track.number;
    width_ = static_cast<int>(track.width);
    height_ = static_cast<int>(track.height);
    if (track.default_ns > 0) default_duration_ = ticks_from_ns(track.default_ns);
}

bool WebmReader::next(WebmFrame& frame) {
    while (pos_ < segment_end_) {
        if (in_cluster_ && pos_ >= cluster_end_) in_cluster_ = false;
        const Header h = read_header(in_cluster_ ? cluster_end_ : segment_end_);
        if (in_cluster_ && cluster_unknown_size_ && top_level(h.id)) in_cluster_ = false;
        if (in_cluster_) {
            if (read_cluster_element(h, frame)) return true;
        } else if (h.id == id::Cluster) {
            in_cluster_ = true;
            cluster_unknown_size_ = h.unknown_size;
            cluster_end_ = h.end;
            cluster_timecode_.reset();
        } else {
            seek(h.end);
        }
    }
    return false;
}

// True when the element was a block of the video track, now in `frame`.
bool WebmReader::read_cluster_element(const Header& h, WebmFrame& frame) {
    switch (h.id) {
        case id::Timecode:
            cluster_timecode_ = read_uint(h);
            if (*cluster_timecode_ > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                invalid("a Cluster's Timecode out of range");
            return false;
        case id::SimpleBlock:
            return read_block(h, frame);
        case id::BlockGroup:
            return read_block_group(h, frame);
        default:
            seek(h.end);
            return false;
    }
}

// A BlockGroup's Block is a key frame when the group names no ReferenceBlock.
bool WebmReader::read_block_group(const Header& group, WebmFrame& frame) {
    bool has_frame = false, referenced = false;
    while (pos_ < group.end) {
        const Header h = read_header(group.end);
        if (h.id == id::Block) {
            has_frame = read_block(h, frame) || has_frame;
            continue;
        }
        referenced = referenced || h.id == id::ReferenceBlock;
        seek(h.end);
    }
    if (has_frame) frame.key = !referenced;
    return has_frame;
}

// Reads a (Simple)Block of the video track into `frame`; false, having skipped it, for another track's.
bool WebmReader::read_block(const Header& block, WebmFrame& frame) {
    const std::uint64_t track = read_varint(block.end);
    std::uint8_t head[3];  // the time from the Cluster's (big-endian int16), then the flags
    if (block.end - pos_ < sizeof head) invalid("a block shorter than its header");
    read_bytes(head, sizeof head);
    if (track != track_) {
        seek(block.end);
        return false;
    }
    if (head[2] & lacing_flags)
        throw VideoError("its video frames are laced (several to a block), which this player does not read");
    if (!cluster_timecode_) invalid("a block before its Cluster's Timecode");
    const __int128 units =
        static_cast<__int128>(*cluster_timecode_) + static_cast<std::int16_t>(head[0] << 8 | head[1]);
    if (units < 0) invalid("a block's time before the clip's zero");
    const std::int64_t time = ticks_from_ns(static_cast<unsigned __int128>(units) * timecode_scale_);
    if (last_time_ && time < *last_time_)
        invalid("the frames' times go back (they are not in showing order)");
    if (pos_ == block.end) invalid("an empty video frame");
    last_time_ = time;
    if (!origin_) origin_ = time;
    frame.time = time - *origin_;
    frame.key = (head[2] & key_frame_flag) != 0;  // a SimpleBlock's flag; a BlockGroup decides for itself
    frame.offset = pos_;
    frame.data.resize(block.end - pos_);
    read_bytes(frame.data.data(), frame.data.size());
    return true;
}

// An element's ID and size, checked against its parent's end; the stream is left at its contents.
// Only a Segment or a Cluster may have an unknown size (all ones): it then runs to its parent's end.
WebmReader::Header WebmReader::read_header(std::uint64_t parent_end) {
    Header h;
    h.id = read_id(parent_end);
    bool unknown = false;
    const std::uint64_t size = read_varint(parent_end, &unknown);
    h.start = pos_;
    if (unknown) {
        if (h.id != id::Segment && h.id != id::Cluster) invalid("the " + name(h.id) + " has an unknown size");
        h.unknown_size = true;
        h.end = parent_end;
    } else if (size > parent_end - pos_) {
        invalid("the " + name(h.id) + " runs past the end of " +
                (size > file_size_ - pos_ ? "the file (is it cut short?)" : "the element holding it"));
    } else {
        h.end = pos_ + size;
    }
    return h;
}

// An element ID: 1 to 4 bytes, the count given by the leading zero bits of the first, kept whole.
std::uint32_t WebmReader::read_id(std::uint64_t end) {
    const std::uint8_t first = read_byte(end);
    const int length = std::countl_zero(first) + 1;
    if (length > 4) invalid("an element ID longer than 4 bytes");
    std::uint32_t value = first;
    for (int i = 1; i < length; ++i) value = value << 8 | read_byte(end);
    return value;
}

// An EBML variable-length integer (a size, a block's track number): 1 to 8 bytes, the count given by
// the leading zero bits of the first, which the value leaves out. `all_ones` tells an unknown size.
std::uint64_t WebmReader::read_varint(std::uint64_t end, bool* all_ones) {
    const std::uint8_t first = read_byte(end);
    if (first == 0) invalid("a variable-length integer longer than 8 bytes");
    const int length = std::countl_zero(first) + 1;
    const std::uint8_t marker_free = 0xFF >> length;
    std::uint64_t value = first & marker_free;
    bool ones = value == marker_free;
    for (int i = 1; i < length; ++i) {
        const std::uint8_t b = read_byte(end);
        value = value << 8 | b;
        ones = ones && b == 0xFF;
    }
    if (all_ones) *all_ones = ones;
    return value;
}

std::uint64_t WebmReader::read_uint(const Header& h) {
    std::uint8_t bytes[8];
    const std::uint64_t size = h.end - h.start;
    if (size > sizeof bytes) invalid("an integer longer than 8 bytes in " + name(h.id));
    read_bytes(bytes, size);
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i) value = value << 8 | bytes[i];
    return value;
}

std::string WebmReader::read_string(const Header& h) {
    std::string text(h.end - h.start, '\0');
    read_bytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    text.erase(text.find_last_not_of('\0') + 1);  // EBML strings may be padded with NULs
    return text;
}

std::uint8_t WebmReader::read_byte(std::uint64_t end) {
    if (pos_ >= end)
        invalid(end == file_size_ ? "the file ends inside an element header (is it cut short?)"
                                  : "an element ends inside a header");
    std::uint8_t b = 0;
    read_bytes(&b, 1);
    return b;
}

void WebmReader::read_bytes(std::uint8_t* out, std::uint64_t count) {
    if (count == 0) return;
    in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    if (static_cast<std::uint64_t>(in_.gcount()) != count) throw VideoError("cannot read the file");
    pos_ += count;
}

void WebmReader::seek(std::uint64_t offset) {
    if (offset == pos_ && in_) return;
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    if (!in_) throw VideoError("cannot read the file");
    pos_ = offset;
}

}  // namespace engine::detail
