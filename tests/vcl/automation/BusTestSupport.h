// Shared by the tests that run automation servers on a private session bus: child processes,
// waits that end after StepTimeoutMs, and command lines.
#pragma once

#include "vcl/Backend.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

// Every wait of these tests ends after this long.
inline constexpr int StepTimeoutMs = 10000;

struct TChild {
    pid_t Pid = -1;
    int Output = -1;
};

// Starts a program with the test's environment, its output on a pipe when CaptureOutput.
TChild Spawn(const std::vector<String>& Args, bool CaptureOutput);
// One line of a child's output, or "" when none came in time.
String ReadLine(int Fd);
// The exit status of a child, or -1 when it did not end in time.
int WaitForExit(pid_t Pid);
// Gone or a zombie: the processes that the bus started are its children, not ours.
bool ProcessGone(pid_t Pid);
// Runs a command line; its output and exit status.
std::pair<String, int> RunCommand(const String& Command);

// Waits for a condition, keeping this program's events going.
template <class F> bool WaitUntil(F Condition)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StepTimeoutMs);
    while (!Condition()) {
        if (std::chrono::steady_clock::now() >= Deadline)
            return false;
        Backend().ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The server program under test (TMLTEST_SERVER, set by run-bus-tests.sh).
String ServerProgram();
// Whether the program runs on the private bus that run-bus-tests.sh starts, with a server to
// test; says how to run it when not.
bool RunsOnPrivateBus();

// A test that starts processes: the children it spawned and the servers it noted in Started are
// stopped after it, so that the next test starts from no server at all.
class TBusTest : public ::testing::Test {
protected:
    void TearDown() override;
    // Spawns a child with its output on a pipe; it is stopped after the test.
    TChild Child(const std::vector<String>& Args);

    std::vector<TChild> Children;
    std::vector<pid_t> Started;
};
