// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened the first time one of its functions is called,
// not when the program starts.
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace sonorix {

class OnDemandLibrary {
public:
    // `soname` as the dynamic linker knows it: "libfluidsynth.so.3".
    explicit OnDemandLibrary(std::string soname) : soname_(std::move(soname)) {}
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // Opens the library on the first call from any thread; null when it
    // cannot be opened or lacks the function.
    void* Function(const char* name);

    // Why the library cannot be used, after trying to open it; nullopt when
    // it is open.
    std::optional<std::string> Missing();

private:
    void Open();

    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;  // never closed: its functions stay in use until exit
    std::string failure_;
};

}  // namespace sonorix
