#pragma once
// Runs a shell command for the playthrough tests: its exit code, and its standard output
// appended to `out`.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace skarnel::testing {

inline int runCommand(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe) != nullptr)
        out += buf.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace skarnel::testing
