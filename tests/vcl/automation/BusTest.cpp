// End-to-end tests of automation over a private session bus. run-bus-tests.sh starts the bus
// and runs this program; it refuses to run on any other bus.
//
// Run with "--hold <ProgID>", the program is a second client: it creates an object, prints
// "holding <server pid> <Shared>" and waits until it is killed.
#include "vcl/Backend.h"
#include "vcl/ComServ.h"
#include "vcl/DBusTransport.h"
#include "vcl/Registry.h"

#include "BusTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The class that the test server registers; every test creates its objects through this ProgID.
const char* const ProgID = "TmlTest.BusServer";
// The server lists its objects as child nodes of this path; OtherBusClientsReachTheMethods
// introspects it and appends a node name to reach one object.
const char* const ObjectsPath = "/org/tmllang/Automation/Object";
// Set in main before any test runs, so a test can start this same program with --hold as a second
// client.
String SelfProgram;

// Returns the message of an E thrown by Call, so a test can compare it with EXPECT_EQ; any other
// std::exception gives a marked text and no exception gives "no error", so both fail the
// comparison instead of ending the test.
template <class E, class F> String ErrorOf(F Call)
{
    try {
        Call();
    } catch (const E& Error) {
        return Error.Message();
    } catch (const std::exception& Other) {
        return String("unexpected error: ") + Other.what();
    }
    return "no error";
}

// --- The tests ---

class AutomationBusTest : public TBusTest {
protected:
    // Registers the server once for the whole suite; Spawn is used without capture, so the child
    // is not in Children and WaitForExit reaps it.
    static void SetUpTestSuite()
    {
        const TChild Register = Spawn({ServerProgram(), "/RegServer"}, false);
        ASSERT_EQ(WaitForExit(Register.Pid), 0);
    }

    // Notes the server's pid in Started, so TearDown kills it if it still runs; each test that
    // creates an object calls this so the next test starts with no server.
    pid_t ServerOf(const Variant& Object)
    {
        const pid_t Pid = Object.Call("ProcessId").AsInteger();
        Started.push_back(Pid);
        return Pid;
    }
};

TEST_F(AutomationBusTest, RegistrationNamesTheProgramAndItsActivationFile)
{
    TCLSID ClassID;
    ASSERT_EQ(CLSIDFromProgID(ProgID, ClassID), S_OK);
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    // Registration writes the program path as the default value of the class's LocalServer32 key,
    // and a bus service file with the text DBusServiceFileText builds from the ProgID and that
    // path.
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\CLSID\\" + GUIDToString(ClassID) + "\\LocalServer32"));
    EXPECT_EQ(Reg.ReadString(""), ServerProgram());
    EXPECT_EQ(ReadFileBytes(DBusServiceFileName(ProgID)), DBusServiceFileText(ProgID, ServerProgram()));
}

TEST_F(AutomationBusTest, StartsOnFirstCreateServesTwoClientsAndEndsAtTheLastRelease)
{
    // TearDown leaves no server, so this create has the bus start one.
    Variant First = CreateOleObject(ProgID);
    const pid_t Server = ServerOf(First);
    // A text with non-ASCII bytes must come back unchanged through the bus.
    const String Text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 \xF0\x9F\x98\x80";
    EXPECT_EQ(First.Call("echo", {Text}).AsString(), Text);
    // Shared is one text in the server process, so the second client's own object reads the value
    // set here.
    First.Set("Shared", "set by the first client");

    // The held client's line shows which server its object reached and what Shared held there.
    const TChild Second = Child({SelfProgram, "--hold", ProgID});
    EXPECT_EQ(ReadLine(Second.Output), "holding " + std::to_string(Server) + " set by the first client");
    // Two objects in one server: First and the one the held client created.
    EXPECT_EQ(First.Call("ObjectCount").AsInteger(), 2);

    // A client that dies has its objects released.
    kill(Second.Pid, SIGKILL);
    // After the kill the server releases the dead client's object; the count drops to 1 and First
    // keeps the server running.
    EXPECT_TRUE(WaitUntil([&] { return First.Call("ObjectCount").AsInteger() == 1; }));
    EXPECT_FALSE(ProcessGone(Server));

    // Releasing the last object ends a server that the bus started for a client.
    First = Unassigned;
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(Server); })) << "the server started for a client ends";
}

