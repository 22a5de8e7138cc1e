// The dictionary manager as automation server on a private session bus (run-bus-tests.sh starts
// the bus, with the lexdesk program as TMLTEST_SERVER): registration, the start for a client and
// its end at the last release, a user's start, unsaved changes keeping the program, a client
// that dies, and every method called by another bus client.
//
// Run with "--hold", the program is a second client: it creates an object, prints "holding" and
// waits until it is killed.
#include "_lexdsk.h"
#include "dictintf.h"
#include "mldict.h"

#include "BusTestSupport.h"

#include "vcl/DBusTransport.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sys/wait.h>

namespace {

String SelfProgram;

// The process that owns the class's bus name; -1 when none does.
pid_t ServingProcess()
{
    const auto [Output, Status] =
        RunCommand("dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                   "org.freedesktop.DBus.GetConnectionUnixProcessID string:" +
                   AutomationBusName(LexDeskProgID));
    std::smatch Match;
    if (Status != 0 || !std::regex_search(Output, Match, std::regex("uint32 ([0-9]+)")))
        return -1;
    return static_cast<pid_t>(std::stol(Match[1].str()));
}

class LexDeskBus : public TBusTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "/RegServer"}, false).Pid), 0);
        Folder = IncludeTrailingPathDelimiter(std::getenv("XDG_DATA_HOME"));
        // The default dictionary, which a start for a client opens.
        DeleteFile(Folder + "default.dic");
        std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Folder + "default.dic"));
        Dictionary->AddLang(Utf8ToUtf16("EN"));
        Dictionary->AddLang(Utf8ToUtf16("DE"));
        Dictionary->ItemList(0)->Add("Cancel");
        Dictionary->ItemList(1)->Add("Abbrechen");
        Dictionary->SaveFile();
        WriteRegString("", "DefaultDictionary", Folder + "default.dic");
    }
    // Creates an object, noting the server so that it is stopped after the test.
    Variant Create()
    {
        Variant Object = CreateOleObject(LexDeskProgID);
        const pid_t Server = ServingProcess();
        if (Server > 0)
            Started.push_back(Server);
        return Object;
    }

    String Folder;
};

TEST_F(LexDeskBus, RegServerAndUnRegServerWriteAndRemoveTheRegistration)
{
    TCLSID ClassID;
    ASSERT_EQ(CLSIDFromProgID(LexDeskProgID, ClassID), S_OK);
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\CLSID\\" + GUIDToString(ClassID) + "\\LocalServer32"));
    EXPECT_EQ(Reg.ReadString(""), ServerProgram());
    EXPECT_EQ(ReadFileBytes(DBusServiceFileName(LexDeskProgID)), DBusServiceFileText(LexDeskProgID, ServerProgram()));

    ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "-unregserver"}, false).Pid), 0);
    EXPECT_EQ(CLSIDFromProgID(LexDeskProgID, ClassID), CO_E_CLASSSTRING);
    EXPECT_FALSE(FileExists(DBusServiceFileName(LexDeskProgID)));
    EXPECT_EQ(ServingProcess(), -1) << "registering starts no server";
}

// Started for a client: the default dictionary is open, a second client joins the same window, a
// client that dies has its objects released, and the last release ends the program.
TEST_F(LexDeskBus, StartedForAClientItServesEveryClientAndEndsAtTheLastRelease)
{
    Variant First = Create();
    const pid_t Server = ServingProcess();
    ASSERT_GT(Server, 0);
    EXPECT_EQ(First.Call("GetTranslation", {"en", "de", "cancel"}).AsString(), "Abbrechen");
    EXPECT_TRUE(First.Call("IsVisible").AsBoolean()) << "the window shows whoever started the program";

    const TChild Second = Child({SelfProgram, "--hold"});
    ASSERT_EQ(ReadLine(Second.Output), "holding 1");
    EXPECT_EQ(First.Call("IndexOfLang", {"IT"}).AsInteger(), 2) << "the second client added it";
    EXPECT_EQ(ServingProcess(), Server);
    EXPECT_TRUE(First.Call("Save").AsBoolean());

    kill(Second.Pid, SIGKILL);
    First = Unassigned;
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(Server); }))
        << "the last release ends it, so the killed client's object was released";
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKeyReadOnly(LexDeskKey));
    EXPECT_TRUE(Reg.ValueExists("ColWidth0")) << "the window's destruction stored the column widths";
}

