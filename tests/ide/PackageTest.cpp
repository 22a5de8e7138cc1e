// Loading a design-time package the way the environment does at start: its registration
// procedures run against the program's one framework, and unloading takes back what it brought.
#include "IdeTestSupport.h"

#include "ide/DsgnIntf.h"
#include "ide/LibIntf.h"

#include "vcl/Menus.h"
#include "vcl/Palette.h"

namespace {

// Turns classes into their names, so that failures print readable lists.
std::vector<String> ClassNames(const std::vector<TClass>& Classes)
{
    std::vector<String> Names;
    for (TClass C : Classes)
        Names.push_back(C->Name());
    return Names;
}

// Gives each test a window with a main menu of two sections, each holding three items; experts add
// their items to this menu, so the Tools count shows whether a registration ran.
struct PackageTest : ::testing::Test {
    void SetUp() override
    {
        InitApplication();
        Window.reset(new TForm(nullptr, CreateNew));
        // Owned by the window, so the menu and its items go when the window is freed.
        Menu = new TMainMenu(Window.get());
        for (const char* Name : {"FileMenu", "ToolsMenu"}) {
            auto* Section = new TMenuItem(Window.get());
            Section->SetName(Name);
            // ToolsMenu is the second section, so Tools() reads index 1.
            Menu->Items()->Add(Section);
            for (const char* Caption : {"&First", "&Second", "&Third"}) {
                auto* Item = new TMenuItem(Window.get());
                Item->SetCaption(Caption);
                Section->Add(Item);
            }
        }
    }
    void TearDown() override
    {
        // The environment holds the menu, so it is freed before the window that owns that menu.
        Environment.reset();
        Window.reset();
    }
    // Every environment made here shares the fixture's menu and Errors list.
    std::unique_ptr<TIdeEnvironment> MakeEnvironment(TIdeEdition Edition)
    {
        auto Made = std::make_unique<TIdeEnvironment>(Edition);
        Made->SetMainMenu(Menu);
        Made->OnError = [this](const String& Message) { Errors.push_back(Message); };
        return Made;
    }
    TMenuItem* Tools() const { return Menu->Items()->Items(1); }

