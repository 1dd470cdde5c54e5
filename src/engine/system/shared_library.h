// A shared library opened at run time (dlopen), for the parts of the engine whose libraries only
// some runs need (SDL2_mixer for sound, espeak-ng for reading aloud): a start does not pay for loading them
// and for their own dependencies. The library stays loaded for the rest of the process.
//
// Library: the C library's dlopen / dlsym.
#pragma once

#include <string>

namespace engine::detail {

class SharedLibrary {
  public:
    // Opens `file` (a name the dynamic loader finds, e.g. "libSDL2_mixer-2.0.so.0"). False, with the
    // loader's reason in `error`, when it cannot.
    [[nodiscard]] bool open(const char* file, std::string& error);
    // Points `function` at the library's `name`; when the library lacks it, `function` is null and
    // the name is added to `missing` (a list joined by ", ").
    template <class Function>
    void find(const char* name, Function& function, std::string& missing) const {
        function = reinterpret_cast<Function>(symbol(name));
        if (!function) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }

  private:
    [[nodiscard]] void* symbol(const char* name) const;
    void* handle_ = nullptr;
};

}  // namespace engine::detail
