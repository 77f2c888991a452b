// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/xdg_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;

// A private XDG tree: user config and data, one config dir, two data dirs.
class XdgTree : public test::TempFolderTest {
protected:
    void SetUp() override {
        env_ = {{"HOME", (dir_ / "home").string()},
                {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                {"XDG_CONFIG_DIRS", (dir_ / "etc-xdg").string()},
                {"XDG_DATA_HOME", (dir_ / "data").string()},
                {"XDG_DATA_DIRS", (dir_ / "sys1").string() + ":" + (dir_ / "sys2").string()}};
    }

    void Write(const fs::path& relative, const std::string& text) {
        const fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string DefaultHttp(const std::string& ids) {
        return "[Default Applications]\nx-scheme-handler/http=" + ids + "\n";
    }

    XdgHandlerLookup Lookup() {
        return XdgHandlerLookup([this](const char* name) -> std::optional<std::string> {
            const auto it = env_.find(name);
            if (it == env_.end()) return std::nullopt;
            return it->second;
        });
    }

    std::map<std::string, std::string> env_;
};

TEST_F(XdgTree, UserChoiceOverridesTheSystemOne) {
    Write("config/mimeapps.list", DefaultHttp("user-browser.desktop;"));
    Write("sys1/applications/mimeapps.list", DefaultHttp("sys-browser.desktop"));
    Write("data/applications/user-browser.desktop", "[Desktop Entry]\nName=U\nExec=userbrowser %u\n");
    Write("sys2/applications/sys-browser.desktop", "[Desktop Entry]\nExec = sysbrowser --new %U\n");
    auto lookup = Lookup();
    const HandlerKey first = lookup.ReadFirstKey();
    EXPECT_EQ(first.state, ksString);
    EXPECT_EQ(first.command, "userbrowser \"%1\"");
    const HandlerKey second = lookup.ReadSecondKey();
    EXPECT_EQ(second.state, ksString);
    EXPECT_EQ(second.command, "sysbrowser --new \"%1\"");
}

TEST_F(XdgTree, UserFilesAreReadInXdgOrder) {
    Write("etc-xdg/mimeapps.list", DefaultHttp("config-dir.desktop"));
    Write("data/applications/mimeapps.list", DefaultHttp("data-home.desktop"));
    Write("sys1/applications/config-dir.desktop", "[Desktop Entry]\nExec=fromconfigdir %u\n");
    Write("sys1/applications/data-home.desktop", "[Desktop Entry]\nExec=fromdatahome %u\n");
    EXPECT_EQ(Lookup().ReadFirstKey().command, "fromconfigdir \"%1\"");
}

TEST_F(XdgTree, NoUserChoiceMeansTheFirstKeyCannotBeOpened) {
    Write("sys2/applications/defaults.list", DefaultHttp("b.desktop"));
    Write("sys2/applications/b.desktop", "[Desktop Entry]\nExec=b %u\n");
    auto lookup = Lookup();
    EXPECT_EQ(lookup.ReadFirstKey().state, ksNotOpenable);
    EXPECT_EQ(lookup.ReadSecondKey().command, "b \"%1\"");
}

TEST_F(XdgTree, MissingDesktopEntriesAreSkipped) {
    Write("config/mimeapps.list", DefaultHttp("gone.desktop"));
    Write("sys1/applications/mimeapps.list", DefaultHttp("gone.desktop;present.desktop;"));
    Write("sys1/applications/present.desktop", "[Desktop Entry]\nExec=present %u\n");
    auto lookup = Lookup();
    EXPECT_EQ(lookup.ReadFirstKey().state, ksNotOpenable);
    EXPECT_EQ(lookup.ReadSecondKey().command, "present \"%1\"");
}

TEST_F(XdgTree, EntryWithoutExecHasNoValue) {
    Write("config/mimeapps.list", DefaultHttp("noexec.desktop"));
    Write("data/applications/noexec.desktop",
          "[Desktop Entry]\nName=X\n[Desktop Action new]\nExec=wrong %u\n");
    EXPECT_EQ(Lookup().ReadFirstKey().state, ksNoValue);
}

TEST_F(XdgTree, OnlyTheRightGroupsCount) {
    Write("config/mimeapps.list",
          "# comment\n[Added Associations]\nx-scheme-handler/http=added.desktop\n\n"
          "[Default Applications]\r\ntext/html=html.desktop\r\nx-scheme-handler/http=right.desktop\r\n");
    Write("data/applications/added.desktop", "[Desktop Entry]\nExec=added %u\n");
    Write("data/applications/right.desktop",
          "[Desktop Action window]\nExec=action %u\n[Desktop Entry]\nExec[de]=localized\nExec=right %u\n");
    EXPECT_EQ(Lookup().ReadFirstKey().command, "right \"%1\"");
}

TEST_F(XdgTree, DefaultsFollowHome) {
    env_ = {{"HOME", (dir_ / "home").string()}};
    Write("home/.config/mimeapps.list", DefaultHttp("h.desktop"));
    Write("home/.local/share/applications/h.desktop", "[Desktop Entry]\nExec=h %u\n");
    EXPECT_EQ(Lookup().ReadFirstKey().command, "h \"%1\"");
}

TEST_F(XdgTree, OpenURLStartsTheUserBrowser) {
    Write("config/mimeapps.list", DefaultHttp("b.desktop"));
    Write("data/applications/b.desktop", "[Desktop Entry]\nExec=\"/opt/the browser/run\" --url %u\n");
    struct Recorder : ProgramStarter {
        bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
            started = program;
            args = arguments;
            return true;
        }
        std::string started;
        std::vector<std::string> args;
    } recorder;
    auto lookup = Lookup();
    OpenURL("https://example.org/", lookup, recorder);
    EXPECT_EQ(recorder.started, "/opt/the browser/run");
    EXPECT_EQ(recorder.args, (std::vector<std::string>{"--url", "https://example.org/"}));
}

TEST(ExecToCommand, FieldCodesAndEscapes) {
    const struct {
        const char* exec;
        const char* command;
    } cases[] = {
        {"firefox %u", "firefox \"%1\""},
        {"run %U", "run \"%1\""},
        {"run %f", "run \"%1\""},
        {"run %F", "run \"%1\""},
        {"app --icon %i %c %k %u", "app --icon    \"%1\""},
        {"echo 100%%", "echo 100%"},
        {"app\\s%u", "app \"%1\""},
        {R"(sh "a\\\\b")", R"(sh "a\\b")"},
        {R"(sh "say \\"hi\\"")", R"(sh "say \"hi\"")"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecToCommand(c.exec), c.command) << c.exec;
}

}  // namespace
}  // namespace sonorix
