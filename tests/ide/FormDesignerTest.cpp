// The form designer over the example projects: forms opened in design state, components created
// with their designer names and fields, deleted and renamed, methods created in the unit, and the
// form file written back.
#include "IdeTestSupport.h"

#include "ide/DesignSurface.h"
#include "ide/DsgnIntf.h"
#include "ide/FormDefinitionFile.h"

#include "vcl/ClassUnits.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Placeholders.h"
#include "vcl/StdCtrls.h"

namespace {

// A component whose constructor refuses, as a second language component on one form does.
class TRefusingComponent : public TComponent {
    VCL_CLASS(TRefusingComponent, TComponent)
public:
    // The constructor throws every time, so creating this class shows whether the designer undoes
    // a half-made component. The test on refusing constructors checks that the component count,
    // the declarations and the modified flag stay as they were.
    explicit TRefusingComponent(TComponent* AOwner) : TComponent(AOwner) { throw EComponentError("Refused!"); }
};
VCL_IMPLEMENT_CLASS(TRefusingComponent);
// The unit name registered here is the one a placed component brings into the form's unit. The
// test on units expects "Gauges" to appear as an include once TCounterGauge is placed.
VCL_CLASS_UNIT(TRefusingComponent, "Refusals");
// Declares no properties, so only what TComponent declares is streamed or shown.
void TRefusingComponent::DeclareProperties(TClassInfo&) {}

// A component of a unit of its own.
class TCounterGauge : public TComponent {
    VCL_CLASS(TCounterGauge, TComponent)
public:
    using TComponent::TComponent;
};
VCL_IMPLEMENT_CLASS(TCounterGauge);
VCL_CLASS_UNIT(TCounterGauge, "Gauges");
void TCounterGauge::DeclareProperties(TClassInfo&) {}

struct FormDesignerTest : IdeTest {
    // Opens the unit through the support fixture and returns the designer of its form. The
    // expectation names the unit when the module has none.
    TFormDesigner& Open(const String& Unit)
    {
        TIdeModule& Module = OpenModule(Unit);
        EXPECT_NE(Module.Designer(), nullptr) << Unit;
        return *Module.Designer();
    }
    // Goes the way an add-in does: module interface by form name, then form interface, then
    // CreateComponent with no container. A -1 for position or size leaves the choice to the
    // designer; for a label that means the middle of the form. Callers hold the returned interface
    // in a TInterfaceRef.
    TIComponentInterface* Create(const String& Form, const String& ClassName, Integer X = -1, Integer Y = -1,
                                 Integer W = -1, Integer H = -1)
    {
        TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface(Form));
        TInterfaceRef<TIFormInterface> FormIntf(Module->GetFormInterface());
        return FormIntf->CreateComponent(nullptr, ClassName, X, Y, W, H);
    }
    // Text of the declarations the environment holds for the module of that file. For C++ units
    // the tests pass either the source or the header.
    String Declarations(const String& Unit) { return Environment->FindModule(FileIn(Unit))->Declarations().Text(); }
    // Text of the module's implementation part, where method bodies are written.
    String Implementation(const String& Unit) { return Environment->FindModule(FileIn(Unit))->Implementation().Text(); }
};

TEST_F(FormDesignerTest, AFormOpensInDesignStateAsAnObjectOfItsOwnClass)
{
    OpenExample(TIdeEdition::Delphi3);
    TFormDesigner& Designer = Open("Main.pas");
    TComponent* Root = Designer.GetRoot();
    // The root is an instance of the form's own class from the unit, not a plain TForm, yet it
    // still inherits from TForm.
    EXPECT_EQ(Root->ClassName(), "TfrmMain");
    EXPECT_TRUE(Root->InheritsFrom(TForm::StaticClass()));
    EXPECT_EQ(Root->Name(), "frmMain");
    // The example main form owns six components, and each one must be in design state.
    EXPECT_EQ(Root->ComponentCount(), 6);
    for (Integer I = 0; I < Root->ComponentCount(); ++I)
        EXPECT_TRUE(Root->Components(I)->IsDesigning()) << Root->Components(I)->Name();
    // The form points back to the designer that owns it.
    EXPECT_EQ(dynamic_cast<TCustomForm*>(Root)->Designer(), &Designer);
    // The OnCreate event is bound to the unit's method and comes back by its name.
    EXPECT_EQ(Designer.GetMethodName(GetMethodProp(Root, GetPropInfo(Root, "OnCreate"))), "FormCreate");
    EXPECT_TRUE(Designer.MethodExists("btnNewClick"));
    EXPECT_FALSE(Designer.MethodExists("FormDestroy"));

    // A click on a control selects it; the designer takes it, the button does not click.
    auto* Button = dynamic_cast<TButton*>(Root->FindComponent("btnNew"));
    // In design state the click goes to the designer, which selects the button instead of firing
    // its OnClick.
    Headless::Click(Button);
    EXPECT_EQ(Designer.GetSelection(), Button);
    // Clicking the form itself selects the root.
    Headless::Click(dynamic_cast<TControl*>(Root));
    EXPECT_EQ(Designer.GetSelection(), Root);
}

