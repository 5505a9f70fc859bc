// Runs a test program with a temporary folder of its own and removes that folder once the program and every
// process it started are gone, however the program ends: when it exits, crashes or is stopped by a signal,
// and also when this runner is killed itself (as ctest kills a test past its time): a guard process that
// outlives the runner then ends what is left of the program and removes the folder.
//
//   qv_own_tmp [--root FOLDER] [--env NAME=value]... <program> [arguments...]
//
// The program's environment is the caller's, less what would make the test depend on who runs it and where
// (OwnEnvironment.h: the caller's session, home and Qt settings). Each --env then adds NAME=value to it (the
// test program's own settings: ctest's per-test environment cannot be given to tests found by listing a
// program's tests).
//
// The folder is made under the root (QV_OWN_TMP_ROOT, a folder of the build tree, unless --root names
// another), named after the program, and handed to the program as its temporary folder
// (tests/support/TemporaryFolder.h), which the libraries, Python and the programs the test starts all follow,
// whatever folders the caller's environment names. Two test programs at once, or two runs on one machine,
// never meet in it.
//
// Where the system allows it, the program also sees a /tmp of its own, a folder beside that one
// (PrivateTmp.h): what it writes into /tmp by that name goes there. Once the program is gone, the runner
// notes in the root's record (kRecord) each entry it left there, or that the program had the machine's /tmp
// and why; the run's last test reads the record (tests/tools/temporary_left.py).
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/programs/OwnEnvironment.h"
#include "tests/support/programs/PrivateTmp.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The program's process, which leads a process group of its own with what it starts.
pid_t program = 0;

// The record in the root: a line "<time>\t<kind>\t<test>\t<text>" for each entry a test program left in its
// /tmp (kind "left", the entry's name) and for each test program that had the machine's /tmp (kind "shared",
// why); <test> is its command, each path in it cut to its last name. Each line goes in one write, whole,
// however many runners write at once.
constexpr const char* kRecord = "left-in-tmp";

std::string describe(char** command) {
    std::string said;
    for (char** word = command; *word; ++word) {
        const std::string text = *word;
        const bool path =
            text.find('/') != std::string::npos && text.find_first_of(" \t\n") == std::string::npos;
        said += (said.empty() ? "" : " ") + (path ? fs::path(text).filename().string() : text);
    }
    std::replace_if(
        said.begin(), said.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
    return said;
}

void record(const fs::path& root, const std::string& kind, const std::string& test, const std::string& text) {
    const std::string line =
        std::to_string(std::time(nullptr)) + "\t" + kind + "\t" + test + "\t" + text + "\n";
    const int fd = ::open((root / kRecord).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

void forwardSignal(int signal) {
    if (program > 0) ::kill(-program, signal);
}

struct Process {
    pid_t pid = 0;
    char state = 0;
    pid_t parent = 0;
    pid_t group = 0;
};

// The processes of the system now, as /proc lists them.
std::vector<Process> processes() {
    std::vector<Process> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (command) state ppid pgrp ...": the command may hold spaces and brackets.
        const auto closing = line.rfind(')');
        if (closing == std::string::npos) continue;
        Process process;
        long parent = 0;
        long group = 0;
        if (std::sscanf(line.c_str() + closing + 1, " %c %ld %ld", &process.state, &parent, &group) != 3)
            continue;
        process.pid = static_cast<pid_t>(std::stol(name));
        process.parent = static_cast<pid_t>(parent);
        process.group = static_cast<pid_t>(group);
        found.push_back(process);
    }
    return found;
}

// Whether a process of the group still runs (one ended and not yet collected by its parent does not).
bool groupLives(pid_t group) {
    for (const Process& process : processes()) {
        if (process.group == group && process.state != 'Z') return true;
    }
    return false;
}

// The processes whose parent is this one: the program's, reparented here when their own parent ended.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    for (const Process& process : processes()) {
        if (process.parent == ::getpid()) found.push_back(process.pid);
    }
    return found;
}

// How long what is left of a program has to end on SIGTERM (a keeper ending what it started) before SIGKILL.
constexpr auto kGrace = 3s;

// Asks the group to end, then ends it, and waits until no process of it runs.
void endGroup(pid_t group) {
    ::kill(-group, SIGTERM);
    const auto killAt = std::chrono::steady_clock::now() + kGrace;
    while (groupLives(group) && std::chrono::steady_clock::now() < killAt) std::this_thread::sleep_for(10ms);
    ::kill(-group, SIGKILL);
    for (int i = 0; i < 500 && groupLives(group); ++i) std::this_thread::sleep_for(10ms);
}

