// What add-in and module notifiers hear, and interfaces counted back to nothing after a command
// that walks the project the way the expert does.
#include "IdeTestSupport.h"

#include "ide/FormDefinitionFile.h"
#include "ide/UnitSource.h"

#include "vcl/StdCtrls.h"

namespace {

// Writes each file notification as its code's text followed by the bare file name, so steps can be
// compared as lists of strings.
struct TRecordingAddIn : TIAddInNotifier {
    std::vector<String> Heard;
    void FileNotification(TFileNotification Code, const String& FileName, bool& Cancel) override
    {
        // The texts are indexed by the code's value, so their order must follow the enumeration;
        // any code of 8 or more is recorded as "other".
        static const char* const Codes[] = {"file opening", "file opened", "file closing", "project opening",
                                            "project opened", "project closing", "added", "removed"};
        Heard.push_back(String(Code < 8 ? Codes[Code] : "other") + " " + ExtractFileName(FileName));
        // The steps below still open and close their files, so setting Cancel changes nothing.
        Cancel = true; // not consulted
    }
    void EventNotification(TEventNotification, bool&) override {}
};

struct TRecordingModuleNotifier : TIModuleNotifier {
    std::vector<String> Heard;
    // Needed only when RemoveItselfOnSave is set, so that the notifier can take itself off the
    // module.
    TIModuleInterface* Module = nullptr;
    bool RemoveItselfOnSave = false;
    void Notify(TNotifyCode Code) override
    {
        static const char* const Codes[] = {"deleted", "renamed", "editor modified", "form modified",
                                            "editor selected", "form selected", "before save", "after save"};
        Heard.push_back(Code < 8 ? Codes[Code] : "other");
        // The notifier is removed from the module while that module is still notifying, which is
        // what ANotifierMayRemoveItselfWhileItIsTold relies on.
        if (RemoveItselfOnSave && Code == ncBeforeSave)
            Module->RemoveNotifier(this);
    }
    void ComponentRenamed(TComponent*, const String& OldName, const String& NewName) override
    {
        // An empty old name marks a component that was created and an empty new name one that was
        // deleted, as the steps below expect.
        Heard.push_back("'" + OldName + "' -> '" + NewName + "'");
    }
};

// Each test starts with the Delphi 3 example open and a recording add-in registered with the tool
// services.
struct NotifierTest : IdeTest {
    void SetUp() override
    {
        OpenExample(TIdeEdition::Delphi3);
        // Made with new and released in TearDown after it has been unregistered.
        AddIn = new TRecordingAddIn;
        ToolServices->AddNotifier(AddIn);
    }
    void TearDown() override
    {
        // Tested because ToolServices is null whenever no environment exists.
        if (ToolServices)
            ToolServices->RemoveNotifier(AddIn);
        AddIn->Release();
        // The base teardown runs last, so the environment still exists when the add-in is removed.
        IdeTest::TearDown();
    }
    TRecordingAddIn* AddIn = nullptr;
};

TEST_F(NotifierTest, AddInsHearFilesAndTheProject)
{
    // Builds an Extra unit from Customer's files, which gives the add and remove steps a unit that
    // is not yet in the project.
    TFormObject Extra = ReadFormDefinitionFile(FileIn("Customer.dfm")).Definition;
    Extra.Name = "frmExtra";
    WriteFormDefinitionFile(FileIn("Extra.dfm"), Extra);
    WriteFileAtomically(FileIn("Extra.pas"), ReplaceWord(ReadFileBytes(FileIn("Customer.pas")), "Customer", "Extra"));

    // Opening a file that is already open notifies nothing. Closing the project reports the
    // project closing first, then each open file, and the project source last.
    const std::pair<std::function<void()>, std::vector<String>> Steps[] = {
        {[&] { ToolServices->OpenFile(FileIn("Customer.pas")); }, {"file opened Customer.pas"}},
        {[&] { ToolServices->OpenFile(FileIn("Customer.pas")); }, {}},
        {[&] { Environment->AddUnitToProject(FileIn("Extra.pas")); }, {"added Extra.pas"}},
        {[&] { Environment->RemoveUnitFromProject(FileIn("Extra.pas")); }, {"removed Extra.pas"}},
        {[&] { ToolServices->CloseFile(FileIn("Customer.pas")); }, {"file closing Customer.pas"}},
        {[&] { ToolServices->OpenFile(FileIn("Customer.pas")); Environment->CloseProject(); },
         {"file opened Customer.pas", "project closing Orders.dpr", "file closing Customer.pas",
          "file closing Orders.dpr"}},
        {[&] { Environment->OpenProject(FileIn("Orders.dpr")); }, {"project opened Orders.dpr"}},
    };
    // The list is cleared before each step, so each expectation covers only what that step caused.
    for (const auto& [Step, Expected] : Steps) {
        AddIn->Heard.clear();
        Step();
        EXPECT_EQ(AddIn->Heard, Expected);
    }
    ToolServices->RemoveNotifier(AddIn);
    AddIn->Heard.clear();
    Environment->CloseProject();
    EXPECT_TRUE(AddIn->Heard.empty()) << "a removed notifier hears nothing";
}

TEST_F(NotifierTest, ModuleNotifiersHearSavesRenamesAndEveryComponentRename)
{
    ToolServices->OpenFile(FileIn("Main.pas"));
    // The reference releases the module interface when it leaves scope.
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetModuleInterface(FileIn("Main.pas")));
    auto* Notifier = new TRecordingModuleNotifier;
    Notifier->Module = Module.Get();
    // AddNotifier reports success; a false result would leave the steps below with nothing to
    // record.
    ASSERT_TRUE(Module->AddNotifier(Notifier));
    TFormDesigner& Designer = *Environment->FindModule(FileIn("Main.pas"))->Designer();
    TComponent* Root = Designer.GetRoot();

