// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened by name when the program first needs it, not
// when the program starts.
#include <optional>
#include <string>

namespace sonorix {

class SharedLibrary {
public:
    // `soname` as the dynamic linker knows it: "libfluidsynth.so.3". Opened
    // here and never closed: its functions stay in use until the program
    // exits, so copies and the destructor leave it open.
    explicit SharedLibrary(std::string soname);

    // Null when the library did not open or lacks the function.
    void* Function(const char* name) const;

    // Why the library did not open; nullopt when it did.
    const std::optional<std::string>& Missing() const { return failure_; }
    const std::string& Soname() const { return soname_; }

private:
    std::string soname_;
    void* handle_ = nullptr;
    std::optional<std::string> failure_;
};

}  // namespace sonorix