TEST_F(LexDeskBus, StartedByTheUserItKeepsRunning)
{
    const TChild User = Child({ServerProgram()});
    ASSERT_TRUE(WaitUntil([] { return ServingProcess() > 0; }));
    EXPECT_EQ(ServingProcess(), User.Pid);
    Variant Object = CreateOleObject(LexDeskProgID);
    EXPECT_EQ(Object.Call("IndexOfLang", {"DE"}).AsInteger(), 1);
    Object = Unassigned;
    Object = CreateOleObject(LexDeskProgID);
    EXPECT_EQ(ServingProcess(), User.Pid);
    EXPECT_FALSE(ProcessGone(User.Pid));
}

// Unsaved changes at the last release: the window shows and the program goes on as if the user
// had started it.
TEST_F(LexDeskBus, UnsavedChangesKeepItRunningWithItsWindowShown)
{
    Variant Object = Create();
    const pid_t Server = ServingProcess();
    Object.Exec("SetVisible", {false});
    Object.Exec("AddLanguage", {"FR"});
    Object = Unassigned;
    Object = CreateOleObject(LexDeskProgID);
    EXPECT_EQ(ServingProcess(), Server);
    EXPECT_TRUE(Object.Call("IsVisible").AsBoolean());
    EXPECT_EQ(Object.Call("IndexOfLang", {"fr"}).AsInteger(), 2);
    EXPECT_TRUE(Object.Call("Save").AsBoolean());
    Object = Unassigned;
    Object = CreateOleObject(LexDeskProgID);
    EXPECT_EQ(ServingProcess(), Server) << "once kept, it stays";
}

// Every method through gdbus, as any bus client calls them.
TEST_F(LexDeskBus, EveryMethodAnswersOtherBusClients)
{
    if (RunCommand("command -v gdbus").second != 0) {
        ADD_FAILURE() << "gdbus is not installed";
        return;
    }
    Variant Object = Create();
    const String ObjectsPath = "/org/tmllang/Automation/Object";
    const auto [Listing, ListStatus] =
        RunCommand("dbus-send --session --print-reply --dest=" + AutomationBusName(LexDeskProgID) + " " + ObjectsPath +
                   " org.freedesktop.DBus.Introspectable.Introspect");
    std::smatch Node;
    ASSERT_TRUE(std::regex_search(Listing, Node, std::regex("<node name=\"([0-9]+)\"/>"))) << Listing;
    const String Call = "gdbus call --session --dest " + AutomationBusName(LexDeskProgID) + " --object-path " +
                        ObjectsPath + "/" + Node[1].str() + " --method org.tmllang.Automation.lexdesk.ITmlLangLexDesk.";
    const String Other = Folder + "other.dic";
    const std::pair<String, String> Calls[] = {
        {"GetDefaultDict", "('" + Folder + "default.dic',)"},
        {"IsStrIncluded Abbrechen", "(true,)"},
        {"GetTranslation EN DE Cancel", "('Abbrechen',)"},
        {"AddLanguage IT", "()"},
        {"IndexOfLang it", "(int16 2,)"},
        {"AddTranslation EN IT Cancel Annulla", "(true,)"},
        {"RemoveLanguage IT", "()"},
        {"Clear", "()"},
        {"Save", "(true,)"},
        {"SetVisible false", "()"},
        {"IsVisible", "(false,)"},
        {"OpenFile " + Other, "(true,)"},
        {"IndexOfLang EN", "(int16 -1,)"},
    };
    for (const auto& [Arguments, Expected] : Calls) {
        const auto [Output, Status] = RunCommand(Call + Arguments);
        EXPECT_EQ(Status, 0) << Arguments << ": " << Output;
        EXPECT_EQ(Output, Expected + "\n") << Arguments;
    }
    const auto [Failure, FailureStatus] = RunCommand(
        "dbus-send --session --print-reply --dest=" + AutomationBusName(LexDeskProgID) + " " + ObjectsPath + "/" +
        Node[1].str() + " org.tmllang.Automation.lexdesk.ITmlLangLexDesk.GetTranslation string:DE string:XX string:Ja");
    EXPECT_NE(FailureStatus, 0);
    EXPECT_NE(Failure.find("Language \"DE\" is not included in dictionary!"), String::npos) << Failure;
    // gdbus shows an error's message only when it is the reply's one argument.
    const auto [GdbusFailure, GdbusStatus] = RunCommand(Call + "GetTranslation DE XX Ja");
    EXPECT_NE(GdbusStatus, 0);
    EXPECT_NE(GdbusFailure.find(": Language \"DE\" is not included in dictionary!"), String::npos) << GdbusFailure;
}

