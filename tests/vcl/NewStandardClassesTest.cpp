// The shape, scroll box, scroll bar, track bar, static text, labeled edit and frame: their
// published properties in the designer's order, their form definitions, and what they do.
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TFormPtr = std::unique_ptr<TForm, TFreeDeleter>;

// Fixture shared by every test below; each test builds its own form or frame, so nothing carries
// from one test to the next except the registrations made in SetUp.
class NewStandardClassesTest : public ::testing::Test {
protected:
    // Runs before each test: the application is set up first, then the standard, extra,
    // common-control and frame classes are registered, so that a reader meeting a class name such
    // as TShape or TFrame in form text can create it.
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterComCtrls();
        RegisterFrames();
    }
    // Writes Root and everything it owns as a component tree, then renders that tree as form text
    // with "\n" line breaks, the same breaks the literal texts in the tests use, so a round trip
    // can be compared as one string.
    static String Save(TComponent* Root)
    {
        TWriter Writer;
        Writer.WriteRootComponent(Root);
        return WriteTextForm(Writer.Tree(), {"\n"});
    }
    // Looks Name up among Root's owned components; a wrong name or a component of another class
    // comes back as nullptr rather than a bad cast.
    template <class T> static T* Find(TComponent* Root, const char* Name)
    {
        return dynamic_cast<T*>(Root->FindComponent(Name));
    }
};

