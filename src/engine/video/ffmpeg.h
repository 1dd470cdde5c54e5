// FFmpeg's functions that the video decoder calls, opened from its shared libraries at run time.
//
// The program does not link FFmpeg: its libraries bring well over a hundred more (their encoders),
// which every start would pay for, although only the intro plays a clip. One list
// (TAROT_FFMPEG_FUNCTIONS) names each function with its library; each becomes a pointer
// engine::detail::ff::name of the function's own type, filled in by load(). The libraries are the
// ones of the headers built against (libavformat.so.59 for libavformat 59), and stay loaded.
//
// Libraries: libavformat, libavcodec, libswscale, libavutil (dlopen), their headers.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine::detail::ff {

#define TAROT_FFMPEG_FUNCTIONS(X)             \
    X(avutil, av_strerror)                    \
    X(avutil, av_log_set_level)               \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_move_ref)              \
    X(avutil, av_frame_unref)                 \
    X(avutil, av_rescale)                     \
    X(avutil, av_rescale_q)                   \
    X(avformat, avformat_open_input)          \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_close_input)         \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_guess_frame_rate)          \
    X(avformat, av_read_frame)                \
    X(avformat, av_seek_frame)                \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_flush_buffers)         \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_freeContext)               \
    X(swscale, sws_scale)

#define TAROT_FFMPEG_DECLARE(library, name) inline decltype(&::name) name = nullptr;
TAROT_FFMPEG_FUNCTIONS(TAROT_FFMPEG_DECLARE)
#undef TAROT_FFMPEG_DECLARE

// Opens the libraries and fills in every pointer, the first time it is called (from any thread);
// later calls give the first call's outcome. False, with `error` naming the library or function
// that is missing, when FFmpeg cannot be loaded.
[[nodiscard]] bool load(std::string& error);

}  // namespace engine::detail::ff
