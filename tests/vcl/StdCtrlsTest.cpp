/*
 * Exercises the standard controls (labels, edits, memos, buttons, check boxes, radio buttons, list
 * boxes and combo boxes) in a headless application. It checks published property order, text
 * editing, keyboard and mouse handling, owner drawing and round-trip form streaming. Most tests
 * use StdCtrlsFixture, which registers the control classes, clears the headless state and builds a
 * fresh form before each test, then frees it and clears the state again afterwards. Input goes
 * through Headless helpers that simulate keys, clicks and modal runs. Painting comes back as
 * TCanvasOp lists, which WithoutClips strips of clip changes before they are compared.
 * Table-driven tests loop over case structs under SCOPED_TRACE, creating and freeing one control
 * per case.
 */
#include "vcl/StdCtrls.h"

#include "vcl/Buttons.h"
#include "vcl/Clipbrd.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

// Gives each test a new form named "StdForm" and a helper that creates controls on it, so no state
// carries over between tests.
class StdCtrlsFixture : public ::testing::Test {
protected:
    // The application is initialised before the control classes are registered, and headless state
    // is cleared before the form exists. The caption "Std" is the same string the dialog-key test
    // passes to Headless::OnModal.
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterButtons();
        Headless::Reset();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("StdForm");
        Form->SetCaption("Std");
    }
    // Frees the form first and then clears the headless state, so the next test's SetUp starts
    // from the same empty state.
    void TearDown() override
    {
        Form.reset();
        Headless::Reset();
    }
    // Creates a control with the form as owner and the given container, or the form, as parent.
    // The raw pointer is not owned by the caller. Table-driven tests free each control before
    // adding the next one under the same name.
    template <class T> T* Add(const String& Name, TWinControl* Parent = nullptr)
    {
        T* Control = new T(Form.get());
        Control->SetName(Name);
        Control->SetParent(Parent ? Parent : Form.get());
        return Control;
    }

    // TFreeDeleter makes reset() release the form through Free rather than delete.
    FormPtr Form;
};

// What was drawn, without the clip changes of the paint's setup.
std::vector<TCanvasOp> WithoutClips(std::vector<TCanvasOp> Ops)
{
    // Only SetClipRect ops are dropped, and the order of everything else is kept, so tests can
    // still index ops by position.
    std::erase_if(Ops, [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::SetClipRect; });
    return Ops;
}

// Keeps the order GetPropList reports, because the published-order test compares whole vectors.
std::vector<String> PublishedNames(TClass Class)
{
    std::vector<String> Names;
    for (PPropInfo P : GetPropList(Class))
        Names.push_back(P->Name);
    return Names;
}

// --- Published properties ---

struct TPublishedCase {
    TClass Class;
    std::vector<String> Names; // after Name, Tag, Left, Top, Width, Height, Cursor, Hint
};

