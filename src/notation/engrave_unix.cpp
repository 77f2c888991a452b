// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "notation/engrave.h"
#include "notation/score_export.h"

// Runs LilyPond as a child process to turn score text into a PDF, and finds that program along
// PATH. The text, the log and the PDF are first made in a temporary folder next to the target, and
// the finished bytes are written to the target only after the child has exited cleanly. The
// calling thread polls the child and the cancel callback in turn. Failures are thrown as errors,
// while a cancelled run returns false.
extern char** environ;

namespace sonorix {

namespace fs = std::filesystem;

namespace {

// A folder of its own beside `file`, removed with everything in it when
// the engraving ends either way.
class WorkFolder {
public:
    explicit WorkFolder(const fs::path& file) {
        // A bare name such as "song.pdf" has an empty parent, which stands for the current
        // directory.
        const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        std::string pattern = (parent / (".sonorix-score-XXXXXX")).string();
        // mkdtemp replaces the six X's inside the string itself, so the folder's real name is
        // known only after this call.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw Error("cannot write \"" + file.string() + "\"", std::strerror(errno));
        path_ = pattern;
    }
    ~WorkFolder() {
        // The destructor also runs while an error unwinds, where a second exception would end the
        // program, so removal errors are dropped.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The last lines of LilyPond's log that name an error, for the message.
std::string ErrorLines(const fs::path& log) {
    std::string text;
    if (!ReadWholeFile(log, text)) return "LilyPond failed";
    std::string found;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // Lines are taken from the top of the log. The limit is tested before adding, so at 390
        // bytes one more whole line still goes in.
        if (line.find("error") != std::string_view::npos && found.size() < 400) {
            if (!found.empty()) found += "; ";
            found += line;
        }
        start = end + 1;
    }
    return found.empty() ? "LilyPond failed" : found;
}

}  // namespace

bool EngravePdf(const fs::path& file, const std::string& ly, const std::function<bool()>& cancelled) {
    const auto lilypond = FindLilyPond();
    if (!lilypond) throw Error("making a PDF needs LilyPond", "install the package lilypond");
    const std::string failure = "cannot write \"" + file.string() + "\"";
    WorkFolder folder(file);
    const fs::path source = folder.Path() / "score.ly";
    const fs::path log = folder.Path() / "lilypond.log";
    WriteFileAtomically(source, ly);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Actions run in order in the child: descriptor 1 must already be the log for errors to land
    // there too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string output = (folder.Path() / "score").string();
    std::vector<std::string> args{lilypond->string(), "--pdf", "--loglevel=WARNING", "-o", output, source.string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, lilypond->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so errno is not consulted.
    if (spawned != 0) throw Error(failure, std::string("cannot start LilyPond: ") + std::strerror(spawned));
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) throw Error(failure, std::strerror(errno));
        // Reached when waitpid gave 0, the child still running, or was interrupted.
        if (cancelled && cancelled()) {
            ::kill(pid, SIGTERM);
            // The blocking wait reaps the child before the folder is removed.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const fs::path pdf = output + ".pdf";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(pdf)) throw Error(failure, ErrorLines(log));
    std::string bytes;
    if (!ReadWholeFile(pdf, bytes)) throw Error(failure, "LilyPond's PDF cannot be read");
    WriteFileAtomically(file, bytes);
    return true;
}


std::optional<fs::path> FindLilyPond() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view rest(path);
    // The second test lets a trailing colon count: "/usr/bin:" tries /usr/bin, then the empty
    // entry as the current directory.
    while (!rest.empty() || path[0] != '\0') {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        const fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / "lilypond";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace sonorix
