/*
 * Tests form streaming: definitions in text or binary become TFormObject trees, and those trees
 * round-trip through TReader and TWriter. The reader creates components by class name, sets
 * published and defined properties, binds fields and methods by name, resolves references (even
 * forward ones and ones into other roots) and calls Loaded once each, in read order. The writer
 * walks the component tree, skips defaults and values it cannot read back, and in descendant mode
 * writes only what differs from an ancestor form. Inherited forms read the definitions registered
 * for each class level in turn. LoadLog records Loaded calls, and TFilerControl::Live counts live
 * controls so the error tests can check that a failed read frees what it created.
 */
#include "vcl/Filer.h"
#include "vcl/FormResources.h"
#include "vcl/Stream.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records each Loaded call in the order it happens. FilerTest::SetUp clears it before every test.
std::vector<String> LoadLog;

// Definitions name these values and set elements directly, as in "Align = faTop" or "[fsBold,
// fsItalic]". A plain integer for an enumeration is refused.
VCL_ENUM(TFilerAlign, faNone, faTop, faBottom, faClient)
VCL_ENUM(TFilerFontStyle, fsBold, fsItalic, fsUnderline)
VCL_SET(TFilerFontStyles, TFilerFontStyle)

// A font-like sub-object with properties of its own.
class TFilerFont : public TPersistent {
    VCL_CLASS(TFilerFont, TPersistent)
public:
    String Name;
    Integer Size = 10;
    TFilerFontStyles Style;
    void Assign(TPersistent* Source) override
    {
        // Only another TFilerFont is copied field by field. Any other source goes to
        // TPersistent::Assign.
        auto* Other = dynamic_cast<TFilerFont*>(Source);
        if (!Other)
            return TPersistent::Assign(Source);
        Name = Other->Name;
        Size = Other->Size;
        Style = Other->Style;
    }
};

class TFilerItem : public TCollectionItem {
    VCL_CLASS(TFilerItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    String Caption;
    Integer Width = 50;
};

class TFilerPanel;

// A component publishing every kind of property the streaming system handles.
class TFilerControl : public TComponent {
    VCL_CLASS(TFilerControl, TComponent)
public:
    // The string list, font and collection are created here and freed in the destructor. The
    // property setters copy into them, so the control keeps the same sub-objects for its lifetime.
    explicit TFilerControl(TComponent* AOwner)
        : TComponent(AOwner), FLines(new TStringList), FFont(new TFilerFont),
          FItems(new TOwnedCollection(this, TFilerItem::StaticClass()))
    {
        // Live is incremented here and decremented in the destructor. A read that fails must bring
        // it back to its value before the read.
        ++Live;
    }
    ~TFilerControl() override
    {
        --Live;
        FLines->Free();
        FFont->Free();
        FItems->Free();
    }

    Integer Width = 100;
    String Caption;
    bool Visible = true;
    TFilerAlign Align = faNone;
    TFilerFontStyles Styles;
    double Ratio = 0;
    char Hotkey = 0;
    WideString WideHint;
    Byte Level = 0;
    Int64 Serial = 0;
    // Handle starts at 7 and is declared without a setter. Its declaration makes it read-only to
    // the reader and leaves it out when writing.
    Integer Handle = 7;
    Integer Secret = 0;
    TNotifyEvent OnClick;

    TStrings* GetLines() const { return FLines; }
    void SetLines(TStrings* Value)
    {
        // The count lets the reading test check that the reader fills the existing list in place,
        // without calling this setter.
        ++LinesSetterCalls;
        FLines->Assign(Value);
    }
    TFilerFont* GetFont() const { return FFont; }
    void SetFont(TFilerFont* Value) { FFont->Assign(Value); }
    TOwnedCollection* GetItems() const { return FItems; }
    void SetItems(TOwnedCollection* Value) { FItems->Assign(Value); }
    TComponent* GetBuddy() const { return FBuddy; }
    void SetBuddy(TComponent* Value)
    {
        FBuddy = Value;
        // Records whether the reference arrived while the component was still loading.
        // FreeNotification makes Notification clear FBuddy when the buddy is destroyed.
        BuddySetWhileLoading = IsLoading();
        if (Value)
            Value->FreeNotification(this);
    }
    TFilerItem* Item(Integer Index) const { return static_cast<TFilerItem*>(FItems->Items(Index)); }

    TFilerPanel* ParentPanel = nullptr;
    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;
    // Only a control placed in a panel reports a parent, so only such controls are written inside
    // their panel's definition.
    bool HasParent() const override { return ParentPanel != nullptr; }

    void Loaded() override
    {
        TComponent::Loaded();
        LoadLog.push_back(Name() + " loaded");
    }

    bool BuddySetWhileLoading = false;
    int LinesSetterCalls = 0;
    static int Live;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // Base handling first. Then a destroyed buddy is dropped, so GetBuddy never returns a
        // freed component.
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FBuddy)
            FBuddy = nullptr;
    }

private:
    TStringList* FLines;
    TFilerFont* FFont;
    TOwnedCollection* FItems;
    TComponent* FBuddy = nullptr;
};
int TFilerControl::Live = 0;

// A container: the controls placed in it are written inside its definition.
class TFilerPanel : public TFilerControl {
    VCL_CLASS(TFilerPanel, TFilerControl)
public:
    using TFilerControl::TFilerControl;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override
    {
        // Scans every component the root owns and reports those whose parent component is this
        // panel. The writer then nests them inside the panel's definition, even though the root
        // owns them.
        for (Integer I = 0; I < Root->ComponentCount(); ++I)
            if (Root->Components(I)->GetParentComponent() == this)
                Proc(Root->Components(I));
    }
};

