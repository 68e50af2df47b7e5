#include "tests/support/PrivateXServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

pid_t serverPid = 0;

void stopServer() {
    if (serverPid <= 0) return;
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
    serverPid = 0;
}

// Runs Xvfb with its display number written to a pipe; the number, or -1.
int startServer() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // Everything the child needs is made before the fork: between fork and exec it
    // calls nothing that may allocate, as another thread may hold the heap's lock.
    const std::string fd = std::to_string(fds[1]);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        // The server ends with the test program, however the program ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    serverPid = pid;
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        stopServer();
        return -1;
    }
    return std::atoi(number.c_str());
}

}  // namespace

bool PrivateXServer::ensure() {
    static const bool started = [] {
        const int display = startServer();
        if (display < 0) {
            std::fprintf(stderr, "PrivateXServer: Xvfb could not be started; the tests use DISPLAY as it is\n");
            return false;
        }
        std::atexit(stopServer);
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        return true;
    }();
    return started;
}

}  // namespace testsupport
