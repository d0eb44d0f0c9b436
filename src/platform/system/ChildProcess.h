#pragma once
// A helper program run beside the game, whose standard output is gathered without ever
// blocking the frame: Poll() reads what has come and tells whether the program has ended. The
// program gets no input and its error output is dropped. One that is still running when its
// ChildProcess goes is stopped and reaped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace stuntway {

class ChildProcess {
public:
    /// Output kept at most; a chatty program is cut off past this.
    static constexpr std::size_t kMaxOutput = 1 << 20;

    /// Starts `program` with `arguments`; nothing (with a log line) when it cannot be started.
    [[nodiscard]] static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                                           const std::vector<std::string>& arguments);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Reads the output that is there; true once the program has ended (Output() is then whole).
    bool Poll();
    const std::string& Output() const { return output_; }
    /// The program's exit status once it has ended normally; -1 otherwise.
    int ExitStatus() const { return status_; }

private:
    ChildProcess(pid_t pid, int pipe) : pid_(pid), pipe_(pipe) {}
    void Drain();

    pid_t pid_ = -1;
    int pipe_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string output_;
};

}  // namespace stuntway
