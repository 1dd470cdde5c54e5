// Shared libraries opened at run time (engine/system/shared_library.h).
#include "engine/system/shared_library.h"

#include <dlfcn.h>

namespace engine::detail {

bool SharedLibrary::open(const char* file, std::string& error) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error = dlerror();
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace engine::detail
