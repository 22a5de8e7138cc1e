/*
 * Tests the control layer with a fresh unnamed-parent form per test: alignment layout, parenting
 * and z-order, coordinate mapping, window handles, streaming order, inherited font, colour and
 * hints, messages, mouse, focus, key routing, dropped files, published properties and image lists.
 * TCtlEdit is a tab-stop control that can claim Return through WantsKey. TCtlButton clicks itself
 * on Return or Escape through DialogKey. The fixture creates a CreateNew form named Form1 after
 * resetting the headless state. It also saves the global shortcut handler and restores it in
 * TearDown, because the key tests install their own handler. Handlers write to the file-wide Log,
 * which SetUp clears.
 */
#include "vcl/Controls.h"
#include "vcl/FormResources.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Cleared in each fixture SetUp. Handlers append to it, and tests compare its whole contents in
// order.
std::vector<String> Log;

// A control that takes the focus by Tab; it may claim Return for itself.
class TCtlEdit : public TWinControl {
    VCL_CLASS(TCtlEdit, TWinControl)
public:
    explicit TCtlEdit(TComponent* AOwner) : TWinControl(AOwner)
    {
        SetTabStop(true);
        // The bounds give the control a size, so mouse and layout checks have an area to test
        // against.
        SetBounds(0, 0, 80, 20);
    }
    bool WantReturn = false;

protected:
    // Claiming Return only while WantReturn is set keeps Return away from the default button; the
    // key then reaches OnKeyPress as '\r'.
    bool WantsKey(Word Key, TShiftState) const override { return WantReturn && Key == VK_RETURN; }
};

// A push button: Return clicks the default one, Escape the cancel one.
class TCtlButton : public TWinControl {
    VCL_CLASS(TCtlButton, TWinControl)
public:
    explicit TCtlButton(TComponent* AOwner) : TWinControl(AOwner)
    {
        SetTabStop(true);
        // At 75 pixels wide, a release at x = 10 falls inside the button and one at x = 200 falls
        // outside it, as the mouse cases use.
        SetBounds(0, 0, 75, 25);
    }
    bool Default = false;
    bool Cancel = false;
    void DialogKey(Word& Key, TShiftState Shift) override
    {
        // Reacts only to an unshifted key, and only while the button can take focus. Setting Key
        // to 0 marks the key as consumed, so the key path treats it as handled.
        if (((Key == VK_RETURN && Default) || (Key == VK_ESCAPE && Cancel)) && Shift.Empty() && CanFocus()) {
            Click();
            Key = 0;
        }
    }
};

class TCtlPanel : public TWinControl {
    VCL_CLASS(TCtlPanel, TWinControl)
public:
    using TWinControl::TWinControl;
};

class TCtlLabel : public TGraphicControl {
    VCL_CLASS(TCtlLabel, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
};

// A form that records the dropped-files message it gets.
class TCtlDropForm : public TForm {
    VCL_CLASS(TCtlDropForm, TForm)
public:
    explicit TCtlDropForm(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    HWND DropHandle = 0;

protected:
    // Keeps the handle it was given so the test can compare it with the form's own Handle().
    void WMDropFiles(HWND Drop) override { DropHandle = Drop; }
};

VCL_IMPLEMENT_CLASS(TCtlEdit);
VCL_IMPLEMENT_CLASS(TCtlButton);
VCL_IMPLEMENT_CLASS(TCtlPanel);
VCL_IMPLEMENT_CLASS(TCtlLabel);
VCL_IMPLEMENT_CLASS(TCtlDropForm);
void TCtlEdit::DeclareProperties(TClassInfo&) {}
void TCtlButton::DeclareProperties(TClassInfo&) {}
void TCtlPanel::DeclareProperties(TClassInfo&) {}
void TCtlLabel::DeclareProperties(TClassInfo&) {}
void TCtlDropForm::DeclareProperties(TClassInfo&) {}

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        // The headless state is reset before the form is created, so no state left by an earlier
        // test reaches this one.
        Headless::Reset();
        Log.clear();
        SavedShortCuts = GetShortCutHandler();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("Form1");
    }
    void TearDown() override
    {
        // Restores the handler saved in SetUp, since ControlsKeys replaces the global one. The
        // form is then freed before the headless state is reset.
        SetShortCutHandler(SavedShortCuts);
        Form.reset();
        Headless::Reset();
    }

