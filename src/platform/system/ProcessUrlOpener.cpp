/*
 * Opens an address by running a configured command as a child process. Launch() first collects
 * finished children, then looks the command up and forks, and the child's id is kept in running_
 * until it is reaped. WaitForOpeners() blocks until the remaining children end, while the
 * destructor does not wait.
 */
#include "platform/system/ProcessUrlOpener.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Log.h"

namespace stuntway {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Between fork and exec only async-signal-safe calls: everything was prepared by the parent.
[[noreturn]] void ExecInChild(char* const argv[]) {
    // Gives the opener an empty standard input, so it cannot take input from the game's terminal.
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    ::close_range(3, ~0u, 0);
    ::execv(argv[0], argv);
    ::_exit(127);
}

}  // namespace

ProcessUrlOpener::ProcessUrlOpener(UrlOpenerSettings settings) : settings_(std::move(settings)) {}

ProcessUrlOpener::~ProcessUrlOpener() {
    ReapFinished();
}

bool ProcessUrlOpener::Launch(const std::string& url) {
    // Clears out children that ended since the last launch, which would otherwise stay as zombies.
    ReapFinished();
    fs::path program = FindCommand();
    if (program.empty()) {
        Log().warn("[url] opener '{}' not found", settings_.command);
        return false;
    }
    std::string programText = program.string();
    std::string argument = url;
    // execv() wants writable, null-terminated strings. The address is passed as one argument with
    // no shell between, so characters such as & or spaces are not interpreted.
    std::array<char*, 3> argv = {programText.data(), argument.data(), nullptr};
    pid_t pid = ::fork();
    if (pid < 0) {
        Log().error("[url] cannot start '{}': fork failed ({})", programText, errno);
        return false;
    }
    if (pid == 0) ExecInChild(argv.data());
    running_.push_back(pid);
    // True means the child was started; a failing exec shows up just as exit status 127 in the
    // child.
    return true;
}

fs::path ProcessUrlOpener::FindCommand() const {
    const std::string& command = settings_.command;
    if (command.empty()) return {};
    // A command with a slash is taken as a path and PATH is not searched.
    if (command.find('/') != std::string::npos) {
        return IsExecutableFile(command) ? fs::path(command) : fs::path();
    }
    std::string path = settings_.environment("PATH").value_or("");
    // For "/a:/b" the entries are 0 to 2 and 3 to 5, then start becomes 6 and the loop ends. At
    // the last entry find() returns npos, which min() cuts to the size.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find(':', start), path.size());
        std::string_view folder(path.data() + start, end - start);
        // An empty entry would mean the current folder, which is no place to find programs in.
        if (!folder.empty() && IsExecutableFile(fs::path(folder) / command)) {
            return fs::path(folder) / command;
        }
        start = end + 1;
    }
    return {};
}

void ProcessUrlOpener::ReapFinished() {
    // waitpid() gives 0 while the child still runs. Its id means it was reaped now and -1 that it
    // cannot be waited for, so both leave the list.
    std::erase_if(running_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void ProcessUrlOpener::WaitForOpeners() {
    for (pid_t pid : running_) {
        // A signal can interrupt the wait, so it is repeated until the child is reaped or another
        // error occurs.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

}  // namespace stuntway