// Each class's published properties must come out of GetPropList in exactly the listed order,
// which is not alphabetical: the track bar lists Frequency after PopupMenu, and the scroll box
// lists Enabled before Color.
TEST_F(NewStandardClassesTest, EachPublishesTheDesignersOrder)
{
    // Pairs a class with the properties it publishes after the eight that every class here shares;
    // the loop puts those eight in front.
    const struct {
        TClass Class;
        std::vector<String> Names;
    } Cases[] = {
        {TShape::StaticClass(),
         {"Align", "Anchors", "Brush", "Enabled", "ParentShowHint", "Pen", "Shape", "ShowHint", "Visible",
          "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TScrollBar::StaticClass(),
         {"Align", "Anchors", "Ctl3D", "Enabled", "Kind", "LargeChange", "Max", "Min", "PageSize", "ParentShowHint",
          "PopupMenu", "Position", "ShowHint", "SmallChange", "TabOrder", "TabStop", "Visible", "OnChange",
          "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnScroll"}},
        {TTrackBar::StaticClass(),
         {"Align", "Anchors", "BorderWidth", "Ctl3D", "Enabled", "LineSize", "Max", "Min", "Orientation",
          "ParentShowHint", "PageSize", "PopupMenu", "Frequency", "Position", "SliderVisible", "SelEnd", "SelStart",
          "ShowHint", "TabOrder", "TabStop", "ThumbLength", "TickMarks", "TickStyle", "Visible", "OnChange",
          "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"}},
        {TStaticText::StaticClass(),
         {"Align", "Alignment", "Anchors", "AutoSize", "BorderStyle", "Caption", "Color", "Enabled", "FocusControl",
          "Font", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint",
          "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnMouseDown",
          "OnMouseMove", "OnMouseUp"}},
        {TLabeledEdit::StaticClass(),
         {"Anchors", "AutoSelect", "AutoSize", "BorderStyle", "CharCase", "Color", "Ctl3D", "EditLabel", "Enabled",
          "Font", "HideSelection", "LabelPosition", "LabelSpacing", "MaxLength", "ParentColor", "ParentFont",
          "ParentShowHint", "PasswordChar", "PopupMenu", "ReadOnly", "ShowHint", "TabOrder", "TabStop", "Text",
          "Visible", "OnChange", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TScrollBox::StaticClass(),
         {"Align", "Anchors", "AutoScroll", "BorderStyle", "Enabled", "Color", "Ctl3D", "Font", "ParentColor",
          "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
          "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TFrame::StaticClass(),
         {"Align", "Anchors", "AutoScroll", "Enabled", "Color", "Ctl3D", "Font", "ParentColor", "ParentFont",
          "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
          "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
    };
    for (const auto& Case : Cases) {
        // Names the class in any failure message, since all seven cases share one expectation.
        SCOPED_TRACE(Case.Class->Name());
        std::vector<String> Names;
        for (PPropInfo Prop : GetPropList(Case.Class))
            Names.push_back(Prop->Name);
        // The common head: every class checked starts with these eight, in this order.
        std::vector<String> Expected = {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};
        Expected.insert(Expected.end(), Case.Names.begin(), Case.Names.end());
        // Compares whole vectors, so a missing, extra or reordered property fails.
        EXPECT_EQ(Names, Expected);
    }
}

// Each as the designer writes it, with what a default one writes: it reads and writes back the same.
const String NewClassesText = "object Form1: TForm\n"
                              "  Left = 0\n"
                              "  Top = 0\n"
                              "  ClientHeight = 300\n"
                              "  ClientWidth = 400\n"
                              "  Color = clBtnFace\n"
                              "  Font.Charset = DEFAULT_CHARSET\n"
                              "  Font.Color = clWindowText\n"
                              "  Font.Height = -11\n"
                              "  Font.Name = 'Tahoma'\n"
                              "  Font.Style = []\n"
                              "  object Shape1: TShape\n"
                              "    Left = 8\n"
                              "    Top = 8\n"
                              "    Width = 65\n"
                              "    Height = 65\n"
                              "    Brush.Color = clYellow\n"
                              "    Pen.Width = 2\n"
                              "    Shape = stCircle\n"
                              "  end\n"
                              "  object ScrollBox1: TScrollBox\n"
                              "    Left = 80\n"
                              "    Top = 8\n"
                              "    Width = 185\n"
                              "    Height = 41\n"
                              "    TabOrder = 0\n"
                              "    object Button1: TButton\n"
                              "      Left = 4\n"
                              "      Top = 4\n"
                              "      Width = 75\n"
                              "      Height = 25\n"
                              "      Caption = 'Inside'\n"
                              "      TabOrder = 0\n"
                              "    end\n"
                              "  end\n"
                              "  object ScrollBar1: TScrollBar\n"
                              "    Left = 8\n"
                              "    Top = 80\n"
                              "    Width = 121\n"
                              "    Height = 17\n"
                              "    PageSize = 0\n"
                              "    Position = 30\n"
                              "    TabOrder = 1\n"
                              "  end\n"
                              "  object TrackBar1: TTrackBar\n"
                              "    Left = 8\n"
                              "    Top = 104\n"
                              "    Width = 150\n"
                              "    Height = 45\n"
                              "    Max = 20\n"
                              "    Position = 5\n"
                              "    TabOrder = 2\n"
                              "    TickMarks = tmBoth\n"
                              "  end\n"
                              "  object StaticText1: TStaticText\n"
                              "    Left = 8\n"
                              "    Top = 160\n"
                              "    Width = 66\n"
                              "    Height = 17\n"
                              "    Caption = 'StaticText1'\n"
                              "    TabOrder = 3\n"
                              "  end\n"
                              "  object LabeledEdit1: TLabeledEdit\n"
                              "    Left = 8\n"
                              "    Top = 200\n"
                              "    Width = 121\n"
                              "    Height = 21\n"
                              "    EditLabel.Width = 42\n"
                              "    EditLabel.Height = 13\n"
                              "    EditLabel.Caption = '&Surname'\n"
                              "    TabOrder = 4\n"
                              "    Text = 'Smith'\n"
                              "  end\n"
                              "end\n";

// Reading the form text into a fresh form and writing it back must give identical text, so the
// text holds exactly what the writer emits, including values it chooses to write such as the
// scroll bar's PageSize = 0.
TEST_F(NewStandardClassesTest, AFormOfTheNewClassesReadsAndWritesBackTheSame)
{
    TFormPtr Form(new TForm(nullptr, 0));
    // The form object already exists, so the reader fills it in rather than creating the root.
    TReader(ReadTextForm(NewClassesText)).ReadRootComponent(Form.get());
    EXPECT_EQ(Save(Form.get()), NewClassesText);

    auto* Edit = Find<TLabeledEdit>(Form.get(), "LabeledEdit1");
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->EditLabel()->Caption(), "&Surname");
    // The label sits on the edit's parent, the form, not inside the edit.
    EXPECT_EQ(Edit->EditLabel()->Parent(), Form.get());
    // Label bounds worked from the text: left 8 like the edit, bottom 197 leaving a 3-pixel gap
    // above the edit's top of 200, top 184 from the label's height of 13, right 50 from its width
    // of 42.
    EXPECT_EQ(Edit->EditLabel()->BoundsRect(), Rect(8, 200 - 13 - 3, 8 + 42, 200 - 3)) << "above the edit";
    // The label is reached only through EditLabel and is not found on the form by that name.
    EXPECT_EQ(Form->FindComponent("SubLabel"), nullptr) << "the label is the edit's part";
    // Button1 is nested under ScrollBox1 in the text, so reading makes the scroll box its parent.
    EXPECT_EQ(Find<TButton>(Form.get(), "Button1")->Parent(), Find<TScrollBox>(Form.get(), "ScrollBox1"));
    EXPECT_EQ(Find<TScrollBar>(Form.get(), "ScrollBar1")->Position(), 30);
    EXPECT_EQ(Find<TShape>(Form.get(), "Shape1")->Brush()->Color(), clYellow);
}

// The label's place follows the edit's bounds, LabelPosition and LabelSpacing, and is updated when
// any of them changes.
TEST_F(NewStandardClassesTest, TheLabelOfALabeledEditFollowsTheEdit)
{
    TFormPtr Form(new TForm(nullptr, 0));
    // Owned by the form, so it is freed along with it.
    auto* Edit = new TLabeledEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->EditLabel()->SetCaption("Name");
    // With a gap of 3 the label sits above the edit: left 100 matching the edit, bottom 47 = 50 -
    // 3.
    Edit->SetBounds(100, 50, 121, 21);
    const TRect Label = Edit->EditLabel()->BoundsRect();
    EXPECT_EQ(Label.Left, 100);
    EXPECT_EQ(Label.Bottom, 47);
    // Moved to the left, the label's right edge is 97 = 100 - 3.
    Edit->SetLabelPosition(lpLeft);
    EXPECT_EQ(Edit->EditLabel()->BoundsRect().Right, 97);
    // Hiding the edit hides its label too.
    Edit->SetVisible(false);
    EXPECT_FALSE(Edit->EditLabel()->Visible());
    // To the right with spacing 10, the label starts at 231 = 100 + 121 + 10, the edit's right
    // edge plus the gap.
    Edit->SetLabelPosition(lpRight);
    Edit->SetLabelSpacing(10);
    EXPECT_EQ(Edit->EditLabel()->Left(), 231);
}

// Both bars clamp a position set out of range, and each change of position fires OnChange once.
TEST_F(NewStandardClassesTest, AScrollBarAndATrackBarKeepTheirPositionInRangeAndTellOfChanges)
{
    TFormPtr Form(new TForm(nullptr, 0));
    auto* Bar = new TScrollBar(Form.get());
    Bar->SetParent(Form.get());
    std::vector<String> Log;
    // Reads the bar's position inside the handler, so the log shows the value after it has been
    // stored.
    Bar->OnChange = [&](TObject*) { Log.push_back("change " + IntToStr(Bar->Position())); };
    // OnScroll gets the proposed position by reference and may change it; capping it at 50 lets
    // the test see the bar stop short.
    Bar->OnScroll = [&](TObject*, TScrollCode, Integer& Position) {
        Log.push_back("scroll to " + IntToStr(Position));
        if (Position > 50)
            Position = 50;
    };
    Bar->SetPageSize(10);
    // With PageSize 10 the highest reachable position is 91, given by the message as Max -
    // PageSize + 1, so 200 is pulled down to it.
    Bar->SetPosition(200);
    EXPECT_EQ(Bar->Position(), 91) << "Max - PageSize + 1";
    Bar->SetLargeChange(20);
    Bar->SetPosition(40);
    // Drops the entries from the setup calls, so Log holds only what the user-driven moves below
    // produce.
    Log.clear();
    // A page down from 40 with LargeChange 20 proposes 60; OnScroll logs it and cuts it to 50, and
    // OnChange then reports 50.
    Bar->UserScroll(scPageDown);
    EXPECT_EQ(Bar->Position(), 50) << "OnScroll may hold the bar back";
    Word Key = VK_HOME;
    // Home takes the same path: OnScroll sees 0 and leaves it, and OnChange reports 0.
    Bar->HandleKeyDown(Key, {});
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Log, (std::vector<String>{"scroll to 60", "change 50", "scroll to 0", "change 0"}));
    // Turned upright, the bar takes 17 as its width, the same thickness as the horizontal scroll
    // bar in the form text.
    Bar->SetKind(sbVertical);
    EXPECT_EQ(Bar->Width(), 17) << "turned";

    auto* Track = new TTrackBar(Form.get());
    Track->SetParent(Form.get());
    Integer Changes = 0;
    Track->OnChange = [&](TObject*) { ++Changes; };
    // 15 lies beyond the track bar's range and is clamped to 10; this is the first change counted.
    Track->SetPosition(15);
    EXPECT_EQ(Track->Position(), 10);
    Key = VK_PRIOR;
    // Page Up moves the position down by 2, from 10 to 8, which is the second change.
    Track->HandleKeyDown(Key, {});
    EXPECT_EQ(Track->Position(), 8);
    EXPECT_EQ(Changes, 2);
}

// Square kinds draw a square whose side is the bounds' shorter side, centred along the longer one,
// and a thicker pen shrinks it.
TEST_F(NewStandardClassesTest, AShapesSquareKindsTakeTheShorterSideInTheMiddle)
{
    TFormPtr Form(new TForm(nullptr, 0));
    auto* Shape = new TShape(Form.get());
    // No parent is set, so FigureRect is worked from the bounds alone.
    Shape->SetBounds(0, 0, 100, 40);
    // The default kind fills the whole bounds.
    EXPECT_EQ(Shape->FigureRect(), Rect(0, 0, 100, 40));
    Shape->SetShape(stCircle);
    // A circle takes the shorter side, 40, and centres it: (100 - 40) / 2 = 30, giving 30 to 70.
    EXPECT_EQ(Shape->FigureRect(), Rect(30, 0, 70, 40));
    Shape->Pen()->SetWidth(4);
    // A 4-wide pen insets the figure by 2 on the top and left and leaves a 37-pixel square, still
    // offset 30 across: left 32, top 2, right 69, bottom 39.
    EXPECT_EQ(Shape->FigureRect(), Rect(2 + 30, 2, 2 + 30 + 37, 2 + 37));
}

// Form text whose root is a frame reads back into a frame and writes back unchanged; unlike the
// form above, the frame writes Width and Height rather than ClientWidth and ClientHeight, and it
// writes a TabOrder of its own.
TEST_F(NewStandardClassesTest, AFrameIsTheRootOfItsOwnFormFile)
{
    const String Text = "object Frame1: TFrame\n"
                        "  Left = 0\n"
                        "  Top = 0\n"
                        "  Width = 320\n"
                        "  Height = 240\n"
                        "  TabOrder = 0\n"
                        "  object StaticText1: TStaticText\n"
                        "    Left = 8\n"
                        "    Top = 8\n"
                        "    Width = 30\n"
                        "    Height = 17\n"
                        "    Caption = 'Hello'\n"
                        "    TabOrder = 0\n"
                        "  end\n"
                        "end\n";
    // Passing nullptr has the reader create the root from the class named in the text; the
    // unique_ptr then owns it and frees it with TFreeDeleter.
    std::unique_ptr<TComponent, TFreeDeleter> Frame(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr));
    // Stops here if the text's class did not yield a frame, before Save would use it.
    ASSERT_NE(dynamic_cast<TFrame*>(Frame.get()), nullptr);
    EXPECT_EQ(Save(Frame.get()), Text);
}

} // namespace