    template <class T> T* Add(const String& Name, TWinControl* Parent = nullptr)
    {
        // The form always owns the control, and the parent is the form unless one is given. The
        // name is set before parenting.
        T* Control = new T(Form.get());
        Control->SetName(Name);
        Control->SetParent(Parent ? Parent : Form.get());
        return Control;
    }
    TCtlEdit* AddLoggedEdit(const String& Name, TWinControl* Parent = nullptr)
    {
        TCtlEdit* Edit = Add<TCtlEdit>(Name, Parent);
        // Name is captured by value because the reference parameter does not outlive this call,
        // while the handlers do.
        Edit->OnEnter = [Name](TObject*) { Log.push_back("enter " + Name); };
        Edit->OnExit = [Name](TObject*) { Log.push_back("exit " + Name); };
        return Edit;
    }

    FormPtr Form;
    TShortCutHandler SavedShortCuts;
};

// --- Alignment ---

struct TAlignChild {
    TAlign Align;
    TRect Bounds;
    bool Visible;
};

struct TAlignCase {
    const char* Name;
    Integer BorderWidth;
    std::vector<TAlignChild> Children;
    // One rectangle per child, in the same order as Children.
    std::vector<TRect> Expected; // left, top, right, bottom of each child after the layout
};

using ControlsAlign = ControlsFixture;

TEST_F(ControlsAlign, LayoutInTheParentsClientRect)
{
    // The panel is 200 x 100. In the first case, top takes 0..10 and bottom takes 80..100 across
    // the full width. Left then takes x 0..30 and right takes x 160..200, both between y 10 and
    // 80, and client fills 30..160. A border of 5 moves every edge inward by 5.
    const std::vector<TAlignCase> Cases = {
        {"one of each alignment",
         0,
         {{alTop, Bounds(0, 0, 1, 10), true},
          {alBottom, Bounds(0, 0, 1, 20), true},
          {alLeft, Bounds(0, 0, 30, 1), true},
          {alRight, Bounds(0, 0, 40, 1), true},
          {alClient, Bounds(0, 0, 1, 1), true}},
         {Rect(0, 0, 200, 10), Rect(0, 80, 200, 100), Rect(0, 10, 30, 80), Rect(160, 10, 200, 80),
          Rect(30, 10, 160, 80)}},
        {"border width insets every edge",
         5,
         {{alTop, Bounds(0, 0, 1, 10), true},
          {alBottom, Bounds(0, 0, 1, 20), true},
          {alLeft, Bounds(0, 0, 30, 1), true},
          {alRight, Bounds(0, 0, 40, 1), true},
          {alClient, Bounds(0, 0, 1, 1), true}},
         {Rect(5, 5, 195, 15), Rect(5, 75, 195, 95), Rect(5, 15, 35, 75), Rect(155, 15, 195, 75),
          Rect(35, 15, 155, 75)}},
        {"top controls stack by their Top, not by creation",
         0,
         {{alTop, Bounds(0, 50, 1, 10), true}, {alTop, Bounds(0, 0, 1, 15), true}},
         {Rect(0, 15, 200, 25), Rect(0, 0, 200, 15)}},
        {"bottom controls stack from the bottom edge",
         0,
         {{alBottom, Bounds(0, 90, 1, 10), true}, {alBottom, Bounds(0, 0, 1, 15), true}},
         {Rect(0, 90, 200, 100), Rect(0, 75, 200, 90)}},
        {"a hidden control takes no room",
         0,
         {{alLeft, Bounds(0, 0, 30, 1), false}, {alClient, Bounds(0, 0, 1, 1), true}},
         {Rect(0, 0, 30, 1), Rect(0, 0, 200, 100)}},
        {"controls that do not fit shrink to nothing",
         0,
         {{alTop, Bounds(0, 0, 1, 150), true}, {alClient, Bounds(0, 0, 1, 1), true}},
         {Rect(0, 0, 200, 150), Rect(0, 150, 200, 150)}},
    };
    for (const TAlignCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case builds its own panel and frees it at the end, so the name "Panel" is free
        // again for the next case.
        auto* Panel = Add<TCtlPanel>("Panel");
        Panel->SetBorderWidth(Case.BorderWidth);
        Panel->SetBounds(0, 0, 200, 100);
        std::vector<TControl*> Children;
        for (const TAlignChild& Child : Case.Children) {
            // Labels are owned by the form but parented to the panel. Freeing the panel frees them
            // too, as FreeingAParentFreesItsChildren checks.
            auto* C = new TCtlLabel(Form.get());
            C->SetBoundsRect(Child.Bounds);
            C->SetVisible(Child.Visible);
            C->SetParent(Panel);
            // Align is set last, after the bounds, visibility and parent, so the layout runs
            // inside the panel with the case's starting values.
            C->SetAlign(Child.Align);
            Children.push_back(C);
        }
        for (std::size_t I = 0; I < Children.size(); ++I)
            EXPECT_EQ(Children[I]->BoundsRect(), Case.Expected[I]) << "child " << I;
        Panel->Free();
    }
}

