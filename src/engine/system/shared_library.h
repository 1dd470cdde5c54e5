// A shared library opened at run time (dlopen), for the parts of the engine whose libraries only
// some runs need (SDL2_mixer for sound, espeak-ng for reading aloud): a start does not pay for loading them
// and for their own dependencies. The library stays loaded for the rest of the process.
//
// Such a part names its library's functions in one list (an X macro); TAROT_LATE_FUNCTIONS makes each
// a pointer of the function's own type, and load_once opens the library on first use and points them
// at it. The libraries' file names come from CMake (TAROT_SDL2_MIXER_SONAME, TAROT_ESPEAK_NG_SONAME),
// so that packaging can declare them.
//
// Library: the C library's dlopen / dlsym.
#pragma once

#include <string>

// For a list of a library's functions (an X macro that names each): a pointer of each function's own
// type, null until found, in the namespace at hand, and find_all (a LateLibrary::FindAll) that points
// them at the library.
#define TAROT_LATE_FUNCTIONS(LIST)                                                               \
    LIST(TAROT_DECLARE_FUNCTION)                                                                 \
    inline void find_all(const ::engine::detail::SharedLibrary& library, std::string& missing) { \
        LIST(TAROT_FIND_FUNCTION)                                                                \
    }
#define TAROT_DECLARE_FUNCTION(name) inline decltype(&::name) name = nullptr;
#define TAROT_FIND_FUNCTION(name) library.find(#name, name, missing);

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

// A library opened, and its functions looked up, when it is made (load_once makes one per list).
class LateLibrary {
  public:
    // Looks up every function of a list with `library.find` (the find_all of TAROT_LATE_FUNCTIONS).
    using FindAll = void (*)(const SharedLibrary& library, std::string& missing);

    // Opens `file` and, when it opens, lets `find_all` look up the functions; `title` names the
    // library in the reason of a failure.
    LateLibrary(const char* file, const char* title, FindAll find_all);
    // True when the library opened with every function; else false, with the reason in `error`:
    // "cannot load TITLE: " and the loader's reason, or "TITLE lacks " and the missing names.
    [[nodiscard]] bool loaded(std::string& error) const;

  private:
    SharedLibrary library_;
    std::string failure_;
};

// Whether the library `file` opened with every function that `find_all` looks up, with the reason in
// `error` when not (LateLibrary::loaded). It is loaded by the first call for this `find_all` (from any
// thread); every later call gives that outcome.
template <LateLibrary::FindAll find_all>
[[nodiscard]] bool load_once(const char* file, const char* title, std::string& error) {
    static const LateLibrary library(file, title, find_all);
    return library.loaded(error);
}

}  // namespace engine::detail
