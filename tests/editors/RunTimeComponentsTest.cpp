// The run-time editing components: TmlLangRT, which edits a store in the run-time grid editor and
// keeps every store in its storage file, and TmlLangRTSE, which hands its translation file to an
// outside editor program (here a recording stand-in served inside the test) and waits for it.
#include "GridEditorTestSupport.h"

#include "editors/mlLangRT.h"
#include "editors/rtimelng.h"

#include "engine/mlTranslationFile.h"

#include "vcl/ComObj.h"
#include "vcl/Windows.h"

#include <filesystem>
#include <random>

namespace {

using Lines = std::vector<String>;

// A folder of its own for the files a test writes, and an owner form with one button.
class RunTimeComponentsTest : public ::testing::Test {
protected:
    // Each test gets a registry held in memory, a folder named by a random number, and an owner
    // form Form1 with Button1. The Captions lines written by AddLang target that button.
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        Headless::Reset();
        Registry = RegistryStore::UseMemory();
        Folder = std::filesystem::temp_directory_path() / ("run-time-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(Folder);
        Owner.reset(new TForm(nullptr, CreateNew));
        Owner->SetName("Form1");
        Button = new TButton(Owner.get());
        Button->SetName("Button1");
        Button->SetParent(Owner.get());
        Button->SetCaption("OK");
    }
    void TearDown() override
    {
        // The owner form and the components it owns are freed before their folder is removed.
        Owner.reset();
        std::filesystem::remove_all(Folder);
        Headless::Reset();
        RegistryStore::Reset();
    }
    String Path(const String& Name) const { return (Folder / Name).string(); }
    // Creates a component of type T owned by the form, with two languages and the captions of the
    // form and its button.
    template <class T> T* AddLang()
    {
        auto* Lang = new T(Owner.get());
        Lang->SetName("mlLang1");
        Lang->SetNumLang(2);
        SetLines(Lang->Captions(), {"TForm|Form|Formular|", "Button1|OK|Ja|"});
        return Lang;
    }

    std::filesystem::path Folder;
    std::unique_ptr<TForm, TFreeDeleter> Owner;
    TButton* Button = nullptr;
    std::shared_ptr<TMemoryRegistryStore> Registry;
};

TEST_F(RunTimeComponentsTest, EditPropertySavesEveryStoreOnlyAfterApply)
{
    auto* Lang = AddLang<TmlLangRT>();
    // The backquote is the default storage delimiter of TmlLangRT.
    EXPECT_EQ(Lang->StorageDelimiter(), '`');
    Lang->SetStorageFile(Path("rt.ltf"));
    Headless::OnModal("TfrmRTEditor", [](TCustomForm& Form) { Headless::Click(dynamic_cast<TDlgForm&>(Form).sbCancel); });
    // Cancel returns false and writes nothing.
    EXPECT_FALSE(Lang->EditProperty(stCaptions));
    EXPECT_FALSE(std::filesystem::exists(Folder / "rt.ltf")) << "Cancel leaves the storage file untouched";

    // No modal handler is set for this call. The type has no store, so no window opens and nothing
    // is written.
    EXPECT_FALSE(Lang->EditProperty(stListView_TreeView_Items)) << "no store: no window (none is answered)";
    EXPECT_FALSE(std::filesystem::exists(Folder / "rt.ltf"));

    Headless::OnModal("TfrmRTEditor", [](TCustomForm& Form) {
        auto& Editor = dynamic_cast<TDlgForm&>(Form);
        Editor.Grid1->SetCells(2, 2, "Jawohl");
        Headless::Click(Editor.sbOK);
    });
    // Apply returns true and saves every store into the storage file. Each key is written as form
    // class, dot, key, followed by the texts, each ending in the delimiter.
    EXPECT_TRUE(Lang->EditProperty(stCaptions));
    const String Saved = ReadFileBytes(Path("rt.ltf"));
    EXPECT_NE(Saved.find("DELIMITER=`"), String::npos) << Saved;
    EXPECT_NE(Saved.find("TForm.Button1=OK`Jawohl`"), String::npos) << Saved;
    EXPECT_NE(Saved.find("[Hints]"), String::npos) << "every store, not only the one edited";
}

// A text holding the storage delimiter stops the save before any file is written. Texts without
// it, however unusual, come back unchanged when a new owner loads the file.
TEST_F(RunTimeComponentsTest, ATextHoldingTheStorageDelimiterIsRefusedAndEveryOtherComesBack)
{
    auto* Lang = AddLang<TmlLangRT>();
    Lang->SetStorageFile(Path("rt.ltf"));
    auto Applying = [] {
        Headless::OnModal("TfrmRTEditor", [](TCustomForm& Form) { Headless::Click(dynamic_cast<TDlgForm&>(Form).sbOK); });
    };
    // Not typed: the editor collects it from the button.
    Button->SetCaption("It`s OK");
    Applying();
    try {
        Lang->EditProperty(stCaptions);
        ADD_FAILURE() << "saved";
    } catch (const EUnwritableText& E) {
        EXPECT_NE(E.Message().find("language 1 of \"Button1\" in the store \"Captions\" holds the file delimiter \"`\""),
                  String::npos)
            << E.Message();
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "rt.ltf")) << "nothing written";