TEST_F(FormDesignerTest, AnUnchangedFormIsWrittenBackByteForByte)
{
    // Each edition opens its own example. TearDown at the end of each pass closes it, so the
    // second edition starts from a fresh environment.
    for (TIdeEdition Edition : {TIdeEdition::Delphi3, TIdeEdition::CBuilder3}) {
        OpenExample(Edition);
        const bool Pascal = Edition == TIdeEdition::Delphi3;
        for (const char* Unit : {"Main", "Customer", "Data"}) {
            const String UnitFile = String(Unit) + (Pascal ? ".pas" : ".cpp");
            // The form file is read before the module opens, so the comparison is against the
            // bytes on disk.
            const String Before = ReadFileBytes(FileIn(String(Unit) + ".dfm"));
            TIdeModule& Module = OpenModule(UnitFile);
            // Writing the unchanged definition must give back exactly the bytes that were read.
            EXPECT_EQ(FormDefinitionBytes(Module.Designer()->Definition()), Before) << UnitFile;
        }
        TearDown();
    }
}

TEST_F(FormDesignerTest, CreatedComponentsGetTheLowestFreeNameAndAFieldInTheFormClass)
{
    struct TLanguageCase {
        TIdeEdition Edition;
        const char* Unit;
        const char* LastField;
        const char* LabelField;
        const char* TimerField;
    };
    // Each case holds the field lines as the language writes them: "Name: Class;" in Pascal,
    // "Class *Name;" in C++, both ending in CRLF.
    const TLanguageCase Cases[] = {
        {TIdeEdition::Delphi3, "Main.pas", "    btnClose: TButton;\r\n", "    Label1: TLabel;\r\n", "    Timer1: TTimer;\r\n"},
        {TIdeEdition::CBuilder5, "Main.cpp", "    TButton *btnClose;\r\n", "    TLabel *Label1;\r\n",
         "    TTimer *Timer1;\r\n"},
    };
    for (const TLanguageCase& Case : Cases) {
        OpenExample(Case.Edition);
        const String Unit = Case.Unit;
        const String HeaderOrUnit = Case.Edition == TIdeEdition::Delphi3 ? Unit : String("Main.h");
        TFormDesigner& Designer = Open(Unit);
        const String Before = Declarations(Unit);
        // A module just opened is not yet modified.
        EXPECT_FALSE(Environment->FindModule(FileIn(Unit))->Modified());

        // Default position and size, so the designer places and sizes the label itself.
        TInterfaceRef<TIComponentInterface> Label(Create("frmMain", "TLabel"));
        ASSERT_TRUE(Label);
        auto* Created = dynamic_cast<TLabel*>(Label->GetComponentHandle());
        ASSERT_NE(Created, nullptr);
        // The lowest free number is used: no Label exists yet, so the name is Label1.
        EXPECT_EQ(Created->Name(), "Label1");
        // The form is both the owner and the parent, because no container was passed.
        EXPECT_EQ(Created->Owner(), Designer.GetRoot());
        EXPECT_EQ(Created->Parent(), Designer.GetRoot());
        EXPECT_TRUE(Created->IsDesigning());
        // A new component becomes the selection.
        EXPECT_EQ(Designer.GetSelection(), Created);
        // The default place is the middle of the form.
        auto* Form = dynamic_cast<TForm*>(Designer.GetRoot());
        // Centred by integer division. For a client width of 400 and a label 65 wide, Left is (400
        // - 65) / 2 = 167.
        EXPECT_EQ(Created->Left(), (Form->ClientWidth() - Created->Width()) / 2);
        EXPECT_EQ(Created->Top(), (Form->ClientHeight() - Created->Height()) / 2);
        // The expected text is the text before, with the label's field line inserted right after
        // the btnClose field line.
        EXPECT_EQ(Declarations(Unit), StringReplace(Before, Case.LastField, String(Case.LastField) + Case.LabelField, {}))
            << "the field follows the class's last field, before its methods";
        // Adding a field marks the module modified.
        EXPECT_TRUE(Environment->FindModule(FileIn(Unit))->Modified());

        TInterfaceRef<TIComponentInterface> Second(Create("frmMain", "TLabel"));
        EXPECT_EQ(Second->GetComponentHandle()->Name(), "Label2");
        // The second label is placed at a different Left, so it is not stacked on the first.
        EXPECT_NE(dynamic_cast<TControl*>(Second->GetComponentHandle())->Left(), Created->Left())
            << "a second drop does not hide the first";
        // Explicit position with default size; a timer's place is shown through ComponentPosition,
        // not as control bounds.
        TInterfaceRef<TIComponentInterface> Timer(Create("frmMain", "TTimer", 40, 50, -1, -1));
        EXPECT_EQ(Timer->GetComponentType(), "TTimer");
        EXPECT_EQ(Timer->GetComponentHandle()->Name(), "Timer1");
        EXPECT_EQ(Designer.ComponentPosition(Timer->GetComponentHandle()), (TPoint{40, 50}));
        EXPECT_NE(Declarations(HeaderOrUnit == Unit ? Unit : Unit).find(Case.TimerField), String::npos);

        // Placed in a container, the control goes inside it.
        TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface("frmMain"));
        TInterfaceRef<TIFormInterface> FormIntf(Module->GetFormInterface());
        TInterfaceRef<TIComponentInterface> Panel(FormIntf->FindComponent("pnlButtons"));
        // Passing the panel as the first argument makes it the container of the new button.
        TInterfaceRef<TIComponentInterface> Inside(FormIntf->CreateComponent(Panel.Get(), "TButton", 5, 70, 75, 25));
        EXPECT_EQ(dynamic_cast<TControl*>(Inside->GetComponentHandle())->Parent(), Panel->GetComponentHandle());
        // The panel's interface counts the controls inside it; this count includes the button just
        // created.
        EXPECT_EQ(Panel->GetComponentCount(), 4) << "a container's components are the controls in it";
        TInterfaceRef<TIComponentInterface> Button(FormIntf->FindComponent("btnNew"));
        // A button passed as the container cannot take controls, so the label goes one level up to
        // the button's parent.
        TInterfaceRef<TIComponentInterface> Beside(FormIntf->CreateComponent(Button.Get(), "TLabel", -1, -1, -1, -1));
        EXPECT_EQ(dynamic_cast<TControl*>(Beside->GetComponentHandle())->Parent(), Panel->GetComponentHandle())
            << "a button takes no controls: the new one goes into the button's container";

        // Deleted, the first name is free again and the field is gone.
        Designer.SelectComponent(Created);
        Headless::PressKey(Form, VK_DELETE);
        EXPECT_EQ(Designer.GetRoot()->FindComponent("Label1"), nullptr);
        EXPECT_EQ(Declarations(Unit).find(Case.LabelField), String::npos);
        // The interface obtained at creation outlives the component but now returns no handle.
        EXPECT_FALSE(Label->GetComponentHandle()) << "the deleted component's interface is inert";
        // Names are chosen as the lowest free number, not from a counter, so Label1 comes back.
        TInterfaceRef<TIComponentInterface> Again(Create("frmMain", "TLabel"));
        EXPECT_EQ(Again->GetComponentHandle()->Name(), "Label1");
        TearDown();
    }
}

