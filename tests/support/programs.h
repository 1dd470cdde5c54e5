// Running the built programs from a test: a program run to its end with its output, and a server
// program (tarot-card-server) that runs beside the test until it is stopped.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// Changes to this process's environment for a child: `unset` names go, `set` entries
// ("NAME=value") are added.
struct Environment {
    std::vector<std::string> set;
    std::vector<std::string> unset;

    [[nodiscard]] std::vector<std::string> entries() const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool dropped = false;
            for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
            if (!dropped) env.push_back(entry);
        }
        env.insert(env.end(), set.begin(), set.end());
        return env;
    }
};

namespace detail {

[[nodiscard]] inline std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

[[nodiscard]] inline pid_t spawn(std::vector<std::string> argv, const Environment& environment,
                                 posix_spawn_file_actions_t& actions) {
    std::vector<std::string> env = environment.entries();
    const std::vector<char*> args = pointers(argv);
    const std::vector<char*> envp = pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

[[nodiscard]] inline int exit_code(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace detail

[[nodiscard]] inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ProgramRun {
    int exit_code = -1;  // -1: ended by a signal
    std::string output;  // standard output, then standard error
};

// Runs argv[0] with the arguments to its end. `scratch` is a file for the output (overwritten).
[[nodiscard]] inline ProgramRun run_program(const std::vector<std::string>& argv,
                                            const std::filesystem::path& scratch,
                                            const Environment& environment = {}) {
    const std::filesystem::path err = scratch.string() + ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const pid_t pid = detail::spawn(argv, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    run.exit_code = detail::exit_code(pid);
    run.output = read_file(scratch) + read_file(err);
    return run;
}

// tarot-card-server (the path compiled in as TAROT_CARD_SERVER) on 127.0.0.1, serving `root`, with
// the upload password of `password_file` (none: uploads refused). Port 0 picks a free port; the
// port comes from the line the server prints. Its request log goes to `log`. `more_args` are further
// options (e.g. {"--max-content-bytes", "16"}); `environment` entries ("NAME=value") are added to
// the server's environment, which never inherits TAROT_UPLOAD_PASSWORD from the test.
class CardServerProgram {
  public:
    CardServerProgram(const std::filesystem::path& root, const std::filesystem::path& log,
                      const std::filesystem::path& password_file = {}, int port = 0,
                      const std::vector<std::string>& more_args = {},
                      const std::vector<std::string>& environment = {}) {
        std::vector<std::string> argv{TAROT_CARD_SERVER, "--root", root.string(), "--listen",
                                      "127.0.0.1:" + std::to_string(port)};
        if (!password_file.empty()) argv.insert(argv.end(), {"--password-file", password_file.string()});
        argv.insert(argv.end(), more_args.begin(), more_args.end());
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        const Environment server_environment{.set = environment, .unset = {"TAROT_UPLOAD_PASSWORD"}};
        pid_ = detail::spawn(argv, server_environment, actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        const std::string line = read_line(out[0]);
        ::close(out[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            stop();
            throw std::runtime_error("tarot-card-server did not start: \"" + line + "\" (see " +
                                     log.string() + ")");
        }
        port_ = std::stoi(line.substr(prefix.size()));
    }
    ~CardServerProgram() { stop(); }
    CardServerProgram(const CardServerProgram&) = delete;
    CardServerProgram& operator=(const CardServerProgram&) = delete;

    // Ends the server with `signal` and waits for it; returns its exit code (-1: ended by the signal).
    // Once it has ended, sends nothing and returns the same code.
    int stop(int signal = SIGTERM) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            exit_code_ = detail::exit_code(pid_);
            pid_ = -1;
        }
        return exit_code_;
    }
    [[nodiscard]] int port() const noexcept { return port_; }
    [[nodiscard]] pid_t pid() const noexcept { return pid_; }  // -1 once stopped
    [[nodiscard]] std::string base_address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    [[nodiscard]] static std::string read_line(int fd) {
        std::string line;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    pid_t pid_ = -1;
    int port_ = 0;
    int exit_code_ = -1;
};

}  // namespace test_support