    // Every other text comes back at the next start.
    Button->SetCaption("It's OK");
    // These lines separate their fields with tabs, and their texts hold "|", "%", quotes, a CRLF,
    // "=" and brackets.
    Lang->Strings()->Add("SChoice\tYes|No\t100% \"sicher\"\t");
    Lang->Strings()->Add("SBreak\tTwo\r\nlines\ta=b [x]\t");
    Applying();
    ASSERT_TRUE(Lang->EditProperty(stCaptions));
    const Lines Captions = Lang->Captions()->ToVector(), Strings = Lang->Strings()->ToVector();
    ASSERT_EQ(Captions[1], L("Button1|It's OK|Ja|"));
    // A new owner form with a fresh Button1 stands for the next start of the program. Loaded with
    // LoadOnCreate reads the file and applies the captions to the button.
    Owner.reset(new TForm(nullptr, CreateNew));
    Owner->SetName("Form1");
    Button = new TButton(Owner.get());
    Button->SetName("Button1");
    auto* Restarted = new TmlLangRT(Owner.get());
    Restarted->SetNumLang(2);
    Restarted->SetLoadOnCreate(true);
    Restarted->SetStorageFile(Path("rt.ltf"));
    Restarted->Loaded();
    EXPECT_EQ(Restarted->Captions()->ToVector(), Captions);
    EXPECT_EQ(Restarted->Strings()->ToVector(), Strings);
    EXPECT_EQ(Button->Caption(), "It's OK");
}