    std::unique_ptr<TForm, TFreeDeleter> Window;
    TMainMenu* Menu = nullptr;
    std::unique_ptr<TIdeEnvironment> Environment;
    std::vector<String> Errors;
};

TEST_F(PackageTest, RegistrationProceduresRunInTheirOrderAgainstTheOneFramework)
{
    Environment = MakeEnvironment(TIdeEdition::Delphi3);
    // The package path comes from the build.
    const TLoadedPackage& Package = Environment->LoadPackage(IDE_TEST_PACKAGE);
    EXPECT_EQ(Package.Description, "Test package");
    EXPECT_EQ(Package.Units, (std::vector<String>{"mlDialog", "TestReg"}));
    EXPECT_TRUE(Errors.empty());

    // The engine's dialogs and the package's component are on the program's palette, after the
    // environment's own pages, and known to the program's class registry.
    const std::vector<String> Pages = PalettePages();
    // Five pages are the environment's own and the package adds mlDialogs and Test, so there are
    // at least seven.
    ASSERT_GE(Pages.size(), 7u);
    EXPECT_EQ(std::vector<String>(Pages.begin(), Pages.begin() + 5),
              (std::vector<String>{"Standard", "Additional", "Win32", "System", "Dialogs"}));
    EXPECT_EQ(ClassNames(PaletteClasses("mlDialogs")),
              (std::vector<String>{"TmlOpenDialog", "TmlSaveDialog", "TmlOpenPictureDialog", "TmlSavePictureDialog",
                                   "TmlFontDialog", "TmlColorDialog", "TmlPrintDialog", "TmlPrinterSetupDialog",
                                   "TmlFindDialog", "TmlReplaceDialog"}));
    TClass Gadget = GetClass("TTestGadget");
    ASSERT_NE(Gadget, nullptr);
    EXPECT_EQ(ClassNames(PaletteClasses("Test")), std::vector<String>{"TTestGadget"});
    ASSERT_NE(DelphiIDE, nullptr);
    EXPECT_NE(DelphiIDE->GetPaletteImage(Gadget), nullptr) << "the package's icon reached the program's service";

    // The package's editors answer for its component, through the program's registrations and
    // the type information of the program's TStrings.
    std::unique_ptr<TComponent, TFreeDeleter> Instance(CreateComponent(Gadget, nullptr));
    // The component editor that the package registered gives two verbs.
    EXPECT_EQ(GetComponentEditor(Instance.get(), nullptr)->GetVerbCount(), 2);
    auto Editor = GetPropertyEditor({Instance.get()}, Gadget, GetPropInfo(Gadget, "Items"), nullptr);
    EXPECT_TRUE(Editor->GetAttributes().Contains(paDialog));

    // Its expert is the environment's and put its item third under the Tools menu.
    ASSERT_EQ(Environment->Experts().size(), 1u);
    EXPECT_EQ(Environment->Experts()[0]->GetIDString(), "Tests.TestExpert");
    // Three items from SetUp plus the expert's one.
    ASSERT_EQ(Tools()->Count(), 4);
    EXPECT_EQ(Tools()->Items(2)->Caption(), "Test &Expert");
    // The click handler changes the caption of the item it was given, which shows it received its
    // own item.
    Tools()->Items(2)->Click();
    EXPECT_EQ(Tools()->Items(2)->Caption(), "Test &Expert (clicked)") << "the handler got its own item";

    // Unloading releases the expert (which takes its item away) and the package's editors.
    const Integer Before = TInterface::LiveCount();
    Environment->UnloadPackages();
    EXPECT_LT(TInterface::LiveCount(), Before);
    EXPECT_EQ(Tools()->Count(), 3);
    EXPECT_TRUE(Environment->Experts().empty());
    // With the package's editor gone the component falls back to an editor with no verbs.
    EXPECT_EQ(GetComponentEditor(Instance.get(), nullptr)->GetVerbCount(), 0);
}

TEST_F(PackageTest, APackageIsRefusedForAnotherEditionADuplicateUnitOrNoPackageInformation)
{
    // A Delphi 3 package is loaded into a C++Builder 5 environment, so it must be refused before
    // any registration procedure runs.
    Environment = MakeEnvironment(TIdeEdition::CBuilder5);
    try {
        Environment->LoadPackage(IDE_TEST_PACKAGE);
        ADD_FAILURE() << "loaded into another edition";
    } catch (const EPackageError& E) {
        EXPECT_NE(E.Message().find("It was built for Delphi 3; this environment is C++Builder 5."), String::npos)
            << E.Message();
    }
    EXPECT_TRUE(Environment->Packages().empty());
    EXPECT_EQ(Tools()->Count(), 3) << "no registration ran";
    // The refusing environment is freed before a new one is made on the same menu.
    Environment.reset();

    Environment = MakeEnvironment(TIdeEdition::Delphi3);
    Environment->LoadPackage(IDE_TEST_PACKAGE);
    try {
        // Loading the same package a second time brings in mlDialog again.
        Environment->LoadPackage(IDE_TEST_PACKAGE);
        ADD_FAILURE() << "loaded twice";
    } catch (const EPackageError& E) {
        EXPECT_NE(E.Message().find("It contains unit mlDialog, which is also contained in package"), String::npos)
            << E.Message();
    }
    EXPECT_EQ(Environment->Packages().size(), 1u);
    // Still four items: the failed load added nothing to the menu.
    EXPECT_EQ(Tools()->Count(), 4) << "the expert was not registered twice";
}

TEST_F(PackageTest, WithoutAnEnvironmentThereAreNoToolServicesAndExpertsAreReleased)
{
    // Before any environment exists, neither service is installed.
    EXPECT_EQ(ToolServices, nullptr);
    EXPECT_EQ(DelphiIDE, nullptr);
    struct TLonelyExpert : TIExpert {
        bool* Released;
        explicit TLonelyExpert(bool* Flag) : Released(Flag) {}
        ~TLonelyExpert() override { *Released = true; }
        String GetName() override { return "x"; }
        String GetAuthor() override { return ""; }
        String GetComment() override { return ""; }
        String GetPage() override { return ""; }
        HICON GetGlyph() override { return 0; }
        TExpertStyle GetStyle() override { return esAddIn; }
        TExpertState GetState() override { return {}; }
        String GetIDString() override { return "x"; }
        String GetMenuText() override { return ""; }
        void Execute() override {}
    };
    bool Released = false;
    // With no environment to receive it, the expert is released at once and its destructor sets
    // the flag.
    RegisterLibraryExpert(new TLonelyExpert(&Released));
    EXPECT_TRUE(Released);

    Environment = MakeEnvironment(TIdeEdition::Delphi3);
    EXPECT_NE(ToolServices, nullptr);
    Environment.reset();
    // Freeing the environment clears ToolServices again.
    EXPECT_EQ(ToolServices, nullptr);
}

} // namespace
