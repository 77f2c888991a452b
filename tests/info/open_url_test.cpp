// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/open_url.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/error.h"

namespace sonorix {
namespace {

class FakeLookup : public HandlerLookup {
public:
    FakeLookup(HandlerKey first, HandlerKey second) : first_(std::move(first)), second_(std::move(second)) {}
    HandlerKey ReadFirstKey() override {
        ++firstReads;
        return first_;
    }
    HandlerKey ReadSecondKey() override {
        ++secondReads;
        return second_;
    }
    int firstReads = 0;
    int secondReads = 0;

private:
    HandlerKey first_;
    HandlerKey second_;
};

struct StartCall {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const StartCall&) const = default;
};

class FakeStarter : public ProgramStarter {
public:
    explicit FakeStarter(bool succeeds = true) : succeeds_(succeeds) {}
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        return succeeds_;
    }
    std::vector<StartCall> starts;

private:
    bool succeeds_;
};

const HandlerKey kMissing{ksNotOpenable, {}};
const HandlerKey kNoValue{ksNoValue, {}};
HandlerKey Command(std::string command) { return {ksString, std::move(command)}; }

constexpr const char* kAddress = "https://example.org/a";

struct CommandCase {
    const char* name;
    HandlerKey first;
    HandlerKey second;
    const char* address;
    std::optional<std::string> commandLine;
    int secondReads;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class BrowserCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BrowserCommand, FollowsLookupOrderAndPlaceholderRule) {
    const CommandCase& c = GetParam();
    FakeLookup lookup(c.first, c.second);
    EXPECT_EQ(BrowserCommandLine(c.address, lookup), c.commandLine);
    EXPECT_EQ(lookup.firstReads, 1);
    EXPECT_EQ(lookup.secondReads, c.secondReads);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrowserCommand,
    ::testing::Values(
        CommandCase{"BlankBeforePlaceholderGivesTwoBlanks", Command("browser \"%1\""), kMissing, kAddress,
                    "browser  \"https://example.org/a\"", 0},
        CommandCase{"ArgumentsAfterPlaceholderAreLost", Command("browser -a \"%1\" -b \"%1\""), kMissing,
                    kAddress, "browser -a  \"https://example.org/a\"", 0},
        CommandCase{"UnquotedPlaceholderStays", Command("browser %1"), kMissing, kAddress,
                    "browser %1 \"https://example.org/a\"", 0},
        CommandCase{"NoPlaceholderGetsOneBlank", Command("browser"), kMissing, kAddress,
                    "browser \"https://example.org/a\"", 0},
        CommandCase{"OnlyPlaceholderStartsNothing", Command("\"%1\""), kMissing, kAddress, std::nullopt, 0},
        CommandCase{"EmptyValueStartsNothing", Command(""), Command("second"), kAddress, std::nullopt, 0},
        CommandCase{"FirstKeyWithoutValueEndsTheLookup", kNoValue, Command("second \"%1\""), kAddress,
                    std::nullopt, 0},
        CommandCase{"MissingFirstKeyUsesSecond", kMissing, Command("second \"%1\""), kAddress,
                    "second  \"https://example.org/a\"", 1},
        CommandCase{"NeitherKeyStartsNothing", kMissing, kMissing, kAddress, std::nullopt, 1},
        CommandCase{"SecondKeyWithoutValue", kMissing, kNoValue, kAddress, std::nullopt, 1},
        CommandCase{"EmptyAddressStartsNothing", Command("browser"), kMissing, "", std::nullopt, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BrowserCommand, WrongValueTypeRaisesTheRegistryError) {
    for (auto [first, second] : {std::pair{HandlerKey{ksOtherType, {}}, Command("second")},
                                 std::pair{kMissing, HandlerKey{ksOtherType, {}}}}) {
        FakeLookup lookup(first, second);
        FakeStarter starter;
        try {
            OpenURL(kAddress, lookup, starter);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid data type for ''");
        }
        EXPECT_TRUE(starter.starts.empty());
    }
}

TEST(OpenURL, StartsTheProgramWithTheAddressAsOneArgument) {
    FakeLookup lookup(Command("browser --new-window \"%1\" --ignored"), kMissing);
    FakeStarter starter;
    OpenURL(kAddress, lookup, starter);
    EXPECT_EQ(starter.starts, (std::vector<StartCall>{{"browser", {"--new-window", kAddress}}}));
}

TEST(OpenURL, StaysSilentWhenNothingCanBeStarted) {
    FakeLookup nothing(kNoValue, kMissing);
    FakeStarter starter;
    EXPECT_NO_THROW(OpenURL(kAddress, nothing, starter));
    EXPECT_TRUE(starter.starts.empty());

    FakeLookup failing(Command("browser"), kMissing);
    FakeStarter refusing(false);
    EXPECT_NO_THROW(OpenURL(kAddress, failing, refusing));
    EXPECT_EQ(refusing.starts.size(), 1u);
}

TEST(RunProgram, ReportsWhetherTheProgramStarted) {
    FakeStarter starter;
    EXPECT_FALSE(RunProgram("", starter));
    EXPECT_FALSE(RunProgram("   ", starter));
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(RunProgram("prog a", starter));
    FakeStarter refusing(false);
    EXPECT_FALSE(RunProgram("prog", refusing));
    EXPECT_EQ(starter.starts, (std::vector<StartCall>{{"prog", {"a"}}}));
}

struct SplitCase {
    TQuoteRules rules;
    const char* line;
    std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << (c.rules == qrWindows ? "windows: " : "desktop: ") << c.line; }

class SplitCommand : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommand, GroupsByQuotes) {
    EXPECT_EQ(SplitCommandLine(GetParam().line, GetParam().rules), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, SplitCommand,
    ::testing::Values(
        SplitCase{qrDesktop, "firefox  \"https://x.org/\"", {"firefox", "https://x.org/"}},
        SplitCase{qrDesktop, "\"/opt/my browser/run\" --url \"a b\"", {"/opt/my browser/run", "--url", "a b"}},
        SplitCase{qrDesktop, R"(p "say \"hi\"" "\$HOME" "\`x\`" "back\\slash" "\x")",
                  {"p", "say \"hi\"", "$HOME", "`x`", "back\\slash", "\\x"}},
        SplitCase{qrDesktop, R"(p a\b)", {"p", "a\\b"}},
        SplitCase{qrDesktop, "p \"\" a\"b c\"d", {"p", "", "ab cd"}},
        SplitCase{qrDesktop, "\tp\targ\t", {"p", "arg"}},
        SplitCase{qrDesktop, "   ", {}},
        SplitCase{qrDesktop, "", {}}));

INSTANTIATE_TEST_SUITE_P(
    Windows, SplitCommand,
    ::testing::Values(
        SplitCase{qrWindows, R"("C:\Program Files\Browser\browser.exe" -osint -url  "https://x.org/")",
                  {R"(C:\Program Files\Browser\browser.exe)", "-osint", "-url", "https://x.org/"}},
        SplitCase{qrWindows, R"(C:\b.exe a\\\"b "c\\" d\e)", {R"(C:\b.exe)", R"(a\"b)", "c\\", R"(d\e)"}},
        SplitCase{qrWindows, R"(b.exe "a""b" "" x"y z"w)", {"b.exe", "a\"b", "", "xy zw"}},
        SplitCase{qrWindows, R"(b.exe a\\\\"b c")", {"b.exe", R"(a\\b c)"}},
        SplitCase{qrWindows, "   ", {}}));

}  // namespace
}  // namespace sonorix