// The layout is redone when the parent is resized, when an aligned sibling changes height, and
// when that sibling is freed.
TEST_F(ControlsAlign, FollowsTheParentAndTheChildren)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    Panel->SetBounds(0, 0, 200, 100);
    auto* Top = Add<TCtlPanel>("Top", Panel);
    Top->SetHeight(30);
    Top->SetAlign(alTop);
    auto* Client = Add<TCtlPanel>("Client", Panel);
    Client->SetAlign(alClient);
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 30, 200, 100));

    Panel->SetBounds(0, 0, 300, 120);
    EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 30, 300, 120));

    Top->SetHeight(50);
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 50, 300, 120));

    Top->Free();
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 0, 300, 120));
}

TEST_F(ControlsAlign, DisabledAlignWaitsForEnableAlign)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    Panel->SetBounds(0, 0, 200, 100);
    auto* Client = Add<TCtlPanel>("Client", Panel);
    // While alignment is disabled, the client keeps its empty starting bounds. EnableAlign then
    // applies the layout it held back.
    Panel->DisableAlign();
    Client->SetAlign(alClient);
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 0, 0, 0));
    Panel->EnableAlign();
    EXPECT_EQ(Client->BoundsRect(), Rect(0, 0, 200, 100));
}

// --- Parents, coordinates, handles ---

using ControlsParent = ControlsFixture;

// Controls are listed in z-order. BringToFront moves a control to the last index and SendToBack
// moves it to index 0.
TEST_F(ControlsParent, ChildrenKeepZOrderAndRefuseCycles)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* A = Add<TCtlEdit>("A", Panel);
    auto* B = Add<TCtlEdit>("B", Panel);
    ASSERT_EQ(Panel->ControlCount(), 2);
    EXPECT_EQ(Panel->Controls(0), A);
    A->BringToFront();
    EXPECT_EQ(Panel->Controls(1), A);
    B->BringToFront();
    B->SendToBack();
    EXPECT_EQ(Panel->Controls(0), B);
    EXPECT_TRUE(Form->ContainsControl(A));
    EXPECT_EQ(A->GetParentForm(), Form.get());

    EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
    auto* Inner = Add<TCtlPanel>("Inner", Panel);
    EXPECT_THROW(Panel->SetParent(Inner), EInvalidOperation);
    EXPECT_EQ(Panel->Parent(), Form.get());
}

TEST_F(ControlsParent, FreeingAParentFreesItsChildren)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    Add<TCtlEdit>("Edit", Panel);
    Panel->Free();
    EXPECT_EQ(Form->FindComponent("Edit"), nullptr);
    EXPECT_EQ(Form->ControlCount(), 0);
}

// Each step adds an offset: the form's screen origin, its frame, and its caption for y, then the
// panel's and the edit's positions. For x that is 100 + FrameWidth + 10 + 3 + 1.
TEST_F(ControlsParent, ClientToScreenGoesThroughTheParentsAndTheFormFrame)
{
    Form->SetBounds(100, 50, 400, 300);
    auto* Panel = Add<TCtlPanel>("Panel");
    Panel->SetBounds(10, 20, 100, 100);
    auto* Edit = Add<TCtlEdit>("Edit", Panel);
    Edit->SetBounds(3, 4, 50, 20);
    const Integer FormClientX = 100 + TCustomForm::FrameWidth;
    const Integer FormClientY = 50 + TCustomForm::FrameWidth + TCustomForm::CaptionHeight;
    EXPECT_EQ(Edit->ClientToScreen(Point(1, 2)), Point(FormClientX + 10 + 3 + 1, FormClientY + 20 + 4 + 2));
    EXPECT_EQ(Edit->ScreenToClient(Edit->ClientToScreen(Point(7, 9))), Point(7, 9));
}

// Repeated calls return the same handle. FindControl maps a handle back to its control until that
// control is freed.
TEST_F(ControlsParent, HandlesAreUniqueAndForgottenWithTheirControl)
{
    auto* A = Add<TCtlEdit>("A");
    auto* B = Add<TCtlEdit>("B");
    HWND HandleA = A->Handle();
    EXPECT_NE(HandleA, 0u);
    EXPECT_EQ(A->Handle(), HandleA);
    EXPECT_NE(B->Handle(), HandleA);
    EXPECT_EQ(FindControl(HandleA), A);
    A->Free();
    EXPECT_EQ(FindControl(HandleA), nullptr);
    EXPECT_EQ(FindControl(B->Handle()), B);
}