// The shell recipe of lexdesk/README.md, run as it stands, in a folder laid out as the clone's:
// one client connection keeps its object through every call. Debian's Python is the one with
// the bus module.
TEST_F(LexDeskBus, TheReadmeRecipeWorksFromAShell)
{
    const String Readme = ReadFileBytes(String(TML_SOURCE_DIR) + "/lexdesk/README.md");
    const std::size_t Mark = Readme.find("<!-- recipe:");
    ASSERT_NE(Mark, String::npos);
    const std::size_t Start = Readme.find("```sh\n", Mark);
    const std::size_t End = Readme.find("\n```\n", Start);
    ASSERT_NE(End, String::npos);
    const String Clone = Folder + "clone/";
    ASSERT_TRUE(ForceDirectories(Clone + "build/lexdesk"));
    WriteFileAtomically(Clone + "build/lexdesk/sample.dic", ReadFileBytes(ExtractFilePath(ServerProgram()) + "sample.dic"));
    WriteFileAtomically(Clone + "recipe.sh", Readme.substr(Start + 6, End + 1 - (Start + 6)));
    const auto [Output, Status] = RunCommand("cd '" + Clone + "' && PATH=/usr/bin:$PATH bash recipe.sh");
    EXPECT_EQ(Status, 0) << Output;
    EXPECT_EQ(Output, "Abbrechen\nLanguage \"Klingon\" is not included in dictionary!\n");
}

// The bus killed under a server that shows no window on a screen and holds unsaved changes: it
// says so and ends, and the dictionary stays as it was on disk.
TEST_F(LexDeskBus, ABusThatGoesAwayEndsAServerWithoutAScreenWithoutSaving)
{
    const String Dictionary = Folder + "kept.dic";
    WriteFileAtomically(Dictionary, ReadFileBytes(Folder + "default.dic"));
    const auto [Output, Status] = RunCommand(String(TML_SOURCE_DIR) + "/tests/lexdesk/bus/lose-bus.sh '" +
                                             ServerProgram() + "' '" + Dictionary + "'");
    EXPECT_NE(Output.find("the session bus has gone"), String::npos) << Output;
    EXPECT_NE(Output.find("\nended\n"), String::npos) << Output;
    EXPECT_EQ(ReadFileBytes(Dictionary), ReadFileBytes(Folder + "default.dic")) << "nothing was saved";
}

// The second client: adds a language and holds its object until it is killed.
int HoldObject()
{
    Variant Object = CreateOleObject(LexDeskProgID);
    Object.Exec("AddLanguage", {"IT"});
    std::printf("holding 1\n");
    std::fflush(stdout);
    for (;;)
        Backend().WaitMessage();
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    SelfProgram = ProgramFileName();
    if (!RunsOnPrivateBus())
        return 2;
    InitApplication();
    if (argc == 2 && String(argv[1]) == "--hold")
        return HoldObject();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
