// The expert in the environment: its settings, its menu item, the notifications that keep the
// window's list current, the designer-made methods, in each edition.
#include "ExpertHostSupport.h"

#include "ide/FormDesigner.h"

#include "vcl/Menus.h"

namespace {

struct ExpertTest : ExpertHostTest {};

// One case: what is written to the registry key first, and each setting the expert is expected to
// report afterwards.
struct TSettingsCase {
    const char* Name;
    std::function<void(TRegistry&)> Store;
    const char* Section;
    const char* ShortCutText;
    Integer NumLang;
    bool OpenAll;
    const char* DefaultComponent;
};

TEST_F(ExpertTest, EachSettingIsReadOnItsOwnAndABadOneKeepsItsDefault)
{
    const TSettingsCase Cases[] = {
        {"nothing stored", [](TRegistry&) {}, "ToolsMenu", "Ctrl+L", 2, false, "TmlLang"},
        {"only the open-all flag", [](TRegistry& R) { R.WriteBool("OpenAllForms", true); }, "ToolsMenu", "Ctrl+L", 2,
         true, "TmlLang"},
        {"everything",
         [](TRegistry& R) {
             R.WriteString("MenuSection", "HelpMenu");
             R.WriteString("ShortCut", "Ctrl+Shift+T");
             R.WriteInteger("DefNumLang", 4);
             R.WriteBool("OpenAllForms", true);
             R.WriteString("DefaultComponent", "TmlLangTLV");
         },
         "HelpMenu", "Shift+Ctrl+T", 4, true, "TmlLangTLV"},
        {"empty texts",
         [](TRegistry& R) {
             R.WriteString("MenuSection", "");
             R.WriteString("ShortCut", "");
             R.WriteString("DefaultComponent", "");
         },
         "ToolsMenu", "Ctrl+L", 2, false, "TmlLang"},
        {"malformed values before good ones",
         [](TRegistry& R) {
             R.WriteString("ShortCut", "no key");
             R.WriteString("DefNumLang", "three");
             R.WriteString("OpenAllForms", "yes");
             R.WriteString("DefaultComponent", "TButton");
             R.WriteString("MenuSection", "EditMenu");
         },
         "EditMenu", "Ctrl+L", 2, false, "TmlLang"},
        {"a count out of range", [](TRegistry& R) { R.WriteInteger("DefNumLang", 5000); }, "ToolsMenu", "Ctrl+L",
         999, false, "TmlLang"},
        {"a count below one", [](TRegistry& R) { R.WriteInteger("DefNumLang", -3); }, "ToolsMenu", "Ctrl+L", 1,
         false, "TmlLang"},
        {"a class name in other letters", [](TRegistry& R) { R.WriteString("DefaultComponent", "tmllangrt"); },
         "ToolsMenu", "Ctrl+L", 2, false, "TmlLangRT"},
    };
    for (const TSettingsCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh in-memory store for each case, so no values carry over from the previous case.
        RegistryStore::UseMemory();
        {
            TRegistry Reg;
            ASSERT_TRUE(Reg.OpenKey(ExpertSettingsKey, true));
            Case.Store(Reg);
        }
        MakeExpert(TIdeEdition::Delphi3);
        EXPECT_EQ(Expert->MenuSection(), Case.Section);
        EXPECT_EQ(ShortCutToText(Expert->ShortCut()), Case.ShortCutText);
        EXPECT_EQ(Expert->DefNumLang(), Case.NumLang);
        EXPECT_EQ(Expert->OpenAllForms(), Case.OpenAll);
        EXPECT_EQ(Expert->DefaultComponent(), Case.DefaultComponent);
        ReleaseExpert();
    }
}

TEST_F(ExpertTest, TheSettersWriteOnlyWhatChanged)
{
    auto Store = RegistryStore::UseMemory();
    MakeExpert(TIdeEdition::Delphi3);
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey(ExpertSettingsKey, true));
    // Setting each value to what the expert already holds writes nothing at all.
    Expert->SetNumLang(2);
    Expert->SetMenuSection("ToolsMenu");
    Expert->SetShortCut(TextToShortCut("Ctrl+L"));
    Expert->SetDefaultComp("TmlLang");
    Expert->SetOpenAllForms(false);
    auto Names = std::make_unique<TStringList>();
    Reg.GetValueNames(Names.get());
    EXPECT_EQ(Names->Count(), 0) << Names->CommaText();

