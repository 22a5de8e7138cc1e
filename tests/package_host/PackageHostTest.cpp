// The package in the development environment's host, driven headless as a person uses it: the
// palette pages, a language component dropped on the example form (a second one refused), its
// context menu and double click, the Object Inspector's editors of the stores and of the
// exclusion list, and the translations saved into the form file.
#include "IdeTestSupport.h"

#include "IdeHost.h"
#include "IdeMainForm.h"
#include "ObjectInsp.h"

#include "ide/DesignSurface.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/RegistryStore.h"
#include "vcl/StdCtrls.h"

#include <fstream>
#include <sstream>

namespace {

// The windows' code is the package's: the test reaches their controls by name.
template <class T> T* Control(TCustomForm& Form, const String& Name)
{
    // A name that is missing, or that belongs to another class, gives null and is reported with
    // the name.
    auto* Result = dynamic_cast<T*>(Form.FindComponent(Name));
    EXPECT_NE(Result, nullptr) << Name;
    return Result;
}

// Copies the example project into a folder of its own, loads the package into the host and opens
// the project. Designer is the designer of the form the host shows.
struct PackageHostTest : ::testing::Test {
    void SetUp() override
    {
        InitApplication();
        Registry = RegistryStore::UseMemory();
        // File names are appended straight to Folder, as in Folder + "Orders.dpr".
        Folder = CopyExampleProject("Pascal");
        Host = std::make_unique<TIdeHost>(TIdeEdition::Delphi3);
        Host->LoadPackages({TMLLANG_PACKAGE});
        ASSERT_TRUE(Host->OpenProject(Folder + "Orders.dpr"));
        Designer = Host->ActiveDesigner();
        ASSERT_NE(Designer, nullptr);
    }
    void TearDown() override
    {
        // The host goes before the folder it opened is removed.
        Host.reset();
        RemoveFolder(Folder);
        Headless::Reset();
        RegistryStore::Reset();
    }
    // Drops a component the way a person does: the button's page is made active, then the button
    // is clicked. The new component is the root's last one. If the count did not grow, as when a
    // second language component is refused, it returns null. It also returns null when the palette
    // has no such button.
    TComponent* Drop(const String& ClassName)
    {
        TSpeedButton* Button = Host->MainForm()->PaletteButton(ClassName);
        if (!Button)
            return nullptr;
        Host->MainForm()->pcPalette->SetActivePage(dynamic_cast<TTabSheet*>(Button->Parent()));
        const Integer Before = Designer->GetRoot()->ComponentCount();
        Headless::Click(Button);
        TComponent* Root = Designer->GetRoot();
        return Root->ComponentCount() > Before ? Root->Components(Root->ComponentCount() - 1) : nullptr;
    }
    // Opens the icon's context menu with a right press and release, then reads the captions of the
    // designer's verb menu.
    std::vector<String> VerbsOf(TComponent* Component)
    {
        TComponentIcon* Icon = Designer->IconOf(Component);
        Headless::MouseDown(Icon, mbRight, {}, 5, 5);
        Headless::MouseUp(Icon, mbRight, {}, 5, 5);
        std::vector<String> Captions;
        for (Integer I = 0; I < Designer->Verbs()->Items()->Count(); ++I)
            Captions.push_back(Designer->Verbs()->Items()->Items(I)->Caption());
        return Captions;
    }
    // A failed ASSERT returns from this helper only; the test goes on without the click.
    void ClickEllipsis(const String& Property)
    {
        TObjectInspectorForm& Inspector = *Host->Inspector();
        Inspector.SelectRow(Inspector.RowOf(Property));
        ASSERT_TRUE(Inspector.btnEllipsis->Visible()) << Property;
        Headless::Click(Inspector.btnEllipsis);
    }
    bool FormModified() { return Host->ActiveModule()->FormModified(); }

