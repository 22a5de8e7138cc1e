// The host program's windows, driven headless the way a person uses them: open the example
// project, drop a label from the palette, give it a caption in the Object Inspector, save, close,
// open again; the package's editors at work in the designer and the inspector; the main menu that
// add-ins extend.
#include "IdeTestSupport.h"

#include "CodeView.h"
#include "IdeHost.h"
#include "IdeMainForm.h"
#include "ObjectInsp.h"
#include "ProjectManager.h"

#include "ide/DesignSurface.h"

#include "vcl/StdCtrls.h"

namespace {

struct HostTest : ::testing::Test {
    void SetUp() override { InitApplication(); }
    // The host is destroyed before the folder with its project copy is removed; then the headless
    // state is reset.
    void TearDown() override
    {
        Host.reset();
        if (!Folder.empty())
            RemoveFolder(Folder);
        Headless::Reset();
    }
    // Copies the example project for the edition's language into a fresh folder, starts a host for
    // that edition and opens the project file: .dpr for Pascal, .bpr for C++.
    void Start(TIdeEdition Edition)
    {
        const bool Pascal = EditionTraits(Edition).Language == slPascal;
        Folder = CopyExampleProject(Pascal ? "Pascal" : "Cpp");
        Host = std::make_unique<TIdeHost>(Edition);
        ProjectFile = Folder + (Pascal ? "Orders.dpr" : "Orders.bpr");
        ASSERT_TRUE(Host->OpenProject(ProjectFile));
    }
    TMenuItem* MenuItem(const String& Name) const
    {
        // Null when the component is missing or is not a TMenuItem.
        return dynamic_cast<TMenuItem*>(Host->MainForm()->FindComponent(Name));
    }
    // Clicks a class's palette button, on its page.
    void ClickPalette(const String& ClassName)
    {
        TSpeedButton* Button = Host->MainForm()->PaletteButton(ClassName);
        ASSERT_NE(Button, nullptr) << ClassName;
        // The button's parent is its palette page, which is made active before the click.
        Host->MainForm()->pcPalette->SetActivePage(dynamic_cast<TTabSheet*>(Button->Parent()));
        Headless::Click(Button);
    }
    // Types into the Object Inspector's value box of a property and presses Enter.
    void TypeValue(const String& Property, const String& Text)
    {
        TObjectInspectorForm& Inspector = *Host->Inspector();
        Inspector.SelectRow(Inspector.RowOf(Property));
        ASSERT_TRUE(Inspector.edValue->Visible()) << Property;
        Inspector.edValue->SetText(Text);
        Headless::PressKey(Inspector.edValue, VK_RETURN);
    }

    std::unique_ptr<TIdeHost> Host;
    String Folder;
    String ProjectFile;
};

TEST_F(HostTest, ALabelDroppedCaptionedSavedAndReopenedIsThere)
{
    Start(TIdeEdition::Delphi3);
    TFormDesigner* Designer = Host->ActiveDesigner();
    ASSERT_NE(Designer, nullptr) << "the project's main form opens with it";
    EXPECT_EQ(Designer->GetRoot()->Name(), "frmMain");
    // The project manager lists five entries for the example project.
    EXPECT_EQ(Host->ProjectManager()->lvUnits->Items()->Count(), 5);

    // A click on the palette button alone creates the label on the active designer's form.
    ClickPalette("TLabel");
    auto* Label = dynamic_cast<TLabel*>(Designer->GetRoot()->FindComponent("Label1"));
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Host->Inspector()->Inspected(), Label) << "the new component is selected and inspected";
    TypeValue("Caption", "Orders to ship");
    EXPECT_EQ(Label->Caption(), "Orders to ship");
    // Column 1 of the grid holds the values, so the Caption row must show text.
    EXPECT_NE(Host->Inspector()->sgProperties->Cells(1, Host->Inspector()->RowOf("Caption")), "");
    EXPECT_NE(Host->CodeView()->memCode->Text().find("Label1: TLabel;"), String::npos) << "the code view follows";

    MenuItem("miSaveAll")->Click();
    MenuItem("miCloseAll")->Click();
    EXPECT_EQ(Host->Environment().Project(), nullptr);
    // Close All opened no boxes, because Save All left nothing unsaved.
    EXPECT_TRUE(Headless::Boxes().empty()) << "nothing was left to save";