void TFilerControl::SetParentComponent(TComponent* Value)
{
    // A parent that is not a TFilerPanel yields nullptr, which leaves the control without a
    // parent.
    ParentPanel = dynamic_cast<TFilerPanel*>(Value);
}

TComponent* TFilerControl::GetParentComponent() const
{
    return ParentPanel;
}

// Root class for most tests. Its Field entries receive children by component name, and
// Button1Click is the published method that OnClick can name.
class TFilerForm : public TComponent {
    VCL_CLASS(TFilerForm, TComponent)
public:
    using TComponent::TComponent;
    String Caption;
    TFilerPanel* Panel1 = nullptr;
    TFilerControl* Button1 = nullptr;
    TFilerControl* Edit1 = nullptr;
    TFilerPanel* ActivePanel = nullptr;
    int Clicks = 0;
    void Button1Click(TObject*) { ++Clicks; }
    void Loaded() override
    {
        TComponent::Loaded();
        LoadLog.push_back(Name() + " loaded");
    }
};

// An inherited form: its ancestor's definition, then its own.
class TFilerBaseForm : public TFilerForm {
    VCL_CLASS(TFilerBaseForm, TFilerForm)
public:
    using TFilerForm::TFilerForm;
};

class TFilerDerivedForm : public TFilerBaseForm {
    VCL_CLASS(TFilerDerivedForm, TFilerBaseForm)
public:
    using TFilerBaseForm::TFilerBaseForm;
};

class TFilerBrokenForm : public TFilerBaseForm {
    VCL_CLASS(TFilerBrokenForm, TFilerBaseForm)
public:
    using TFilerBaseForm::TFilerBaseForm;
};

// Streams two values of its own beside its published ones: a number and a block of bytes.
class TFilerNote : public TFilerControl {
    VCL_CLASS(TFilerNote, TFilerControl)
public:
    using TFilerControl::TFilerControl;
    Int64 Stamp = 0;
    String Blob;

protected:
    void DefineProperties(TFiler* Filer) override
    {
        TFilerControl::DefineProperties(Filer);
        // The last argument tells the writer whether there is anything to write: nothing is
        // written for a zero Stamp or an empty Blob. When writing against an ancestor, a
        // difference from it is written even when this is false; the descendant test checks this
        // with an emptied Blob.
        Filer->DefineProperty(
            "Stamp", [this](TReader& Reader) { Stamp = Reader.ReadInteger(); },
            [this](TWriter& Writer) { Writer.WriteInteger(Stamp); }, Stamp != 0);
        Filer->DefineBinaryProperty(
            "Blob", [this](TStream& Stream) { Blob = ReadAll(Stream); },
            [this](TStream& Stream) { Stream.WriteBuffer(Blob.data(), static_cast<Int64>(Blob.size())); },
            !Blob.empty());
    }

private:
    static String ReadAll(TStream& Stream)
    {
        // Reads everything from the current position to the end of the stream as the Blob's bytes.
        String Bytes(static_cast<size_t>(Stream.Size() - Stream.Position()), '\0');
        Stream.ReadBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
        // One fixed content is refused with EReadError. The error test uses it to check that
        // failures inside a defined property are prefixed with the component and property name.
        if (Bytes == "bad")
            throw EReadError("Blob rejected");
        return Bytes;
    }
};

VCL_IMPLEMENT_CLASS(TFilerNote);
VCL_IMPLEMENT_CLASS(TFilerFont);
VCL_IMPLEMENT_CLASS(TFilerItem);
VCL_IMPLEMENT_CLASS(TFilerControl);
VCL_IMPLEMENT_CLASS(TFilerPanel);
VCL_IMPLEMENT_CLASS(TFilerForm);
VCL_IMPLEMENT_CLASS(TFilerBaseForm);
VCL_IMPLEMENT_CLASS(TFilerDerivedForm);
VCL_IMPLEMENT_CLASS(TFilerBrokenForm);

void TFilerFont::DeclareProperties(TClassInfo& c)
{
    c.Property("Name", &TFilerFont::Name, &TFilerFont::Name);
    // A value equal to its Default is not written. For example, Width 100 on a control is skipped
    // by the writer.
    c.Property("Size", &TFilerFont::Size, &TFilerFont::Size).Default(10);
    c.Property("Style", &TFilerFont::Style, &TFilerFont::Style).Default(0);
}

void TFilerItem::DeclareProperties(TClassInfo& c)
{
    c.Property("Caption", &TFilerItem::Caption, &TFilerItem::Caption);
    c.Property("Width", &TFilerItem::Width, &TFilerItem::Width).Default(50);
}

// The writer emits properties in this declaration order, as the expected texts show, e.g. Caption
// before Items.
void TFilerControl::DeclareProperties(TClassInfo& c)
{
    c.Property("Width", &TFilerControl::Width, &TFilerControl::Width).Default(100);
    c.Property("Caption", &TFilerControl::Caption, &TFilerControl::Caption);
    c.Property("Visible", &TFilerControl::Visible, &TFilerControl::Visible).Default(1);
    c.Property("Align", &TFilerControl::Align, &TFilerControl::Align).Default(faNone);
    c.Property("Styles", &TFilerControl::Styles, &TFilerControl::Styles).Default(0);
    c.Property("Ratio", &TFilerControl::Ratio, &TFilerControl::Ratio);
    c.Property("Hotkey", &TFilerControl::Hotkey, &TFilerControl::Hotkey).Default(0);
    c.Property("WideHint", &TFilerControl::WideHint, &TFilerControl::WideHint);
    c.Property("Level", &TFilerControl::Level, &TFilerControl::Level).Default(0);
    c.Property("Serial", &TFilerControl::Serial, &TFilerControl::Serial).Default(0);
    // A null setter makes the property read-only. Reading "Handle = 5" raises "Property Handle is
    // read-only", and the writer leaves it out.
    c.Property("Handle", &TFilerControl::Handle, nullptr);
    // Stored(false) keeps Secret out of written definitions whatever its value.
    c.Property("Secret", &TFilerControl::Secret, &TFilerControl::Secret).Stored(false);
    c.Property("Font", &TFilerControl::GetFont, &TFilerControl::SetFont);
    c.Property("Buddy", &TFilerControl::GetBuddy, &TFilerControl::SetBuddy);
    c.Property("OnClick", &TFilerControl::OnClick, &TFilerControl::OnClick);
    // Lines and Items are streamed through their sub-objects, as "Lines.Strings" and "Items = <
    // ... >". Items appears as "Items = <>" even when it is empty.
    c.Property("Lines", &TFilerControl::GetLines, &TFilerControl::SetLines);
    c.Property("Items", &TFilerControl::GetItems, &TFilerControl::SetItems);
}