// A plain TmlLang saves the file with "|". Each case then checks whether Loaded reads it:
// TmlLangRT skips loading in the form designer, while TmlLangRTSE loads even there.
TEST_F(RunTimeComponentsTest, LoadedLoadsTheFileWhenAskedTo)
{
    const String File = Path("saved.ltf");
    {
        std::unique_ptr<TForm, TFreeDeleter> Source(new TForm(nullptr, CreateNew));
        auto* Saver = new TmlLang(Source.get());
        Saver->SetNumLang(2);
        SetLines(Saver->Captions(), {"TForm|Form|Formular|", "Button1|Stored|Gespeichert|"});
        Saver->SaveAllToFile(File, '|');
    }
    struct {
        const char* Name;
        bool RunTimeEditor;
        bool LoadOnCreate;
        bool Designing;
        const char* Caption;
    } Cases[] = {
        {"TmlLangRT at run time", true, true, false, "Stored"},
        {"TmlLangRT without LoadOnCreate", true, false, false, "OK"},
        {"TmlLangRT in the form designer", true, true, true, "OK"},
        {"TmlLangRTSE at run time", false, true, false, "Stored"},
        {"TmlLangRTSE without LoadOnCreate", false, false, false, "OK"},
        {"TmlLangRTSE in the form designer", false, true, true, "Stored"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Button->SetCaption("OK");
        TmlCustomLang* Lang = nullptr;
        if (C.RunTimeEditor) {
            auto* RT = AddLang<TmlLangRT>();
            RT->SetLoadOnCreate(C.LoadOnCreate);
            RT->SetStorageFile(File);
            Lang = RT;
        } else {
            auto* SE = AddLang<TmlLangRTSE>();
            SE->SetLoadOnCreate(C.LoadOnCreate);
            SE->SetLTFFile(File);
            Lang = SE;
        }
        Lang->SetDesigning(C.Designing);
        Lang->Loaded();
        EXPECT_EQ(Button->Caption(), C.Caption);
        // Freeing the component ends the case, so the next one starts with only its own component.
        Lang->Free();
    }
}

// The editor's prog id is fixed. Neither the setter nor a streamed property value changes it.
TEST_F(RunTimeComponentsTest, TheEditorsProgIdCannotBeChanged)
{
    auto* Lang = AddLang<TmlLangRTSE>();
    EXPECT_EQ(Lang->LTFEditor(), "LTFEditor.LtfEditorIntf");
    Lang->SetLTFEditor("/bin/sh -c reboot");
    EXPECT_EQ(Lang->LTFEditor(), "LTFEditor.LtfEditorIntf");
    SetStrProp(Lang, "LTFEditor", "Other.Program");
    EXPECT_EQ(Lang->LTFEditor(), "LTFEditor.LtfEditorIntf") << "as a form definition sets it";
}

// Each run-time class lists every published property of TmlLang first, in the same order, and then
// its own properties in the order given.
TEST_F(RunTimeComponentsTest, TheyPublishTmlLangsPropertiesThenTheirOwn)
{
    auto Names = [](TClass Class) {
        Lines Result;
        for (PPropInfo Prop : GetPropList(Class))
            Result.push_back(Prop->Name);
        return Result;
    };
    const Lines Lang = Names(TmlLang::StaticClass());
    struct {
        TClass Class;
        Lines Own;
    } Cases[] = {
        {TmlLangRT::StaticClass(), {"LoadOnCreate", "StorageFile", "StorageDelimiter"}},
        {TmlLangRTSE::StaticClass(), {"LTFFile", "LTFEditor", "LoadOnCreate"}},
    };
    for (const auto& C : Cases) {
        Lines Expected = Lang;
        Expected.insert(Expected.end(), C.Own.begin(), C.Own.end());
        EXPECT_EQ(Names(C.Class), Expected) << C.Class->Name();
    }
}

// --- The outside editor: a recording stand-in ---

struct TEditorScript {
    // Calls in order: "EditFile(<path>,<section>,<flag>)", "EditingFinished", "released".
    Lines Calls;
    // EditingFinished answers false this many times, then true.
    Integer BusyPolls = 1;
    // EditingFinished raises on this poll (1 = the first); 0: never.
    Integer FailingPoll = 0;
    // EditingFinished terminates the application on this poll; 0: never.
    Integer TerminatingPoll = 0;
    // Whether every form was disabled at every poll.
    bool AllDisabledWhilePolling = true;
    // Replaced in the file before EditingFinished answers true (or raises).
    String From, To;
    String FileName;
};
// The fake editor is created by the registered factory, not by the test, so it reads its
// instructions from this shared script and records its calls there.
TEditorScript Script;

// Records each automation call. EditingFinished can answer busy, edit the file, raise, or
// terminate the application, depending on the script.
class TFakeEditor : public TAutoObject {
public:
    TFakeEditor();
    ~TFakeEditor() override { Script.Calls.push_back("released"); }
    void EditFile(const String& FileName, const String& Section, bool Flag)
    {
        Script.FileName = FileName;
        Script.Calls.push_back("EditFile(" + FileName + "," + Section + "," + (Flag ? "true" : "false") + ")");
    }
    bool EditingFinished()
    {
        Script.Calls.push_back("EditingFinished");
        // Every form on the screen must be disabled at every poll.
        for (Integer I = 0; I < Screen->FormCount(); ++I)
            if (Screen->Forms(I)->Enabled())
                Script.AllDisabledWhilePolling = false;
        ++FPolls;
        // With BusyPolls 2, polls 1 and 2 answer false and poll 3 answers true. A failing poll
        // finishes early.
        const bool Finishing = FPolls > Script.BusyPolls || FPolls == Script.FailingPoll;
        // The file is edited before the poll finishes or raises. A later check that it was not
        // loaded back therefore sees a real change that was ignored.
        if (Finishing && !Script.From.empty()) {
            String Text = ReadFileBytes(Script.FileName);
            const size_t At = Text.find(Script.From);
            if (At != String::npos)
                Text.replace(At, Script.From.size(), Script.To);
            WriteFileAtomically(Script.FileName, Text);
        }
        if (FPolls == Script.FailingPoll)
            throw Exception("The editor crashed");
        if (FPolls == Script.TerminatingPoll)
            Application->Terminate();
        return Finishing;
    }

private:
    Integer FPolls = 0;
};

const TAutoClass& FakeEditorClass()
{
    // Built once. The dispatch ids 1 and 2 and the parameter names are how the component reaches
    // the two methods.
    static const TAutoClass Class = TAutoClass("LTFEditor.LtfEditorIntf")
                                        .Method("EditFile", 1, &TFakeEditor::EditFile, {"FileName", "Section", "Flag"})
                                        .Method("EditingFinished", 2, &TFakeEditor::EditingFinished);
    return Class;
}

TFakeEditor::TFakeEditor() : TAutoObject(FakeEditorClass()) {}

class OutsideEditorTest : public RunTimeComponentsTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, for the folder and the registry. The script is reset before
        // the server is registered and the component is created.
        RunTimeComponentsTest::SetUp();
        Script = TEditorScript();
        RegisterInprocServer(TAutoObjectFactory::Of<TFakeEditor>(FakeEditorClass()));
        Lang = AddLang<TmlLangRTSE>();
        // The default dialog captions hold "|Solid", which a file delimited by "|" cannot carry.
        Lang->DlgsCaptions()->Clear();
        // Relative to the working folder, which the other program does not share.
        std::filesystem::current_path(Folder);
        // The relative name resolves inside Folder. The editor must then be handed the absolute
        // path.
        Lang->SetLTFFile("edit.ltf");
        Second.reset(new TForm(nullptr, CreateNew));
        Disabled.reset(new TForm(nullptr, CreateNew));
        // One form starts disabled, so the checks show that each form gets back its own state
        // rather than simply being enabled.
        EnableWindow(Disabled->Handle(), false);
    }
    void TearDown() override
    {
        UnregisterInprocServer("LTFEditor.LtfEditorIntf");
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        Second.reset();
        Disabled.reset();
        RunTimeComponentsTest::TearDown();
    }
    // The enabled state of the three forms.
    Lines States() const
    {
        Lines Result;
        for (const TForm* Form : {Owner.get(), Second.get(), Disabled.get()})
            Result.push_back(Form->Enabled() ? "enabled" : "disabled");
        return Result;
    }

    TmlLangRTSE* Lang = nullptr;
    std::unique_ptr<TForm, TFreeDeleter> Second, Disabled;
    const Lines Before{"enabled", "enabled", "disabled"};
};