TEST_F(ControlsParent, StreamingChildrenFollowZOrderThenNonVisualComponents)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Helper = new TComponent(Form.get());
    Helper->SetName("Helper");
    auto* Inner = Add<TCtlEdit>("Inner", Panel);
    auto* Last = Add<TCtlEdit>("Last");
    std::vector<TComponent*> Root, InPanel;
    Form->GetChildren([&](TComponent* C) { Root.push_back(C); }, Form.get());
    Panel->GetChildren([&](TComponent* C) { InPanel.push_back(C); }, Form.get());
    // Windowed children come first in z-order (Panel, Last), then the owned non-visual Helper.
    // Inner is owned by the form but parented to Panel, so it is listed only under Panel.
    EXPECT_EQ(Root, (std::vector<TComponent*>{Panel, Last, Helper}));
    EXPECT_EQ(InPanel, (std::vector<TComponent*>{Inner}));
    EXPECT_EQ(Inner->GetParentComponent(), Panel);
}

// --- Font, colour and hints from the parent ---

using ControlsParentFont = ControlsFixture;

TEST_F(ControlsParentFont, ChildrenFollowTheirParentUntilTheyGetAFontOfTheirOwn)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Edit = Add<TCtlEdit>("Edit", Panel);
    auto* Other = Add<TCtlEdit>("Other", Panel);

    Form->Font()->SetName("Arial");
    EXPECT_EQ(Panel->Font()->Name(), "Arial");
    EXPECT_EQ(Edit->Font()->Name(), "Arial");

    // Changing its own font clears Other's ParentFont, so the later change to the form's font
    // passes it by, and its size of 14 stays.
    Other->Font()->SetSize(14);
    EXPECT_FALSE(Other->ParentFont());
    Form->Font()->SetName("Courier New");
    EXPECT_EQ(Edit->Font()->Name(), "Courier New");
    EXPECT_EQ(Other->Font()->Name(), "Arial");
    EXPECT_EQ(Other->Font()->Size(), 14);

    // Turning ParentFont back on takes the parent's current font at once.
    Other->SetParentFont(true);
    EXPECT_EQ(Other->Font()->Name(), "Courier New");

    // A control placed on a parent takes the parent's font at once.
    auto* Late = new TCtlEdit(Form.get());
    Late->SetParent(Panel);
    EXPECT_EQ(Late->Font()->Name(), "Courier New");
}

TEST_F(ControlsParentFont, ColourAndShowHintFollowWhenAskedTo)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Edit = Add<TCtlEdit>("Edit", Panel);
    // SetColor clears ParentColor, so the panel's later green no longer reaches the edit. The
    // panel's own brush follows its colour.
    Edit->SetParentColor(true);
    Panel->SetColor(clRed);
    EXPECT_EQ(Edit->Color(), clRed);
    Edit->SetColor(clBlue);
    EXPECT_FALSE(Edit->ParentColor());
    Panel->SetColor(clGreen);
    EXPECT_EQ(Edit->Color(), clBlue);
    EXPECT_EQ(Panel->Brush()->Color(), clGreen);

    // The edit takes ShowHint from the form through Panel. Setting its own value clears
    // ParentShowHint.
    Form->SetShowHint(true);
    EXPECT_TRUE(Edit->ShowHint());
    Edit->SetShowHint(false);
    EXPECT_FALSE(Edit->ParentShowHint());
}

TEST(ControlsHints, ShortAndLongParts)
{
    // The text before '|' is the short hint and the text after it is the long one. Without '|',
    // both are the whole text.
    EXPECT_EQ(GetShortHint("Open|Opens a file"), "Open");
    EXPECT_EQ(GetLongHint("Open|Opens a file"), "Opens a file");
    EXPECT_EQ(GetShortHint("Plain"), "Plain");
    EXPECT_EQ(GetLongHint("Plain"), "Plain");
}

// --- Messages ---

using ControlsPerform = ControlsFixture;

TEST_F(ControlsPerform, TextAndEnableMessages)
{
    auto* Edit = Add<TCtlEdit>("Edit");
    Edit->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Hello"));
    EXPECT_EQ(Edit->Text(), "Hello");
    EXPECT_EQ(Edit->Perform(WM_GETTEXTLENGTH, 0, 0), 5);

    struct {
        WPARAM Size;
        LRESULT Copied;
        const char* Text;
    } const Buffers[] = {{16, 5, "Hello"}, {4, 3, "Hel"}, {1, 0, ""}};
    for (const auto& B : Buffers) {
        char Buffer[16];
        // The buffer is filled with 'x' first, so a missing terminator would make the string check
        // fail.
        std::memset(Buffer, 'x', sizeof(Buffer));
        EXPECT_EQ(Edit->Perform(WM_GETTEXT, B.Size, reinterpret_cast<LPARAM>(Buffer)), B.Copied);
        EXPECT_STREQ(Buffer, B.Text);
    }
    EXPECT_EQ(Edit->Perform(WM_GETTEXT, 0, 0), 0);

    // WM_ENABLE with wParam 0 disables the control. An unknown message, here 0x7FFF, returns 0.
    Edit->Perform(WM_ENABLE, 0, 0);
    EXPECT_FALSE(Edit->Enabled());
    EXPECT_EQ(Edit->Perform(0x7FFF, 1, 2), 0);
}

