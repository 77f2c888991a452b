// SPDX-License-Identifier: GPL-3.0-or-later
// The run's language and theme on the command line, and the command line's
// texts through the program's translator.
#include <gtest/gtest.h>

#include "cli/cli_text.h"
#include "cli/command_line.h"
#include "parse_result.h"

namespace sonorix::cli {
namespace {

struct LookCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> language, theme;
    std::string error = {};  // empty: valid
};

class LookOptionTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookOptionTest, ReadsLanguageAndTheme) {
    const LookCase& c = GetParam();
    const ParseResult r = Parse(c.args);
    if (!c.error.empty()) {
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.error, c.error);
        return;
    }
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->language, c.language);
    EXPECT_EQ(r.options->theme, c.theme);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookOptionTest,
    ::testing::Values(LookCase{"Neither", {"--pi"}, std::nullopt, std::nullopt},
                      LookCase{"German", {"--lang", "de"}, "de", std::nullopt},
                      LookCase{"EnglishDark", {"--lang", "en", "--theme", "dark"}, "en", "dark"},
                      LookCase{"WithAnExport", {"--theme", "light", "--pi", "--export", "x.mid"}, std::nullopt, "light"},
                      LookCase{"LanguageNotOurs", {"--lang", "it"}, {}, {}, "--lang needs de, fr, es or en"},
                      LookCase{"LanguageWithRegion", {"--lang", "de_DE"}, {}, {}, "--lang needs de, fr, es or en"},
                      LookCase{"LanguageMissing", {"--lang"}, {}, {}, "--lang needs de, fr, es or en"},
                      LookCase{"ThemeUnknown", {"--theme", "Dark"}, {}, {}, "--theme needs system, light or dark"}),
    [](const auto& p) { return std::string(p.param.name); });

class TranslatedTexts : public ::testing::Test {
protected:
    ~TranslatedTexts() override { SetTextTranslator(nullptr); }
};

TEST_F(TranslatedTexts, BadUsageAndHelpGoThroughTheTranslator) {
    std::vector<std::string> asked;
    SetTextTranslator([&asked](const char* context, const char* english) {
        asked.push_back(std::string(context) + "|" + english);
        return std::string(english) == "unknown option %1" ? std::string("Option %1 inconnue") : std::string();
    });
    // A translation moves the value; a text without one stays English.
    EXPECT_EQ(Parse({"--fly"}).error, "Option --fly inconnue");
    EXPECT_EQ(Parse({"--data"}).error, "--data needs a file");
    EXPECT_EQ(asked.front(), "CommandLine|unknown option %1");
    EXPECT_EQ(UsageText().rfind("Usage: sonorix", 0), 0u);
    EXPECT_EQ(asked.back().rfind("CommandLine|Usage: sonorix", 0), 0u);
}

TEST(CliArg, ReplacesTheFirstPlaceholderOnly) {
    EXPECT_EQ(Arg("%1 needs %1", "--to"), "--to needs %1");
    EXPECT_EQ(Arg("no placeholder", "x"), "no placeholder");
    EXPECT_EQ(Arg("%1", ""), "");
}

}  // namespace
}  // namespace sonorix::cli