// The file is handed over, the component polls until the editor finishes, the editor is released,
// and the edited file is loaded and applied to the button.
TEST_F(OutsideEditorTest, HandsTheFileOverWaitsAndLoadsItBack)
{
    Script.BusyPolls = 2;
    Script.From = "TForm.Button1=OK|";
    Script.To = "TForm.Button1=Fine|";
    Lang->EditStrings("", '|');
    const String Absolute = (Folder / "edit.ltf").string();
    // BusyPolls 2 gives three polls, as the script's rule traces. An empty section becomes
    // Captions and the flag is false.
    EXPECT_EQ(Script.Calls, (Lines{"EditFile(" + Absolute + ",Captions,false)", "EditingFinished", "EditingFinished",
                                   "EditingFinished", "released"}))
        << "an empty section opens the file at Captions; the path is absolute";
    EXPECT_TRUE(Script.AllDisabledWhilePolling);
    EXPECT_EQ(States(), Before) << "every form gets back the state it had";
    EXPECT_EQ(Lang->Captions()->Strings(1), L("Button1|Fine|Ja|"));
    EXPECT_EQ(Button->Caption(), "Fine") << "the edited file is applied";

    Script = TEditorScript();
    // With BusyPolls 0 the first poll finishes. A named section is passed through as given.
    Script.BusyPolls = 0;
    Lang->EditStrings("Hints", '|');
    EXPECT_EQ(Script.Calls.front(), "EditFile(" + Absolute + ",Hints,false)");
}

// A text holding the chosen delimiter raises EUnwritableText before the file is written or the
// editor is created, and no form changes its state.
TEST_F(OutsideEditorTest, ATextHoldingTheFileDelimiterIsNeitherWrittenNorHandedOver)
{
    Lang->Hints()->Add("Button1\tYes\tJa|Nein\t");
    try {
        Lang->EditStrings("Hints", '|');
        ADD_FAILURE() << "handed over";
    } catch (const EUnwritableText& E) {
        EXPECT_NE(E.Message().find("language 2 of \"Button1\" in the store \"Hints\""), String::npos) << E.Message();
    }
    EXPECT_TRUE(Script.Calls.empty()) << "no editor created";
    EXPECT_FALSE(std::filesystem::exists(Folder / "edit.ltf"));
    EXPECT_EQ(States(), Before);

    Script.BusyPolls = 0;
    const Lines Hints = Lang->Hints()->ToVector();
    // With "#" as the delimiter the same text can be written, and the reloaded Hints come back
    // unchanged.
    Lang->EditStrings("Hints", '#');
    EXPECT_EQ(Lang->Hints()->ToVector(), Hints) << "another delimiter carries it";
}