// --- Mouse ---

using ControlsMouse = ControlsFixture;

TEST_F(ControlsMouse, ReleaseInsideAfterAPressClicks)
{
    auto* Button = Add<TCtlButton>("Button");
    Integer Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    struct {
        const char* Name;
        TMouseButton Button;
        Integer UpX;
        bool PressFirst;
        Integer ClicksAfter;
    } const Cases[] = {
        {"left press and release inside", mbLeft, 10, true, 1},
        {"released outside", mbLeft, 200, true, 0},
        {"right button", mbRight, 10, true, 0},
        {"release without a press", mbLeft, 10, false, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Clicks = 0;
        // Only a left press followed by a release inside the button clicks; a release without a
        // press does nothing.
        if (Case.PressFirst)
            Button->HandleMouseDown(Case.Button, {}, 10, 10);
        Button->HandleMouseUp(Case.Button, {}, Case.UpX, 10);
        EXPECT_EQ(Clicks, Case.ClicksAfter);
    }
}

TEST_F(ControlsMouse, DisabledControlsAndFormsHearNothing)
{
    auto* Button = Add<TCtlButton>("Button");
    Integer Events = 0;
    Button->OnClick = [&](TObject*) { ++Events; };
    Button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Events; };
    // A disabled button, or an enabled button on a disabled form, gets neither OnMouseDown nor
    // OnClick. Once both are enabled, one HandleClick raises both, and the button takes focus.
    Button->SetEnabled(false);
    Button->HandleClick();
    Button->SetEnabled(true);
    Form->SetEnabled(false);
    Button->HandleClick();
    EXPECT_EQ(Events, 0);
    Form->SetEnabled(true);
    Button->HandleClick();
    EXPECT_EQ(Events, 2);
    EXPECT_TRUE(Button->Focused());
}

TEST_F(ControlsMouse, MouseOverAControlShowsTheLongHint)
{
    auto* Edit = Add<TCtlEdit>("Edit");
    Edit->SetHint("Name|The name of the file");
    Integer Hints = 0;
    Application->OnHint = [&](TObject*) { ++Hints; };
    // Two moves over the same control raise OnHint once, and Application's hint is the long part.
    Edit->HandleMouseMove({}, 1, 1);
    Edit->HandleMouseMove({}, 2, 1);
    EXPECT_EQ(Application->Hint(), "The name of the file");
    EXPECT_EQ(Hints, 1);
    // Application outlives the test, so its handler and hint are cleared here.
    Application->OnHint = nullptr;
    Application->SetHint("");
}

// --- Tab order and focus ---

using ControlsFocus = ControlsFixture;

TEST_F(ControlsFocus, TabOrderMovesAndClamps)
{
    auto* A = Add<TCtlEdit>("A");
    auto* B = Add<TCtlEdit>("B");
    auto* C = Add<TCtlEdit>("C");
    EXPECT_EQ(Form->TabList(), (std::vector<TWinControl*>{A, B, C}));
    C->SetTabOrder(0);
    EXPECT_EQ(Form->TabList(), (std::vector<TWinControl*>{C, A, B}));
    // An order past the end is clamped to the last index, here 2.
    C->SetTabOrder(99);
    EXPECT_EQ(Form->TabList(), (std::vector<TWinControl*>{A, B, C}));
    EXPECT_EQ(C->TabOrder(), 2);
}

TEST_F(ControlsFocus, TabVisitsFocusableTabStopsInOrderAndWraps)
{
    auto* A = AddLoggedEdit("A");
    auto* Skipped = AddLoggedEdit("Skipped");
    Skipped->SetTabStop(false);
    auto* Disabled = AddLoggedEdit("Disabled");
    Disabled->SetEnabled(false);
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Inside = AddLoggedEdit("Inside", Panel);
    auto* Hidden = Add<TCtlPanel>("Hidden");
    AddLoggedEdit("InHidden", Hidden);
    Hidden->SetVisible(false);

    A->SetFocus();
    EXPECT_EQ(Form->ActiveControl(), A);
    EXPECT_TRUE(Headless::PressKey(A, VK_TAB));
    EXPECT_EQ(Form->ActiveControl(), Inside);
    Headless::PressKey(Inside, VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), A);
    Headless::PressKey(A, VK_TAB, {ssShift});
    EXPECT_EQ(Form->ActiveControl(), Inside);
    EXPECT_EQ(Log, (std::vector<String>{"enter A", "exit A", "enter Inside", "exit Inside", "enter A", "exit A",
                                        "enter Inside"}));
}