// Every class shares the eight leading properties built into Expected. Each case lists only what
// follows them, in exact order: the label's Layout after Transparent and the combo box's Style
// first and Items last are part of what is pinned.
TEST(StdCtrlsPublished, EachControlPublishesThePlatformsOrder)
{
    RegisterStdCtrls();
    const std::vector<TPublishedCase> Cases = {
        {TLabel::StaticClass(),
         {"Align", "Alignment", "Anchors", "AutoSize", "Caption", "Color", "Enabled", "FocusControl", "Font",
          "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint", "Transparent",
          "Layout", "Visible", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnMouseDown",
          "OnMouseMove", "OnMouseUp"}},
        {TEdit::StaticClass(),
         {"Anchors", "AutoSelect", "AutoSize", "BorderStyle", "CharCase", "Color", "Ctl3D", "Enabled", "Font",
          "HideSelection", "MaxLength", "ParentColor", "ParentFont", "ParentShowHint", "PasswordChar", "PopupMenu",
          "ReadOnly", "ShowHint", "TabOrder", "TabStop", "Text", "Visible", "OnChange", "OnClick", "OnDblClick",
          "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
          "OnMouseMove", "OnMouseUp"}},
        {TMemo::StaticClass(),
         {"Align", "Alignment", "Anchors", "BorderStyle", "Color", "Ctl3D", "Enabled", "Font", "HideSelection",
          "Lines", "MaxLength", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ReadOnly", "ScrollBars",
          "ShowHint", "TabOrder", "TabStop", "Visible", "WantReturns", "WantTabs", "WordWrap", "OnChange", "OnClick",
          "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
          "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TButton::StaticClass(),
         {"Anchors", "Cancel", "Caption", "Default", "Enabled", "Font", "ModalResult", "ParentFont",
          "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDragDrop",
          "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
          "OnMouseUp"}},
        {TCheckBox::StaticClass(),
         {"Alignment", "AllowGrayed", "Anchors", "Caption", "Checked", "Color", "Ctl3D", "Enabled", "Font",
          "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "State", "TabOrder", "TabStop",
          "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
          "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TRadioButton::StaticClass(),
         {"Alignment", "Anchors", "Caption", "Checked", "Color", "Ctl3D", "Enabled", "Font", "ParentColor",
          "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
          "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
          "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TGroupBox::StaticClass(),
         {"Align", "Anchors", "Caption", "Color", "Ctl3D", "Enabled", "Font", "ParentColor", "ParentFont",
          "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
          "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TListBox::StaticClass(),
         {"Align", "Anchors", "BorderStyle", "Color", "Columns", "Ctl3D", "Enabled", "ExtendedSelect", "Font",
          "IntegralHeight", "ItemHeight", "Items", "MultiSelect", "ParentColor", "ParentFont", "ParentShowHint",
          "PopupMenu", "ShowHint", "Sorted", "Style", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
          "OnDragDrop", "OnDragOver", "OnDrawItem", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
          "OnMeasureItem", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {TComboBox::StaticClass(),
         {"Style", "Anchors", "Color", "Ctl3D", "DropDownCount", "Enabled", "Font", "ItemHeight", "MaxLength",
          "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Sorted", "TabOrder", "TabStop",
          "Text", "Visible", "OnChange", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnDrawItem",
          "OnDropDown", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMeasureItem", "Items"}},
    };
    // PopupMenu is probed once on TButton and the result applied to every class. Where the
    // property is absent it is dropped from every expected list instead of failing each case.
    const bool HasPopupMenu = GetPropInfo(TButton::StaticClass(), "PopupMenu") != nullptr;
    for (const TPublishedCase& Case : Cases) {
        // Rebuilt per case, because each case's names are appended to this shared prefix.
        std::vector<String> Expected = {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};
        for (const String& Name : Case.Names)
            if (Name != "PopupMenu" || HasPopupMenu)
                Expected.push_back(Name);
        // The class name is streamed into the message so a failing case names its control.
        EXPECT_EQ(PublishedNames(Case.Class), Expected) << Case.Class->Name();
    }
}

// What the localization engine collects: the strings and the string lists.
TEST(StdCtrlsPublished, TextsAndListsAreStringsAndStringLists)
{
    // Only tkStrings-kind properties are collected, in declared order. Every class yields Name and
    // Hint, and then its one text property.
    const std::vector<std::pair<TClass, std::vector<String>>> Cases = {
        {TLabel::StaticClass(), {"Name", "Hint", "Caption"}},
        {TEdit::StaticClass(), {"Name", "Hint", "Text"}},
        {TButton::StaticClass(), {"Name", "Hint", "Caption"}},
        {TComboBox::StaticClass(), {"Name", "Hint", "Text"}},
    };
    for (const auto& [Class, Names] : Cases) {
        std::vector<String> Strings;
        for (PPropInfo P : GetPropList(Class, tkStrings))
            Strings.push_back(P->Name);
        EXPECT_EQ(Strings, Names) << Class->Name();
    }
    // The string-list properties are class-typed rather than tkStrings. They are recognised by
    // their class inheriting from TStrings, which is also how the streaming test's walk finds
    // them.
    for (auto [Class, Name] : {std::pair{TMemo::StaticClass(), "Lines"}, std::pair{TListBox::StaticClass(), "Items"},
                               std::pair{TComboBox::StaticClass(), "Items"}}) {
        PPropInfo P = GetPropInfo(Class, Name);
        ASSERT_NE(P, nullptr) << Class->Name();
        EXPECT_TRUE(P->PropType->ClassType->InheritsFrom(TStrings::StaticClass())) << Class->Name();
    }
    // Font is a class property that is not a string list, so it shows as tkClass and is skipped by
    // the string-list check.
    PPropInfo Font = GetPropInfo(TLabel::StaticClass(), "Font");
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->Kind(), tkClass);
}

// --- Labels ---

using StdCtrlsLabel = StdCtrlsFixture;

// Traced with 6-pixel characters and a 13-pixel line. "&Name:" measures as five characters because
// the accelerator marker is not drawn, giving 30 by 13 at (10,10). Right-justified, the same
// caption keeps the right edge at 110 and moves the left edge to 80. With wrapping at width 40,
// "aaa bbb" would need 42 pixels, so each word gets its own line: 3 × 13 = 39.
TEST_F(StdCtrlsLabel, AutoSizeMeasuresTheCaptionAndKeepsTheAlignedEdge)
{
    TLabel* Label = Add<TLabel>("Label1");
    Label->SetBounds(10, 10, 100, 40);
    Label->SetCaption("&Name:");
    EXPECT_EQ(Label->BoundsRect(), Rect(10, 10, 10 + 5 * 6, 10 + 13));
    // AutoSize is turned off first so SetBounds is not re-measured away before the alignment
    // changes.
    Label->SetAutoSize(false);
    Label->SetBounds(10, 10, 100, 40);
    Label->SetAlignment(taRightJustify);
    Label->SetAutoSize(true);
    EXPECT_EQ(Label->BoundsRect(), Rect(110 - 30, 10, 110, 23)) << "the right edge stays";
    Label->SetAutoSize(false);
    Label->SetAlignment(taLeftJustify);
    Label->SetWidth(40);
    Label->SetCaption("aaa bbb ccc");
    Label->SetWordWrap(true);
    Label->SetAutoSize(true);
    EXPECT_EQ(Label->Height(), 3 * 13) << "three wrapped lines";
}

// With tlCenter in a 33-pixel-high label, a 13-pixel line starts at (33 − 13) / 2 = 10. The
// background FillRect is expected before any text.
TEST_F(StdCtrlsLabel, PaintsWithLayoutAndTheAcceleratorFocusesItsControl)
{
    TLabel* Label = Add<TLabel>("Label1");
    TEdit* Edit = Add<TEdit>("Edit1");
    Label->SetAutoSize(false);
    Label->SetBounds(0, 0, 100, 33);
    Label->SetCaption("&Name");
    Label->SetLayout(tlCenter);
    Label->SetFocusControl(Edit);
    std::vector<TCanvasOp> Ops = WithoutClips(Headless::Paint(Label));
    ASSERT_FALSE(Ops.empty());
    EXPECT_EQ(Ops.front().Kind, TCanvasOpKind::FillRect);
    auto Text = std::find_if(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::TextOut; });
    ASSERT_NE(Text, Ops.end());
    EXPECT_EQ(Text->From.Y, (33 - 13) / 2);

    // DialogKey signals that the Alt+N accelerator was handled by setting Key to 0, after moving
    // focus to the label's FocusControl.
    Word Key = 'N';
    Form->DialogKey(Key, TShiftState{ssAlt});
    EXPECT_EQ(Key, 0);
    EXPECT_TRUE(Edit->Focused());
    // Freeing the edit must clear the label's FocusControl reference, not leave it pointing at the
    // freed control.
    Edit->Free();
    EXPECT_EQ(Label->FocusControl(), nullptr) << "a freed control is forgotten";
}

// --- Edits ---

struct TEditCase {
    const char* Name;
    // The text set before the case's Setup runs, and before OnChange is attached, so it is not
    // counted as a change.
    String Initial;
    // Start and length are byte offsets into the UTF-8 text, as the "UTF-8" and "backspace" cases
    // show.
    TTextSelection Selection;
    // Runs before focus and selection, for settings such as MaxLength, ReadOnly, CharCase, the
    // clipboard or OnKeyPress.
    std::function<void(TEdit*)> Setup;
    std::function<void(TEdit*)> Act;
    String Expected;
    // A byte offset. Typing "aé€" ends at 1 + 2 + 3 = 6.
    Integer ExpectedSelStart;
    // Counts OnChange calls. A nonzero count also means Modified is expected true.
    Integer ExpectedChanges;
};

using StdCtrlsEdit = StdCtrlsFixture;

TEST_F(StdCtrlsEdit, TypingPastingAndDeletingChangeTheTextAsAUserWould)
{
    // Type and Press return closures, so each table row can carry its action as a value.
    auto Type = [](const String& S) { return [S](TEdit* E) { Headless::TypeText(E, S); }; };
    auto Press = [](Word Key, TShiftState Shift = {}) { return [=](TEdit* E) { Headless::PressKey(E, Key, Shift); }; };
    auto None = [](TEdit*) {};
    // Worked rows: "MaxLength counts characters" allows two characters, so after "é" only one "€"
    // fits. That gives "é€" with the caret at 2 + 3 = 5 and a single change. "paste takes the
    // first line" inserts only "x" from "x\r\ny", between "<" and ">". The key-press row has the
    // handler set 'x' to 0, so that key makes no change.
    const std::vector<TEditCase> Cases = {
        {"typing inserts at the caret", "ad", {1, 0}, None, Type("bc"), "abcd", 3, 2},
        {"typing replaces the selection", "hello", {0, 5}, None, Type("x"), "x", 1, 1},
        {"UTF-8 text goes in whole", "", {0, 0}, None, Type("aé€"), "aé€", 6, 3},
        {"backspace removes a whole character", "aé", {3, 0}, None, Press(VK_BACK), "a", 1, 1},
        {"delete removes the character after the caret", "abc", {1, 0}, None, Press(VK_DELETE), "ac", 1, 1},
        {"shift+left extends, delete removes the selection", "abc", {3, 0}, None,
         [](TEdit* E) {
             Headless::PressKey(E, VK_LEFT, TShiftState{ssShift});
             Headless::PressKey(E, VK_LEFT, TShiftState{ssShift});
             Headless::PressKey(E, VK_DELETE);
         },
         "a", 1, 1},
        {"MaxLength cuts what is typed", "", {0, 0}, [](TEdit* E) { E->SetMaxLength(3); }, Type("abcdef"), "abc", 3, 3},
        {"MaxLength counts characters", "é", {2, 0}, [](TEdit* E) { E->SetMaxLength(2); }, Type("€€"), "é€", 5, 1},
        {"read only refuses typing", "abc", {3, 0}, [](TEdit* E) { E->SetReadOnly(true); }, Type("x"), "abc", 3, 0},
        {"CharCase upper-cases typing", "", {0, 0}, [](TEdit* E) { E->SetCharCase(ecUpperCase); }, Type("ab"), "AB", 2, 2},
        {"paste takes the first line", "<>", {1, 0}, [](TEdit*) { Clipboard()->SetAsText("x\r\ny"); },
         Press('V', TShiftState{ssCtrl}), "<x>", 2, 1},
        {"cut removes the selection", "abc", {0, 2}, None, Press('X', TShiftState{ssCtrl}), "c", 0, 1},
        {"OnKeyPress may swallow a key", "", {0, 0},
         [](TEdit* E) { E->OnKeyPress = [](TObject*, char& Key) { Key = Key == 'x' ? 0 : Key; }; }, Type("axb"), "ab",
         2, 2},
    };
    // The same edit name is reused per case, because each edit is freed at the end of its
    // iteration.
    for (const TEditCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEdit* Edit = Add<TEdit>("Edit1");
        Edit->SetText(Case.Initial);
        Case.Setup(Edit);
        // Focus is given before the selection is set, so any selection the focus change makes is
        // overwritten by the case's own.
        Edit->SetFocus();
        Edit->SetSelStart(Case.Selection.Start);
        Edit->SetSelLength(Case.Selection.Length);
        Integer Changes = 0;
        // Attached after SetText and Setup, so only the Act step is counted.
        Edit->OnChange = [&](TObject*) { ++Changes; };
        Case.Act(Edit);
        EXPECT_EQ(Edit->Text(), Case.Expected);
        EXPECT_EQ(Edit->SelStart(), Case.ExpectedSelStart);
        EXPECT_EQ(Changes, Case.ExpectedChanges);
        EXPECT_EQ(Edit->Modified(), Case.ExpectedChanges > 0);
        Edit->Free();
    }
}

// Both typed and code changes fire OnChange: "a" and "ab" from typing, "xyz" from SetText and "q"
// from SetSelText. SetText clears Modified and puts the caret at 0. Setting the text it already
// has fires nothing.
TEST_F(StdCtrlsEdit, CodeChangesFireOnChangeAndResetModifiedAndTheCaret)
{
    TEdit* Edit = Add<TEdit>("Edit1");
    std::vector<String> Seen;
    Edit->OnChange = [&](TObject*) { Seen.push_back(Edit->Text()); };
    Headless::TypeText(Edit, "ab");
    EXPECT_TRUE(Edit->Modified());
    Edit->SetText("xyz");
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Edit->SelStart(), 0);
    Edit->SelectAll();
    EXPECT_EQ(Edit->SelText(), "xyz");
    Edit->SetSelText("q");
    EXPECT_EQ(Seen, (std::vector<String>{"a", "ab", "xyz", "q"}));
    Edit->SetText("q");
    EXPECT_EQ(Seen.size(), 4u) << "the same text is no change";

    // The clipboard is preloaded with "kept" so the check can see that the copy from the password
    // edit left it untouched.
    Edit->SetPasswordChar('*');
    Edit->SelectAll();
    Clipboard()->SetAsText("kept");
    Edit->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "kept") << "a password edit gives nothing to the clipboard";
}

// Entering Second by Tab selects all six characters. After focus goes back to First, a click at x
// = 2 + 2·6 + 2 = 16 is two 6-pixel characters plus 2 pixels on each side. The caret goes to
// offset 2 with nothing selected, so entering by mouse does not select all.
TEST_F(StdCtrlsEdit, EnteringByTabSelectsAllAndAClickPlacesTheCaret)
{
    TEdit* First = Add<TEdit>("Edit1");
    TEdit* Second = Add<TEdit>("Edit2");
    Second->SetText("abcdef");
    First->SetFocus();
    Headless::PressKey(First, VK_TAB);
    ASSERT_TRUE(Second->Focused());
    EXPECT_EQ(Second->SelLength(), 6);
    First->SetFocus();
    // The mouse-down carries ssLeft because the button is held, and the mouse-up carries no shift
    // state.
    Headless::MouseDown(Second, mbLeft, TShiftState{ssLeft}, 2 + 2 * 6 + 2, 5);
    Headless::MouseUp(Second, mbLeft, TShiftState{}, 2 + 2 * 6 + 2, 5);
    EXPECT_EQ(Second->SelStart(), 2);
    EXPECT_EQ(Second->SelLength(), 0);
}

// --- Memos ---

struct TMemoCase {
    const char* Name;
    String Initial;
    // Acts on the memo's Lines, while the checks read both Text and Lines, so the two must stay in
    // step.
    std::function<void(TStrings*)> Act;
    String ExpectedText;
    // Lines never includes an empty entry for a trailing break: "a\r\n" is the one line "a".
    std::vector<String> ExpectedLines;
};

using StdCtrlsMemo = StdCtrlsFixture;

// A trailing CR LF is kept or added as the rows show. Add on an empty memo yields "a\r\n". Add
// after an unterminated last line inserts the break but adds none at the end. Deleting the last
// line leaves the break before it. SetText normalises LF and lone CR to CR LF.
TEST_F(StdCtrlsMemo, LinesAndTextAreOneState)
{
    const std::vector<TMemoCase> Cases = {
        {"a line added to an empty memo ends with a break", "", [](TStrings* L) { L->Add("a"); }, "a\r\n", {"a"}},
        {"lines added go one after another", "", [](TStrings* L) { L->Add("a"); L->Add("b"); }, "a\r\nb\r\n", {"a", "b"}},
        {"a line added after a last line without a break", "a", [](TStrings* L) { L->Add("b"); }, "a\r\nb", {"a", "b"}},
        {"insert before the first line", "b\r\nc", [](TStrings* L) { L->Insert(0, "a"); }, "a\r\nb\r\nc", {"a", "b", "c"}},
        {"replace a line", "a\r\nb\r\nc", [](TStrings* L) { L->Put(1, "B"); }, "a\r\nB\r\nc", {"a", "B", "c"}},
        {"delete a middle line", "a\r\nb\r\nc", [](TStrings* L) { L->Delete(1); }, "a\r\nc", {"a", "c"}},
        {"delete the last line keeps the break before it", "a\r\nb", [](TStrings* L) { L->Delete(1); }, "a\r\n", {"a"}},
        {"lines text gets CR LF breaks", "", [](TStrings* L) { L->SetText("x\ny\rz"); }, "x\r\ny\r\nz", {"x", "y", "z"}},
        {"an empty line in the middle counts", "a\r\n\r\nb", [](TStrings*) {}, "a\r\n\r\nb", {"a", "", "b"}},
        {"clear empties the text", "a\r\nb", [](TStrings* L) { L->Clear(); }, "", {}},
        {"assign replaces everything", "old",
         [](TStrings* L) {
             TStringList Source;
             Source.Add("n1");
             Source.Add("n2");
             L->Assign(&Source);
         },
         "n1\r\nn2\r\n", {"n1", "n2"}},
    };
    for (const TMemoCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TMemo* Memo = Add<TMemo>("Memo1");
        // SetText sets the starting state, and Lines is then changed through the TStrings
        // interface.
        Memo->SetText(Case.Initial);
        Case.Act(Memo->Lines());
        EXPECT_EQ(Memo->Text(), Case.ExpectedText);
        EXPECT_EQ(Memo->Lines()->ToVector(), Case.ExpectedLines);
        EXPECT_EQ(Memo->Lines()->Text(), Case.ExpectedText);
        Memo->Free();
    }
}

// With WantReturns on, Return splits "one" and "two" into two lines, bumps the ChangeStamp and
// does not click the default button. With it off, Return leaves the text alone and clicks Ok. Four
// backspaces remove "two" and then the CR LF in one press, leaving "one".
TEST_F(StdCtrlsMemo, TypingChangesTheLinesAndReturnGoesWhereWantReturnsSays)
{
    TMemo* Memo = Add<TMemo>("Memo1");
    TButton* Ok = Add<TButton>("Ok");
    Ok->SetDefault(true);
    Integer Clicks = 0;
    Ok->OnClick = [&](TObject*) { ++Clicks; };
    // The stamp is taken before typing, so the check only needs it to have grown, not a particular
    // count.
    auto Stamp = Memo->Lines()->ChangeStamp();
    Headless::TypeText(Memo, "one");
    Headless::PressKey(Memo, VK_RETURN);
    Headless::TypeText(Memo, "two");
    EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<String>{"one", "two"}));
    EXPECT_GT(Memo->Lines()->ChangeStamp(), Stamp);
    EXPECT_EQ(Clicks, 0);
    Memo->SetWantReturns(false);
    Headless::PressKey(Memo, VK_RETURN);
    EXPECT_EQ(Memo->Text(), "one\r\ntwo");
    EXPECT_EQ(Clicks, 1) << "Return went to the default button";
    Headless::PressKey(Memo, VK_BACK);
    Headless::PressKey(Memo, VK_BACK);
    Headless::PressKey(Memo, VK_BACK);
    Headless::PressKey(Memo, VK_BACK);
    EXPECT_EQ(Memo->Text(), "one") << "CR LF goes in one backspace";
}

// OnKeyPress runs once per key, and what it turns the key into goes in as the memo's settings
// say for that key.
TEST_F(StdCtrlsMemo, OnKeyPressSeesEachKeyOnceAndItsResultFollowsTheMemosSettings)
{
    // Typed is the key passed in, TurnedInto is what the handler replaces it with, and Text is the
    // memo's expected content afterwards.
    struct Case {
        const char* Name;
        bool WantReturns, WantTabs;
        char Typed, TurnedInto;
        String Text;
    };
    // The rows show both keys must be wanted. A Tab typed into a memo without WantTabs stays out
    // even though the handler turns it into 'z'. A letter turned into Return goes in as CR LF only
    // when WantReturns is on.
    const Case Cases[] = {
        {"a wanted Return turned into a letter", true, false, '\r', 'x', "x"},
        {"a wanted Tab turned into a letter", true, true, '\t', 'y', "y"},
        {"a Return turned into a Tab the memo does not want", true, false, '\r', '\t', ""},
        {"a Return turned into a wanted Tab", true, true, '\r', '\t', "\t"},
        {"a letter turned into a wanted Return", true, false, 'a', '\r', "\r\n"},
        {"a letter turned into an unwanted Return", false, false, 'a', '\r', ""},
        {"an unwanted Tab turned into a letter stays out", true, false, '\t', 'z', ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TMemo* Memo = Add<TMemo>("Memo1");
        Memo->SetWantReturns(C.WantReturns);
        Memo->SetWantTabs(C.WantTabs);
        Integer Calls = 0;
        Memo->OnKeyPress = [&](TObject*, char& Key) {
            ++Calls;
            if (Key == C.Typed)
                Key = C.TurnedInto;
        };
        // Calls HandleKeyPress directly rather than through Headless, so only the key-press path
        // is exercised.
        Memo->HandleKeyPress(C.Typed);
        // The handler runs exactly once, even for a key that the memo then refuses.
        EXPECT_EQ(Calls, 1);
        EXPECT_EQ(Memo->Text(), C.Text);
        Memo->Free();
    }
}

// --- Buttons, check boxes, radio buttons ---

struct TDialogKeyCase {
    const char* Name;
    Word Key;
    // When true the key goes to the cancel button, otherwise to the edit.
    bool FocusCancel;
    // The value ShowModal is expected to return: the ModalResult of the button the key clicks.
    TModalResult Expected;
};

using StdCtrlsButtons = StdCtrlsFixture;

// Return from the edit clicks the default button (mrOk), and Escape clicks the cancel button
// (mrCancel). Return on a focused button clicks that button, so focusing Cancel yields mrCancel.
// Alt+O clicks Ok through its "&OK" caption.
TEST_F(StdCtrlsButtons, DefaultAndCancelButtonsAnswerReturnAndEscapeInAModalForm)
{
    TEdit* Edit = Add<TEdit>("Edit1");
    TButton* Ok = Add<TButton>("OkButton");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    TButton* Cancel = Add<TButton>("CancelButton");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    const std::vector<TDialogKeyCase> Cases = {
        {"Return in an edit clicks the default button", VK_RETURN, false, mrOk},
        {"Escape clicks the cancel button", VK_ESCAPE, false, mrCancel},
        {"Return on a focused button clicks that button", VK_RETURN, true, mrCancel},
        {"Alt+accelerator clicks its button", 'O', false, mrOk},
    };
    // Set once before the loop, so the Alt+O row finds the accelerator.
    Ok->SetCaption("&OK");
    for (const TDialogKeyCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh callback is registered for each case before ShowModal. It presses the key while
        // the form is modal, and the clicked button's ModalResult ends the modal run.
        Headless::OnModal("Std", [&](TCustomForm&) {
            TWinControl* Focus = Case.FocusCancel ? static_cast<TWinControl*>(Cancel) : Edit;
            // Only the accelerator row needs Alt; the other keys go with no shift state.
            Headless::PressKey(Focus, Case.Key, Case.Key == 'O' ? TShiftState{ssAlt} : TShiftState{});
        });
        EXPECT_EQ(Form->ShowModal(), Case.Expected);
    }
}

// Without AllowGrayed a click goes from unchecked to checked. With it, clicks cycle checked,
// unchecked, grayed, checked. SetChecked(false) from code also fires OnClick, but the second
// identical call fires nothing. Space then advances from unchecked to grayed, the same step a
// click takes.
TEST_F(StdCtrlsButtons, CheckBoxTogglesThroughItsStatesAndReportsEveryChange)
{
    TCheckBox* Box = Add<TCheckBox>("Check1");
    std::vector<TCheckBoxState> Seen;
    Box->OnClick = [&](TObject*) { Seen.push_back(Box->State()); };
    Headless::Click(Box);
    Box->SetAllowGrayed(true);
    Headless::Click(Box);
    Headless::Click(Box);
    Headless::Click(Box);
    Box->SetChecked(false);
    Box->SetChecked(false);
    EXPECT_EQ(Seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked}));
    Headless::PressKey(Box, VK_SPACE);
    EXPECT_EQ(Box->State(), cbGrayed);
}

// A and B share the form, and C and D share the group box, so checking C leaves A alone. Clicking
// B unchecks A. Clicking the already-checked B again adds no click. Clicking D unchecks C.
TEST_F(StdCtrlsButtons, RadioButtonsExcludeTheirSiblingsOnly)
{
    TRadioButton* A = Add<TRadioButton>("A");
    TRadioButton* B = Add<TRadioButton>("B");
    TGroupBox* Group = Add<TGroupBox>("Group");
    TRadioButton* C = Add<TRadioButton>("C", Group);
    TRadioButton* D = Add<TRadioButton>("D", Group);
    std::vector<String> Clicks;
    for (TRadioButton* R : {A, B, C, D})
        R->OnClick = [&Clicks, R](TObject*) { Clicks.push_back(R->Name()); };
    A->SetChecked(true);
    C->SetChecked(true);
    Headless::Click(B);
    Headless::Click(B);
    Headless::Click(D);
    EXPECT_EQ(Clicks, (std::vector<String>{"A", "C", "B", "D"})) << "a checked button does not click again";
    EXPECT_EQ((std::vector<bool>{A->Checked(), B->Checked(), C->Checked(), D->Checked()}),
              (std::vector<bool>{false, true, false, true}));
    // Only the checked button of a sibling set is a tab stop.
    EXPECT_TRUE(B->TabStop());
    EXPECT_FALSE(A->TabStop());
}

// --- List boxes ---

using StdCtrlsListBox = StdCtrlsFixture;

// The search ignores case, including non-ASCII letters ("äPFEL" finds "Äpfel"), and needs the
// whole string ("alph" finds nothing). It starts after StartAfter and wraps: "alpha" after 0 finds
// 3, and after 3 wraps to 0. StartAfter 99 searches from the top, and an empty string finds
// nothing.
TEST_F(StdCtrlsListBox, FindsItemsExactlyIgnoringCaseFromWhereItIsAsked)
{
    TListBox* List = Add<TListBox>("List1");
    List->Items()->AddStrings(std::vector<String>{"Alpha", "beta", "Äpfel", "alpha", "alphabet"});
    struct TCase {
        String Text;
        Integer StartAfter;
        Integer Expected;
    };
    for (const TCase& Case : std::vector<TCase>{{"ALPHA", -1, 0}, {"alpha", 0, 3}, {"alpha", 3, 0}, {"äPFEL", -1, 2},
                                                {"alph", -1, -1}, {"beta", 99, 1}, {"", -1, -1}}) {
        EXPECT_EQ(List->FindStringExact(Case.Text, Case.StartAfter), Case.Expected) << Case.Text << " " << Case.StartAfter;
        // The LB_FINDSTRINGEXACT message path must give the same answers. −1 is passed through
        // WPARAM by a cast.
        EXPECT_EQ(List->Perform(LB_FINDSTRINGEXACT, static_cast<WPARAM>(Case.StartAfter),
                                reinterpret_cast<LPARAM>(Case.Text.c_str())),
                  Case.Expected);
    }
}

// A click at y = H + 2 hits item 1. Code changes to ItemIndex fire no click, and the index follows
// its item through Insert and Delete. After sorting, "b" sorts before "B2", and the index moves to
// "C" at 3. Deleting the selected item clears the index, and Down then selects item 0 and counts
// as a click.
TEST_F(StdCtrlsListBox, ClickingSelectsAnItemAndTheSelectionStaysOnItsItem)
{
    TListBox* List = Add<TListBox>("List1");
    List->Items()->AddStrings(std::vector<String>{"a", "b", "c"});
    Integer Clicks = 0;
    List->OnClick = [&](TObject*) { ++Clicks; };
    const Integer H = List->ItemHeight();
    Headless::MouseDown(List, mbLeft, TShiftState{ssLeft}, 5, H + 2);
    Headless::MouseUp(List, mbLeft, TShiftState{}, 5, H + 2);
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    Headless::Click(List);
    EXPECT_EQ(Clicks, 1) << "below the last item nothing is clicked";
    List->SetItemIndex(2);
    EXPECT_EQ(Clicks, 1) << "no click from code";
    List->Items()->Insert(0, "first");
    EXPECT_EQ(List->ItemIndex(), 3);
    List->Items()->Put(3, "C");
    EXPECT_EQ(List->ItemIndex(), 3);
    List->Items()->Delete(0);
    EXPECT_EQ(List->ItemIndex(), 2);
    List->SetSorted(true);
    List->Items()->Add("B2");
    EXPECT_EQ(List->Items()->ToVector(), (std::vector<String>{"a", "b", "B2", "C"}));
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), "C");
    List->Items()->Delete(3);
    EXPECT_EQ(List->ItemIndex(), -1);
    // SelCount is −1, not 0, while MultiSelect is off.
    EXPECT_EQ(List->SelCount(), -1) << "a single-selection list has no count";
    Headless::PressKey(List, VK_DOWN);
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(Clicks, 2);
}

