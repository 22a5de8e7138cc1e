// What a reader does with what it cannot read: the error hook, placeholders for unknown classes,
// kept properties and children, and how the writer puts them back.
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Placeholders.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TFormPtr = std::unique_ptr<TForm, TFreeDeleter>;

// Turns each "\n" into "\r\n". The tests compare written text to their input byte for byte, and
// the writer ends lines with CR LF.
String Crlf(const String& Text)
{
    String Out;
    for (char C : Text)
        Out += C == '\n' ? String("\r\n") : String(1, C);
    return Out;
}

class ReaderKeepsUnknownTest : public ::testing::Test {
protected:
    // The tests' text uses classes from these units: TButton, TLabel, TEdit, TStatusBar, TMenuItem
    // and the rest.
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterComCtrls();
        RegisterMenus();
    }

    // Reads Text into a new TForm the way a host opens a developer's form.
    TFormPtr Open(const String& Text, TReader* Configured = nullptr)
    {
        TFormPtr Form(new TForm(nullptr, 0));
        TReader Local(ReadTextForm(Text));
        // A caller's reader is used as given, KeepUnknown included. Only the local reader keeps
        // unknown classes and properties.
        TReader& Reader = Configured ? *Configured : Local;
        if (!Configured)
            Reader.KeepUnknown = true;
        // The text is read into the TForm made here, so a root class the program lacks, such as
        // TForm1, raises no error.
        Reader.ReadRootComponent(Form.get());
        return Form;
    }

    static String Save(TComponent* Root)
    {
        TWriter Writer;
        Writer.WriteRootComponent(Root);
        return WriteTextForm(Writer.Tree());
    }
};

TEST_F(ReaderKeepsUnknownTest, AHandledErrorSkipsThePropertyOrTheObjectAndTheReadGoesOn)
{
    // The text holds an unknown root property, an unknown class with a known child, and a known
    // button with an unknown property and a cursor name that does not exist.
    const String Text = Crlf("object Form1: TForm1\n"
                             "  Gizmo = 3\n"
                             "  Caption = 'x'\n"
                             "  object Jv: TJvThing\n"
                             "    object Inner: TButton\n"
                             "    end\n"
                             "  end\n"
                             "  object Button2: TButton\n"
                             "    Flavor = 1\n"
                             "    Caption = 'ok'\n"
                             "    Cursor = crNowhere\n"
                             "  end\n"
                             "end\n");
    std::vector<String> Messages;
    TReader Reader(ReadTextForm(Text));
    // This reader does not set KeepUnknown. Setting Handled skips what failed and lets the read go
    // on.
    Reader.OnError = [&](TReader*, const String& Message, bool& Handled) {
        Messages.push_back(Message);
        Handled = true;
    };
    TFormPtr Form = Open(Text, &Reader);
    EXPECT_EQ(Form->Caption(), "x");
    EXPECT_EQ(Form->FindComponent("Jv"), nullptr);
    // The whole unknown object is skipped, so its known child is not made either.
    EXPECT_EQ(Form->FindComponent("Inner"), nullptr);
    auto* Button = dynamic_cast<TButton*>(Form->FindComponent("Button2"));
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->Caption(), "ok");
    // The errors come in the order of the text. Only one is raised for TJvThing, not for its
    // child.
    EXPECT_EQ(Messages, (std::vector<String>{"Error reading Form1.Gizmo: Property Gizmo does not exist",
                                             "Class TJvThing not found",
                                             "Error reading Button2.Flavor: Property Flavor does not exist",
                                             "Error reading Button2.Cursor: Invalid property value"}));

    // Unhandled, the first error ends the read and leaves nothing behind.
    TReader Strict(ReadTextForm(Text));
    // This hook leaves Handled false, so the first error is raised.
    Strict.OnError = [](TReader*, const String&, bool&) {};
    TFormPtr Empty(new TForm(nullptr, 0));
    EXPECT_THROW(Strict.ReadRootComponent(Empty.get()), EReadError);
    EXPECT_EQ(Empty->ComponentCount(), 0);
}