    Expert->SetOpenAllForms(true);
    Expert->SetShortCut(TextToShortCut("Ctrl+K"));
    Expert->SetNumLang(3);
    Reg.GetValueNames(Names.get());
    // Only the changed values are written, in the order of the calls.
    EXPECT_EQ(Names->CommaText(), "OpenAllForms,ShortCut,DefNumLang");
    EXPECT_TRUE(Reg.ReadBool("OpenAllForms"));
    EXPECT_EQ(Reg.ReadString("ShortCut"), "Ctrl+K");
    EXPECT_EQ(Reg.ReadInteger("DefNumLang"), 3);

    ReleaseExpert();
    // A new expert reads OpenAllForms back even though the other settings were never written.
    MakeExpert(TIdeEdition::Delphi3);
    EXPECT_TRUE(Expert->OpenAllForms()) << "read back without the other values";
}

TEST_F(ExpertTest, TheMenuItemIsThirdUnderItsSectionAndGoesWithTheExpert)
{
    for (TIdeEdition Edition : AllEditions) {
        SCOPED_TRACE(EditionTraits(Edition).Name);
        Start(Edition);
        // Counts interfaces made from this point. After the release every one of them must be
        // freed again.
        const TInterfaceWatch Watch;
        MakeExpert(Edition);
        TMenuItem* Item = ExpertMenuItem();
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->Parent()->Name(), "ToolsMenu");
        // Index 2 means the item is the third entry in its section.
        EXPECT_EQ(Item->MenuIndex(), 2);
        EXPECT_EQ(Item->Caption(), "Tml&Lang Expert");
        EXPECT_EQ(ShortCutToText(Item->ShortCut()), "Ctrl+L");
        ReleaseExpert();
        EXPECT_EQ(ExpertMenuItem(), nullptr);
        EXPECT_EQ(Watch.Made(), 0) << "every interface released";
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
    }
}

TEST_F(ExpertTest, AMissingSectionGivesNoItemAndNoError)
{
    Start(TIdeEdition::Delphi3);
    {
        TRegistry Reg;
        // Names a menu section that the main form does not have.
        Reg.OpenKey(ExpertSettingsKey, true);
        Reg.WriteString("MenuSection", "NoSuchMenu");
    }
    MakeExpert(TIdeEdition::Delphi3);
    EXPECT_EQ(Expert->MenuItem(), nullptr);
    EXPECT_EQ(ExpertMenuItem(), nullptr);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ExpertTest, OutsideTheEnvironmentTheExpertDoesNothing)
{
    // Without Start there is no environment. The expert makes no menu item, and its command opens
    // no window.
    MakeExpert(TIdeEdition::CBuilder5);
    EXPECT_EQ(Expert->MenuItem(), nullptr);
    Expert->RunItemClick(nullptr);
    EXPECT_EQ(frmmlLang, nullptr);
}

TEST_F(ExpertTest, ExpRegisterHandsTheEditionsExpertToTheEnvironment)
{
    Start(TIdeEdition::CBuilder5);
    // ExpRegister fills the global FmlLangExpert with the expert for the running edition and adds
    // it to the environment's experts. Destroying the host clears the global again.
    ExpRegister();
    ASSERT_NE(FmlLangExpert, nullptr);
    EXPECT_EQ(FmlLangExpert->Traits().Edition, TIdeEdition::CBuilder5);
    const std::vector<TIExpert*> Experts = Host->Environment().Experts();
    EXPECT_NE(std::find(Experts.begin(), Experts.end(), FmlLangExpert), Experts.end());
    EXPECT_NE(ExpertMenuItem(), nullptr);
    Host.reset();
    EXPECT_EQ(FmlLangExpert, nullptr) << "released with the environment";
}

TEST_F(ExpertTest, TheMenuCommandListsEveryFormAndTheSourceUnits)
{
    Start(TIdeEdition::Delphi3);
    MakeExpert(TIdeEdition::Delphi3);
    ExpertMenuItem()->Click();
    ASSERT_NE(frmmlLang, nullptr);
    EXPECT_TRUE(frmmlLang->Visible());
    ASSERT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
    // Columns after the form name: unit name, unit path, "0" and an empty last column.
    EXPECT_EQ(Columns(Row("frmMain")), "Main|" + Folder + "Main.pas|0|");
    EXPECT_NE(Row("frmCustomer"), nullptr);
    EXPECT_NE(Row("dmOrders"), nullptr);
    // Orders and Notices are the project's units that have no form row in the list.
    EXPECT_EQ(Expert->UnitNames()->CommaText(), "Orders,Notices");

    // A second command builds the list anew in the same window.
    TfrmmlLang* Window = frmmlLang;
    // Running the command again reuses the same window and rebuilds its rows, so the counts do not
    // double.
    Expert->RunItemClick(nullptr);
    EXPECT_EQ(frmmlLang, Window);
    EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
    EXPECT_EQ(Expert->UnitNames()->Count(), 2);
}