// A click selects 1, and Shift-click extends to 1 through 3. Ctrl-click toggles 2 off but still
// moves ItemIndex to 2. Deleting item 0 shifts the selection down to 0 and 2. Selected on an index
// past the four items throws EListError.
TEST_F(StdCtrlsListBox, MultipleSelectionFollowsCtrlAndShift)
{
    TListBox* List = Add<TListBox>("List1");
    List->SetMultiSelect(true);
    List->Items()->AddStrings(std::vector<String>{"0", "1", "2", "3", "4"});
    const Integer H = List->ItemHeight();
    auto ClickItem = [&](Integer I, TShiftState Shift) {
        // Shift is added to ssLeft on the mouse-down only. y = I·H + 1 lands just inside item I.
        Headless::MouseDown(List, mbLeft, Shift + TShiftState{ssLeft}, 5, I * H + 1);
        Headless::MouseUp(List, mbLeft, Shift, 5, I * H + 1);
    };
    auto Selection = [&] {
        std::vector<Integer> S;
        for (Integer I = 0; I < List->Items()->Count(); ++I)
            if (List->Selected(I))
                S.push_back(I);
        return S;
    };
    ClickItem(1, {});
    ClickItem(3, TShiftState{ssShift});
    EXPECT_EQ(Selection(), (std::vector<Integer>{1, 2, 3}));
    ClickItem(2, TShiftState{ssCtrl});
    EXPECT_EQ(Selection(), (std::vector<Integer>{1, 3}));
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_EQ(List->ItemIndex(), 2);
    List->Items()->Delete(0);
    EXPECT_EQ(Selection(), (std::vector<Integer>{0, 2}));
    List->SetSelected(4 - 1, true);
    EXPECT_EQ(Selection(), (std::vector<Integer>{0, 2, 3}));
    EXPECT_THROW(List->Selected(9), EListError);
}