// The unit of every component placed comes into the form's unit once, a package's or another
// unit's as the framework's: the developer's project compiles.
TEST_F(FormDesignerTest, APlacedComponentBringsItsUnitOnce)
{
    struct TLanguageCase {
        TIdeEdition Edition;
        const char* Unit;
        const char* Declarations;
        // Only the Delphi case loads the test package, which supplies the two dialog classes.
        bool LoadPackage; // built for the Delphi 3 edition
        std::vector<const char*> Classes;
        const char* Before;
        const char* After;
    };
    const TLanguageCase Cases[] = {
        {TIdeEdition::Delphi3, "Main.pas", "Main.pas", true,
         {"TStringGrid", "TButton", "TDrawGrid", "TmlOpenDialog", "TmlSaveDialog"}, "  StdCtrls, ExtCtrls;\r\n",
         "  StdCtrls, ExtCtrls, Grids, mlDialog;\r\n"},
        {TIdeEdition::CBuilder5, "Main.cpp", "Main.h", false,
         {"TStringGrid", "TButton", "TDrawGrid", "TCounterGauge", "TCounterGauge"}, "#include <ExtCtrls.hpp>\r\n",
         "#include <ExtCtrls.hpp>\r\n#include <Grids.hpp>\r\n#include <Gauges.hpp>\r\n"},
    };
    for (const TLanguageCase& Case : Cases) {
        SCOPED_TRACE(Case.Unit);
        OpenExample(Case.Edition);
        if (Case.LoadPackage)
            Environment->LoadPackage(IDE_TEST_PACKAGE);
        Open(Case.Unit);
        const String Before = Declarations(Case.Declarations);
        // The original unit must hold the line the additions extend, or the comparison below means
        // nothing.
        ASSERT_NE(Before.find(Case.Before), String::npos);
        std::vector<String> Names;
        for (const char* ClassName : Case.Classes) {
            // Names are recorded because the designer chooses them, and the clean-up below removes
            // each field line by name.
            TInterfaceRef<TIComponentInterface> Placed(Create("frmMain", ClassName));
            Names.push_back(Placed->GetComponentHandle()->Name());
        }
        const String After = Declarations(Case.Declarations);
        EXPECT_NE(After.find(Case.After), String::npos) << After;
        // Without the fields and the units it is the text it was.
        String Rest = StringReplace(After, Case.After, Case.Before, {});
        for (const String& Name : Names) {
            const std::size_t At = Rest.find(Name);
            ASSERT_NE(At, String::npos) << Name;
            // This is the start of the line holding the name. If the name were on the first line,
            // rfind returns npos and npos + 1 wraps to 0, the start of the text.
            const std::size_t Start = Rest.rfind('\n', At) + 1;
            // Erases from the line start through its newline, taking out the whole field line
            // including CRLF.
            Rest.erase(Start, Rest.find('\n', At) + 1 - Start);
        }
        // What is left must equal the original, so the designer changed nothing beyond the units
        // and the fields.
        EXPECT_EQ(Rest, Before);
        TearDown();
    }
}