void TFilerPanel::DeclareProperties(TClassInfo&) {}
void TFilerNote::DeclareProperties(TClassInfo&) {}

void TFilerForm::DeclareProperties(TClassInfo& c)
{
    c.Property("Caption", &TFilerForm::Caption, &TFilerForm::Caption);
    // ActivePanel is a reference typed as TFilerPanel. Naming a component of another class is
    // refused when the reference is resolved.
    c.Property("ActivePanel", &TFilerForm::ActivePanel, &TFilerForm::ActivePanel);
    c.Field("Panel1", &TFilerForm::Panel1);
    c.Field("Button1", &TFilerForm::Button1);
    c.Field("Edit1", &TFilerForm::Edit1);
    c.Method("Button1Click", &TFilerForm::Button1Click);
}

void TFilerBaseForm::DeclareProperties(TClassInfo&) {}
void TFilerDerivedForm::DeclareProperties(TClassInfo&) {}
void TFilerBrokenForm::DeclareProperties(TClassInfo&) {}

// The constants make registration run during static initialisation, before any test asks for these
// classes' definitions.
const bool BaseFormResource = RegisterFormResource("TFilerBaseForm", R"(object BaseForm: TFilerBaseForm
  Caption = 'Base'
  object Button1: TFilerControl
    Caption = 'OK'
    Width = 50
  end
end
)");

// The "inherited" blocks change the ancestor's components: Button1 gets a new caption, and Edit1
// is added with a reference to the inherited Button1.
const bool DerivedFormResource = RegisterFormResource("TFilerDerivedForm", R"(inherited DerivedForm: TFilerDerivedForm
  Caption = 'Derived'
  inherited Button1: TFilerControl
    Caption = 'Yes'
  end
  object Edit1: TFilerControl
    Buddy = Button1
  end
end
)");

// Edit1 is created before the inherited Button1 block fails. Both levels' components must be freed
// when the read raises.
const bool BrokenFormResource = RegisterFormResource("TFilerBrokenForm", R"(inherited BrokenForm: TFilerBrokenForm
  object Edit1: TFilerControl
  end
  inherited Button1: TFilerControl
    NoSuchProperty = 1
  end
end
)");

using TFormPtr = std::unique_ptr<TFilerForm, TFreeDeleter>;

String FixturePath(const String& Name)
{
    // TML_TEST_DATA is a macro that supplies the test data directory.
    return String(TML_TEST_DATA) + "/forms/" + Name;
}

TFormPtr ReadForm(const TFormObject& Definition, TFilerForm* Root = nullptr)
{
    // With a null Root, the root is created from the definition's class name. With a given Root,
    // that object is filled. Either way the result is owned by the returned pointer.
    return TFormPtr(static_cast<TFilerForm*>(TReader(Definition).ReadRootComponent(Root)));
}

TFormPtr ReadFormText(const String& Text)
{
    return ReadForm(ReadTextForm(Text));
}

TFormObject WriteForm(TComponent* Root)
{
    TWriter Writer;
    Writer.WriteRootComponent(Root);
    return Writer.Tree();
}

// The tests' texts have LF line breaks.
String WriteFormText(TComponent* Root)
{
    return WriteTextForm(WriteForm(Root), {"\n"});
}

TFilerControl* Control(TComponent* Root, const String& Name)
{
    // Returns nullptr when no component has that name or when it is not a TFilerControl.
    return dynamic_cast<TFilerControl*>(Root->FindComponent(Name));
}

class FilerTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLog.clear(); }
};

// --- Reading ---

