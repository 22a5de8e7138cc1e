// The outside translation editor as its client uses it, over a private session bus:
// run-ltfeditor-tests.sh starts the bus, which starts the editor at the first create. The
// editor's window runs the script of the file LTFEDITOR_SCRIPT names, written by each test. The
// window as a person uses it is tested in this program, headless.
#include "LtfEditorForm.h"

#include "BusTestSupport.h"

#include "vcl/Backend.h"
#include "vcl/ComServ.h"
#include "vcl/DBusTransport.h"
#include "vcl/Headless.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char* const ProgID = "LTFEditor.LtfEditorIntf";
// The exit status of the editor run with Switch, or -1 when it did not end in time.
int RunEditor(const String& Switch)
{
    return WaitForExit(Spawn({ServerProgram(), Switch}, false).Pid);
}

// Calls EditingFinished as the run-time component does, until it answers true or the wait ends.
bool WaitForFinished(Variant& Editor)
{
    return WaitUntil([&] { return Editor.Call("EditingFinished").AsBoolean(); });
}

class LtfEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(RunEditor("/RegServer"), 0); }

    void SetUp() override
    {
        char Template[] = "/tmp/ltfeditor-test.XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Folder = Template;
        File = Folder + "/Edit.ltf";
        Original = ReadFileBytes(String(TML_TEST_DATA) + "/ltfeditor/Edit.ltf");
        WriteFileAtomically(File, Original);
    }

    void TearDown() override
    {
        DeleteFile(File);
        DeleteFile(Folder + "/editor.png");
        rmdir(Folder.c_str());
    }

    static void WriteScript(const String& Script) { WriteFileAtomically(std::getenv("LTFEDITOR_SCRIPT"), Script); }

    // Edits the file with Script as the editor's person; true when the editing finished.
    bool EditWith(const String& Script, const String& Section = "Captions")
    {
        WriteScript(Script);
        Variant Editor = CreateOleObject(ProgID);
        Editor.Exec("EditFile", {File, Section, false});
        return WaitForFinished(Editor);
    }

    String Folder, File, Original;
};

TEST_F(LtfEditorTest, EditFileChangesTheTextTheScriptSetsAndNothingElse)
{
    ASSERT_TRUE(EditWith("set Captions TForm1.Button1 2 Valider !\n"
                         "set strings tform1.sbye 2 Au revoir\n"
                         "save\n"
                         "close\n"));
    String Expected = StringReplace(Original, "TForm1.Button1=OK|Valider|", "TForm1.Button1=OK|Valider !|", {});
    Expected = StringReplace(Expected, "TForm1.SBye=Bye||", "TForm1.SBye=Bye|Au revoir|", {});
    EXPECT_EQ(ReadFileBytes(File), Expected);
}

TEST_F(LtfEditorTest, EditingThatSavesNothingLeavesTheFileAsItWas)
{
    // What is not saved, a text the file cannot hold and a failing command: the window closes
    // in every case (so the client's wait ends) and the file keeps its bytes.
    const char* const Scripts[] = {
        "set Captions TForm1.Button1 2 Changed\nclose\n",
        "set Captions TForm1.Button1 2 Not|one text\nsave\nclose\n",
        "set Captions TForm1.Button1 2 Changed\nset Captions TForm1.Nothing 1 x\nsave\nclose\n",
        "set Captions TForm1.Button1 9 Changed\nsave\nclose\n",
        "unknown command\n",
    };
    for (const char* Script : Scripts) {
        EXPECT_TRUE(EditWith(Script)) << Script;
        EXPECT_EQ(ReadFileBytes(File), Original) << Script;
    }
}