    std::shared_ptr<TMemoryRegistryStore> Registry;
    String Folder;
    std::unique_ptr<TIdeHost> Host;
    TFormDesigner* Designer = nullptr;
};

TEST_F(PackageHostTest, ThePalettePagesHoldTheComponentsAndTheDialogs)
{
    TPageControl* Pages = Host->MainForm()->pcPalette;
    // Returns the control count of the page with that caption, or -1 when no page has it, so a
    // missing page fails apart from an empty one.
    auto PageCount = [&](const String& Caption) -> Integer {
        for (Integer I = 0; I < Pages->PageCount(); ++I)
            if (Pages->Pages(I)->Caption() == Caption)
                return Pages->Pages(I)->ControlCount();
        return -1;
    };
    EXPECT_EQ(PageCount("Norvexa"), 8);
    EXPECT_EQ(PageCount("mlDialogs"), 10);
    // A sample from both pages: the first and last dialog stand for the rest.
    for (const char* Class : {"TmlLang", "TmlLangRTSE", "TmlLangRT", "TmlLangLinked", "TmlLangTLV",
                              "TmlLangDispatcher", "TmlLabel", "TmlFormStorage", "TmlOpenDialog",
                              "TmlSavePictureDialog"})
        EXPECT_NE(Host->MainForm()->PaletteButton(Class), nullptr) << Class;
}

TEST_F(PackageHostTest, ALanguageComponentHasTheVerbsAndASecondOneIsRefused)
{
    TComponent* Lang = Drop("TmlLang");
    ASSERT_NE(Lang, nullptr);
    // The first component of its class on the form gets the suffix 1.
    EXPECT_EQ(Lang->Name(), "mlLang1");
    const std::vector<String> Verbs = VerbsOf(Lang);
    ASSERT_EQ(Verbs.size(), 11u);
    EXPECT_EQ(Verbs.front(), "Ca&ptions Editor...");
    EXPECT_EQ(Verbs.back(), "Collections Editor...");

    // The answer to the message box that refuses the drop. Boxes keeps its text for the check
    // below.
    Headless::QueueAnswer(mrOk);
    EXPECT_EQ(Drop("TmlLangTLV"), nullptr);
    ASSERT_FALSE(Headless::Boxes().empty());
    EXPECT_EQ(Headless::Boxes().back().Text, "Only one TmlCustomLang component per Form/DataModule allowed!");

    // Components that are not language components drop without a refusal and get no verbs.
    for (const char* Class : {"TmlLangDispatcher", "TmlFormStorage"}) {
        TComponent* Other = Drop(Class);
        ASSERT_NE(Other, nullptr) << Class;
        EXPECT_TRUE(VerbsOf(Other).empty()) << Class;
    }
}

TEST_F(PackageHostTest, ADoubleClickEditsTheCaptionsAndApplyMarksTheFormAppliesAndIsSaved)
{
    TComponent* Lang = Drop("TmlLang");
    ASSERT_NE(Lang, nullptr);
    // Two languages with the second active, so the text entered in column 2 is applied to the form
    // at once.
    SetOrdProp(Lang, "NumOfLanguages", 2);
    SetOrdProp(Lang, "ActiveLanguage", 2);
    // Cleared so that the check after the edit sees only the editor's mark.
    Host->ActiveModule()->SetFormModified(false);
    Headless::OnModal("TDlgForm", [](TCustomForm& Form) {
        EXPECT_EQ(Form.Caption(), "TmlLang.Captions Editor");
        // The title's row: its text in the second, active language.
        auto* Grid = Control<TStringGrid>(Form, "Grid1");
        // Row 0 is skipped as the header; column 0 names the component.
        for (Integer Row = 1; Row < Grid->RowCount(); ++Row)
            if (Grid->Cells(0, Row) == "lblTitle")
                Grid->SetCells(2, Row, "Bestellungen");
        Headless::Click(Control<TSpeedButton>(Form, "sbOK"));
    });
    Headless::DblClick(Designer->IconOf(Lang));
    EXPECT_TRUE(FormModified());
    EXPECT_EQ(GetStrProp(Designer->GetRoot()->FindComponent("lblTitle"), "Caption"), "Bestellungen")
        << "the active language is applied";

    ASSERT_TRUE(Host->SaveAll());
    // Read as raw bytes and searched as text, so the check does not depend on the file's layout.
    std::ifstream File(std::string(Folder) + "Main.dfm", std::ios::binary);
    std::stringstream Bytes;
    Bytes << File.rdbuf();
    EXPECT_NE(Bytes.str().find("Bestellungen"), std::string::npos) << "the translation is in the form file";
}

TEST_F(PackageHostTest, TheInspectorOpensTheStoresAndTheExclusionList)
{
    TComponent* Lang = Drop("TmlLang");
    ASSERT_NE(Lang, nullptr);
    Host->ActiveModule()->SetFormModified(false);
    String Shown;
    Headless::OnModal("TDlgForm", [&](TCustomForm& Form) {
        Shown = Form.Caption();
        Headless::Click(Control<TSpeedButton>(Form, "sbCancel"));
    });
    // Cancel leaves the form unmodified, as the check below shows.
    ClickEllipsis("OtherStrings");
    EXPECT_EQ(Shown, "TmlLang.Other strings Editor");
    EXPECT_FALSE(FormModified()) << "cancelled";

    Headless::OnModal("TfrmNotTranslate", [](TCustomForm& Form) {
        auto* Components = Control<TListBox>(Form, "lbComps");
        // IndexOf gives -1 when BTNCLOSE is not listed. The ASSERT then returns from the handler
        // only, and the window stays open.
        const Integer Index = Components->Items()->IndexOf("BTNCLOSE");
        ASSERT_GE(Index, 0);
        Components->SetSelected(Index, true);
        Headless::Click(Control<TSpeedButton>(Form, "sbAdd"));
        Headless::Click(Control<TButton>(Form, "btOK"));
    });
    ClickEllipsis("DoNotTranslate");
    // OK stores the moved name upper-cased and marks the form modified.
    EXPECT_EQ(static_cast<TStrings*>(GetObjectProp(Lang, "DoNotTranslate"))->ToVector(), std::vector<String>{"BTNCLOSE"});
    EXPECT_TRUE(FormModified());
}

} // namespace
