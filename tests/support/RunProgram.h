#pragma once
// Runs one of the project's programs with arguments and collects its output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace stuntway::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error, interleaved
};

inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string command = ShellQuote(program);
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace stuntway::testing
