// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "smf/midi_file.h"
#include "temp_folder.h"

namespace sonorix::test {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// The track's event bytes of a file the writer wrote, behind its fixed header.
inline std::string MidiFileBytes(const std::string& events) {
    const auto n = static_cast<std::uint32_t>(events.size());
    return Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x78, 'M', 'T', 'r', 'k',
                  static_cast<int>(n >> 24), static_cast<int>((n >> 16) & 0xFF),
                  static_cast<int>((n >> 8) & 0xFF), static_cast<int>(n & 0xFF)}) +
           events;
}

inline std::string FileContent(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// "track@tick status data [metaType] payload" in hex, for comparing event lists.
inline std::string EventText(const MidiFileEvent& ev) {
    auto hex = [](std::uint8_t b) {
        static const char* const kDigits = "0123456789ABCDEF";
        return std::string{kDigits[b >> 4], kDigits[b & 0x0F]};
    };
    std::string text = std::to_string(ev.track) + "@" + std::to_string(ev.tick) + " " + hex(ev.status);
    for (int i = 0; i < ev.dataLength; ++i) text += " " + hex(ev.data[i]);
    if (ev.status == 0xFF) text += " [" + hex(ev.metaType) + "]";
    if (ev.status >= 0xF0) {
        text += " :";
        for (std::uint8_t b : ev.payload) text += " " + hex(b);
    }
    return text;
}

inline std::vector<std::string> EventTexts(const TMidiFile& file) {
    std::vector<std::string> texts;
    file.ForEachEvent([&texts](const MidiFileEvent& ev) { texts.push_back(EventText(ev)); });
    return texts;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// Prints a case as its name, which keeps test listings readable; bring it
// in with `using test::PrintTo;` beside the case structs.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace sonorix::test