TEST_F(FormDesignerTest, AConstructorThatRaisesLeavesNothingBehind)
{
    OpenExample(TIdeEdition::Delphi3);
    TFormDesigner& Designer = Open("Main.pas");
    const String Before = Declarations("Main.pas");
    const Integer Count = Designer.GetRoot()->ComponentCount();
    // The component's own exception passes out of CreateComponent unchanged.
    EXPECT_THROW(Create("frmMain", "TRefusingComponent"), EComponentError);
    // A class name that is not registered raises a different exception.
    EXPECT_THROW(Create("frmMain", "TNoSuchClass"), EClassNotFound);
    // After both failures the form, the declarations and the modified flag are all as they were.
    EXPECT_EQ(Designer.GetRoot()->ComponentCount(), Count);
    EXPECT_EQ(Declarations("Main.pas"), Before);
    EXPECT_FALSE(Environment->FindModule(FileIn("Main.pas"))->Modified());
}

TEST_F(FormDesignerTest, RenamesFollowInTheUnitAndTheProjectSource)
{
    OpenExample(TIdeEdition::Delphi3);
    TFormDesigner& Designer = Open("Main.pas");
    TComponent* Root = Designer.GetRoot();
    // Renaming a component renames its field in the declarations.
    Root->FindComponent("lbOrders")->SetName("lbWeek");
    EXPECT_NE(Declarations("Main.pas").find("    lbWeek: TListBox;\r\n"), String::npos);
    EXPECT_EQ(Declarations("Main.pas").find("lbOrders:"), String::npos);
    // The name is taken by another component, so SetName throws and the rename is refused.
    EXPECT_THROW(Root->FindComponent("lbWeek")->SetName("btnNew"), EComponentError) << "a name is unique";

    // Renaming the root also renames its class, following the "T" + name pattern, here to
    // TfrmWeek.
    Root->SetName("frmWeek");
    EXPECT_EQ(Root->ClassName(), "TfrmWeek");
    const String Unit = Implementation("Main.pas");
    // The class heading, the form variable and the method headings are all rewritten, and no
    // TfrmMain is left.
    EXPECT_NE(Unit.find("  TfrmWeek = class(TForm)\r\n"), String::npos);
    EXPECT_NE(Unit.find("  frmWeek: TfrmWeek;\r\n"), String::npos);
    EXPECT_NE(Unit.find("procedure TfrmWeek.FormCreate(Sender: TObject);"), String::npos);
    EXPECT_EQ(Unit.find("TfrmMain"), String::npos);
    const String Project = Environment->ProjectSource()->Unit().Text();
    // The project source follows: the form's comment in the uses clause and the CreateForm call
    // both change.
    EXPECT_NE(Project.find("Main in 'Main.pas' {frmWeek},"), String::npos);
    EXPECT_NE(Project.find("Application.CreateForm(TfrmWeek, frmWeek);"), String::npos);
    EXPECT_EQ(Designer.GetMethodName(GetMethodProp(Root, GetPropInfo(Root, "OnCreate"))), "FormCreate")
        << "the renamed class keeps the bindings";
    // The form file on disk keeps the old name until the module is saved.
    EXPECT_NE(ReadFormDefinitionFile(FileIn("Main.dfm")).Definition.Name, "frmWeek") << "nothing is written before a save";
    Environment->SaveModule(*Environment->FindModule(FileIn("Main.pas")));
    EXPECT_EQ(ReadFormDefinitionFile(FileIn("Main.dfm")).Definition.ClassName, "TfrmWeek");
}

