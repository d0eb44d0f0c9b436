#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/system/Environment.h"
#include "platform/system/UrlOpener.h"

namespace stuntway {

struct UrlOpenerSettings {
    /// The desktop's opener, looked up on PATH unless it contains a '/'.
    std::string command = "xdg-open";
    EnvironmentLookup environment = ProcessEnvironment;
};

/// Desktop: runs the opener command with the address as its one argument, by fork and exec,
/// never through a shell.
class ProcessUrlOpener final : public UrlOpener {
public:
    explicit ProcessUrlOpener(UrlOpenerSettings settings = {});
    ~ProcessUrlOpener() override;
    ProcessUrlOpener(const ProcessUrlOpener&) = delete;
    ProcessUrlOpener& operator=(const ProcessUrlOpener&) = delete;

    /// Blocks until every opener started so far has exited; for tests and orderly shutdown.
    void WaitForOpeners();

protected:
    bool Launch(const std::string& url) override;

private:
    std::filesystem::path FindCommand() const;
    void ReapFinished();

    UrlOpenerSettings settings_;
    std::vector<pid_t> running_;
};

}  // namespace stuntway
