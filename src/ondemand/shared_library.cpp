// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/shared_library.h"

#include <dlfcn.h>

namespace sonorix {

void OnDemandLibrary::Open() {
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            failure_ = "Cannot load " + soname_ + (why ? std::string(": ") + why : std::string());
        }
    });
}

void* OnDemandLibrary::Function(const char* name) {
    Open();
    // Looked up in the library itself, never in the program: the program's
    // own forwarding function carries the same name.
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

std::optional<std::string> OnDemandLibrary::Missing() {
    Open();
    if (handle_) return std::nullopt;
    return failure_;
}

}  // namespace sonorix