    // A component that is created or deleted is reported as a rename to or from an empty name.
    // SaveModuleAs sends both save notifications and then "renamed", closing sends "deleted", and
    // reopening is silent because the notifier stays with the closed module.
    const std::pair<std::function<void()>, std::vector<String>> Steps[] = {
        {[&] { ToolServices->SaveFile(FileIn("Main.pas")); }, {"before save", "after save"}},
        {[&] { Designer.CreateComponent(TLabel::StaticClass(), nullptr, -1, -1, -1, -1); }, {"'' -> 'Label1'"}},
        {[&] { Root->FindComponent("Label1")->SetName("lblWeek"); }, {"'Label1' -> 'lblWeek'"}},
        {[&] { Designer.SelectComponent(Root->FindComponent("lblWeek")); Designer.DeleteSelection(); },
         {"'lblWeek' -> ''"}},
        {[&] { Root->SetName("frmWeek"); }, {"'frmMain' -> 'frmWeek'"}},
        {[&] { Environment->SaveModuleAs(*Environment->FindModule(FileIn("Main.pas")), FileIn("Week.pas")); },
         {"before save", "after save", "renamed"}},
        {[&] { ToolServices->CloseFile(FileIn("Week.pas")); }, {"deleted"}},
        {[&] { ToolServices->OpenFile(FileIn("Week.pas")); }, {}},
    };
    for (const auto& [Step, Expected] : Steps) {
        Notifier->Heard.clear();
        Step();
        EXPECT_EQ(Notifier->Heard, Expected);
    }
    // After the close the held module interface yields no editor interface.
    TInterfaceRef<TIEditorInterface> Gone(Module->GetEditorInterface());
    EXPECT_FALSE(Gone) << "the module the notifier holds is inert after the close";
    EXPECT_FALSE(Module->RemoveNotifier(Notifier)) << "removing from an inert module does nothing";
    // Released only after the removal attempt, since the notifier was made with new.
    Notifier->Release();