TEST_F(LtfEditorTest, ClosingWithChangesAsksAndSavesOnlyOnYes)
{
    struct TCase {
        TModalResult Answer;
        bool Saved;
        bool Closed;
    };
    const TCase Cases[] = {{mrYes, true, true}, {mrNo, false, true}, {mrCancel, false, false}};
    const String Saved = StringReplace(Original, "TForm1.SHello=Hello|Bonjour|", "TForm1.SHello=Hello|Salut|", {});
    for (const TCase& Case : Cases) {
        WriteFileAtomically(File, Original);
        bool Finished = false;
        auto* Form = new TfrmLtfEditor(Application);
        Form->Open(std::make_unique<TLtfDocument>(File), "Strings", false);
        Form->OnFinished = [&] { Finished = true; };
        Form->Show();
        EXPECT_EQ(Form->sgTexts->Row(), 5) << "the first entry of the section asked for is current";
        Form->SetText("Strings", "TForm1.SHello", 2, "Salut");
        Headless::QueueAnswer(Case.Answer);
        Headless::Click(Form->btnClose);
        EXPECT_EQ(Finished, Case.Closed) << Case.Answer;
        EXPECT_EQ(ReadFileBytes(File), Case.Saved ? Saved : Original) << Case.Answer;
        if (!Finished)
            Form->CloseDiscarding();
        Application->ProcessMessages();
    }
}

TEST_F(LtfEditorTest, AFileThatCannotBeEditedIsAClearErrorAndStaysAsItWas)
{
    struct TCase {
        const char* Content; // null: no file
        const char* Error;
    };
    const TCase Cases[] = {
        {nullptr, "does not exist"},
        {"Some notes\r\nthat are no translation file\r\n", "is not a translation file"},
        {"[OPTIONS]\r\nDELIMITER=\r\n\r\n[Captions]\r\nTForm1.Button1=OK|\r\n\r\n", "empty DELIMITER"},
    };
    WriteScript("close\n");
    for (const TCase& Case : Cases) {
        DeleteFile(File);
        if (Case.Content)
            WriteFileAtomically(File, Case.Content);
        Variant Editor = CreateOleObject(ProgID);
        try {
            Editor.Exec("EditFile", {File, "Captions", false});
            ADD_FAILURE() << "no error for " << Case.Error;
        } catch (const EOleException& E) {
            EXPECT_NE(E.Message().find(File), String::npos) << E.Message();
            EXPECT_NE(E.Message().find(Case.Error), String::npos) << E.Message();
        }
        EXPECT_TRUE(Editor.Call("EditingFinished").AsBoolean());
        EXPECT_EQ(FileExists(File), Case.Content != nullptr);
        if (Case.Content) {
            EXPECT_EQ(ReadFileBytes(File), Case.Content);
        }
    }
}

TEST_F(LtfEditorTest, RegistrationWritesTheServerAndUnregistrationRemovesIt)
{
    TCLSID ClassID;
    ASSERT_EQ(CLSIDFromProgID(ProgID, ClassID), S_OK);
    const String ClassKey = "\\CLSID\\" + GUIDToString(ClassID);
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKeyReadOnly(ClassKey + "\\LocalServer32"));
    EXPECT_EQ(Reg.ReadString(""), ServerProgram());
    EXPECT_EQ(ReadFileBytes(DBusServiceFileName(ProgID)), DBusServiceFileText(ProgID, ServerProgram()));

    ASSERT_EQ(RunEditor("/UnRegServer"), 0);
    EXPECT_EQ(CLSIDFromProgID(ProgID, ClassID), CO_E_CLASSSTRING);
    EXPECT_FALSE(Reg.KeyExists(ClassKey));
    EXPECT_FALSE(FileExists(DBusServiceFileName(ProgID)));

    ASSERT_EQ(RunEditor("/RegServer"), 0);
    EXPECT_EQ(CLSIDFromProgID(ProgID, ClassID), S_OK);
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    if (!std::getenv("TMLTEST_PRIVATE_BUS") || ServerProgram().empty() || !std::getenv("LTFEDITOR_SCRIPT")) {
        std::fprintf(stderr, "Run through run-ltfeditor-tests.sh, which starts a private session bus.\n");
        return 2;
    }
    InitApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
