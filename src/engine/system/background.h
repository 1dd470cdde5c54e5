// Work handed to another thread, where the build has threads: the launch policy for std::async.
//
//   auto pixels = std::async(engine::detail::background_launch, [file] { return read_png(file); });
//
// The desktop runs such work on a thread of its own (std::launch::async). The browser build has no
// threads (the page then needs no cross-origin isolation): there the work runs on the main thread
// when its result is first asked for (std::launch::deferred), as a thread that cannot be made would
// otherwise never run and its result never come.
#pragma once

#include <future>

namespace engine::detail {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch background_launch = std::launch::deferred;
#else
inline constexpr std::launch background_launch = std::launch::async;
#endif

}  // namespace engine::detail