TEST_F(ReaderKeepsUnknownTest, AFormWithUnknownClassesAndPropertiesWritesBackByteForByte)
{
    // The text mixes known classes with unknown ones: a panel holding a button, a grid with views,
    // an inline frame with an inherited child, and a timer. It also has unknown properties on the
    // root, on a label and on a status bar panel item. The label's FocusControl names a component
    // that exists only inside the kept grid data.
    const String Text = Crlf("object Form1: TForm1\n"
                             "  Left = 10\n"
                             "  Top = 20\n"
                             "  Caption = 'Orders'\n"
                             "  ClientHeight = 300\n"
                             "  ClientWidth = 400\n"
                             "  Color = clBtnFace\n"
                             "  Font.Charset = DEFAULT_CHARSET\n"
                             "  Font.Color = clWindowText\n"
                             "  Font.Height = -11\n"
                             "  Font.Name = 'Tahoma'\n"
                             "  Font.Style = []\n"
                             "  Font.Quality = fqClearType\n"
                             "  Gizmo = 3\n"
                             "  OnCreate = FormCreate\n"
                             "  object Label1: TLabel\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 36\n"
                             "    Height = 13\n"
                             "    Caption = 'Label1'\n"
                             "    FocusControl = cxEdit1\n"
                             "    Sparkle = True\n"
                             "  end\n"
                             "  object RzPanel1: TRzPanel\n"
                             "    Left = 8\n"
                             "    Top = 30\n"
                             "    Width = 200\n"
                             "    Height = 100\n"
                             "    BorderOuter = fsFlat\n"
                             "    TabOrder = 0\n"
                             "    object Button1: TButton\n"
                             "      Left = 8\n"
                             "      Top = 8\n"
                             "      Width = 75\n"
                             "      Height = 25\n"
                             "      Caption = 'Go'\n"
                             "      TabOrder = 0\n"
                             "      OnClick = Button1Click\n"
                             "    end\n"
                             "  end\n"
                             "  object cxGrid1: TcxGrid\n"
                             "    Left = 8\n"
                             "    Top = 140\n"
                             "    Width = 300\n"
                             "    Height = 100\n"
                             "    TabOrder = 1\n"
                             "    object cxGrid1DBTableView1: TcxGridDBTableView\n"
                             "      object cxEdit1: TcxGridDBColumn\n"
                             "        Caption = 'Name'\n"
                             "      end\n"
                             "    end\n"
                             "    object cxGrid1Level1: TcxGridLevel\n"
                             "      GridView = cxGrid1DBTableView1\n"
                             "    end\n"
                             "  end\n"
                             "  inline Frame11: TFrame1\n"
                             "    Left = 220\n"
                             "    Top = 30\n"
                             "    Width = 150\n"
                             "    Height = 100\n"
                             "    TabOrder = 2\n"
                             "    inherited Edit1: TEdit\n"
                             "      Text = 'changed'\n"
                             "    end\n"
                             "  end\n"
                             "  object Edit2: TEdit\n"
                             "    Left = 8\n"
                             "    Top = 250\n"
                             "    Width = 121\n"
                             "    Height = 21\n"
                             "    TabOrder = 3\n"
                             "  end\n"
                             "  object StatusBar1: TStatusBar\n"
                             "    Left = 0\n"
                             "    Top = 281\n"
                             "    Width = 400\n"
                             "    Height = 19\n"
                             "    Panels = <\n"
                             "      item\n"
                             "        Glow = 2\n"
                             "        Width = 50\n"
                             "      end>\n"
                             "  end\n"
                             "  object JvTimer1: TJvTimer\n"
                             "    Interval = 5\n"
                             "    Left = 16\n"
                             "    Top = 264\n"
                             "  end\n"
                             "end\n");
    TFormPtr Form = Open(Text);
    // Everything that was not understood must be written back in its place, with its text
    // unchanged.
    EXPECT_EQ(Save(Form.get()), Text);

    // The placeholders stand where the designer put them, the known controls inside them are
    // the components they are.
    auto* Panel = dynamic_cast<TPlaceholderControl*>(Form->FindComponent("RzPanel1"));
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->PlaceholderClass(), "TRzPanel");
    // The rectangle comes from Left, Top, Width and Height: (8, 30) plus 200 x 100 gives (208,
    // 130).
    EXPECT_EQ(Panel->BoundsRect(), Rect(8, 30, 208, 130));
    auto* Button = dynamic_cast<TButton*>(Form->FindComponent("Button1"));
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->Parent(), Panel);
    EXPECT_EQ(Button->Caption(), "Go");
    EXPECT_EQ(Form->FindComponent("cxGrid1DBTableView1"), nullptr) << "a grid's views are kept as data";
    auto* Timer = dynamic_cast<TPlaceholderComponent*>(Form->FindComponent("JvTimer1"));
    ASSERT_NE(Timer, nullptr);
    // DesignInfo holds Top in the high 16 bits and Left in the low 16: Top 264 and Left 16 give
    // 264 << 16 | 16.
    EXPECT_EQ(Timer->DesignInfo(), 264 << 16 | 16);
    EXPECT_EQ(dynamic_cast<TEdit*>(Form->FindComponent("Edit2"))->TabOrder(), 3);
    // The root's class name is kept, so the form is written back as TForm1 though it was read into
    // a TForm.
    EXPECT_EQ(Form->KeptFormData()->ClassName, "TForm1");

    // The same form from its binary gives the same binary back.
    const String Binary = ObjectTextToBinary(Text);
    TFormPtr FromBinary(new TForm(nullptr, 0));
    TReader BinaryReader(ReadBinaryForm(Binary));
    // The binary path must also keep unknown items, so KeepUnknown is set on this reader as well.
    BinaryReader.KeepUnknown = true;
    BinaryReader.ReadRootComponent(FromBinary.get());
    TWriter Writer;
    Writer.WriteRootComponent(FromBinary.get());
    EXPECT_EQ(WriteBinaryForm(Writer.Tree()), Binary);
}