TEST_F(ExpertTest, NotificationsRebuildTheListOnlyWhileTheWindowExists)
{
    Start(TIdeEdition::Delphi3);
    MakeExpert(TIdeEdition::Delphi3);
    // No window exists yet, so this notification must not create one.
    Host->Environment().RemoveUnitFromProject(Folder + "Customer.pas");
    EXPECT_EQ(frmmlLang, nullptr) << "no window is made by a notification";

    Expert->RunItemClick(nullptr);
    // The customer unit was removed above, so two rows remain until it is added back.
    EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 2);
    Host->Environment().AddUnitToProject(Folder + "Customer.pas");
    EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
    // Closing the project empties the list but leaves the window open.
    Host->Environment().CloseProject();
    ASSERT_NE(frmmlLang, nullptr) << "the window stays open";
    EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 0);
}

TEST_F(ExpertTest, AnOpenUnitsRowFollowsSaveAsAndTheFormsRename)
{
    Start(TIdeEdition::Delphi3);
    TIdeModule* Module = Host->Environment().OpenModule(Folder + "Main.pas");
    MakeExpert(TIdeEdition::Delphi3);
    Expert->RunItemClick(nullptr);
    TListItem* Main = Row("frmMain");
    ASSERT_NE(Main, nullptr);
    // Only a unit open in the editor gets a notifier in its row's Data.
    ASSERT_NE(Main->Data(), nullptr) << "an open unit's row has a module notifier";
    EXPECT_EQ(Row("frmCustomer")->Data(), nullptr);

    // Saving under a new name updates the row's unit name and path.
    Host->Environment().SaveModuleAs(*Module, Folder + "MainWindow.pas");
    EXPECT_EQ(Columns(Main), "MainWindow|" + Folder + "MainWindow.pas|0|");

    TComponent* Root = Module->Designer()->GetRoot();
    // Renaming a component other than the form leaves the caption unchanged; renaming the root
    // form changes it.
    Root->FindComponent("lblTitle")->SetName("lblHeading");
    EXPECT_EQ(Main->Caption(), "frmMain") << "another component's rename";
    Root->SetName("frmStart");
    EXPECT_EQ(Main->Caption(), "frmStart");
}

TEST_F(ExpertTest, TheEventTypeDataNamesTheSenderAsTheEditionDoes)
{
    const std::vector<Byte> Pascal = {0, 1, 0, 6, 'S', 'e', 'n', 'd', 'e', 'r', 7, 'T', 'O', 'b', 'j', 'e', 'c', 't'};
    const std::vector<Byte> Cpp = {0, 1, 0, 7, '*', 'S', 'e', 'n', 'd', 'e', 'r', 7, 'T', 'O', 'b', 'j', 'e', 'c', 't'};
    for (TIdeEdition Edition : AllEditions) {
        MakeExpert(Edition);
        // Delphi3 expects the Pascal prefix and every other edition the Cpp one. The bytes after
        // the prefix must all be zero.
        const std::vector<Byte> Expected = Edition == TIdeEdition::Delphi3 ? Pascal : Cpp;
        const std::vector<Byte> Data = Expert->EventTypeData();
        ASSERT_GE(Data.size(), Expected.size());
        EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Data.begin())) << EditionTraits(Edition).Name;
        EXPECT_TRUE(std::all_of(Data.begin() + Expected.size(), Data.end(), [](Byte B) { return B == 0; }));
        ReleaseExpert();
    }
    const std::vector<Byte> Plain = TmlLangExpert::PlainMethodTypeData();
    ASSERT_GE(Plain.size(), 2u);
    // The plain method type data starts with two zero bytes.
    EXPECT_EQ(Plain[0], 0);
    EXPECT_EQ(Plain[1], 0);
}

