// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each voice of the window reads: the shared data, or the text of its
// own source, resolved once for its source, range and data so that a
// position costs a lookup.
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "score/setup.h"
#include "score/sources.h"

namespace sonorix {

class NumbersLoader;
class SetupFields;

class VoiceTexts {
public:
    // What the texts are made from; the window owns all of it.
    struct Parts {
        SetupFields& fields;
        NumbersLoader& numbers;
        const std::string& dataText;             // the shared text
        const std::filesystem::path& sourceFolder;  // where file sources are
        std::function<void(const QString&)> tell;   // a source that cannot be read says so
    };
    explicit VoiceTexts(Parts parts) : p_(std::move(parts)) {}

    const VoiceText& Of(std::size_t index);
    // The data changed: every source made from it is made again.
    void DataChanged() { ++generation_; }
    // A voice of the shared text whose range lies past its end is told
    // (the first one); Play and every export stop at the end.
    void TellRangeBeyondData(const Setup& setup);

private:
    struct Cached {
        std::string source;
        RunParameters range;
        std::uint64_t generation = 0;
        std::shared_ptr<const NumbersFile> numbers;
        std::filesystem::path folder;
        VoiceText text;
    };
    Parts p_;
    std::array<Cached, kMaxVoices> cached_;
    std::uint64_t generation_ = 1;  // counts the data loads
    VoiceText shared_;
};

}  // namespace sonorix