TEST_F(ReaderKeepsUnknownTest, AnUnknownObjectInsideAKnownComponentKeepsItsPlaceAmongTheChildren)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object MainMenu1: TMainMenu\n"
                             "    object File1: TMenuItem\n"
                             "      Caption = '&File'\n"
                             "      object Open1: TMenuItem\n"
                             "        Caption = '&Open'\n"
                             "      end\n"
                             "      object TBXItem1: TTBXItem\n"
                             "        Caption = 'Fancy'\n"
                             "      end\n"
                             "      object Exit1: TMenuItem\n"
                             "        Caption = 'E&xit'\n"
                             "      end\n"
                             "    end\n"
                             "  end\n"
                             "end\n");
    TFormPtr Form = Open(Text);
    auto* File = dynamic_cast<TMenuItem*>(Form->FindComponent("File1"));
    ASSERT_NE(File, nullptr);
    // Only Open1 and Exit1 are menu items. TBXItem1 is kept as data, not as a child.
    EXPECT_EQ(File->Count(), 2);
    const String Saved = Save(Form.get());
    // The kept item must come back between Open1 and Exit1, where the text had it.
    EXPECT_EQ(Saved.substr(Saved.find("object MainMenu1")), Text.substr(Text.find("object MainMenu1")));
}

TEST_F(ReaderKeepsUnknownTest, AKeptPropertyGivesWayToAValueSetSince)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object Label1: TLabel\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 36\n"
                             "    Height = 13\n"
                             "    Caption = 'Label1'\n"
                             "    FocusControl = Missing1\n"
                             "  end\n"
                             "  object Edit1: TEdit\n"
                             "    Left = 8\n"
                             "    Top = 30\n"
                             "    Width = 121\n"
                             "    Height = 21\n"
                             "    TabOrder = 0\n"
                             "  end\n"
                             "end\n");
    TFormPtr Form = Open(Text);
    auto* Label = dynamic_cast<TLabel*>(Form->FindComponent("Label1"));
    ASSERT_NE(Label, nullptr);
    // Missing1 names no component, so the property is left unset while its text is kept.
    EXPECT_EQ(Label->FocusControl(), nullptr);
    Label->SetFocusControl(dynamic_cast<TEdit*>(Form->FindComponent("Edit1")));
    const String Saved = Save(Form.get());
    EXPECT_NE(Saved.find("FocusControl = Edit1"), String::npos);
    // Once the property is set in code, the kept text for it is dropped and the current value is
    // written.
    EXPECT_EQ(Saved.find("Missing1"), String::npos);
}

TEST_F(ReaderKeepsUnknownTest, NonVisualComponentsKeepTheirDesignPosition)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object Timer1: TTimer\n"
                             "    Interval = 250\n"
                             "    Left = 16\n"
                             "    Top = 300\n"
                             "  end\n"
                             "  object Timer2: TTimer\n"
                             "    Top = 8\n"
                             "  end\n"
                             "  object Timer3: TTimer\n"
                             "  end\n"
                             "end\n");
    TFormPtr Form(new TForm(nullptr, 0));
    TReader(ReadTextForm(Text)).ReadRootComponent(Form.get());
    EXPECT_EQ(Form->FindComponent("Timer1")->DesignInfo(), 300 << 16 | 16);
    // Timer2 has no Left, which gives 0, so DesignInfo is 8 << 16. Timer3 has no position at all.
    EXPECT_EQ(Form->FindComponent("Timer2")->DesignInfo(), 8 << 16);
    const String Saved = Save(Form.get());
    // Positions are written as they were read, and Timer3 still gets none.
    EXPECT_EQ(Saved.substr(Saved.find("  object Timer1")), Text.substr(Text.find("  object Timer1")));
}

