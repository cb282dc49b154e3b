// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built pitchap-cli as a user does: arguments, a locale, HOME
// pointing nowhere; returns its exit status and both output streams.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pitchap::testing {

struct RunResult {
    int exit_code = -1;
    std::string out, err;
};

inline std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Runs pitchap-cli with the arguments, under the given locale.
inline RunResult RunCli(const std::vector<std::string>& args,
                        const std::string& locale = "C.UTF-8") {
    std::vector<std::string> env_text = {"LC_ALL=" + locale, "HOME=/nonexistent-home"};
    std::vector<char*> argv, envp;
    std::string program = PITCHAP_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> arg_copy = args;
    for (auto& a : arg_copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_text)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    pid_t pid = 0;
    const int rc =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    RunResult r;
    if (rc != 0)
        return r;
    // The output is small: it fits the pipes, so reading one after the other cannot block.
    r.out = Drain(out_pipe[0]);
    r.err = Drain(err_pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Wrong usage as pitchap-cli reports it: exit status 2, nothing on standard
// output, and on standard error one line naming the fault, then one line
// pointing to --help.
inline ::testing::AssertionResult IsUsageError(const RunResult& r) {
    const std::string hint = "Try 'pitchap-cli --help' for more information.\n";
    if (r.exit_code != 2)
        return ::testing::AssertionFailure() << "exit status " << r.exit_code << ", " << r.err;
    if (!r.out.empty())
        return ::testing::AssertionFailure() << "standard output " << r.out;
    const std::size_t first_end = r.err.find('\n');
    if (!r.err.starts_with("pitchap-cli: ") || first_end == std::string::npos ||
        r.err.substr(first_end + 1) != hint)
        return ::testing::AssertionFailure() << "standard error " << r.err;
    return ::testing::AssertionSuccess();
}

// The lines of an output, without their line ends ('\n'); a last line
// end begins no further line.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The cells of a CSV line separated by sep; a separator at the end ends an empty cell.
inline std::vector<std::string> Cells(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, sep))
        cells.push_back(cell);
    if (!line.empty() && line.back() == sep)
        cells.push_back("");
    return cells;
}

} // namespace pitchap::testing