// Ends what is left of the program's group once the program is gone, then every process it started that left
// the group (they come here as orphans), and waits until none is left.
void endTheRest(pid_t group) {
    if (groupLives(group)) endGroup(group);
    const auto killAt = std::chrono::steady_clock::now() + kGrace;
    bool asked = false;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended < 0 && errno == ECHILD) return;
        if (ended > 0) continue;
        const bool late = std::chrono::steady_clock::now() >= killAt;
        if (!asked || late) {
            for (const pid_t child : children()) ::kill(child, late ? SIGKILL : SIGTERM);
            asked = true;
        }
        std::this_thread::sleep_for(10ms);
    }
}

void removeFolder(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The guard: waits for the runner to be gone (its end of the pipe closes). A runner that finished its work
// says so first; otherwise the guard ends the program's group and removes the folder itself.
[[noreturn]] void guard(int input, const std::string& folder) {
    ::setsid();  // Ctrl+C in a terminal reaches the runner and the program, not the guard
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2})
        ::dup2(null, fd);  // ctest waits for every holder of the test's output to close it
    pid_t group = 0;
    char done = 0;
    ssize_t n = 0;
    while ((n = ::read(input, &group, sizeof group)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof group)) {
        while ((n = ::read(input, &done, 1)) < 0 && errno == EINTR) {
        }
    }
    if (done != 'd') {
        if (group > 0) endGroup(group);
        removeFolder(folder);
    }
    std::_Exit(0);
}

[[noreturn]] void endAs(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        ::raise(signal);
        std::_Exit(128 + signal);
    }
    std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    fs::path root = QV_OWN_TMP_ROOT;
    std::vector<std::string> environment;
    bool understood = true;
    for (; understood && first < argc; first += 2) {
        const std::string option = argv[first];
        if (option != "--env" && option != "--root") break;
        understood = first + 1 < argc &&
                     (option == "--root" || std::string(argv[first + 1]).find('=') != std::string::npos);
        if (!understood) break;
        if (option == "--root")
            root = argv[first + 1];
        else
            environment.emplace_back(argv[first + 1]);
    }
    if (!understood || first >= argc) {
        std::fprintf(stderr, "usage: %s [--root FOLDER] [--env NAME=value]... <program> [arguments...]\n",
                     argv[0]);
        return 2;
    }
    char** const command = argv + first;
    std::error_code ec;
    fs::create_directories(root, ec);
    std::string pattern = (root / (fs::path(command[0]).filename().string() + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror(("qv_own_tmp: " + pattern).c_str());
        return 2;
    }
    const std::string folder = pattern;
    // The program's /tmp, made as the system makes its own: anybody's to write into, each entry its maker's.
    // (The folder around it is this user's alone.)
    const std::string privateTmp = folder + "/tmp";
    fs::create_directory(privateTmp, ec);
    ::chmod(privateTmp.c_str(), 01777);
    const std::vector<std::string> kept{QV_SOURCE_DIR, QV_BINARY_DIR, root.string()};

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        removeFolder(folder);
        return 2;
    }
    // The guard is nobody's child here: it is made before this process takes in the program's orphans.
    if (const pid_t middle = ::fork(); middle == 0) {
        if (::fork() == 0) {
            ::close(pipe[1]);
            guard(pipe[0], folder);
        }
        std::_Exit(0);
    } else if (middle > 0) {
        ::waitpid(middle, nullptr, 0);
    }
    ::close(pipe[0]);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        ownenvironment::give(folder);
        for (const std::string& setting : environment) {
            const std::size_t equals = setting.find('=');
            ::setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
        }
        testsupport::setTemporaryFolder(folder);
        if (const std::string why = privatetmp::take(privateTmp, kept); !why.empty())
            record(root, "shared", describe(command), why);
        ::execvp(command[0], command);
        std::perror(("qv_own_tmp: " + std::string(command[0])).c_str());
        std::_Exit(127);
    }
    if (program < 0) {
        removeFolder(folder);
        return 2;
    }
    ::setpgid(program, program);
    [[maybe_unused]] const auto written = ::write(pipe[1], &program, sizeof program);

    struct sigaction forward {};
    forward.sa_handler = forwardSignal;
    sigemptyset(&forward.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &forward, nullptr);

    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    endTheRest(program);
    for (const std::string& left : privatetmp::leftIn(privateTmp, kept))
        record(root, "left", describe(command), left);
    removeFolder(folder);
    [[maybe_unused]] const auto said = ::write(pipe[1], "d", 1);
    endAs(status);
}