TEST_F(ControlsFocus, EnterAndExitGoThroughTheContainers)
{
    auto* Outside = AddLoggedEdit("Outside");
    auto* Panel = Add<TCtlPanel>("Panel");
    Panel->OnEnter = [](TObject*) { Log.push_back("enter Panel"); };
    Panel->OnExit = [](TObject*) { Log.push_back("exit Panel"); };
    auto* Inside = AddLoggedEdit("Inside", Panel);
    auto* Neighbour = AddLoggedEdit("Neighbour", Panel);

    // Entering Inside from outside enters Panel first. Moving between Panel's own children neither
    // exits nor re-enters Panel, and leaving exits the edit before the panel.
    Outside->SetFocus();
    Inside->SetFocus();
    Neighbour->SetFocus();
    Outside->SetFocus();
    EXPECT_EQ(Log, (std::vector<String>{"enter Outside", "exit Outside", "enter Panel", "enter Inside", "exit Inside",
                                        "enter Neighbour", "exit Neighbour", "exit Panel", "enter Outside"}));
}

TEST_F(ControlsFocus, CanFocusNeedsVisibleEnabledParentsAndAnEnabledForm)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Edit = Add<TCtlEdit>("Edit", Panel);
    EXPECT_TRUE(Edit->CanFocus());
    Panel->SetVisible(false);
    EXPECT_FALSE(Edit->CanFocus());
    EXPECT_THROW(Edit->SetFocus(), EInvalidOperation);
    Panel->SetVisible(true);
    Panel->SetEnabled(false);
    EXPECT_FALSE(Edit->CanFocus());
    Panel->SetEnabled(true);
    Form->SetEnabled(false);
    EXPECT_FALSE(Edit->CanFocus());
    Form->SetEnabled(true);

    // A control with no parent cannot take focus, and SetFocus on it throws.
    auto* Orphan = new TCtlEdit(Form.get());
    EXPECT_FALSE(Orphan->CanFocus());
    EXPECT_THROW(Orphan->SetFocus(), EInvalidOperation);
}

TEST_F(ControlsFocus, TheFormForgetsAnActiveControlThatGoesOrHides)
{
    auto* Panel = Add<TCtlPanel>("Panel");
    auto* Edit = AddLoggedEdit("Edit", Panel);
    Edit->SetFocus();
    // Hiding the container clears the form's active control and raises the edit's OnExit. Freeing
    // the container clears it with no OnExit.
    Panel->SetVisible(false);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(Log.back(), "exit Edit");

    Panel->SetVisible(true);
    Edit->SetFocus();
    Log.clear();
    Panel->Free();
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_TRUE(Log.empty()) << "a control that goes hears no OnExit";
}

// --- Keys ---

struct TKeyCase {
    const char* Name;
    bool KeyPreview;
    bool FormSwallows;
    bool ShortCutFires;
    Word Key;
    std::vector<String> Expected;
    bool Handled;
};

using ControlsKeys = ControlsFixture;

TEST_F(ControlsKeys, FormPreviewThenShortcutsThenTheControl)
{
    // The order is the previewing form's OnKeyDown, then the shortcut handler, then the control. A
    // form that sets Key to 0 stops the key there, and a shortcut that fires keeps it from the
    // control. Either way HandleKeyDown returns true.
    const std::vector<TKeyCase> Cases = {
        {"plain key reaches the control", false, false, false, 'A', {"shortcut?", "control"}, false},
        {"the previewing form sees it first", true, false, false, 'A', {"form", "shortcut?", "control"}, false},
        {"the previewing form swallows it", true, true, false, 'A', {"form"}, true},
        {"a shortcut fires before the control", false, false, true, VK_F5, {"shortcut?"}, true},
        {"the form's preview comes before the shortcut", true, false, true, VK_F5, {"form", "shortcut?"}, true},
    };
    auto* Edit = Add<TCtlEdit>("Edit");
    Edit->OnKeyDown = [](TObject*, Word&, TShiftState) { Log.push_back("control"); };
    Edit->SetFocus();
    for (const TKeyCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Log.clear();
        Form->SetKeyPreview(Case.KeyPreview);
        // Both handlers capture the current Case by reference and are replaced on each pass of the
        // loop.
        Form->OnKeyDown = [&Case](TObject*, Word& Key, TShiftState) {
            Log.push_back("form");
            if (Case.FormSwallows)
                Key = 0;
        };
        SetShortCutHandler([&Case](TCustomForm&, TWinControl* Focused, Word, TShiftState) {
            EXPECT_NE(Focused, nullptr);
            Log.push_back("shortcut?");
            return Case.ShortCutFires;
        });
        EXPECT_EQ(Edit->HandleKeyDown(Case.Key, {}), Case.Handled);
        EXPECT_EQ(Log, Case.Expected);
    }
}