// OnMeasureItem gives heights 10, 20 and 30, so the items stack at 0–10, 10–30 and 30–60. The last
// one runs past the 50-pixel client height, and y = 35 falls in item 2. The selected item 1 is
// drawn with a clHighlight brush and clHighlightText font, set before OnDrawItem runs.
TEST_F(StdCtrlsListBox, OwnerDrawnItemsGoThroughOnDrawItemWithTheSelectedColours)
{
    TListBox* List = Add<TListBox>("List1");
    List->SetBounds(0, 0, 100, 50);
    List->SetStyle(lbOwnerDrawVariable);
    List->Items()->AddStrings(std::vector<String>{"a", "b", "c"});
    List->OnMeasureItem = [](TWinControl*, Integer Index, Integer& Height) { Height = 10 + 10 * Index; };
    std::vector<std::pair<Integer, TRect>> Drawn;
    std::vector<TColor> Brushes;
    List->OnDrawItem = [&](TWinControl*, Integer Index, TRect R, TOwnerDrawState) {
        Drawn.push_back({Index, R});
        Brushes.push_back(List->Canvas()->Brush()->Color());
        List->Canvas()->TextOut(R.Left, R.Top, "#" + List->Items()->Strings(Index));
    };
    List->SetItemIndex(1);
    TRecordingCanvas Device;
    // Draws onto a recording device, so each handler call and canvas op can be checked in order.
    List->DrawItems(Device, List->ClientRect());
    EXPECT_EQ(Drawn, (std::vector<std::pair<Integer, TRect>>{{0, Rect(0, 0, 100, 10)}, {1, Rect(0, 10, 100, 30)},
                                                              {2, Rect(0, 30, 100, 60)}}));
    EXPECT_EQ(Brushes, (std::vector<TColor>{clWindow, clHighlight, clWindow}));
    EXPECT_EQ(List->ItemAtPos({5, 35}, true), 2);
    std::vector<TCanvasOp> Ops = WithoutClips(Device.Ops);
    ASSERT_GE(Ops.size(), 3u);
    // With clips removed, op 1 is the handler's TextOut for item 1, which carries the selected
    // font colour.
    EXPECT_EQ(Ops[1].Text, "#b");
    EXPECT_EQ(Ops[1].FontColor, clHighlightText);
}