TEST_F(ReaderKeepsUnknownTest, CursorsAreReadAndWrittenByName)
{
    const struct {
        const char* Text;
        TCursor Cursor;
        const char* Written;
    } Cases[] = {
        {"crHandPoint", crHandPoint, "crHandPoint"}, {"crHourGlass", crHourGlass, "crHourGlass"},
        {"crSizeAll", crSizeAll, "crSizeAll"},       {"crSize", crSizeAll, "crSizeAll"},
        {"crNone", crNone, "crNone"},                {"-21", crHandPoint, "crHandPoint"},
        {"5", 5, "5"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const String Text = Crlf("object Form1: TForm1\n  object Label1: TLabel\n    Left = 0\n    Top = 0\n"
                                 "    Width = 65\n    Height = 17\n    Cursor = " + String(Case.Text) + "\n  end\nend\n");
        TFormPtr Form(new TForm(nullptr, 0));
        TReader(ReadTextForm(Text)).ReadRootComponent(Form.get());
        auto* Label = dynamic_cast<TLabel*>(Form->FindComponent("Label1"));
        EXPECT_EQ(Label->Cursor(), Case.Cursor);
        // Read, a cursor is written back as it was; set in code, by its name.
        auto* Made = new TLabel(Form.get());
        Made->SetName("Label2");
        Made->SetParent(Form.get());
        Made->SetCursor(Case.Cursor);
        const String Saved = Save(Form.get());
        // The label that was read keeps the cursor text of the file, so "crSize" and "-21" are
        // written unchanged.
        EXPECT_NE(Saved.find("    Cursor = " + String(Case.Text) + "\r\n  end\r\n  object Label2"), String::npos);
        // Label2 is the last child, so its Cursor line is followed by the end of the form.
        EXPECT_NE(Saved.find("Cursor = " + String(Case.Written) + "\r\n  end\r\nend"), String::npos);
    }
}

TEST_F(ReaderKeepsUnknownTest, AStatusBarKeepsItsTabOrderSlot)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object Button1: TButton\n"
                             "    Left = 0\n"
                             "    Top = 0\n"
                             "    Width = 75\n"
                             "    Height = 25\n"
                             "    TabOrder = 0\n"
                             "  end\n"
                             "  object StatusBar1: TStatusBar\n"
                             "    Left = 0\n"
                             "    Top = 194\n"
                             "    Width = 312\n"
                             "    Height = 19\n"
                             "    Panels = <>\n"
                             "  end\n"
                             "  object Edit1: TEdit\n"
                             "    Left = 0\n"
                             "    Top = 30\n"
                             "    Width = 121\n"
                             "    Height = 21\n"
                             "    TabOrder = 2\n"
                             "  end\n"
                             "end\n");
    TFormPtr Form(new TForm(nullptr, 0));
    TReader(ReadTextForm(Text)).ReadRootComponent(Form.get());
    // Edit1 keeps the TabOrder 2 the file gave it.
    EXPECT_EQ(dynamic_cast<TEdit*>(Form->FindComponent("Edit1"))->TabOrder(), 2);
    // The status bar's text has no TabOrder, yet it takes the free slot 1 between Button1 at 0 and
    // Edit1 at 2.
    EXPECT_EQ(dynamic_cast<TStatusBar*>(Form->FindComponent("StatusBar1"))->TabOrder(), 1);
}

TEST_F(ReaderKeepsUnknownTest, ComponentNamesBeyondAsciiAreNames)
{
    // The text starts with the UTF-8 byte order mark. The button's name is not ASCII, and its
    // caption is written as the character code #381.
    const String Text = "\xEF\xBB\xBF" + Crlf("object Form1: TForm1\n"
                                              "  object Tlačítko: TButton\n"
                                              "    Left = 0\n"
                                              "    Top = 0\n"
                                              "    Width = 75\n"
                                              "    Height = 25\n"
                                              "    Caption = #381\n"
                                              "    TabOrder = 0\n"
                                              "  end\n"
                                              "end\n");
    TFormPtr Form = Open(Text);
    ASSERT_NE(Form->FindComponent("Tlačítko"), nullptr);
    const String Saved = Save(Form.get());
    EXPECT_EQ(Saved.substr(0, 3), "\xEF\xBB\xBF");
    // The name and the #381 caption are written back exactly as they were read.
    EXPECT_EQ(Saved.substr(Saved.find("  object")), Text.substr(Text.find("  object")));
}

} // namespace