TEST_F(AutomationBusTest, CallsWithPropertiesObjectsNamedArgumentsAndErrors)
{
    Variant Server = CreateOleObject(ProgID);
    ServerOf(Server);
    Server.Set("Shared", "value");
    // Member names match regardless of case: the property set as "Shared" is read as "shared".
    EXPECT_EQ(Server.Get("shared").AsString(), "value");
    // Named arguments match the parameter names A and B regardless of case, in any order: B = 2
    // and a = 40 give 42.
    EXPECT_EQ(Server.Call("Add", {}, {{"B", 2}, {"a", SmallInt(40)}}).AsInteger(), 42);
    EXPECT_EQ(Server.Call("Negate", {true}).AsBoolean(), false);

    // Item returns a new object, so the server counts two until Item is released.
    Variant Item = Server.Call("Item", {"first"});
    EXPECT_EQ(Item.Get("Name").AsString(), "first");
    EXPECT_EQ(Server.Call("ObjectCount").AsInteger(), 2);
    Item = Unassigned;
    EXPECT_TRUE(WaitUntil([&] { return Server.Call("ObjectCount").AsInteger() == 1; }));

    try {
        // Fail throws an Exception in the server; the client gets an EOleException with the
        // message unchanged and the ProgID as Source.
        Server.Exec("Fail", {"Language \"xx\" is not included in dictionary!"});
        ADD_FAILURE() << "no error";
    } catch (const EOleException& E) {
        EXPECT_EQ(E.Message(), "Language \"xx\" is not included in dictionary!");
        EXPECT_EQ(E.Source(), ProgID);
    }
    // Add takes two SmallInt parameters: a text, 40000 (out of SmallInt range), one argument too
    // few and EmptyParam for a required parameter each give the system error shown.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Add", {"two", 1}); }), "Type mismatch");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Add", {40000, 1}); }), "Type mismatch");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Add", {1}); }), "Invalid number of parameters");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Add", {1, EmptyParam}); }), "Parameter not optional");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Echo", {"Fran\xE7" "ais"}); }), "Type mismatch");
    // The bus library drops a leading U+FEFF as a byte order mark, so such a text is refused rather
    // than altered; U+FEFF elsewhere and a leading U+FFFE travel as they are.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Server.Call("Echo", {"\xEF\xBB\xBFSec"}); }), "Type mismatch");
    for (const char* Text : {"Sec\xEF\xBB\xBF", "\xEF\xBF\xBE\xC3\xA9"})
        EXPECT_EQ(Server.Call("Echo", {Text}).AsString(), Text);
    // A name the class lacks raises EOleError, not EOleSysError.
    EXPECT_EQ(ErrorOf<EOleError>([&] { Server.Call("Nothing"); }), "Method 'Nothing' not supported by automation object");
    // The failed calls above left the server running with its state intact.
    EXPECT_EQ(Server.Get("Shared").AsString(), "value");
}

TEST_F(AutomationBusTest, UserStartedServerKeepsRunningAndASecondInstanceServesNothing)
{
    // Started without arguments, the server runs standalone and prints ready; Child notes its pid,
    // so TearDown stops it.
    const TChild First = Child({ServerProgram()});
    ASSERT_EQ(ReadLine(First.Output), "ready");
    Variant Object = CreateOleObject(ProgID);
    // The create reaches the running server; the bus starts no other.
    EXPECT_EQ(ServerOf(Object), First.Pid);

    // Started as for a client while First holds the class, it cannot serve and exits with 1.
    const TChild ForClient = Child({ServerProgram(), "-Embedding"});
    EXPECT_EQ(WaitForExit(ForClient.Pid), 1) << "an instance started for a client ends when it cannot serve";
    // A second standalone instance still prints ready, yet new creates keep reaching First.
    const TChild Second = Child({ServerProgram()});
    ASSERT_EQ(ReadLine(Second.Output), "ready");
    Variant Other = CreateOleObject(ProgID);
    EXPECT_EQ(ServerOf(Other), First.Pid);

    Object = Unassigned;
    Other = Unassigned;
    // A fixed wait, since the check is that nothing ends; it gives a server that would stop at its
    // last release time to do so.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(ProcessGone(First.Pid)) << "a server started by the user keeps running";
    EXPECT_FALSE(ProcessGone(Second.Pid));
}