TEST_F(ExpertTest, DesignerMadeHandlersAreCreatedOnceAndKeepExistingOnes)
{
    for (TIdeEdition Edition : {TIdeEdition::Delphi3, TIdeEdition::CBuilder3}) {
        SCOPED_TRACE(EditionTraits(Edition).Name);
        Start(Edition);
        MakeExpert(Edition);
        Expert->RunItemClick(nullptr);
        // Inserting the component into frmCustomer also adds its unit reference to the
        // declarations, as a uses entry in Pascal and an include in C++.
        frmmlLang->InsertTmlLang(Row("frmCustomer"));
        TIdeModule* Module = Host->Environment().FindFormModule("frmCustomer");
        ASSERT_NE(Module, nullptr);
        TComponent* Root = Module->Designer()->GetRoot();
        auto* Lang = dynamic_cast<TmlCustomLang*>(Root->FindComponent("mlLang1"));
        ASSERT_NE(Lang, nullptr);
        // The component comes with its unit, so that the developer's project still compiles.
        EXPECT_NE(Module->Declarations().Text().find(Edition == TIdeEdition::Delphi3
                                                         ? "  StdCtrls, mlComp;\r\n"
                                                         : "#include <Forms.hpp>\r\n#include <mlComp.hpp>\r\n"),
                  String::npos)
            << Module->Declarations().Text();

        // Each insert is asked to create its method; the checks confirm that the designer now
        // names or holds it.
        Expert->InsertmlLangEvent("frmCustomer", "Customer", Folder + Unit("Customer"), "ChangeLanguage", false);
        IFormDesigner* Designer = Module->Designer();
        EXPECT_EQ(Designer->GetMethodName(GetMethodProp(Lang, GetPropInfo(Lang, "OnChangeLanguage"))),
                  "mlLang1ChangeLanguage");
        Expert->InsertFormEvent("frmCustomer", "Customer", Folder + Unit("Customer"), "FormCreate", false);
        EXPECT_EQ(Designer->GetMethodName(GetMethodProp(Root, GetPropInfo(Root, "OnCreate"))), "FormCreate");
        Expert->InsertFormMethod("frmCustomer", "Customer", Folder + Unit("Customer"), "UpdateStrings", false);
        EXPECT_TRUE(Designer->MethodExists("UpdateStrings"));

        // An event with a handler keeps it.
        SetMethodProp(Lang, GetPropInfo(Lang, "OnChangeLanguage"), Designer->CreateMethod("Mine", Expert->EventTypeData()));
        Expert->InsertmlLangEvent("frmCustomer", "Customer", Folder + Unit("Customer"), "ChangeLanguage", false);
        EXPECT_EQ(Designer->GetMethodName(GetMethodProp(Lang, GetPropInfo(Lang, "OnChangeLanguage"))), "Mine");

        const String Source = Module->Unit().Text();
        EXPECT_NE(Source.find("mlLang1ChangeLanguage"), String::npos);
        // The method's parameter list is written in the edition's language.
        EXPECT_NE(Source.find(Edition == TIdeEdition::Delphi3 ? "(Sender: TObject)" : "(TObject *Sender)"),
                  String::npos);
        ReleaseExpert();
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
    }
}

TEST_F(ExpertTest, GetDesignerFindsTheDesignerOfAnOpenFormOrDataModule)
{
    Start(TIdeEdition::Delphi3);
    Host->Environment().OpenModule(Folder + "Data.pas");
    MakeExpert(TIdeEdition::Delphi3);
    Expert->RunItemClick(nullptr);
    // An open data module's designer is found. A closed unit clears Designer to nullptr.
    Expert->GetDesigner(Row("dmOrders"));
    ASSERT_NE(Expert->Designer(), nullptr);
    EXPECT_EQ(Expert->Designer()->GetRoot()->Name(), "dmOrders");
    Expert->GetDesigner(Row("frmCustomer"));
    EXPECT_EQ(Expert->Designer(), nullptr) << "a closed unit has none";
}

TEST_F(ExpertTest, ClosingTheWindowAndTheMenuCommandMakeANewOne)
{
    for (TIdeEdition Edition : AllEditions) {
        SCOPED_TRACE(EditionTraits(Edition).Name);
        Start(Edition);
        MakeExpert(Edition);
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
        // Only the CBuilder5 edition puts the window into a dock form, and that form takes over
        // the window's main menu.
        EXPECT_EQ(DockForm != nullptr, Edition == TIdeEdition::CBuilder5);
        if (DockForm) {
            EXPECT_EQ(DockForm->Name(), "MyDockForm");
            EXPECT_EQ(frmmlLang->Parent(), DockForm);
            EXPECT_EQ(DockForm->Menu(), frmmlLang->MainMenu1);
        }
        frmmlLang->sbCloseClick(nullptr);
        // Messages are processed before the checks, so the close can finish and both globals are
        // cleared to nullptr.
        Application->ProcessMessages();
        EXPECT_EQ(frmmlLang, nullptr);
        EXPECT_EQ(DockForm, nullptr);
        // The menu command then makes a new window with the full list of three rows.
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
        EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
        ReleaseExpert();
        // Releasing the expert also destroys its window.
        EXPECT_EQ(frmmlLang, nullptr);
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
    }
}

} // namespace