// Builds method type data for a procedure taking one parameter of type TObject and returning
// nothing. The caller supplies the parameter as its language spells it: "Sender" for Pascal,
// "*Sender" for C++.
std::vector<Byte> EventTypeData(const char* Parameter)
{
    return MethodTypeData({mkProcedure, {{{}, Parameter, "TObject"}}, ""});
}

// A form class that implements interfaces names them after its ancestor; the designer finds it
// all the same, creates its methods and components, and knows a data module by its ancestor.
TEST_F(FormDesignerTest, AFormClassDeclaredWithInterfacesIsDesignedAsAnyOther)
{
    struct TLanguageCase {
        TIdeEdition Edition;
        const char* Ext;
        const char* Declarations;
        const char* Parameter;
        const char* Heading;
        const char* WithInterfaces;
    };
    // Heading is the declaration as the example file has it, and WithInterfaces is the same
    // declaration with IOrderView after the ancestor. Both take the class and the ancestor name
    // without its "T".
    const TLanguageCase Cases[] = {
        {TIdeEdition::Delphi3, ".pas", ".pas", "Sender", "%s = class(T%s)", "%s = class(T%s, IOrderView)"},
        {TIdeEdition::CBuilder3, ".cpp", ".h", "*Sender", "%s : public T%s", "%s : public T%s, public IOrderView"},
    };
    for (const TLanguageCase& Case : Cases) {
        SCOPED_TRACE(Case.Ext);
        OpenExample(Case.Edition);
        for (const char* Ancestor : {"Form", "DataModule"}) {
            // The form case uses the Main unit and TfrmMain; the data module case uses Data and
            // TdmOrders.
            const String Unit = String(SameText(Ancestor, "Form") ? "Main" : "Data");
            const String Class = String(SameText(Ancestor, "Form") ? "TfrmMain" : "TdmOrders");
            const String File = FileIn(Unit + Case.Declarations);
            // For the Pascal form case this gives "TfrmMain = class(TForm, IOrderView)".
            const String Declared = Format(Case.WithInterfaces, {Class, String(Ancestor)});
            const String Text = ReadFileBytes(File);
            // The heading is rewritten on disk before anything opens, so the designer reads the
            // interface list from the start.
            WriteFileAtomically(File, StringReplace(Text, Format(Case.Heading, {Class, String(Ancestor)}), Declared, {}));
            // Makes sure the replacement happened; otherwise the test would pass on the unchanged
            // heading.
            ASSERT_NE(ReadFileBytes(File).find(Declared), String::npos);
        }
        TFormDesigner& Form = Open(String("Main") + Case.Ext);
        // The designer has to find the form class behind the interface list to put a method into
        // it.
        Form.CreateMethod("FormShow", EventTypeData(Case.Parameter));
        EXPECT_TRUE(Form.MethodExists("FormShow"));
        TInterfaceRef<TIComponentInterface> Label(Create("frmMain", "TLabel"));
        ASSERT_TRUE(Label);
        EXPECT_EQ(Environment->FindModule(FileIn(String("Main") + Case.Ext))->Disagreement(), "");

        TFormDesigner& DataModule = Open(String("Data") + Case.Ext);
        // The ancestor TDataModule is still recognised with IOrderView after it.
        EXPECT_TRUE(DataModule.IsDataModule());
        EXPECT_TRUE(DataModule.GetRoot()->InheritsFrom(TDataModule::StaticClass()));
        DataModule.CreateMethod("DataModuleCreate", EventTypeData(Case.Parameter));
        EXPECT_TRUE(DataModule.MethodExists("DataModuleCreate"));
        // The streamed message is built only when the expectation fails, that is when Errors has
        // an entry, so front() then has an element to return.
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        TearDown();
    }
}