TEST_F(ControlsKeys, ReturnAndEscapeGoToTheDefaultAndCancelButtons)
{
    auto* Edit = Add<TCtlEdit>("Edit");
    auto* Ok = Add<TCtlButton>("Ok");
    Ok->Default = true;
    Ok->OnClick = [](TObject*) { Log.push_back("ok"); };
    auto* Cancel = Add<TCtlButton>("Cancel");
    Cancel->Cancel = true;
    Cancel->OnClick = [](TObject*) { Log.push_back("cancel"); };

    // Return and Escape from the edit click the default and cancel buttons, and PressKey returns
    // true.
    EXPECT_TRUE(Headless::PressKey(Edit, VK_RETURN));
    EXPECT_TRUE(Headless::PressKey(Edit, VK_ESCAPE));
    EXPECT_EQ(Log, (std::vector<String>{"ok", "cancel"}));

    // A control that takes Return itself keeps it from the default button.
    Log.clear();
    Edit->WantReturn = true;
    String Typed;
    Edit->OnKeyPress = [&](TObject*, char& Key) { Typed += Key; };
    // With Return claimed, PressKey returns false, no button is clicked, and OnKeyPress receives
    // '\r'.
    EXPECT_FALSE(Headless::PressKey(Edit, VK_RETURN));
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Typed, "\r");

    // A key the control swallows is no dialog key.
    Edit->WantReturn = false;
    // The key is consumed in OnKeyDown, so PressKey still returns true but the default button is
    // not clicked.
    Edit->OnKeyDown = [](TObject*, Word& Key, TShiftState) { Key = 0; };
    EXPECT_TRUE(Headless::PressKey(Edit, VK_RETURN));
    EXPECT_TRUE(Log.empty());
}

TEST_F(ControlsKeys, ADisabledFormRefusesInput)
{
    auto* Edit = Add<TCtlEdit>("Edit");
    Edit->SetFocus();
    Form->SetKeyPreview(true);
    Integer Events = 0;
    Form->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++Events; };
    Edit->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++Events; };
    Edit->OnKeyPress = [&](TObject*, char&) { ++Events; };
    // With the form disabled, keys and typed text reach neither the form's preview nor the edit,
    // and HandleKeyDown returns false.
    Form->SetEnabled(false);
    EXPECT_FALSE(Edit->HandleKeyDown('A', {}));
    Edit->HandleKeyPress('a');
    Edit->HandleTypeText("abc");
    EXPECT_EQ(Events, 0);
}

TEST_F(ControlsKeys, TypedTextGoesThroughThePreviewCharacterByCharacter)
{
    auto* Edit = Add<TCtlEdit>("Edit");
    Form->SetKeyPreview(true);
    String FormSaw, EditGot;
    // The form's preview sees each character first. Setting Key to 0 for 'x' keeps it from the
    // edit. The trailing non-ASCII bytes reach neither handler.
    Form->OnKeyPress = [&](TObject*, char& Key) {
        FormSaw += Key;
        if (Key == 'x')
            Key = 0;
    };
    Edit->OnKeyPress = [&](TObject*, char& Key) { EditGot += Key; };
    Headless::TypeText(Edit, "axb\xC3\xA9");
    EXPECT_EQ(FormSaw, "axb");
    EXPECT_EQ(EditGot, "ab") << "the default TypeText has no use for a non-ASCII character";
}

// --- Dropped files ---

TEST(ControlsDropFiles, TheNearestAcceptingParentGetsTheMessage)
{
    // There is no fixture here, so the application is set up directly.
    InitApplication();
    std::unique_ptr<TCtlDropForm, TFreeDeleter> Form(new TCtlDropForm(nullptr));
    auto* Edit = new TCtlEdit(Form.get());
    Edit->SetParent(Form.get());

    // The form does not accept files yet, so the drop reaches nobody.
    Edit->HandleDropFiles({"/tmp/a.txt"}, Point(1, 1));
    EXPECT_EQ(Form->DropHandle, 0u) << "nobody accepts files yet";

    // Once the form accepts files, a drop on the edit goes up to the form. Asking DragQueryFile
    // for index 0xFFFFFFFF returns the number of files, here 2.
    DragAcceptFiles(Form->Handle(), true);
    Headless::DropFiles(Edit, {"/tmp/a.txt", "/tmp/b.txt"});
    EXPECT_EQ(Form->DropHandle, Form->Handle());
    EXPECT_EQ(Form->DroppedFiles(), (std::vector<String>{"/tmp/a.txt", "/tmp/b.txt"}));
    EXPECT_EQ(DragQueryFile(Form->DropHandle, 0xFFFFFFFF, nullptr, 0), 2u);
}

// --- Published properties ---

