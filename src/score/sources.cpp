// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/sources.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <system_error>

#include "common/error.h"
#include "common/path_text.h"
#include "data/data_text.h"

namespace sonorix {

namespace {

// SplitMix64: small, and the same numbers everywhere, which the standard
// library's distributions do not promise.
class Draw {
public:
    // Any seed will do, 0 included; equal seeds give equal sequences.
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state only steps by a fixed odd amount, wrapping at 2^64, and the mixing below works
        // on a copy. The constants and shifts are part of the result: changing one changes what
        // every stored "shuffle:7" or "random:7" sounds like.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0..n-1, n > 0: draws above the last whole multiple of n
    // are drawn again, so no value is favoured.
    std::uint64_t Below(std::uint64_t n) {
        // For n = 10 the remainder is 5, so limit is 2^64 - 6, a multiple of 10, and the top six
        // values are drawn again. n = 0 would divide by zero.
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
        for (;;) {
            const std::uint64_t v = Next();
            if (v < limit) return v % n;
        }
    }

private:
    std::uint64_t state_;
};

// Built from the argument as written, not from the parsed seed, so "shuffle:007" is named that way
// in messages although its seed is 7.
std::string SourceName(const VoiceSource& s) {
    switch (s.kind) {
    case VoiceSource::Kind::Shared: return {};
    case VoiceSource::Kind::Column: return "column:" + s.argument;
    case VoiceSource::Kind::File: return "file:" + s.argument;
    case VoiceSource::Kind::Shuffle: return "shuffle:" + s.argument;
    case VoiceSource::Kind::Random: return "random:" + s.argument;
    }
    return {};
}

// Leaves the text empty and owned null, and turns the index into the number a user sees: index 1
// reads "voice 2".
VoiceText Failed(std::size_t index, std::string_view source, std::string_view why) {
    VoiceText t;
    t.problem = "voice " + std::to_string(index + 1) + ": " + std::string(source) + ": " + std::string(why);
    return t;
}

VoiceText Owned(std::string text) {
    VoiceText t;
    t.owned = std::make_shared<const std::string>(std::move(text));
    // The view must be taken from the shared string, not from the parameter, which has been moved
    // from. Copies of the VoiceText share that string, so their views stay valid as long as one
    // owner lives.
    t.text = *t.owned;
    return t;
}

}  // namespace

std::optional<VoiceSource> ParseSource(std::string_view text) {
    VoiceSource s;
    if (text.empty()) return s;
    // Only the first colon divides, so a path may hold more: "file:C:/a.txt" has the argument
    // "C:/a.txt".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return std::nullopt;
    const std::string_view kind = text.substr(0, colon);
    s.argument = std::string(text.substr(colon + 1));
    if (kind == "column") s.kind = VoiceSource::Kind::Column;
    else if (kind == "file") s.kind = VoiceSource::Kind::File;
    else if (kind == "shuffle") s.kind = VoiceSource::Kind::Shuffle;
    else if (kind == "random") s.kind = VoiceSource::Kind::Random;
    else return std::nullopt;
    if (s.kind == VoiceSource::Kind::Shuffle || s.kind == VoiceSource::Kind::Random) {
        const char* end = s.argument.data() + s.argument.size();
        const auto [ptr, ec] = std::from_chars(s.argument.data(), end, s.seed);
        // The error code catches text without leading digits, signs included, and seeds over
        // 2^64-1; the end check catches trailing text such as "7x".
        if (ec != std::errc() || ptr != end) return std::nullopt;
    }
    return s;
}

std::pair<std::int64_t, std::int64_t> SourceStretch(std::string_view text, const RunParameters& range) {
    const std::int64_t from = std::max<std::int64_t>(range.noteFrom, 1);
    const std::int64_t to = LastNotePosition(range, static_cast<std::int32_t>(text.size()));
    return {from, to};
}

std::string ShuffledText(std::string_view text, std::int64_t from, std::int64_t to, std::uint64_t seed) {
    std::string out(text);
    // A stretch outside the text, or of fewer than two symbols, leaves the text as it is. This
    // also keeps n - 1 below from wrapping.
    if (from < 1 || to > static_cast<std::int64_t>(out.size()) || to <= from) return out;
    Draw draw(seed);
    char* first = out.data() + (from - 1);
    const auto n = static_cast<std::uint64_t>(to - from + 1);
    // A Fisher-Yates shuffle from the end: for three symbols, i = 2 swaps with one of 0..2, then i
    // = 1 with one of 0..1. Including i itself makes every order equally likely. The symbols'
    // counts stay the same, and the order of the draws is part of what a seed means.
    for (std::uint64_t i = n - 1; i > 0; --i) std::swap(first[i], first[draw.Below(i + 1)]);
    return out;
}

std::string RandomText(std::string_view text, std::int64_t from, std::int64_t to, std::uint64_t seed) {
    std::string out(text);
    if (from < 1 || to > static_cast<std::int64_t>(out.size()) || to < from) return out;
    std::array<std::uint64_t, 256> counts{};
    // The cast matters where char is signed: bytes above 127 would index below the array. Counting
    // must finish before the loop that overwrites the same positions.
    for (std::int64_t p = from; p <= to; ++p) ++counts[static_cast<unsigned char>(out[static_cast<std::size_t>(p - 1)])];
    // Cumulative counts by byte: a draw below the total picks the byte
    // whose stretch holds it.
    std::array<std::uint64_t, 256> upTo{};
    std::uint64_t total = 0;
    for (std::size_t b = 0; b < counts.size(); ++b) upTo[b] = total += counts[b];
    Draw draw(seed);
    for (std::int64_t p = from; p <= to; ++p) {
        const std::uint64_t d = draw.Below(total);
        // For "AAB" the totals are 2 at A and 3 at B, so draws 0 and 1 give A and 2 gives B.
        // upper_bound finds the first total above d, which also skips absent bytes, as their total
        // equals the one before. Draws are independent, so the counts may differ from the
        // original's.
        const auto byte = static_cast<std::size_t>(std::upper_bound(upTo.begin(), upTo.end(), d) - upTo.begin());
        out[static_cast<std::size_t>(p - 1)] = static_cast<char>(byte);
    }
    return out;
}

// Gives no reason when there is no column; ResolveSource reports it for the voice.
std::optional<std::size_t> SourceColumn(const SharedData& shared, const Setup& setup, std::size_t index) {
    const std::optional<VoiceSource> source = ParseSource(setup.voices.at(index).source);
    if (!source || source->kind != VoiceSource::Kind::Column || !shared.numbers) return std::nullopt;
    return shared.numbers->FindColumn(source->argument);
}

VoiceText ResolveSource(const SharedData& shared, const Setup& setup, std::size_t index, NumberColumn* read) {
    const VoiceSetup& voice = setup.voices.at(index);
    const std::optional<VoiceSource> source = ParseSource(voice.source);
    // Quotes the raw text, since there is no parsed source to name yet.
    if (!source) return Failed(index, voice.source, "not a source (column:, file:, shuffle: or random:)");
    const std::string name = SourceName(*source);
    try {
        switch (source->kind) {
        case VoiceSource::Kind::Shared: {
            VoiceText t;
            // Only a view: the shared text must outlive the result, as owned stays null.
            t.text = shared.text;
            t.rows = shared.rows;
            t.values = shared.values;
            return t;
        }
        case VoiceSource::Kind::Shuffle:
        case VoiceSource::Kind::Random: {
            // A clip of positions 5..8 from a voice playing 1..100 still shuffles 1..100 and then
            // reads its part, so it holds the same symbols as the whole voice.
            const auto [from, to] = SourceStretch(shared.text, voice.controlRange.value_or(voice.range));
            VoiceText t = Owned(source->kind == VoiceSource::Kind::Shuffle
                                    ? ShuffledText(shared.text, from, to, source->seed)
                                    : RandomText(shared.text, from, to, source->seed));
            // A shuffled series still rests where a row has no note.
            t.rows = shared.rows;
            return t;
        }
        case VoiceSource::Kind::File: {
            // Going through u8string marks the bytes as UTF-8; a plain string would be read in the
            // platform's own encoding.
            std::filesystem::path path(std::u8string(source->argument.begin(), source->argument.end()));
            // An absolute path is used as given. Without a folder, a relative one is looked up
            // from the current directory.
            if (path.is_relative() && !shared.folder.empty()) path = shared.folder / path;
            std::error_code ec;
            // A folder is no regular file yet sets no error code, hence the substitute message.
            if (!std::filesystem::is_regular_file(path, ec))
                return Failed(index, name, ec ? ec.message() : std::make_error_code(std::errc::no_such_file_or_directory).message());
            std::string text;
            if (!LoadDataText(path, text)) return Failed(index, name, "cannot be read, or too large");
            return Owned(std::move(text));
        }
        case VoiceSource::Kind::Column: {
            if (!shared.numbers) return Failed(index, name, "no numbers file is loaded");
            const auto column = shared.numbers->FindColumn(source->argument);
            if (!column) return Failed(index, name, shared.numbers->NoColumnText(source->argument));
            NumberRules rules = setup.numbers.value_or(NumberRules{});
            // The banding rules are shared by the setup but the column is the voice's own, so two
            // voices can read different columns under the same rules.
            rules.column = source->argument;
            // A column passed in saves a pass over the file. It must be the one SourceColumn gives
            // for this voice, since nothing here compares them.
            LoadedNumbers loaded = BandColumn(*shared.numbers, *column,
                                              read ? std::move(*read) : shared.numbers->ReadColumn(*column), rules);
            VoiceText t = Owned(std::move(loaded.text));
            t.rows = true;
            t.values = std::move(loaded.values);
            t.name = loaded.columnName;
            return t;
        }
        }
    } catch (const Error& e) {
        return Failed(index, name, e.what());
    } catch (const std::bad_alloc&) {
        return Failed(index, name, "out of memory");
    }
    // Every case above returns, so this is reached only for a kind outside the enum.
    return Failed(index, name, "not a source");
}

}  // namespace sonorix