TEST_F(FormDesignerTest, CreateMethodWritesOneDeclarationAndOneEmptyBody)
{
    struct TMethodCase {
        TIdeEdition Edition;
        const char* Unit;
        const char* Parameter;
        const char* Declaration;
        const char* Bodies;
    };
    // Declaration is the block of method declarations expected in the class. Bodies is the exact
    // tail of the implementation: the new bodies follow the existing code in the order of
    // creation.
    const TMethodCase Cases[] = {
        {TIdeEdition::Delphi3, "Customer.pas", "Sender",
         "    procedure btnOKClick(Sender: TObject);\r\n    procedure FormShow(Sender: TObject);\r\n"
         "    procedure UpdateStrings;\r\n  private",
         "    ModalResult := mrNone;\r\n  end;\r\nend;\r\n\r\n"
         "procedure TfrmCustomer.FormShow(Sender: TObject);\r\nbegin\r\n\r\nend;\r\n\r\n"
         "procedure TfrmCustomer.UpdateStrings;\r\nbegin\r\n\r\nend;\r\n\r\nend.\r\n"},
        {TIdeEdition::CBuilder3, "Customer.cpp", "*Sender",
         "    void __fastcall btnOKClick(TObject *Sender);\r\n    void __fastcall FormShow(TObject *Sender);\r\n"
         "    void __fastcall UpdateStrings();\r\nprivate:",
         "//---------------------------------------------------------------------------\r\n"
         "void __fastcall TfrmCustomer::FormShow(TObject *Sender)\r\n{\r\n\r\n}\r\n"
         "//---------------------------------------------------------------------------\r\n"
         "void __fastcall TfrmCustomer::UpdateStrings()\r\n{\r\n\r\n}\r\n"
         "//---------------------------------------------------------------------------\r\n"},
    };
    for (const TMethodCase& Case : Cases) {
        OpenExample(Case.Edition);
        TFormDesigner& Designer = Open(Case.Unit);
        const std::vector<Byte> Event = EventTypeData(Case.Parameter);
        // The returned method's Data is the root form, the object the event will be called on.
        const TMethod Method = Designer.CreateMethod("FormShow", Event);
        EXPECT_EQ(Method.Data, Designer.GetRoot());
        // Empty type data gives a procedure with no parameters.
        Designer.CreateMethod("UpdateStrings", MethodTypeData({}));
        const String Once = Implementation(Case.Unit);
        // Creating an existing name returns the method already there instead of a second one.
        const TMethod Again = Designer.CreateMethod("FormShow", Event);
        EXPECT_EQ(Again, Method) << "an existing method comes back";
        EXPECT_EQ(Implementation(Case.Unit), Once) << "and gets no second body";
        // Method names are looked up without regard to case.
        EXPECT_TRUE(Designer.MethodExists("formshow"));

        // For C++, declarations are checked in the header.
        const String Declared = Declarations(Case.Edition == TIdeEdition::Delphi3 ? Case.Unit : "Customer.h");
        EXPECT_NE(Declared.find(Case.Declaration), String::npos) << Declared;
        const String Bodies = Case.Bodies;
        // Checked first, so substr below never starts before the text.
        ASSERT_GE(Once.size(), Bodies.size());
        EXPECT_EQ(Once.substr(Once.size() - Bodies.size()), Bodies) << "bodies in order of creation, at the end";

        // Assigned to the form's event, the method streams by name.
        TComponent* Root = Designer.GetRoot();
        // Binding the method to OnShow makes the definition write the event as a property.
        SetMethodProp(Root, GetPropInfo(Root, "OnShow"), Method);
        const TFormObject Written = Designer.Definition();
        ASSERT_NE(Written.FindProperty("OnShow"), nullptr);
        // An event is streamed as the method's name, not as an address.
        EXPECT_EQ(Written.FindProperty("OnShow")->Value.Str, "FormShow");
        // The bytes end before a full method type is read, so CreateMethod throws EDesignError.
        EXPECT_THROW(Designer.CreateMethod("Bad", std::vector<Byte>{0, 1, 0, 5, 'S'}), EDesignError)
            << "type data that ends early";
        TearDown();
    }
}