TEST_F(FilerTest, ReadsAFormWithEveryKindOfProperty)
{
    TFormPtr Form = ReadFormText(ReadFileBytes(FixturePath("FilerForm.dfm")));
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Name(), "Form1");
    EXPECT_EQ(Form->Caption, "Main window");
    // Panel1, Button1 and Edit1 are all owned by the root, even though Button1 sits inside Panel1.
    ASSERT_EQ(Form->ComponentCount(), 3);

    // Children are owned by the root, named, in the owner's fields, placed in their container.
    ASSERT_NE(Form->Panel1, nullptr);
    ASSERT_NE(Form->Button1, nullptr);
    ASSERT_NE(Form->Edit1, nullptr);
    EXPECT_EQ(Form->Panel1->Owner(), Form.get());
    EXPECT_EQ(Form->Button1->Owner(), Form.get());
    EXPECT_EQ(Form->Button1->ParentPanel, Form->Panel1);
    EXPECT_EQ(Form->Panel1->ParentPanel, nullptr);

    TFilerPanel* Panel = Form->Panel1;
    EXPECT_EQ(Panel->Width, 300);
    EXPECT_EQ(Panel->Align, faTop);
    EXPECT_EQ(Panel->GetFont()->Name, "Serif");
    EXPECT_EQ(Panel->GetFont()->Size, 12);
    EXPECT_EQ(Panel->GetFont()->Style, (TFilerFontStyles{fsBold, fsItalic}));

    TFilerControl* Edit = Form->Edit1;
    EXPECT_FALSE(Edit->Visible);
    EXPECT_DOUBLE_EQ(Edit->Ratio, 0.5);
    EXPECT_EQ(Edit->WideHint, u"Grüße");
    EXPECT_EQ(Edit->Level, 200);
    EXPECT_EQ(Edit->Serial, 12345678901234);
    EXPECT_EQ(Edit->GetLines()->ToVector(), (std::vector<String>{"one", "two", ""}));
    EXPECT_EQ(Edit->LinesSetterCalls, 0) << "a string list is filled in place";
    ASSERT_EQ(Edit->GetItems()->Count(), 2);
    EXPECT_EQ(Edit->Item(0)->Caption, "A");
    EXPECT_EQ(Edit->Item(0)->Width, 50);
    EXPECT_EQ(Edit->Item(1)->Width, 80);

    TFilerControl* Button = Form->Button1;
    EXPECT_EQ(Button->Hotkey, 'K');
    // A forward reference, resolved after the whole form was read, while still loading.
    EXPECT_EQ(Button->GetBuddy(), Edit);
    EXPECT_TRUE(Button->BuddySetWhileLoading);
    Button->OnClick(Button);
    EXPECT_EQ(Form->Clicks, 1);
}

TEST_F(FilerTest, LoadingStateLastsTheReadAndLoadedComesInReadOrder)
{
    TFormPtr Form = ReadFormText(ReadFileBytes(FixturePath("FilerForm.dfm")));
    // The root's Loaded comes first, then each child's in the order the definition lists them.
    EXPECT_EQ(LoadLog, (std::vector<String>{"Form1 loaded", "Panel1 loaded", "Button1 loaded", "Edit1 loaded"}));
    for (TComponent* C : {static_cast<TComponent*>(Form.get()), Form->FindComponent("Panel1"), Form->FindComponent("Edit1")}) {
        EXPECT_FALSE(C->ComponentState().Contains(csLoading)) << C->Name();
        EXPECT_FALSE(C->ComponentState().Contains(csReading)) << C->Name();
    }
}

TEST_F(FilerTest, ReadRootComponentFillsAnExistingRoot)
{
    TFormPtr Form(new TFilerForm(nullptr));
    // Reading into an existing root also takes the root's name from the definition.
    TReader(ReadTextForm("object MainForm: TFilerForm\n  Caption = 'x'\n  object Button1: TFilerControl\n  end\nend"))
        .ReadRootComponent(Form.get());
    EXPECT_EQ(Form->Name(), "MainForm");
    EXPECT_EQ(Form->Caption, "x");
    EXPECT_NE(Form->Button1, nullptr);
}

TEST_F(FilerTest, ASecondInstanceBesideTheFirstGetsANameOfItsOwn)
{
    std::unique_ptr<TComponent, TFreeDeleter> Application(new TComponent(nullptr));
    TFormObject Definition = ReadTextForm("object Form1: TFilerForm\nend");
    auto* First = new TFilerForm(Application.get());
    auto* Second = new TFilerForm(Application.get());
    // Both forms share one owner, so the second read changes the name to "Form1_1" rather than
    // duplicating "Form1".
    TReader(Definition).ReadRootComponent(First);
    TReader(Definition).ReadRootComponent(Second);
    EXPECT_EQ(First->Name(), "Form1");
    EXPECT_EQ(Second->Name(), "Form1_1");
}

TEST_F(FilerTest, BinaryDefinitionsReadTheSame)
{
    String Text = ReadFileBytes(FixturePath("FilerForm.dfm"));
    // The text goes to binary and back through a tree. Writing the resulting components as text
    // must give the original file.
    TFormPtr Form = ReadForm(ReadBinaryForm(ObjectTextToBinary(Text)));
    EXPECT_EQ(WriteFormText(Form.get()), Text);
}

// --- References into other roots ---

TEST_F(FilerTest, ReferenceIntoARootNotYetLoadedWaitsForIt)
{
    // OtherForm has not been read yet, so the reference is held pending and Buddy stays null.
    TFormPtr Main = ReadFormText("object MainForm: TFilerForm\n"
                                 "  object Button1: TFilerControl\n"
                                 "    Buddy = OtherForm.Button9\n"
                                 "  end\n"
                                 "end\n");
    EXPECT_EQ(Main->Button1->GetBuddy(), nullptr);
    TFormPtr Other = ReadFormText("object OtherForm: TFilerForm\n  object Button9: TFilerControl\n  end\nend\n");
    EXPECT_EQ(Main->Button1->GetBuddy(), Control(Other.get(), "Button9"));
    // The writer names a component in another root as Root.Component.
    EXPECT_NE(WriteFormText(Main.get()).find("Buddy = OtherForm.Button9"), String::npos);

    // A root already loaded resolves at once.
    TFormPtr Third = ReadFormText("object ThirdForm: TFilerForm\n"
                                  "  object Button1: TFilerControl\n"
                                  "    Buddy = OtherForm.Button9\n"
                                  "  end\n"
                                  "end\n");
    EXPECT_EQ(Third->Button1->GetBuddy(), Control(Other.get(), "Button9"));
    EXPECT_TRUE(Third->Button1->BuddySetWhileLoading);
}

