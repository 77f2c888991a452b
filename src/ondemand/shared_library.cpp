// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace sonorix {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        failure_ = "Cannot load " + soname_ + (why ? std::string(": ") + why : std::string());
    }
}

void* SharedLibrary::Function(const char* name) const {
    // Looked up in the library itself, never in the whole process.
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace sonorix
