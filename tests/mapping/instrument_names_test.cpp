// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/instrument_names.h"

#include <gtest/gtest.h>

#include <string>

namespace sonorix {
namespace {

TEST(InstrumentNames, EveryCaptionBeginsWithItsIndexAndABlank) {
    for (std::size_t i = 0; i < InstrumentNames.size(); ++i) {
        const std::string prefix = std::to_string(i) + ' ';
        EXPECT_EQ(InstrumentNames[i].substr(0, prefix.size()), prefix);
        EXPECT_GT(InstrumentNames[i].size(), prefix.size());
    }
}

TEST(InstrumentCaption, Table) {
    const struct {
        long long number;
        std::string caption;
    } cases[] = {
        {0, "0 Acoustic Grand Piano"},
        {4, "4 Rhodes Piano"},
        {10, "10 MusicBox"},
        {24, "24 Acoustic Guitar Nylon"},
        {82, "82 Lead 3 CalliopeLead"},
        {103, "103 FX 8 (sci-fi)"},
        {120, "120 GuitarFretNoise"},
        {127, "127 Gunshot"},
        {128, ""},
        {200, ""},
        {-1, ""},
        {-4294967296LL, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InstrumentCaption(c.number), c.caption) << c.number;
}

}  // namespace
}  // namespace sonorix
