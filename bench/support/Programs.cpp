/*
 * Starts and ends other processes for the benchmarks, and reads their memory and the machine's
 * load from Linux's /proc. A caller builds an environment, hands it to spawn, samples the process
 * by its id and ends it with stop, which also reaps it; runToEnd starts and waits in one call.
 * Nothing is kept between calls, so the process id is the only handle. A process whose /proc file
 * cannot be read counts as zero memory rather than as an error.
 */
#include "bench/support/Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace bench {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The '=' stays in the compared prefix, so an extra "DISPLAY=:5" displaces the inherited
        // "DISPLAY=:0" but leaves "DISPLAY_NAME=x" alone.
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return entry.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env) {
    // posix_spawnp takes null-terminated arrays of mutable strings. Both vectors are this
    // function's own copies, so the pointers into them stay valid until it returns.
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? pid : -1;
}

void stop(pid_t pid) {
    // The -1 of a failed spawn must not reach kill, which would take it as every process this user
    // may signal.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}

bool runToEnd(std::vector<std::string> argv, std::vector<std::string> env) {
    const pid_t pid = spawn(std::move(argv), std::move(env));
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Memory memoryOf(pid_t pid) {
    std::map<std::string, double> kilobytes;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        // "VmRSS:   20480 kB" is kept as 20480 and returned as 20 MB; lines whose second field is
        // not a number are dropped.
        if (fields >> name >> value) kilobytes[name] = value;
    }
    const auto megabytes = [&](const char* name) { return kilobytes[name] / 1024.0; };
    return {megabytes("VmRSS:"), megabytes("RssAnon:"), megabytes("RssFile:"), megabytes("RssShmem:")};
}

double proportionalSetOfTree(pid_t pid) {
    // Every process's parent, from /proc/<pid>/stat (the field after the command's closing parenthesis).
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // A command name may itself hold spaces and parentheses, so the search runs from the end:
        // "42 (a) b) S 7" gives state S and parent 7.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent) children.emplace(parent, std::stoi(name));
    }
    double kilobytes = 0;
    // Depth-first walk from the given process. The parent table was read once beforehand, so a
    // process started during the walk is not counted.
    std::vector<pid_t> tree{pid};
    while (!tree.empty()) {
        const pid_t p = tree.back();
        tree.pop_back();
        std::ifstream rollup("/proc/" + std::to_string(p) + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);) {
            std::istringstream fields(line);
            std::string name;
            double value = 0;
            if (fields >> name >> value && name == "Pss:") kilobytes += value;
        }
        const auto [first, last] = children.equal_range(p);
        for (auto child = first; child != last; ++child) tree.push_back(child->second);
    }
    return kilobytes / 1024.0;
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

}  // namespace bench
