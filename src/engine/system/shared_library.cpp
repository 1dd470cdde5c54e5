// Shared libraries opened at run time (engine/system/shared_library.h).
#include "engine/system/shared_library.h"

#include <dlfcn.h>

namespace engine::detail {

// Opens a library and looks up its functions, keeping the outcome as text in failure_, where empty
// means success. The LateLibrary constructor does all the work; loaded() only reports it.
bool SharedLibrary::open(const char* file, std::string& error) {
    // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the open.
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error = dlerror();
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

LateLibrary::LateLibrary(const char* file, const char* title, FindAll find_all) {
    std::string error;
    if (!library_.open(file, error)) {
        failure_ = "cannot load " + std::string(title) + ": " + error;
        return;
    }
    std::string missing;
    find_all(library_, missing);
    if (!missing.empty()) failure_ = std::string(title) + " lacks " + missing;
}

bool LateLibrary::loaded(std::string& error) const {
    error = failure_;
    return failure_.empty();
}

}  // namespace engine::detail
