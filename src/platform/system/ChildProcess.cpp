/*
 * Starts a helper program with its output on a pipe and gathers that output without blocking.
 * Start sets up the pipe and spawns, then the owner calls Poll repeatedly until it returns true.
 * The object owns both the pipe's read end and the child, which must be waited for exactly once;
 * ended_ records that this is done.
 */
#include "platform/system/ChildProcess.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Log.h"

extern char** environ;

namespace stuntway {

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of the child; the copy made on its standard output below
    // does not inherit the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        Log().error("[process] cannot start {}: no pipe ({})", program.string(), errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must not change until the spawn returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, words.front().c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end goes next, since a read could not report end of file while it stayed
    // open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        Log().error("[process] cannot start {}: error {}", program.string(), failed);
        return std::nullopt;
    }
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    return ChildProcess(pid, pipeEnds[0]);
}

// The source gives up its pid and pipe, so its destructor neither closes nor kills anything.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), pipe_(other.pipe_), ended_(other.ended_), status_(other.status_), output_(std::move(other.output_)) {
    other.pid_ = -1;
    other.pipe_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pipe_ >= 0) ::close(pipe_);
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGTERM);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void ChildProcess::Drain() {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
        if (got > 0) {
            // Bytes past the cap are still read, only not kept, so the child does not stall on a
            // full pipe.
            if (output_.size() < kMaxOutput) output_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        return;  // nothing more for now (EAGAIN) or the program closed its end
    }
}

bool ChildProcess::Poll() {
    if (ended_) return true;
    if (pipe_ >= 0) Drain();
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == 0) return false;
    // A failed wait also counts as ended and leaves the status at -1, as does death by a signal.
    ended_ = true;
    if (done == pid_ && WIFEXITED(status)) status_ = WEXITSTATUS(status);
    // Picks up what the program wrote between the first drain and its exit.
    if (pipe_ >= 0) Drain();
    return true;
}

}  // namespace stuntway