    ASSERT_TRUE(Host->OpenProject(ProjectFile));
    Designer = Host->ActiveDesigner();
    ASSERT_NE(Designer, nullptr);
    Label = dynamic_cast<TLabel*>(Designer->GetRoot()->FindComponent("Label1"));
    ASSERT_NE(Label, nullptr);
    // After the reopen, the caption comes from the saved form file and the field from the saved
    // unit.
    EXPECT_EQ(Label->Caption(), "Orders to ship");
    EXPECT_NE(ReadFileBytes(Folder + "Main.pas").find("    Label1: TLabel;\r\n"), String::npos);
}

TEST_F(HostTest, TheDesignerSelectsDeletesAndTheInspectorRenames)
{
    Start(TIdeEdition::CBuilder3);
    TFormDesigner* Designer = Host->ActiveDesigner();
    TComponent* Root = Designer->GetRoot();
    auto* Button = dynamic_cast<TButton*>(Root->FindComponent("btnNew"));
    Headless::Click(Button);
    EXPECT_EQ(Host->Inspector()->Inspected(), Button);
    TypeValue("Name", "btnAdd");
    EXPECT_EQ(Button->Name(), "btnAdd");
    EXPECT_NE(Host->Environment().FindModule(Folder + "Main.cpp")->Header().Text().find("    TButton *btnAdd;"),
              String::npos);

    // The invalid name raises one message box; the queued OK answers it.
    Headless::QueueAnswer(mrOk);
    TypeValue("Name", "not a name");
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Button->Name(), "btnAdd") << "a refused value changes nothing";

    Headless::PressKey(dynamic_cast<TForm*>(Root), VK_DELETE);
    EXPECT_EQ(Root->FindComponent("btnAdd"), nullptr);
    // After a delete, the Object Inspector falls back to the form.
    EXPECT_EQ(Host->Inspector()->Inspected(), Root);

    // Closing with changes asks; Cancel keeps everything open.
    Headless::QueueAnswer(mrCancel);
    MenuItem("miCloseAll")->Click();
    EXPECT_NE(Host->Environment().Project(), nullptr);
    // Two No answers are queued for this close; afterwards the project is closed and the header on
    // disk still has the old field.
    Headless::QueueAnswer(mrNo);
    Headless::QueueAnswer(mrNo);
    MenuItem("miCloseAll")->Click();
    EXPECT_EQ(Host->Environment().Project(), nullptr);
    EXPECT_NE(ReadFileBytes(Folder + "Main.h").find("TButton *btnNew;"), String::npos) << "No dropped the changes";
}

TEST_F(HostTest, APackagesEditorsWorkInTheDesignerAndTheInspector)
{
    Start(TIdeEdition::Delphi3);
    ASSERT_TRUE(Host->LoadPackage(IDE_TEST_PACKAGE));
    // The palette is rebuilt so the package's classes get buttons.
    Host->MainForm()->RebuildPalette();
    // The package's expert put its item third under the Tools menu of the main window.
    EXPECT_EQ(MenuItem("ToolsMenu")->Items(2)->Name(), "TestExpertItem");

    ClickPalette("TTestGadget");
    TFormDesigner* Designer = Host->ActiveDesigner();
    TComponent* Gadget = Designer->GetRoot()->FindComponent("TestGadget1");
    ASSERT_NE(Gadget, nullptr);

    // The Object Inspector shows "..." for the dialog editor of Items and runs its Edit.
    TObjectInspectorForm& Inspector = *Host->Inspector();
    Inspector.SelectRow(Inspector.RowOf("Items"));
    // A property with a dialog editor shows the ellipsis button and no value box.
    ASSERT_TRUE(Inspector.btnEllipsis->Visible());
    EXPECT_FALSE(Inspector.edValue->Visible()) << "a class property is not typed into";
    Headless::Click(Inspector.btnEllipsis);
    EXPECT_EQ(dynamic_cast<TStrings*>(GetObjectProp(Gadget, "Items"))->Text(), "edited in the dialog\r\n");

    // The context menu of its icon lists the editor's verbs; a double click runs Edit (verb 0).
    TComponentIcon* Icon = Designer->IconOf(Gadget);
    ASSERT_NE(Icon, nullptr);
    // A right button press and release on the icon opens the menu of the component editor's verbs.
    Headless::MouseDown(Icon, mbRight, {}, 5, 5);
    Headless::MouseUp(Icon, mbRight, {}, 5, 5);
    TPopupMenu* Verbs = Designer->Verbs();
    ASSERT_EQ(Verbs->Items()->Count(), 2);
    EXPECT_EQ(Verbs->Items()->Items(0)->Caption(), "&First verb...");
    // Verb 1 sets the caption to "verb 1", and the double click then runs verb 0.
    Verbs->Items()->Items(1)->HandleClick();
    EXPECT_EQ(GetStrProp(Gadget, "Caption"), "verb 1");
    Headless::DblClick(Icon);
    EXPECT_EQ(GetStrProp(Gadget, "Caption"), "verb 0");
    EXPECT_EQ(Inspector.sgProperties->Cells(1, Inspector.RowOf("Caption")), "verb 0") << "the inspector follows";
}

