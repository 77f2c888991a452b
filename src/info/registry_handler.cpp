// SPDX-License-Identifier: GPL-3.0-or-later
// The http handler registered in the Windows registry. Built on Windows only.
#include "info/open_url.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace sonorix {

namespace {

// Closes the key however the read ends.
class OpenKey {
public:
    // Asks for full read access first, then for less where that is refused.
    OpenKey(HKEY root, const wchar_t* path) {
        const REGSAM accesses[] = {KEY_READ, READ_CONTROL | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                                   KEY_QUERY_VALUE};
        for (REGSAM access : accesses)
            if (RegOpenKeyExW(root, path, 0, access, &key_) == ERROR_SUCCESS) return;
        key_ = nullptr;
    }
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                            nullptr, nullptr);
    return out;
}

// The default (unnamed) value, taken as stored: REG_EXPAND_SZ is not expanded.
HandlerKey ReadDefaultValue(HKEY root, const wchar_t* path) {
    const OpenKey key(root, path);
    if (!key.get()) return {ksNotOpenable, {}};
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return {ksNoValue, {}};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {ksOtherType, {}};
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &bytes) != ERROR_SUCCESS)
        return {ksNoValue, {}};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {ksOtherType, {}};
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return {ksString, ToUtf8(value)};
}

class RegistryHandlerLookup : public HandlerLookup {
public:
    HandlerKey ReadFirstKey() override {
        return ReadDefaultValue(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command");
    }
    HandlerKey ReadSecondKey() override {
        return ReadDefaultValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\HTTP\\shell\\open\\command");
    }
};

}  // namespace

std::unique_ptr<HandlerLookup> SystemHandlerLookup() {
    return std::make_unique<RegistryHandlerLookup>();
}

}  // namespace sonorix