TEST_F(FormDesignerTest, ASavedChangeDiffersFromTheOriginalFileOnlyWhereTheChangeIs)
{
    OpenExample(TIdeEdition::Delphi3);
    const String Original = ReadFileBytes(FileIn("Main.dfm"));
    TFormDesigner& Designer = Open("Main.pas");
    SetStrProp(Designer.GetRoot()->FindComponent("btnNew"), "Caption", "&New order...");
    ASSERT_TRUE(ToolServices->SaveFile(FileIn("Main.pas")));
    String Saved = ReadFileBytes(FileIn("Main.dfm"));

    // The resource header is the same but for the size of the stream after it.
    const std::size_t Stream = Original.find("TPF0");
    ASSERT_NE(Stream, String::npos);
    ASSERT_EQ(Saved.find("TPF0"), Stream);
    // The header must match except for its last 4 bytes, which hold the stream size.
    EXPECT_EQ(Saved.substr(0, Stream - 4), Original.substr(0, Stream - 4));
    // Reads the size little-endian. The top byte is widened to Cardinal before the shift by 24, so
    // a byte of 0x80 or more does not overflow int.
    const Cardinal Size = Byte(Saved[Stream - 4]) | Byte(Saved[Stream - 3]) << 8 | Byte(Saved[Stream - 2]) << 16 |
                          static_cast<Cardinal>(Byte(Saved[Stream - 1])) << 24;
    // The size counts every byte from the signature to the end of the file.
    EXPECT_EQ(Size, Saved.size() - Stream);
    // The original size bytes are put back so the diff below sees only changes inside the stream.
    Saved.replace(Stream - 4, 4, Original.substr(Stream - 4, 4));

    // Length of the common prefix of the two files.
    std::size_t Prefix = 0;
    while (Prefix < Original.size() && Prefix < Saved.size() && Original[Prefix] == Saved[Prefix])
        ++Prefix;
    std::size_t Suffix = 0;
    // The suffix is bounded by what is left after the prefix in both files, so the two never
    // overlap.
    while (Suffix < Original.size() - Prefix && Suffix < Saved.size() - Prefix &&
           Original[Original.size() - 1 - Suffix] == Saved[Saved.size() - 1 - Suffix])
        ++Suffix;
    // Only the caption's length byte and text changed.
    const String Changed = Saved.substr(Prefix, Saved.size() - Prefix - Suffix);
    // At most 14 bytes may differ: one length byte plus the 13 characters of "&New order...".
    EXPECT_LE(Changed.size(), String("\x0D&New order...").size()) << "changed: " << Changed;
    EXPECT_NE(Saved.find("&New order..."), String::npos);
    // The new caption is three bytes longer than the old one, and nothing else changed size.
    EXPECT_EQ(Saved.size(), Original.size() + 3);
}

TEST_F(FormDesignerTest, ADataModuleIsDesignedInAFormThatHostsIt)
{
    OpenExample(TIdeEdition::CBuilder5);
    TFormDesigner& Designer = Open("Data.cpp");
    auto* Module = dynamic_cast<TDataModule*>(Designer.GetRoot());
    ASSERT_NE(Module, nullptr);
    EXPECT_EQ(Module->ClassName(), "TdmOrders");
    // In C++ Builder 5 the data module is owned by a form that hosts it on screen.
    auto* Host = dynamic_cast<TCustomForm*>(Module->Owner());
    ASSERT_NE(Host, nullptr);
    // The hosting form's Designer is the data module's designer, so the designer is reached
    // through the hosting form.
    EXPECT_EQ(Host->Designer(), &Designer) << "the expert finds the designer through the hosting form";
    EXPECT_EQ(TPoint({Host->Left(), Host->Top()}), TPoint({300, 200}));
    // Non-visual components show as icons placed at the positions in the form file.
    EXPECT_EQ(Designer.ComponentPosition(Module->FindComponent("tmrAutoSave")), TPoint({24, 16}))
        << "an icon shows where the form file puts it";
    EXPECT_EQ(Designer.ComponentPosition(Module->FindComponent("dlgOpen")), TPoint({88, 16}));
    // Only non-visual components can be placed on a data module, so creating a button raises
    // EDesignError.
    EXPECT_THROW(Create("dmOrders", "TButton"), EDesignError) << "controls cannot go on a data module";

    // A click on a component's icon selects it; the component editor's Edit runs on a double click.
    TComponentIcon* Icon = Designer.IconOf(Module->FindComponent("dlgOpen"));
    // Clicking an icon selects the component it stands for.
    Headless::Click(Icon);
    EXPECT_EQ(Designer.GetSelection(), Module->FindComponent("dlgOpen"));
    TInterfaceRef<TIComponentInterface> Timer(Create("dmOrders", "TTimer"));
    EXPECT_EQ(Timer->GetComponentHandle()->Name(), "Timer1");
    // For C++ the field goes into the header, like on a form.
    EXPECT_NE(Declarations("Data.h").find("    TTimer *Timer1;\r\n"), String::npos);
}

