/*
 * Implements the process helpers that the bus tests share. Spawn starts a program with
 * posix_spawn, optionally with a pipe on its stdout. ReadLine and WaitForExit poll until
 * StepTimeoutMs runs out. ProcessGone reads /proc, so it can see the end of a process that is not
 * our child, and RunCommand runs a shell line. TBusTest keeps two lists: Children, spawned with
 * captured output and reaped after the test, and Started, every pid to stop, including servers the
 * bus started. TearDown kills first, then closes pipes and reaps, then waits for the servers to
 * go, so the next test begins with no server.
 */
#include "BusTestSupport.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TChild Spawn(const std::vector<String>& Args, bool CaptureOutput)
{
    TChild Child;
    int Pipe[2] = {-1, -1};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (CaptureOutput) {
        if (pipe(Pipe) != 0)
            return Child;
        // The child's stdout becomes the write end, and both original ends are closed in the
        // child, so the read end sees end of file once the child exits.
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
        posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
    }
    std::vector<char*> Argv;
    for (const String& Arg : Args)
        Argv.push_back(const_cast<char*>(Arg.c_str()));
    Argv.push_back(nullptr);
    // Argv[0] is taken as a path and is not searched for in PATH, since this is posix_spawn and
    // not posix_spawnp; on failure Pid is -1, as it also is when pipe failed.
    if (posix_spawn(&Child.Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0)
        Child.Pid = -1;
    posix_spawn_file_actions_destroy(&Actions);
    if (CaptureOutput) {
        // The parent closes its copy of the write end; while it stayed open, reads on the pipe
        // would never see end of file.
        close(Pipe[1]);
        Child.Output = Pipe[0];
    }
    return Child;
}

// One line of a child's output, or "" when none came in time.
String ReadLine(int Fd)
{
    String Line;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StepTimeoutMs);
    while (std::chrono::steady_clock::now() < Deadline) {
        pollfd Poll{Fd, POLLIN, 0};
        // Polls in 50 ms slices so the deadline is checked between them, and reads one byte at a
        // time so nothing past the newline is taken from the pipe.
        if (poll(&Poll, 1, 50) <= 0)
            continue;
        char Ch;
        // End of file or a read error ends the wait, so a last line without a newline also gives
        // "".
        if (read(Fd, &Ch, 1) != 1)
            break;
        if (Ch == '\n')
            return Line;
        Line += Ch;
    }
    return "";
}

// The exit status of a child, or -1 when it did not end in time.
int WaitForExit(pid_t Pid)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StepTimeoutMs);
    while (std::chrono::steady_clock::now() < Deadline) {
        int Status = 0;
        if (waitpid(Pid, &Status, WNOHANG) == Pid)
            return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Gone or a zombie: the processes that the bus started are its children, not ours.
bool ProcessGone(pid_t Pid)
{
    FILE* Stat = std::fopen(("/proc/" + std::to_string(Pid) + "/stat").c_str(), "r");
    if (!Stat)
        return true;
    char Buffer[512] = {};
    const size_t Length = std::fread(Buffer, 1, sizeof Buffer - 1, Stat);
    std::fclose(Stat);
    const String Text(Buffer, Length);
    // The state field follows the command name, which is in parentheses and may itself hold a ')',
    // hence rfind: for "123 (srv) Z ..." the character at NameEnd + 2 is Z.
    const size_t NameEnd = Text.rfind(')');
    return NameEnd == String::npos || NameEnd + 2 >= Text.size() || Text[NameEnd + 2] == 'Z';
}

// Runs a command line; its output and exit status.
std::pair<String, int> RunCommand(const String& Command)
{
    // Stderr is joined to the output, so tests can search a command's error messages in it.
    FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
    if (!Pipe)
        return {"", -1};
    String Output;
    char Buffer[256];
    size_t Length;
    while ((Length = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0)
        Output.append(Buffer, Length);
    const int Status = pclose(Pipe);
    return {Output, WIFEXITED(Status) ? WEXITSTATUS(Status) : -1};
}

String ServerProgram()
{
    const char* Server = std::getenv("TMLTEST_SERVER");
    return Server ? Server : "";
}

bool RunsOnPrivateBus()
{
    if (std::getenv("TMLTEST_PRIVATE_BUS") && !ServerProgram().empty())
        return true;
    std::fprintf(stderr, "Run through run-bus-tests.sh, which starts a private session bus.\n");
    return false;
}

void TBusTest::TearDown()
{
    // Kills first, so the blocking waitpid below never waits on a child that is still running.
    for (pid_t Pid : Started)
        if (!ProcessGone(Pid))
            kill(Pid, SIGKILL);
    for (const TChild& Spawned : Children) {
        if (Spawned.Output >= 0)
            close(Spawned.Output);
        waitpid(Spawned.Pid, nullptr, 0);
    }
    // Servers that the bus started are not our children, so their end is awaited through /proc
    // rather than waitpid.
    for (pid_t Pid : Started)
        WaitUntil([Pid] { return ProcessGone(Pid); });
}

TChild TBusTest::Child(const std::vector<String>& Args)
{
    TChild Spawned = Spawn(Args, true);
    // A failed spawn is not noted, so TearDown never signals or waits on pid -1.
    if (Spawned.Pid > 0) {
        Children.push_back(Spawned);
        Started.push_back(Spawned.Pid);
    }
    return Spawned;
}