// If the editor cannot be created, or raises while being polled, the exception reaches the caller.
// The forms get back their states and the file that was saved is not loaded back.
TEST_F(OutsideEditorTest, AFailureLeavesEveryFormAsItWasAndLoadsNothing)
{
    struct {
        const char* Name;
        std::function<void()> Arrange;
        Lines Calls;
    } Cases[] = {
        {"the editor is not registered", [] { UnregisterInprocServer("LTFEditor.LtfEditorIntf"); }, {}},
        {"EditingFinished raises", [] { Script.FailingPoll = 2; Script.BusyPolls = 5; },
         {"EditingFinished", "EditingFinished", "released"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script = TEditorScript();
        Script.From = "TForm.Button1=OK|";
        Script.To = "TForm.Button1=Lost|";
        // The server is registered again each pass, so the first case's unregistering does not
        // carry over.
        UnregisterInprocServer("LTFEditor.LtfEditorIntf");
        RegisterInprocServer(TAutoObjectFactory::Of<TFakeEditor>(FakeEditorClass()));
        C.Arrange();
        EXPECT_THROW(Lang->EditStrings("Captions", '|'), Exception);
        // The EditFile entry is removed before comparing, so the list holds only the polls and the
        // release. The case where the editor is not registered records nothing at all.
        if (!Script.Calls.empty())
            Script.Calls.erase(Script.Calls.begin());
        EXPECT_EQ(Script.Calls, C.Calls);
        EXPECT_EQ(States(), Before);
        EXPECT_TRUE(Script.AllDisabledWhilePolling);
        EXPECT_EQ(Lang->Captions()->Strings(1), L("Button1|OK|Ja|")) << "the file is not reloaded";
        EXPECT_TRUE(std::filesystem::exists(Folder / "edit.ltf")) << "saved before the editor was asked for";
    }
}

// Terminate stays in effect on an application, so this test uses its own and puts the running one
// back. Termination during the wait ends it without loading the edited file.
TEST_F(OutsideEditorTest, AnApplicationThatTerminatesEndsTheWaitWithoutReloading)
{
    // An application of this test's own: a terminated one stays terminated.
    TApplication* Running = Application;
    Application = new TApplication(nullptr);
    Script.BusyPolls = 1000;
    Script.TerminatingPoll = 2;
    Script.From = "TForm.Button1=OK|";
    Script.To = "TForm.Button1=Lost|";
    Lang->EditStrings("Captions", '|');
    const bool Terminated = Application->Terminated();
    Application->Free();
    Application = Running;
    EXPECT_TRUE(Terminated);
    // The four calls are EditFile, two polls and the release.
    ASSERT_EQ(Script.Calls.size(), 4u);
    EXPECT_EQ(Script.Calls.back(), "released");
    EXPECT_EQ(States(), Before);
    EXPECT_EQ(Lang->Captions()->Strings(1), L("Button1|OK|Ja|")) << "the file is not reloaded";
}

// Forms that a modal dialog has disabled stay disabled after the call. The dialog itself, which
// was enabled when the call began, is enabled again.
TEST_F(OutsideEditorTest, ACallFromAModalDialogLeavesTheFormsBehindItDisabled)
{
    std::unique_ptr<TForm, TFreeDeleter> Dialog(new TForm(nullptr, CreateNew));
    Dialog->SetCaption("A modal dialog");
    // A modal window disables the other forms that are shown.
    for (TForm* Form : {Owner.get(), Second.get(), Disabled.get()})
        Form->Show();
    Lines During;
    Headless::OnModal("A modal dialog", [&](TCustomForm& Form) {
        Lang->EditStrings("Captions", '|');
        During = States();
        EXPECT_TRUE(Form.Enabled());
        Form.SetModalResult(mrOk);
    });
    Dialog->ShowModal();
    EXPECT_EQ(During, (Lines{"disabled", "disabled", "disabled"})) << "as the modal dialog left them";
    EXPECT_TRUE(Script.AllDisabledWhilePolling);
}

} // namespace