TEST_F(FormDesignerTest, AFormFileThatCannotBeReadIsReportedAndNothingOpens)
{
    OpenExample(TIdeEdition::Delphi3);
    const String Good = ReadFileBytes(FileIn("Customer.dfm"));
    // Three ways a form file can fail: bytes that are no form at all, a good file cut in half, and
    // an empty file.
    const std::pair<const char*, String> Cases[] = {
        {"no form definition at all", "not a form file"},
        {"cut short", Good.substr(0, Good.size() / 2)},
        {"empty", ""},
    };
    for (const auto& [Name, Bytes] : Cases) {
        // Each case overwrites the form file before Customer.pas is opened again.
        WriteFileAtomically(FileIn("Customer.dfm"), Bytes);
        Errors.clear();
        // Opening must fail, leave the unit closed and report exactly one error.
        EXPECT_FALSE(ToolServices->OpenFile(FileIn("Customer.pas"))) << Name;
        EXPECT_FALSE(ToolServices->IsFileOpen(FileIn("Customer.pas"))) << Name;
        EXPECT_EQ(Errors.size(), 1u) << Name;
    }
    // With the good file restored, the unit opens, so a failed open leaves nothing behind that
    // blocks the next one.
    WriteFileAtomically(FileIn("Customer.dfm"), Good);
    EXPECT_TRUE(ToolServices->OpenFile(FileIn("Customer.pas")));
}

// A form holding a class the framework does not know opens with a placeholder in its place, and
// a text form opens as well; saving writes each back in its own format, the placeholder as it was.
TEST_F(FormDesignerTest, FormsWithUnknownClassesAndTextFormsOpenAndSaveWithoutLoss)
{
    OpenExample(TIdeEdition::Delphi3);
    TFormObject Unknown = ReadFormDefinitionFile(FileIn("Customer.dfm")).Definition;
    // A reference into Unknown, so the changes below edit its first child and Grid.Name stays
    // available for the lookups later on.
    TFormObject& Grid = Unknown.Children[0];
    Grid.ClassName = "TThirdPartyGrid";
    // The added property is unknown to the grid's real class, so it must survive only as data kept
    // with the placeholder.
    Grid.Properties.push_back({"GridLineColor", TFormValue::IdentValue("clSilver")});
    // The first case is binary bytes with the unknown class. The second is the unchanged
    // definition written as a text form.
    const std::pair<const char*, String> Cases[] = {
        {"a class the framework does not know", FormDefinitionBytes(Unknown)},
        {"the text form", WriteTextForm(ReadFormDefinitionFile(FileIn("Customer.dfm")).Definition)},
    };
    // Each case starts from the unit as it was: the one before saved a new field into it.
    const String Unit = ReadFileBytes(FileIn("Customer.pas"));
    for (const auto& [Name, Bytes] : Cases) {
        SCOPED_TRACE(Name);
        WriteFileAtomically(FileIn("Customer.dfm"), Bytes);
        // Both files are rewritten on each pass, so the second case does not see the label field
        // the first one saved.
        WriteFileAtomically(FileIn("Customer.pas"), Unit);
        Errors.clear();
        ASSERT_TRUE(ToolServices->OpenFile(FileIn("Customer.pas")));
        EXPECT_TRUE(Errors.empty());
        // Parsing the same bytes gives the expected child to compare against after saving.
        const TFormObject Read = ParseFormFile(Bytes).Root;
        TComponent* Root = Environment->FindModule(FileIn("Customer.pas"))->Designer()->GetRoot();
        // Only the case whose first child names TThirdPartyGrid gets a placeholder; in the text
        // form the class is known.
        EXPECT_EQ(IsPlaceholder(Root->FindComponent(Grid.Name)), Read.Children[0].ClassName == "TThirdPartyGrid");
        // The new label gives the save a change to write.
        TInterfaceRef<TIComponentInterface> Label(Create("frmCustomer", "TLabel"));
        ASSERT_TRUE(ToolServices->SaveFile(FileIn("Customer.pas")));

        const TFormDefinitionFile Saved = ReadFormDefinitionFile(FileIn("Customer.dfm"));
        // The saved file keeps the format it was read in.
        EXPECT_EQ(Saved.Format.Format, TestFormFormat(Bytes)) << "saved in the format it was read in";
        // Returns the saved child's text form by name, or "none" when no child has that name.
        auto Child = [&](const String& ChildName) -> String {
            for (const TFormObject& C : Saved.Definition.Children)
                if (C.Name == ChildName)
                    return WriteTextForm(C);
            return "none";
        };
        EXPECT_EQ(Child(Grid.Name), WriteTextForm(Read.Children[0])) << "what was read is written back as it was";
        EXPECT_NE(Child("Label1"), "none");
        // Closing lets the next case open the unit afresh.
        ASSERT_TRUE(ToolServices->CloseFile(FileIn("Customer.pas")));
    }
}

} // namespace
