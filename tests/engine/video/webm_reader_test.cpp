/*
 * Tests a WebM reader mostly on files assembled in memory, which allows damage in one chosen
 * place. The ebml helpers nest strings: blocks go into clusters, clusters into a segment, and
 * webm() puts the header in front. read_all() opens such a string, collects its frames, tries a
 * rewind and turns a thrown VideoError into text, and expect_frames() compares the result with a
 * list. The last test cuts a real clip short at several lengths instead.
 */
#include "engine/video/webm_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/video/test_clip.h"
#include "platform/routine.h"
#include "support/temp_dir.h"

namespace {

using engine::detail::VideoError;
using engine::detail::WebmFrame;
using engine::detail::WebmReader;

// Hand-made WebM files, element by element (IDs with their marker bits, as the format writes them).
namespace ebml {

constexpr std::uint32_t EBML = 0x1A45DFA3, DocType = 0x4282, Segment = 0x18538067, SeekHead = 0x114D9B74,
                        Info = 0x1549A966, TimecodeScale = 0x2AD7B1, Tracks = 0x1654AE6B, TrackEntry = 0xAE,
                        TrackNumber = 0xD7, TrackType = 0x83, CodecID = 0x86, DefaultDuration = 0x23E383,
                        Video = 0xE0, PixelWidth = 0xB0, PixelHeight = 0xBA, Cluster = 0x1F43B675,
                        Timecode = 0xE7, SimpleBlock = 0xA3, BlockGroup = 0xA0, Block = 0xA1,
                        ReferenceBlock = 0xFB, Cues = 0x1C53BB6B, Tags = 0x1254C367, Void = 0xEC;
// A size field with all of its value bits set, which EBML reserves for "unknown"; it is as wide as
// the fields size() writes.
const std::string unknown_size = "\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

// Leading zero bytes are dropped, since an ID's own marker bits tell its length: 0x4282 becomes
// the two bytes 42 82. Once a byte is written, later zeros are kept.
std::string id(std::uint32_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (value >> shift || !out.empty()) out += static_cast<char>(value >> shift & 0xFF);
    return out;
}
// A size in 8 bytes, as muxers that patch sizes in later write them.
std::string size(std::uint64_t value) {
    // The leading 0x01 announces an 8-byte field and leaves 56 bits for the value: a size of 2 is
    // 01, six zero bytes, then 02.
    std::string out = "\x01";
    for (int shift = 48; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
    return out;
}
// The size is counted from the contents, so the result is consistent and can itself be the
// contents of another element. Cases with a wrong size put id() and size() together by hand.
std::string element(std::uint32_t element_id, const std::string& contents) {
    return id(element_id) + size(contents.size()) + contents;
}
// Uses 8 bytes even for small values, the longest integer the reader accepts; the malformed case
// with 9 bytes goes one beyond.
std::string uint(std::uint32_t element_id, std::uint64_t value) {
    std::string bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return element(element_id, bytes);
}

std::string header(const std::string& doc_type = "webm") { return element(EBML, element(DocType, doc_type)); }
// Type 1 is video and 2 is audio. The height is fixed at 48, while the width can be set to 0 to
// get a track that is refused.
std::string track(std::uint64_t number, std::uint64_t type, const std::string& codec,
                  std::uint64_t width = 32) {
    return element(TrackEntry, uint(TrackNumber, number) + uint(TrackType, type) + element(CodecID, codec) +
                                   element(Video, uint(PixelWidth, width) + uint(PixelHeight, 48)));
}
std::string vp9_track() { return element(Tracks, track(1, 1, "V_VP9")); }
// A block's header: its track, its time from the cluster's, its flags; then the frame.
std::string block(std::uint64_t track_number, std::int16_t time, std::uint8_t flags,
                  const std::string& frame) {
    // The track number shares its byte with the 0x80 length marker, so it has to fit in 7 bits.
    // The time is signed and big-endian: 40 is 00 28 and -1 is FF FF, which a test uses for a time
    // before zero.
    return std::string{static_cast<char>(0x80 | track_number), static_cast<char>(time >> 8 & 0xFF),
                       static_cast<char>(time & 0xFF), static_cast<char>(flags)} +
           frame;
}
std::string simple(std::uint64_t track_number, std::int16_t time, bool key, const std::string& frame) {
    return element(SimpleBlock, block(track_number, time, key ? 0x80 : 0, frame));
}
// A plain Block carries no key flag. The frame counts as a key frame when its group has no
// ReferenceBlock, so g2 below is one and g3 is not.
std::string group(std::uint64_t track_number, std::int16_t time, bool referenced, const std::string& frame) {
    return element(BlockGroup, element(Block, block(track_number, time, 0, frame)) +
                                   (referenced ? element(ReferenceBlock, "\xFF") : ""));
}
// The Timecode has to come first, because block times are relative to it and the reader refuses a
// block that precedes it.
std::string cluster(std::uint64_t timecode, const std::string& blocks) {
    return element(Cluster, uint(Timecode, timecode) + blocks);
}
std::string webm(const std::string& segment) { return header() + element(Segment, segment); }

}  // namespace ebml

struct Read {
    std::vector<WebmFrame> frames;
    std::string error;  // the VideoError's reason, if one was thrown
};

// Opens `bytes` and reads every frame, then rewinds and reads the first again (it must be the same).
Read read_all(const std::string& bytes) {
    std::istringstream in(bytes);
    Read read;
    try {
        WebmReader reader(in);
        for (WebmFrame frame; reader.next(frame);) read.frames.push_back(frame);
        reader.rewind();
        WebmFrame again;
        // The second read must succeed exactly when the first pass found a frame; frames[0] is
        // looked at only if there is one.
        if (reader.next(again) != !read.frames.empty() ||
            (!read.frames.empty() && again.data != read.frames[0].data))
            read.error = "rewinding did not give the first frame again";
    } catch (const VideoError& e) {
        read.error = e.what();
    }
    return read;
}

// Dividing by 1000.0 keeps the fraction; whole-number division would turn 40 ms into 0.
std::int64_t ms(int milliseconds) { return engine::seconds_to_ticks(milliseconds / 1000.0); }

struct Expected {
    std::string data;
    std::int64_t time;
    bool key;
};

// Each frame has the expected bytes, time and key flag, and its bytes are the file's at its offset.
void expect_frames(const std::string& file, const Read& read, const std::vector<Expected>& expected) {
    // ASSERT leaves only this helper, not the calling test. The count has to match before the loop
    // indexes both lists.
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const WebmFrame& f = read.frames[i];
        const std::string data(f.data.begin(), f.data.end());
        EXPECT_EQ(data, expected[i].data) << "frame " << i;
        EXPECT_EQ(f.time, expected[i].time) << "frame " << i;
        EXPECT_EQ(f.key, expected[i].key) << "frame " << i;
        EXPECT_EQ(file.substr(f.offset, f.data.size()), data) << "frame " << i;
    }
}

TEST(WebmReader, ReadsTheVideoTracksBlocksAndSkipsEverythingElse) {
    using namespace ebml;
    // The video track is the second one, so it must be found by its type, and the block inside the
    // SeekHead must not pass for a frame. With a scale of 1'000'000 ns a unit is 1 ms. Times count
    // from the first frame at 1000, so g2 is at 1080 - 1000 = 80 ms and g3 at 1080 + 40 - 1000 =
    // 120 ms.
    const std::string file = webm(
        element(Void, "xx") + element(SeekHead, simple(2, 0, true, "seek")) +
        element(Info, uint(TimecodeScale, 1'000'000)) +
        element(Tracks,
                track(1, 2, "A_OPUS") +
                    element(TrackEntry, uint(TrackNumber, 2) + uint(TrackType, 1) +
                                            element(CodecID, "V_VP9") + uint(DefaultDuration, 40'000'000) +
                                            element(Video, uint(PixelWidth, 540) + uint(PixelHeight, 960)))) +
        cluster(1000, simple(2, 0, true, "k0") + simple(1, 0, true, "audio") + element(Void, "") +
                          simple(2, 40, false, "d1")) +
        element(Cues, "cues") +
        cluster(1080, group(2, 0, false, "g2") + group(1, 20, false, "audio") + group(2, 40, true, "g3")) +
        element(Tags, "tags"));
    std::istringstream in(file);
    const WebmReader reader(in);
    EXPECT_EQ(reader.width(), 540);
    EXPECT_EQ(reader.height(), 960);
    EXPECT_EQ(reader.default_duration(), ms(40));
    expect_frames(file, read_all(file),
                  {{"k0", 0, true}, {"d1", ms(40), false}, {"g2", ms(80), true}, {"g3", ms(120), false}});
}

// A Segment and Clusters of unknown size, as a muxer writing to a pipe leaves them: a Cluster ends
// where the next top-level element (here Cues, then a Cluster) begins, so the block after the Cues
// is outside any Cluster and not read.
TEST(WebmReader, ReadsClustersOfUnknownSize) {
    using namespace ebml;
    // A scale of 500'000 ns makes a unit half a millisecond: the block at 60 is at 30 ms, and the
    // one in the Cluster at 200 is at 100 ms.
    const std::string file = header() + id(Segment) + unknown_size +
                             element(Info, uint(TimecodeScale, 500'000)) + vp9_track() + id(Cluster) +
                             unknown_size + uint(Timecode, 0) + simple(1, 0, true, "a") +
                             simple(1, 60, false, "b") + element(Cues, "") + simple(1, 100, false, "stray") +
                             id(Cluster) + unknown_size + uint(Timecode, 200) + simple(1, 0, false, "c");
    expect_frames(file, read_all(file), {{"a", 0, true}, {"b", ms(30), false}, {"c", ms(100), false}});
}

TEST(WebmReader, RefusesMalformedFilesWithTheReason) {
    using namespace ebml;
    // Valid parts shared by the cases below, so that each file goes wrong in just one place.
    const std::string info = element(Info, uint(TimecodeScale, 1'000'000));
    const std::string frames = cluster(0, simple(1, 0, true, "frame"));
    const struct {
        const char* name;
        // Some files need care to reach the intended check. The 64-byte Void after the short
        // TrackEntry keeps its claimed 40 bytes inside the file, so it is the parent's end that is
        // overrun. The overlong ID passes its length of 6 explicitly, as its zero bytes would
        // otherwise end the string. A timecode of 2^62 times 1'000'000'000 ns does not fit in 64
        // bits.
        std::string file;
        // Looked for anywhere in the message, so a distinctive part such as "laced" is enough.
        const char* reason;
    } cases[] = {
        {"an empty file", "", "Invalid data: not a WebM file (no EBML header)"},
        {"another DocType", header("qt") + element(Segment, ""),
         "Invalid data: not a WebM file (its DocType is \"qt\")"},
        {"no Segment", header(), "Invalid data: no Segment"},
        {"a Segment past the end of the file", header() + id(Segment) + size(1000) + info,
         "Invalid data: the Segment runs past the end of the file"},
        {"an element past its parent's end",
         webm(element(Tracks, id(TrackEntry) + size(40) + "x") + element(Void, std::string(64, 'v'))),
         "Invalid data: the TrackEntry runs past the end of the element holding it"},
        {"a size longer than 8 bytes", webm(id(Tracks) + std::string(1, '\0') + "\x81"),
         "Invalid data: a variable-length integer longer than 8 bytes"},
        {"an ID longer than 4 bytes", webm(std::string("\x08\0\0\0\0\x80", 6)),
         "Invalid data: an element ID longer than 4 bytes"},
        {"Tracks of unknown size", webm(id(Tracks) + unknown_size),
         "Invalid data: the Tracks has an unknown size"},
        {"an integer of 9 bytes", webm(element(Info, element(TimecodeScale, "123456789"))),
         "Invalid data: an integer longer than 8 bytes"},
        {"a TimecodeScale of 0", webm(element(Info, uint(TimecodeScale, 0))),
         "Invalid data: a TimecodeScale of 0"},
        {"no video track", webm(info + element(Tracks, track(1, 2, "A_OPUS")) + frames),
         "has no video track"},
        {"a VP8 track", webm(info + element(Tracks, track(1, 1, "V_VP8")) + frames),
         "cannot play its video of codec \"V_VP8\": only VP9"},
        {"a track without a width", webm(info + element(Tracks, track(1, 1, "V_VP9", 0)) + frames),
         "Invalid data: the video track's size 0 x 48 is out of range"},
        {"laced video blocks",
         webm(info + vp9_track() + cluster(0, element(SimpleBlock, block(1, 0, 0x82, "ab")))), "laced"},
        {"a block before its Cluster's Timecode",
         webm(info + vp9_track() + element(Cluster, simple(1, 0, true, "x"))),
         "Invalid data: a block before its Cluster's Timecode"},
        {"a block shorter than its header",
         webm(info + vp9_track() + cluster(0, element(SimpleBlock, "\x81"))),
         "Invalid data: a block shorter than its header"},
        {"an empty frame", webm(info + vp9_track() + cluster(0, simple(1, 0, true, ""))),
         "Invalid data: an empty video frame"},
        {"times going back",
         webm(info + vp9_track() + cluster(100, simple(1, 0, true, "a")) +
              cluster(50, simple(1, 0, true, "b"))),
         "Invalid data: the frames' times go back"},
        {"a time before zero", webm(info + vp9_track() + cluster(0, simple(1, -1, true, "a"))),
         "Invalid data: a block's time before the clip's zero"},
        {"a time out of range",
         webm(element(Info, uint(TimecodeScale, 1'000'000'000)) + vp9_track() +
              cluster(1ull << 62, simple(1, 0, true, "a"))),
         "Invalid data: a time too far from the clip's start"},
    };
    for (const auto& c : cases) {
        const Read read = read_all(c.file);
        // A file that is accepted leaves the error empty, in which no reason can be found, so that
        // fails too.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

// A real clip cut short anywhere, from its EBML header to its last byte, is refused as such.
TEST(WebmReader, RefusesAClipCutShort) {
    test_support::TempDir dir;
    test_clip::write(dir.path() / "clip.webm", {.colours = {{230, 20, 20}, {20, 200, 40}}});
    std::ifstream in(dir.path() / "clip.webm", std::ios::binary);
    // The empty braces are the end-of-stream iterator, so this takes in the whole file; binary
    // mode keeps the bytes unchanged.
    const std::string clip{std::istreambuf_iterator<char>(in), {}};
    // The whole clip has to read well first, two colours of 5 frames each, so that the errors
    // below can come only from the cutting.
    ASSERT_EQ(read_all(clip).error, "");
    ASSERT_EQ(read_all(clip).frames.size(), 10u);
    // Three bytes are less than the 4-byte EBML ID, so no header is recognised there. The longer
    // pieces have that ID and must be reported as cut short, even when just the last byte is gone.
    for (const std::size_t length : {std::size_t{3}, std::size_t{20}, std::size_t{40}, std::size_t{100},
                                     clip.size() / 2, clip.size() - 1}) {
        const std::string error = read_all(clip.substr(0, length)).error;
        EXPECT_NE(error.find("Invalid data"), std::string::npos) << length << " bytes: " << error;
        EXPECT_NE(error.find(length < 4 ? "no EBML header" : "cut short"), std::string::npos)
            << length << " bytes: " << error;
    }
}

}  // namespace