    // The renamed unit is in the project and its files on disk.
    EXPECT_TRUE(FileExists(FileIn("Week.pas")) && FileExists(FileIn("Week.dfm")));
    EXPECT_NE(ReadFileBytes(FileIn("Week.pas")).find("unit Week;"), String::npos);
    // The project source now names the unit Week, together with its form.
    EXPECT_NE(Environment->ProjectSource()->Unit().Text().find("Week in 'Week.pas' {frmWeek}"), String::npos);
}

TEST_F(NotifierTest, ANotifierMayRemoveItselfWhileItIsTold)
{
    ToolServices->OpenFile(FileIn("Notices.pas"));
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetModuleInterface(FileIn("Notices.pas")));
    auto* First = new TRecordingModuleNotifier;
    auto* Second = new TRecordingModuleNotifier;
    First->Module = Module.Get();
    // First removes itself on "before save", so it must hear nothing after that, while Second,
    // added after it, must still hear both notifications.
    First->RemoveItselfOnSave = true;
    Module->AddNotifier(First);
    Module->AddNotifier(Second);
    ToolServices->SaveFile(FileIn("Notices.pas"));
    EXPECT_EQ(First->Heard, std::vector<String>{"before save"});
    EXPECT_EQ(Second->Heard, (std::vector<String>{"before save", "after save"}));
    // Second is still registered, so it is removed before being released.
    Module->RemoveNotifier(Second);
    First->Release();
    Second->Release();
}

// What the expert's list building does: every unit, its module when open, its form's components.
TEST_F(NotifierTest, ACommandThatReleasesWhatItWasGivenLeavesNoInterfaceAlive)
{
    // Only opened files have module interfaces, so the enumeration skips the other units when it
    // gets null.
    ToolServices->OpenFile(FileIn("Main.pas"));
    ToolServices->OpenFile(FileIn("Data.pas"));
    // Counts interface objects from this point on, after the two opens.
    TInterfaceWatch Watch;
    Integer Components = 0;
    ToolServices->EnumProjectUnits(
        [&](void*, const String& File, const String&, const String& Form) {
            // Every interface obtained in the callback is released before the callback returns,
            // which is what brings Made() back to 0.
            TIModuleInterface* Module = ToolServices->GetModuleInterface(File);
            if (!Module)
                return true;
            if (TIFormInterface* FormIntf = Module->GetFormInterface()) {
                TIComponentInterface* Root = FormIntf->GetFormComponent();
                for (Integer I = 0; I < Root->GetComponentCount(); ++I) {
                    TIComponentInterface* C = Root->GetComponent(I);
                    // Counts only the components whose type text is not empty.
                    Components += C->GetComponentType().empty() ? 0 : 1;
                    C->Release();
                }
                // The form component's name must match the form name that the enumeration passed
                // in.
                EXPECT_EQ(Root->GetComponentHandle()->Name(), Form);
                Root->Release();
                FormIntf->Release();
            }
            TIEditorInterface* Editor = Module->GetEditorInterface();
            TIEditReader* Reader = Editor->CreateReader();
            char Buffer[200];
            Reader->GetText(0, Buffer, 200);
            Reader->Release();
            Editor->Release();
            Module->Release();
            return true;
        },
        nullptr);
    // Total components over the forms of the two open modules.
    EXPECT_EQ(Components, 6 + 2);
    EXPECT_EQ(Watch.Made(), 0);

    // And one that forgets a release shows it.
    TIModuleInterface* Forgotten = ToolServices->GetModuleInterface(FileIn("Main.pas"));
    // One module interface is left without a release and is counted.
    EXPECT_EQ(Watch.Made(), 1);
    // Freeing it brings the count back to 0.
    Forgotten->Free();
    EXPECT_EQ(Watch.Made(), 0);
}

} // namespace