TEST_F(FilerTest, PendingReferencesAndLoadedRootsForgetWhatIsDestroyed)
{
    // The holder goes before the root it waits for arrives.
    TFormPtr Main = ReadFormText("object MainForm: TFilerForm\n"
                                 "  object Button1: TFilerControl\n"
                                 "    Buddy = LaterForm.Button9\n"
                                 "  end\n"
                                 "end\n");
    // Freeing the holder must drop its pending reference, so reading LaterForm afterwards does not
    // write into a freed control.
    Main.reset();
    TFormPtr Later = ReadFormText("object LaterForm: TFilerForm\n  object Button9: TFilerControl\n  end\nend\n");
    EXPECT_NE(Later, nullptr);

    // A destroyed root is not found by a later reference to its name.
    Later.reset();
    TFormPtr Referring = ReadFormText("object ReferringForm: TFilerForm\n"
                                      "  object Button1: TFilerControl\n"
                                      "    Buddy = LaterForm.Button9\n"
                                      "  end\n"
                                      "end\n");
    EXPECT_EQ(Referring->Button1->GetBuddy(), nullptr);
    Later = ReadFormText("object LaterForm: TFilerForm\n  object Button9: TFilerControl\n  end\nend\n");
    EXPECT_EQ(Referring->Button1->GetBuddy(), Control(Later.get(), "Button9"));
}

// --- Writing ---

TEST_F(FilerTest, WriterSkipsDefaultsEmptiesAndWhatCannotBeReadBack)
{
    TFormPtr Form(new TFilerForm(nullptr));
    Form->SetName("Form1");
    auto* Button = new TFilerControl(Form.get());
    Button->SetName("Button1");
    auto* Unnamed = new TFilerControl(Form.get());
    // Each of these values is one the writer must skip: a default, a read-only value, an unstored
    // value, a reference to a component with no name, and a handler that names no published
    // method.
    Button->Width = 100;            // the default
    Button->Handle = 42;            // read-only
    Button->Secret = 42;            // not stored
    Button->SetBuddy(Unnamed);      // no name to refer by
    Button->OnClick = [](TObject*) {}; // not a published method
    // The unnamed control is written as "object TFilerControl" with no name. Each control's empty
    // collection still appears as "Items = <>".
    EXPECT_EQ(WriteFormText(Form.get()), "object Form1: TFilerForm\n"
                                         "  object Button1: TFilerControl\n"
                                         "    Items = <>\n"
                                         "  end\n"
                                         "  object TFilerControl\n"
                                         "    Items = <>\n"
                                         "  end\n"
                                         "end\n");
}

TEST_F(FilerTest, WriterNamesMethodsAndReferences)
{
    TFormPtr Form(new TFilerForm(nullptr));
    Form->SetName("Form1");
    auto* Button = new TFilerControl(Form.get());
    Button->SetName("Button1");
    Button->OnClick = TNotifyEvent(Form.get(), &TFilerForm::Button1Click);
    // A reference to the control itself is written with the control's own name.
    Button->SetBuddy(Button);
    TFormObject Tree = WriteForm(Form.get());
    ASSERT_EQ(Tree.Children.size(), 1u);
    const TFormObject& Node = Tree.Children[0];
    ASSERT_NE(Node.FindProperty("OnClick"), nullptr);
    EXPECT_EQ(Node.FindProperty("OnClick")->Value.Str, "Button1Click");
    EXPECT_EQ(Node.FindProperty("Buddy")->Value.Str, "Button1");
}

// --- Round trips ---

TEST_F(FilerTest, TextToComponentsToTextIsTheSame)
{
    // Reading the fixture and writing it back must give byte-identical text, with the LF breaks
    // that WriteFormText uses.
    String Text = ReadFileBytes(FixturePath("FilerForm.dfm"));
    TFormPtr Form = ReadFormText(Text);
    EXPECT_EQ(WriteFormText(Form.get()), Text);
}

TEST_F(FilerTest, BinaryToComponentsToBinaryIsTheSame)
{
    String Binary = ObjectTextToBinary(ReadFileBytes(FixturePath("FilerForm.dfm")));
    TFormPtr Form = ReadForm(ReadBinaryForm(Binary));
    // Reading a binary definition and writing it back must give identical bytes.
    EXPECT_EQ(WriteBinaryForm(WriteForm(Form.get())), Binary);
}

// --- Errors ---

struct TReadErrorCase {
    const char* Name;
    String Body; // inside "object Form1: TFilerForm / object Button1: TFilerControl"
    String Message;
};