TEST(ControlsProperties, TheBaseClassPublishesBoundsCursorAndHint)
{
    std::vector<String> Names;
    for (PPropInfo P : GetPropList(TControl::StaticClass()))
        Names.push_back(P->Name);
    // Name and Tag come first, then the control's own properties. FindDeclared also finds entries
    // such as OnClick and Font that this list does not contain.
    EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"}));
    PPropInfo Cursor = GetPropInfo(TControl::StaticClass(), "Cursor");
    ASSERT_NE(Cursor, nullptr);
    EXPECT_EQ(Cursor->Kind(), tkInteger);
    EXPECT_NE(TControl::StaticClass()->FindDeclared("OnClick"), nullptr);
    EXPECT_NE(TWinControl::StaticClass()->FindDeclared("OnKeyDown"), nullptr);
}

TEST(ControlsProperties, FontIsStoredOnlyWhenTheControlHasItsOwn)
{
    InitApplication();
    FormPtr Form(new TForm(nullptr, CreateNew));
    auto* Edit = new TCtlEdit(Form.get());
    Edit->SetParent(Form.get());
    PPropInfo Font = TControl::StaticClass()->FindDeclared("Font");
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->Kind(), tkClass);
    // Font is not stored while the edit uses its parent's font. Setting a font name of its own
    // makes it stored.
    EXPECT_FALSE(Font->IsStored(Edit));
    Edit->Font()->SetName("Arial");
    EXPECT_TRUE(Font->IsStored(Edit));
}

} // namespace

namespace {

TEST(ControlsImageList, KeepsCopiesAndChecksIndexes)
{
    TImageList List(nullptr);
    Integer Changes = 0;
    List.OnChange = [&](TObject*) { ++Changes; };
    TBitmap Image;
    Image.SetSize(16, 16);
    // Add returns the new index. The list keeps a copy, so resizing Image afterwards leaves entry
    // 0 at 16 pixels wide.
    EXPECT_EQ(List.Add(&Image, nullptr), 0);
    Image.SetSize(8, 8);
    EXPECT_EQ(List.Add(&Image, nullptr), 1);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Image(0)->Width(), 16) << "the list keeps its own copy";
    // An out-of-range index throws. Changes ends at 4, two Adds, one Delete and one Clear, so
    // neither failed call raised OnChange.
    EXPECT_THROW(List.Image(2), EInvalidOperation);
    EXPECT_THROW(List.Delete(-1), EInvalidOperation);
    List.Delete(0);
    EXPECT_EQ(List.Image(0)->Width(), 8);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(Changes, 4);
}

} // namespace

namespace {

// A strip of three 2 x 2 images, the middle one holding the mask colour in one pixel, registered
// as a bitmap resource and loaded by name.
TEST(ControlsImageList, ResourceLoadCutsAStripIntoMaskedImages)
{
    TBitmap Strip;
    Strip.SetSize(6, 2);
    for (Integer X = 0; X < 6; ++X)
        for (Integer Y = 0; Y < 2; ++Y)
            Strip.SetPixel(X, Y, 0xFF000000u | static_cast<std::uint32_t>(X * 10));
    // Pixel (3, 1) lies in the second 2 x 2 image, where it becomes pixel (1, 1).
    Strip.SetPixel(3, 1, 0xFFFF00FFu);
    TStringStream File;
    Strip.SaveToStream(File);
    RegisterBitmapResource("TestStrip", File.DataString());

    TImageList List(nullptr);
    List.SetWidth(2);
    List.SetHeight(2);
    // The resource was registered as "TestStrip" and is found as "teststrip". The 6-pixel strip is
    // cut into three images 2 wide.
    ASSERT_TRUE(List.ResourceLoad(rtBitmap, "teststrip", clFuchsia));
    ASSERT_EQ(List.Count(), 3);
    // Image 2 covers columns 4 and 5, so its pixel (1, 0) comes from column 5, which holds the
    // base plus 50.
    EXPECT_EQ(List.Image(2)->Pixel(1, 0), 0xFF000000u | 50);
    EXPECT_TRUE(List.Image(1)->Transparent);
    EXPECT_EQ(List.Image(1)->TransparentColor, clFuchsia);
    EXPECT_EQ(List.Image(1)->Pixel(1, 1), 0xFFFF00FFu);

    // A missing resource makes ResourceLoad return false and leaves the three images in place,
    // while TBitmap's own load throws EResNotFound.
    EXPECT_FALSE(List.ResourceLoad(rtBitmap, "NoSuchStrip", clFuchsia));
    EXPECT_EQ(List.Count(), 3) << "a failed load keeps the images";
    TBitmap Missing;
    EXPECT_THROW(Missing.LoadFromResourceName(HInstance, "NoSuchStrip"), EResNotFound);
}

} // namespace