TEST_F(AutomationBusTest, OtherBusClientsReachTheMethods)
{
    Variant Object = CreateOleObject(ProgID);
    ServerOf(Object);
    const String Name = AutomationBusName(ProgID);
    const String Interface = "org.tmllang.Automation.TmlTest.ITestServer";
    // The object's path, from the list of the server's objects.
    const auto [Listing, ListStatus] =
        RunCommand("dbus-send --session --print-reply --dest=" + Name + " " + ObjectsPath +
            " org.freedesktop.DBus.Introspectable.Introspect");
    ASSERT_EQ(ListStatus, 0) << Listing;
    std::smatch Node;
    // Each object appears as a numbered child node; this test has created one object, so the first
    // match is it.
    ASSERT_TRUE(std::regex_search(Listing, Node, std::regex("<node name=\"([0-9]+)\"/>"))) << Listing;
    const String Path = String(ObjectsPath) + "/" + Node[1].str();

    // Without gdbus the test records a failure rather than passing silently.
    if (RunCommand("command -v gdbus").second == 0) {
        const auto [Output, Status] = RunCommand("gdbus call --session --dest " + Name + " --object-path " + Path +
                                          " --method " + Interface + ".Echo 'from gdbus'");
        EXPECT_EQ(Status, 0) << Output;
        // gdbus prints the reply as a tuple: one string comes back as ('...',) and a newline.
        EXPECT_EQ(Output, "('from gdbus',)\n");
    } else {
        ADD_FAILURE() << "gdbus is not installed";
    }
    const String Send = "dbus-send --session --print-reply --dest=" + Name + " " + Path + " " + Interface;
    // dbus-send needs the argument types spelled out; int16 matches Add's SmallInt parameters and
    // shows again in the typed reply.
    EXPECT_NE(RunCommand(Send + ".Add int16:40 int16:2").first.find("int16 42"), String::npos);
    const auto [TooFew, TooFewStatus] = RunCommand(Send + ".Add int16:40");
    EXPECT_NE(TooFewStatus, 0);
    // Errors reach bus clients with the same message as library clients; RunCommand joins stderr
    // into the output searched here.
    EXPECT_NE(TooFew.find("Invalid number of parameters"), String::npos) << TooFew;
    EXPECT_NE(RunCommand(Send + ".Add string:x int16:2").first.find("Type mismatch"), String::npos);
}

TEST_F(AutomationBusTest, FailuresOfServersAreErrors)
{
    Variant Object = CreateOleObject(ProgID);
    const pid_t Server = ServerOf(Object);
    // Crash ends the server inside the call, so the caller gets no reply.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Object.Exec("Crash"); }), "The RPC server is unavailable");
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(Server); }));
    // Later calls on the same object fail the same way once the server is gone.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Object.Exec("Echo", {"x"}); }), "The RPC server is unavailable");
    Object = Unassigned;

    // A class whose program does not start, and one that the bus cannot start at all.
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    // Both are registered by hand with /bin/false as program; only TmlTest.Broken gets a bus
    // service file, so the bus starts a program that exits at once for it, and has nothing to
    // start for TmlTest.NotActivatable.
    const std::pair<const char*, const char*> Broken[] = {
        {"TmlTest.Broken", "{8E4F1C22-6A3B-4D5E-9F01-2B3C4D5E6F80}"},
        {"TmlTest.NotActivatable", "{8E4F1C22-6A3B-4D5E-9F01-2B3C4D5E6F81}"},
    };
    for (const auto& [BrokenProgID, ClassID] : Broken) {
        // Opening with true creates the keys, the same ones that registration writes.
        ASSERT_TRUE(Reg.OpenKey(String("\\") + BrokenProgID + "\\CLSID", true));
        Reg.WriteString("", ClassID);
        ASSERT_TRUE(Reg.OpenKey(String("\\CLSID\\") + ClassID + "\\LocalServer32", true));
        Reg.WriteString("", "/bin/false");
    }
    WriteFileAtomically(DBusServiceFileName("TmlTest.Broken"), DBusServiceFileText("TmlTest.Broken", "/bin/false"));
    for (const auto& Entry : Broken)
        EXPECT_EQ(ErrorOf<EOleSysError>([&] { CreateOleObject(Entry.first); }), "Server execution failed")
            << Entry.first;
}

TEST_F(AutomationBusTest, UnregServerRemovesTheRegistration)
{
    // The switches differ in case and prefix from SetUpTestSuite's; registering again at the end
    // restores the class for later tests, since the suite registers only once.
    ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "-unregserver"}, false).Pid), 0);
    TCLSID ClassID;
    EXPECT_EQ(CLSIDFromProgID(ProgID, ClassID), CO_E_CLASSSTRING);
    EXPECT_FALSE(FileExists(DBusServiceFileName(ProgID)));
    ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "/REGSERVER"}, false).Pid), 0);
    EXPECT_EQ(CLSIDFromProgID(ProgID, ClassID), S_OK);
}

// The second client of the tests: holds an object until it is killed.
int HoldObject(const String& HeldProgID)
{
    Variant Object = CreateOleObject(HeldProgID);
    // The flush is needed because stdout is a pipe, where output is block-buffered and would not
    // reach the test's ReadLine in time.
    std::printf("holding %d %s\n", Object.Call("ProcessId").AsInteger(), Object.Get("Shared").AsString().c_str());
    std::fflush(stdout);
    // Never returns: the object stays alive until the test kills this process.
    for (;;)
        Backend().WaitMessage();
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    SelfProgram = ProgramFileName();
    // Checked before both modes, so neither a held client nor the tests run on another bus; the
    // exit status is then 2.
    if (!RunsOnPrivateBus())
        return 2;
    if (argc == 3 && String(argv[1]) == "--hold")
        return HoldObject(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