TEST_F(FilerTest, FailedReadsRaiseAndLeaveNothingBehind)
{
    // Each body is placed inside Button1, and Panel1 is read before it. The nested "object
    // Button1" therefore collides with the Button1 that already exists.
    const TReadErrorCase Cases[] = {
        {"unknown property", "Foo = 1", "Property Foo does not exist"},
        {"unknown nested property", "Font.Nme = 'x'", "Property Font.Nme does not exist"},
        {"nested through a non-object", "Width.X = 1", "Property Width.X does not exist"},
        {"string for an integer", "Width = 'abc'", "Invalid property value"},
        {"integer out of range", "Width = 4294967296", "Invalid property value"},
        {"byte out of range", "Level = 256", "Invalid property value"},
        {"two characters for a char", "Hotkey = 'ab'", "Invalid property value"},
        {"unknown enumeration value", "Align = faNowhere", "Invalid property value"},
        {"integer for an enumeration", "Align = 1", "Invalid property value"},
        {"unknown set element", "Styles = [fsBold, fsWide]", "Invalid property value"},
        {"lines without Strings", "Lines = ('a')", "Invalid property value"},
        {"a line that is no string", "Lines.Strings = ('a' 1)", "Invalid property value"},
        {"string for a reference", "Buddy = 'Edit1'", "Invalid property value"},
        {"unknown method", "OnClick = NoSuchClick", "Method NoSuchClick not found"},
        {"read-only property", "Handle = 5", "Property Handle is read-only"},
        {"unknown item property", "Items = <\n item\n Nope = 1\n end>", "Property Nope does not exist"},
        {"unknown class", "object X: TNoSuchClass\n end", "Class TNoSuchClass not found"},
        {"not a component class", "object X: TFilerFont\n end", "Class TFilerFont is not a component class"},
        {"duplicate name", "object Button1: TFilerControl\n end", "A component named Button1 already exists"},
        {"missing ancestor", "inherited Nowhere: TFilerControl\n end", "Ancestor for 'Nowhere' not found"},
    };
    for (const TReadErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFormObject Definition = ReadTextForm("object Form1: TFilerForm\n"
                                              "  object Panel1: TFilerPanel\n"
                                              "  end\n"
                                              "  object Button1: TFilerControl\n" +
                                              Case.Body + "\n  end\nend\n");
        int LiveBefore = TFilerControl::Live;

        // Created by class: everything goes.
        try {
            // With a null root the reader creates everything, so after the error Live must be back
            // where it was.
            ReadForm(Definition);
            ADD_FAILURE() << "no error";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        EXPECT_EQ(TFilerControl::Live, LiveBefore);

        // An existing root: the children it got go, the root stays, no longer loading.
        TFormPtr Form(new TFilerForm(nullptr));
        // If the read succeeds, it returns a pointer to the same object Form owns. Release keeps
        // the two owners from freeing it twice.
        EXPECT_THROW(ReadForm(Definition, Form.get()).release(), Exception);
        // After the failure the given root remains, but without the children the read created,
        // without its field set, and no longer loading or reading.
        EXPECT_EQ(Form->ComponentCount(), 0);
        EXPECT_EQ(Form->Button1, nullptr);
        EXPECT_FALSE(Form->IsLoading());
        EXPECT_FALSE(Form->ComponentState().Contains(csReading));
        EXPECT_EQ(TFilerControl::Live, LiveBefore);
    }
}

TEST_F(FilerTest, ReferenceOfTheWrongClassIsRefused)
{
    int LiveBefore = TFilerControl::Live;
    try {
        // Button1 is a TFilerControl, not the TFilerPanel that ActivePanel takes, so resolving the
        // reference fails. The created components are freed.
        ReadFormText("object Form1: TFilerForm\n"
                     "  ActivePanel = Button1\n"
                     "  object Button1: TFilerControl\n"
                     "  end\n"
                     "end\n");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Invalid property value");
    }
    EXPECT_EQ(TFilerControl::Live, LiveBefore);
    TFormPtr Form = ReadFormText("object Form1: TFilerForm\n"
                                 "  ActivePanel = Panel1\n"
                                 "  object Panel1: TFilerPanel\n"
                                 "  end\n"
                                 "end\n");
    // Panel1 comes after the reference in the text, so the forward reference is resolved once the
    // whole form has been read.
    EXPECT_EQ(Form->ActivePanel, Form->Panel1);
}

TEST_F(FilerTest, ReadErrorsFromABinaryDefinitionToo)
{
    // The type mismatch survives conversion to binary and is raised as EReadError when the binary
    // is read.
    String Binary = ObjectTextToBinary("object Form1: TFilerForm\n  object B: TFilerControl\n    Width = 'x'\n  end\nend");
    int LiveBefore = TFilerControl::Live;
    EXPECT_THROW(ReadForm(ReadBinaryForm(Binary)), EReadError);
    EXPECT_EQ(TFilerControl::Live, LiveBefore);
}

// --- Form definitions compiled into the program ---

TEST_F(FilerTest, InheritedFormReadsItsAncestorsDefinitionFirst)
{
    TFormPtr Form(new TFilerDerivedForm(nullptr));
    // Reads the TFilerBaseForm definition, then the TFilerDerivedForm one, stopping at TFilerForm.
    // It returns true because at least one definition was found.
    EXPECT_TRUE(InitInheritedComponent(Form.get(), TFilerForm::StaticClass()));
    EXPECT_EQ(Form->Name(), "DerivedForm");
    EXPECT_EQ(Form->Caption, "Derived");
    ASSERT_NE(Form->Button1, nullptr);
    EXPECT_EQ(Form->Button1->Caption, "Yes");
    EXPECT_EQ(Form->Button1->Width, 50) << "from the ancestor's definition";
    ASSERT_NE(Form->Edit1, nullptr);
    EXPECT_EQ(Form->Edit1->GetBuddy(), Form->Button1);
    // Button1 is created by the ancestor's definition and changed by the derived one, yet Loaded
    // runs for it only once.
    EXPECT_EQ(LoadLog, (std::vector<String>{"DerivedForm loaded", "Button1 loaded", "Edit1 loaded"}))
        << "Loaded once per component, after the last definition";
}

TEST_F(FilerTest, AncestorFormReadsOnlyItsOwnDefinition)
{
    TFormPtr Form(new TFilerBaseForm(nullptr));
    EXPECT_TRUE(InitInheritedComponent(Form.get(), TFilerForm::StaticClass()));
    EXPECT_EQ(Form->Caption, "Base");
    // Only the ancestor's Button1 exists, since the derived definition is not read for this class.
    EXPECT_EQ(Form->ComponentCount(), 1);

    TFormPtr Plain(new TFilerForm(nullptr));
    // No definition is registered for TFilerForm, so nothing is read and the call returns false.
    EXPECT_FALSE(InitInheritedComponent(Plain.get(), TFilerForm::StaticClass()));
}

TEST_F(FilerTest, FailedInheritedReadFreesWhatEveryLevelCreated)
{
    int LiveBefore = TFilerControl::Live;
    TFormPtr Form(new TFilerBrokenForm(nullptr));
    // The derived level's error comes after both levels have created components. All of them are
    // freed, and the form keeps none.
    EXPECT_THROW(InitInheritedComponent(Form.get(), TFilerForm::StaticClass()), EReadError);
    EXPECT_EQ(Form->ComponentCount(), 0);
    EXPECT_EQ(TFilerControl::Live, LiveBefore);
}

TEST_F(FilerTest, ReadComponentResByName)
{
    // Creates a new instance of the named class and reads its registered definition into it. A
    // name with nothing registered raises EResNotFound.
    TFormPtr Form(static_cast<TFilerForm*>(ReadComponentRes("TFilerBaseForm", nullptr)));
    EXPECT_EQ(Form->ClassName(), "TFilerBaseForm");
    EXPECT_EQ(Form->Caption, "Base");
    EXPECT_THROW(ReadComponentRes("TNoSuchForm", nullptr), EResNotFound);
}

// --- Properties a class streams itself ---

TEST_F(FilerTest, DefinedPropertiesAreWrittenAfterThePublishedOnesAndReadBack)
{
    TFormPtr Form(new TFilerForm(nullptr));
    Form->SetName("Form1");
    auto* Note = new TFilerNote(Form.get());
    Note->SetName("Note1");
    Note->Caption = "c";
    Note->Stamp = 42;
    Note->Blob = String("\x00\xFF", 2);
    auto* Quiet = new TFilerNote(Form.get());
    Quiet->SetName("Note2");
    const String Text = WriteFormText(Form.get());
    // Stamp and Blob follow the published properties. The two bytes are written as hex in braces.
    // Note2 writes neither, since its Stamp is 0 and its Blob empty.
    EXPECT_EQ(Text, "object Form1: TFilerForm\n"
                    "  object Note1: TFilerNote\n"
                    "    Caption = 'c'\n"
                    "    Items = <>\n"
                    "    Stamp = 42\n"
                    "    Blob = {00FF}\n"
                    "  end\n"
                    "  object Note2: TFilerNote\n"
                    "    Items = <>\n"
                    "  end\n"
                    "end\n");
    // The same checks run on the text itself and on the text converted to binary and back.
    for (const String& Definition : {Text, ObjectBinaryToText(ObjectTextToBinary(Text))}) {
        TFormPtr Again = ReadFormText(Definition);
        auto* ReadNote = dynamic_cast<TFilerNote*>(Again->FindComponent("Note1"));
        ASSERT_NE(ReadNote, nullptr);
        EXPECT_EQ(ReadNote->Stamp, 42);
        EXPECT_EQ(ReadNote->Blob, String("\x00\xFF", 2));
        EXPECT_EQ(WriteFormText(Again.get()), Text);
    }
}

TEST_F(FilerTest, ADefinedPropertyThatFailsNamesTheComponentAndProperty)
{
    const TReadErrorCase Cases[] = {
        {"string for a number", "Stamp = 'x'", "Error reading Note1.Stamp: Invalid property value"},
        {"number for bytes", "Blob = 5", "Error reading Note1.Blob: Invalid property value"},
        {"bytes refused", "Blob = {626164}", "Error reading Note1.Blob: Blob rejected"},
        {"neither published nor defined", "Stump = 1", "Property Stump does not exist"},
    };
    for (const TReadErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        int LiveBefore = TFilerControl::Live;
        try {
            ReadFormText("object Form1: TFilerForm\n  object Note1: TFilerNote\n" + Case.Body + "\n  end\nend\n");
            ADD_FAILURE() << "no error";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        EXPECT_EQ(TFilerControl::Live, LiveBefore);
    }
}

// --- Descendants of an inherited form ---

class FilerDescendantTest : public FilerTest {
protected:
    // The ancestor as the form designer holds it: read from its own definition.
    void SetUp() override
    {
        FilerTest::SetUp();
        // The ancestor is read from its own definition. The descendant writes below are compared
        // against it.
        Ancestor.reset(new TFilerBaseForm(nullptr));
        InitInheritedComponent(Ancestor.get(), TFilerForm::StaticClass());
    }

    // A descendant that is still what its ancestor's definition makes it.
    static TFormPtr FreshDescendant()
    {
        TFormPtr Form(new TFilerDerivedForm(nullptr));
        // Only the ancestor's definition is read, so the form starts out identical to the ancestor
        // apart from its class and name.
        TReader(ReadTextForm(*FindFormResource("TFilerBaseForm"))).ReadRootComponent(Form.get());
        Form->SetName("DerivedForm");
        return Form;
    }

    String WriteDescendant(TComponent* Form) const
    {
        TWriter Writer;
        // Properties and components equal to the ancestor's are left out, and inherited components
        // are written as "inherited" blocks.
        Writer.WriteDescendent(Form, Ancestor.get());
        return WriteTextForm(Writer.Tree(), {"\n"});
    }

    // Reads Text after the ancestor's definition, as a form of the descendant class does.
    static TFormPtr ReadDescendant(const String& Text)
    {
        TFormPtr Form(new TFilerDerivedForm(nullptr));
        // The definitions are read in list order into one root, the ancestor's first, as
        // InitInheritedComponent does with registered ones.
        TReader({ReadTextForm(*FindFormResource("TFilerBaseForm")), ReadTextForm(Text)}).ReadRootComponent(Form.get());
        return Form;
    }

    TFormPtr Ancestor;
};

TEST_F(FilerDescendantTest, OnlyTheChangedCaptionAndTheAddedControlAreWritten)
{
    TFormPtr Form = FreshDescendant();
    Form->Button1->Caption = "Yes";
    auto* Edit = new TFilerControl(Form.get());
    Edit->SetName("Edit1");
    Edit->SetBuddy(Form->Button1);
    const String Text = WriteDescendant(Form.get());
    EXPECT_EQ(Text, "inherited DerivedForm: TFilerDerivedForm\n"
                    "  inherited Button1: TFilerControl\n"
                    "    Caption = 'Yes'\n"
                    "  end\n"
                    "  object Edit1: TFilerControl\n"
                    "    Buddy = Button1\n"
                    "    Items = <>\n"
                    "  end\n"
                    "end\n");

    TFormPtr Again = ReadDescendant(Text);
    // Caption was not written, so the value from the ancestor's definition stands.
    EXPECT_EQ(Again->Caption, "Base") << "the ancestor's caption, not written again";
    ASSERT_NE(Again->Button1, nullptr);
    EXPECT_EQ(Again->Button1->Caption, "Yes");
    EXPECT_EQ(Again->Button1->Width, 50);
    ASSERT_NE(Again->Edit1, nullptr);
    EXPECT_EQ(Again->Edit1->GetBuddy(), Again->Button1);
    EXPECT_EQ(WriteDescendant(Again.get()), Text);
}

TEST_F(FilerDescendantTest, AnInheritedFormReadFromItsDefinitionsWritesItsOwnPartAgain)
{
    TFormPtr Form(new TFilerDerivedForm(nullptr));
    InitInheritedComponent(Form.get(), TFilerForm::StaticClass());
    // The caption differs from the ancestor's 'Base' and is written. Button1's width equals the
    // ancestor's 50 and is not.
    EXPECT_EQ(WriteDescendant(Form.get()), "inherited DerivedForm: TFilerDerivedForm\n"
                                           "  Caption = 'Derived'\n"
                                           "  inherited Button1: TFilerControl\n"
                                           "    Caption = 'Yes'\n"
                                           "  end\n"
                                           "  object Edit1: TFilerControl\n"
                                           "    Buddy = Button1\n"
                                           "  end\n"
                                           "end\n");
}

TEST_F(FilerDescendantTest, AValueIsWrittenWhenItDiffersFromTheAncestorsEvenIfItIsTheDefault)
{
    struct TCase {
        const char* Name;
        std::function<void(TFilerForm&)> Change;
        std::vector<String> Written; // the properties in Button1's inherited block
    };
    // Each case changes one value of the inherited Button1. Only that property may appear in
    // Button1's block. Sub-object and list changes are named by their nested paths such as
    // Font.Size.
    const TCase Cases[] = {
        {"nothing changed", [](TFilerForm&) {}, {}},
        {"width back to its default", [](TFilerForm& F) { F.Button1->Width = 100; }, {"Width"}},
        {"caption emptied", [](TFilerForm& F) { F.Button1->Caption.clear(); }, {"Caption"}},
        {"a sub-object's value", [](TFilerForm& F) { F.Button1->GetFont()->Size = 12; }, {"Font.Size"}},
        {"a line added", [](TFilerForm& F) { F.Button1->GetLines()->Add("x"); }, {"Lines.Strings"}},
        {"a handler bound", [](TFilerForm& F) { F.Button1->OnClick = TNotifyEvent(&F, &TFilerForm::Button1Click); },
         {"OnClick"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFormPtr Form = FreshDescendant();
        Case.Change(*Form);
        const String Text = WriteDescendant(Form.get());
        TFormObject Tree = ReadTextForm(Text);
        ASSERT_EQ(Tree.Children.size(), 1u);
        // Button1 is written as an inherited block even when nothing in it changed.
        EXPECT_TRUE(Tree.Children[0].Flags.Contains(ffInherited));
        std::vector<String> Written;
        for (const TFormProperty& Property : Tree.Children[0].Properties)
            Written.push_back(Property.Name);
        EXPECT_EQ(Written, Case.Written);
        EXPECT_EQ(WriteDescendant(ReadDescendant(Text).get()), Text) << "reads back to the same descendant";
    }
}

TEST_F(FilerDescendantTest, DefinedPropertiesAreComparedWithTheAncestorsToo)
{
    auto MakeForm = [](Int64 Stamp, const String& Blob) {
        TFormPtr Form(new TFilerForm(nullptr));
        Form->SetName("Form1");
        auto* Note = new TFilerNote(Form.get());
        Note->SetName("Note1");
        Note->Stamp = Stamp;
        Note->Blob = Blob;
        return Form;
    };
    TFormPtr Base = MakeForm(5, "ab");
    TFormPtr Descendant = MakeForm(5, "");
    TWriter Writer;
    // The two forms differ only in Blob. Stamp 5 equals the base's value and is left out. The Blob
    // cleared from "ab" is written as "{}", although an empty Blob alone writes nothing.
    Writer.WriteDescendent(Descendant.get(), Base.get());
    const String Text = WriteTextForm(Writer.Tree(), {"\n"});
    EXPECT_EQ(Text, "inherited Form1: TFilerForm\n"
                    "  inherited Note1: TFilerNote\n"
                    "    Blob = {}\n"
                    "  end\n"
                    "end\n")
        << "the same stamp is not written; the cleared bytes are";

    TFormPtr Again(new TFilerForm(nullptr));
    // The base tree is read first and supplies Stamp 5. The descendant text then empties Blob.
    TReader({WriteForm(Base.get()), ReadTextForm(Text)}).ReadRootComponent(Again.get());
    auto* Note = dynamic_cast<TFilerNote*>(Again->FindComponent("Note1"));
    ASSERT_NE(Note, nullptr);
    EXPECT_EQ(Note->Stamp, 5);
    EXPECT_EQ(Note->Blob, "");
}

} // namespace