TEST_F(HostTest, TheMainMenuHasTheNineSectionsWithWorkingItems)
{
    Start(TIdeEdition::Delphi3);
    TMainMenu* Menu = Host->MainForm()->mmMain;
    // The nine sections are checked in order, each with at least two items and each found by name
    // through the add-in menu interface.
    const std::vector<String> Sections = {"FileMenu",    "EditMenu",      "SearchMenu", "ViewsMenu", "ProjectMenu",
                                          "RunMenu",     "ComponentMenu", "ToolsMenu",  "HelpMenu"};
    ASSERT_EQ(Menu->Items()->Count(), 9);
    for (Integer I = 0; I < 9; ++I) {
        EXPECT_EQ(Menu->Items()->Items(I)->Name(), Sections[I]);
        EXPECT_GE(Menu->Items()->Items(I)->Count(), 2) << Sections[I];
        TInterfaceRef<TIMainMenuIntf> MenuIntf(ToolServices->GetMainMenu());
        TInterfaceRef<TIMenuItemIntf> Section(MenuIntf->FindMenuItem(Sections[I]));
        EXPECT_TRUE(Section) << Sections[I];
    }

    // Run shows the form as it is at run time, outside design state; Program Reset ends it.
    MenuItem("miRun")->Click();
    TCustomForm* Running = Host->RunningForm();
    ASSERT_NE(Running, nullptr);
    // The running form is a copy outside design state with the same number of components as the
    // designed form.
    EXPECT_FALSE(Running->IsDesigning());
    EXPECT_EQ(Running->ComponentCount(), Host->ActiveDesigner()->GetRoot()->ComponentCount());
    MenuItem("miProgramReset")->Click();
    EXPECT_EQ(Host->RunningForm(), nullptr);

    // Search finds text in the code view.
    Headless::OnModal("TInputQueryForm", [](TCustomForm& Form) {
        dynamic_cast<TEdit*>(Form.FindComponent("Edit"))->SetText("FormCreate");
        Form.SetModalResult(mrOk);
    });
    MenuItem("miFind")->Click();
    EXPECT_EQ(Host->CodeView()->memCode->SelLength(), 10);

    // A designer showing a method puts the code view's caret on its body.
    Host->ActiveDesigner()->ShowMethod("btnCloseClick");
    const String& Code = Host->CodeView()->memCode->Text();
    // The 40 characters from the caret are the whole string: "procedure " (10) + "TfrmMain." (9) +
    // "btnCloseClick" (13) + "(Sender:" (8).
    EXPECT_EQ(Code.compare(Host->CodeView()->memCode->SelStart(), 40, "procedure TfrmMain.btnCloseClick(Sender:"), 0);
}

TEST_F(HostTest, TheProjectManagerIsTheDockableFormAddInsLookFor)
{
    Start(TIdeEdition::CBuilder5);
    TCustomForm* Found = nullptr;
    // Scans every screen form; the last one named ProjectManagerForm is kept.
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        if (Screen->Forms(I)->Name() == "ProjectManagerForm")
            Found = Screen->Forms(I);
    ASSERT_NE(Found, nullptr);
    // The class chain runs from the form's class to TDockableToolbarForm, then to TDockableForm.
    TClass Parent = Found->ClassType()->Parent();
    EXPECT_EQ(Parent->Name(), "TDockableToolbarForm");
    EXPECT_EQ(Parent->Parent()->Name(), "TDockableForm");
    // Creates a TDockableForm by class with no owner; TFreeDeleter frees it when the test ends.
    std::unique_ptr<TObject, TFreeDeleter> Dock(Parent->Parent()->Create(nullptr));
    auto* DockForm = dynamic_cast<TForm*>(Dock.get());
    ASSERT_NE(DockForm, nullptr) << "a dockable form is created by class, without owner";
    // Setting the drag kind to dock reads back as dock.
    DockForm->SetDragKind(dkDock);
    EXPECT_EQ(DockForm->DragKind(), dkDock);
}

} // namespace
