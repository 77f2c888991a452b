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

TEST(CliArg, ReplacesEveryPlaceholderInOnePass) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 line %2: %3", {"a.314", "7", "no note"}, "a.314 line 7: no note"},
        // A translation may put the values in another order.
        {"%2 vor %1", {"eins", "zwei"}, "zwei vor eins"},
        // A value that holds a placeholder is not read again.
        {"%1 and %2", {"%2", "b"}, "%2 and b"},
        // A percent sign that is no placeholder, or one past the values, stays.
        {"50 % of %1, %3", {"x", "y"}, "50 % of x, %3"},
        {"ends in %", {"x"}, "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(Arg(c.text, c.values), c.expected) << c.text;
}

}  // namespace
}  // namespace sonorix::cli