// --- Combo boxes ---

using StdCtrlsComboBox = StdCtrlsFixture;

// In a list-only combo the shown text is always the selected item's. SetText("BLUE") selects by
// case-insensitive match and shows "blue". A click drops the list down and fires OnDropDown.
// UserSelected(0) closes it and fires click then change. Down moves to green, and typing "x" adds
// nothing to the log.
TEST_F(StdCtrlsComboBox, AListOnlyComboShowsItsSelectedItem)
{
    TComboBox* Combo = Add<TComboBox>("Combo1");
    Combo->SetStyle(csDropDownList);
    Combo->Items()->AddStrings(std::vector<String>{"red", "green", "blue"});
    std::vector<String> Log;
    Combo->OnClick = [&](TObject*) { Log.push_back("click " + Combo->Text()); };
    Combo->OnChange = [&](TObject*) { Log.push_back("change " + Combo->Text()); };
    Combo->OnDropDown = [&](TObject*) { Log.push_back("drop"); };
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->Text(), "green");
    Combo->SetText("BLUE");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), "blue");
    Headless::Click(Combo);
    EXPECT_TRUE(Combo->DroppedDown());
    Combo->UserSelected(0);
    EXPECT_FALSE(Combo->DroppedDown());
    Headless::PressKey(Combo, VK_DOWN);
    Headless::TypeText(Combo, "x");
    EXPECT_EQ(Log, (std::vector<String>{"drop", "click red", "change red", "click green", "change green"}));
    // Replacing, inserting or deleting items keeps the index on its item. Deleting the selected
    // item clears both the index and the text. The final search finds "blue" at 2 in black, red
    // and blue.
    Combo->Items()->Put(1, "GREEN");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Text(), "GREEN") << "the selected item's new text shows";
    Combo->Items()->Insert(0, "black");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Combo->Items()->Delete(2);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_EQ(Combo->Perform(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Blue")), 2);
}

// Each typed character fires OnChange: t, w, o and the backspace make 4. The index follows the
// text only when the text matches an item exactly. SetText accepts free text without an event, and
// clearing the items empties the text.
TEST_F(StdCtrlsComboBox, AnEditableComboTakesTypingAndFollowsWithItsIndex)
{
    TComboBox* Combo = Add<TComboBox>("Combo1");
    Combo->Items()->AddStrings(std::vector<String>{"one", "two"});
    Integer Changes = 0;
    Combo->OnChange = [&](TObject*) { ++Changes; };
    Headless::TypeText(Combo, "tw");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Headless::TypeText(Combo, "o");
    EXPECT_EQ(Combo->Text(), "two");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Headless::PressKey(Combo, VK_BACK);
    EXPECT_EQ(Combo->Text(), "tw");
    EXPECT_EQ(Changes, 4);
    Combo->SetText("free text");
    EXPECT_EQ(Combo->Text(), "free text");
    EXPECT_EQ(Changes, 4) << "no change event from code";
    Combo->Items()->Clear();
    EXPECT_EQ(Combo->Text(), "");
}

TEST_F(StdCtrlsComboBox, OwnerDrawingMeasuresAndDrawsThroughTheHandlers)
{
    TComboBox* Combo = Add<TComboBox>("Combo1");
    Combo->Items()->AddStrings(std::vector<String>{"short", "tall"});
    Integer Height = 0;
    // When not owner-drawn, MeasureItem returns the font's 13-pixel line whatever Height held.
    Combo->MeasureItem(1, Height);
    EXPECT_EQ(Height, 13) << "not owner-drawn: the font's line";
    Combo->SetStyle(csOwnerDrawVariable);
    Combo->SetItemHeight(18);
    Combo->OnMeasureItem = [](TWinControl*, Integer Index, Integer& H) { H += Index * 10; };
    // Height goes in as 13 but comes out 28 = 18 + 1·10. The handler therefore starts from
    // ItemHeight, not from the caller's value.
    Combo->MeasureItem(1, Height);
    EXPECT_EQ(Height, 28);
    std::vector<String> Calls;
    // The handler records each call and fills its rect, so the recorded ops show what the control
    // adds around it.
    Combo->OnDrawItem = [&](TWinControl* Control, Integer Index, TRect R, TOwnerDrawState State) {
        EXPECT_EQ(Control, Combo);
        Calls.push_back(IntToStr(Index) + (State.Contains(odSelected) ? " selected" : ""));
        Combo->Canvas()->FillRect(R);
    };
    TRecordingCanvas Device;
    Combo->Canvas()->SetDevice(&Device, Rect(0, 0, 145, 60));
    // Item 0 gives one FillRect. The selected, focused item 1 adds a DrawFocusRect after the
    // handler's fill. Once the style is csDropDownList, the handler is skipped and default drawing
    // fills and writes the item text.
    Combo->DrawItem(0, Rect(0, 0, 145, 18), TOwnerDrawState{});
    Combo->DrawItem(1, Rect(0, 18, 145, 46), TOwnerDrawState{odSelected, odFocused});
    Combo->SetStyle(csDropDownList);
    Combo->DrawItem(0, Rect(0, 0, 145, 13), TOwnerDrawState{});
    // Detaches the canvas before Device leaves scope, so the canvas keeps no pointer to it.
    Combo->Canvas()->SetDevice(nullptr, TRect{});
    EXPECT_EQ(Calls, (std::vector<String>{"0", "1 selected"}));
    std::vector<TCanvasOpKind> Kinds;
    for (const TCanvasOp& Op : Device.Ops)
        if (Op.Kind != TCanvasOpKind::SetClipRect)
            Kinds.push_back(Op.Kind);
    EXPECT_EQ(Kinds, (std::vector<TCanvasOpKind>{TCanvasOpKind::FillRect, TCanvasOpKind::FillRect,
                                                  TCanvasOpKind::DrawFocusRect, TCanvasOpKind::FillRect,
                                                  TCanvasOpKind::TextOut}));
    EXPECT_EQ(Device.Ops.back().From, Point(2, 0)) << "the default text sits 2 pixels in";
    EXPECT_EQ(Device.Ops.back().Text, "short");
}

// --- Streaming every control kind ---

String FormFixture(const String& Name)
{
    // Builds the path under the test data directory supplied by the TML_TEST_DATA macro.
    return String(TML_TEST_DATA) + "/forms/" + Name;
}

using StdCtrlsStreaming = StdCtrlsFixture;

TEST_F(StdCtrlsStreaming, AFormWithEveryControlKindStreamsInAndOutUnchanged)
{
    // The fixture is parsed, built into components, written back, and must match the original
    // bytes exactly.
    const String Text = ReadFileBytes(FormFixture("StdControls.dfm"));
    // No owner is passed, so the unique_ptr alone frees the root and everything it owns.
    std::unique_ptr<TComponent, TFreeDeleter> Root(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr));
    TWriter Writer;
    Writer.WriteRootComponent(Root.get());
    EXPECT_EQ(WriteTextForm(Writer.Tree()), Text);

    auto Find = [&](const String& Name) { return Root->FindComponent(Name); };
    EXPECT_EQ(dynamic_cast<TLabel*>(Find("NameLabel"))->FocusControl(), Find("NameEdit"));
    EXPECT_EQ(dynamic_cast<TMemo*>(Find("NotesMemo"))->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(dynamic_cast<TCheckBox*>(Find("SaveCheck"))->State(), cbChecked);
    EXPECT_TRUE(dynamic_cast<TRadioButton*>(Find("OptionB"))->Checked());
    EXPECT_FALSE(dynamic_cast<TRadioButton*>(Find("OptionA"))->Checked());
    auto* Combo = dynamic_cast<TComboBox*>(Find("KindCombo"));
    EXPECT_EQ(Combo->ItemIndex(), 1) << "the text read before the items selects its item";
    auto* Group = dynamic_cast<TRadioGroup*>(Find("SizeGroup"));
    ASSERT_EQ(Group->ButtonCount(), 3);
    EXPECT_TRUE(Group->Buttons(2)->Checked());
    auto* Ok = dynamic_cast<TBitBtn*>(Find("OkBtn"));
    EXPECT_EQ(Ok->Kind(), bkOK);
    // Kind bkOK would set a default caption, so this checks the streamed caption survives it.
    EXPECT_EQ(Ok->Caption(), "Übernehmen") << "a translated caption read before the kind stays";
    EXPECT_TRUE(Ok->Default());
    EXPECT_TRUE(dynamic_cast<TSpeedButton*>(Find("BoldButton"))->Down());
    // Interval is compared as unsigned, hence 250u.
    EXPECT_EQ(dynamic_cast<TTimer*>(Find("Ticker"))->Interval(), 250u);

    // The strings the localization engine finds, in published order, component by component.
    std::vector<String> Texts;
    // Walks the root's components in order, and each one's properties in published order.
    // Non-empty strings other than Name are listed plainly, and string lists get a "[]" suffix.
    // Empty strings are skipped, which is why, for example, no NameEdit.Hint appears.
    for (Integer I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* C = Root->Components(I);
        for (PPropInfo P : GetPropList(C)) {
            if (P->Kind() == tkLString && P->Name != "Name" && !GetStrProp(C, P).empty())
                Texts.push_back(C->Name() + "." + P->Name);
            if (P->Kind() == tkClass && dynamic_cast<TStrings*>(GetObjectProp(C, P)))
                Texts.push_back(C->Name() + "." + P->Name + "[]");
        }
    }
    EXPECT_EQ(Texts, (std::vector<String>{"NameLabel.Hint", "NameLabel.Caption", "NameEdit.Text", "NotesMemo.Lines[]",
                                          "OkButton.Caption", "SaveCheck.Caption", "OptionsBox.Caption",
                                          "OptionA.Caption", "OptionB.Caption", "ChoiceList.Items[]",
                                          "KindCombo.Text", "KindCombo.Items[]", "TopPanel.Caption",
                                          "BoldButton.Hint", "BoldButton.Caption", "SizeGroup.Caption",
                                          "SizeGroup.Items[]", "OkBtn.Caption"}));
}

} // namespace
