// A form freed with Free() from inside one of its own event handlers: the input routing that fired
// the handler must notice and leave the freed controls alone (the address sanitizer build proves
// that nothing touches them).
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Headless.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The members are public: the table's rows reach them through a reference to the fixture.
class FreeFromHandler : public ::testing::Test {
public:
    // Each case gets a shown form holding a button, an edit at top 40, a grid with editing on at
    // top 80, and a main menu with a Ctrl+O item.
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        Form = new TForm(nullptr, CreateNew);
        // Sets a flag the checks read after the form is gone, since the form itself can no longer
        // be asked.
        Form->OnDestroy = [this](TObject*) { Destroyed = true; };
        Button = AddControl<TButton>("Button1");
        Edit = AddControl<TEdit>("Edit1");
        Edit->SetTop(40);
        Grid = AddControl<TStringGrid>("Grid1");
        Grid->SetBounds(0, 80, 200, 100);
        TGridOptions Options = Grid->Options();
        Options.Include(goEditing);
        Grid->SetOptions(Options);
        auto* Menu = new TMainMenu(Form);
        MenuItem = new TMenuItem(Form);
        MenuItem->SetCaption("&Open");
        MenuItem->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
        Menu->Items()->Add(MenuItem);
        Form->SetMenu(Menu);
        Form->Show();
    }
    // Frees the form only if no handler did; FreeForm clears Form first, so nothing is freed
    // twice.
    void TearDown() override
    {
        if (Form)
            Form->Free();
        Headless::Reset();
    }

    template <class T> T* AddControl(const String& Name)
    {
        T* Control = new T(Form);
        Control->SetName(Name);
        Control->SetParent(Form);
        return Control;
    }
    void FreeForm()
    {
        // Form is cleared before Free, so it is already null while the destructor runs, and
        // TearDown will skip it afterwards.
        TForm* Doomed = Form;
        Form = nullptr;
        Doomed->Free();
    }
    bool ScreenHas(const TCustomForm* Wanted) const
    {
        // Compares pointers only, so it can look for an address whose form has already been freed.
        for (Integer I = 0; I < Screen->FormCount(); ++I)
            if (Screen->Forms(I) == Wanted)
                return true;
        return false;
    }

    TForm* Form = nullptr;
    TButton* Button = nullptr;
    TEdit* Edit = nullptr;
    TStringGrid* Grid = nullptr;
    TMenuItem* MenuItem = nullptr;
    bool Destroyed = false;
};

struct TFreeCase {
    const char* Name;
    // Makes a handler free the form.
    std::function<void(FreeFromHandler&)> Arm;
    // The user's input that fires it.
    std::function<void(FreeFromHandler&)> Act;
};

TEST_F(FreeFromHandler, TheInputThatFiredTheHandlerStopsTouchingTheForm)
{
    using F = FreeFromHandler;
    // Builds an OnClick-style handler that frees the fixture's form; the fixture is captured by
    // reference and outlives each case.
    auto Freeing = [](F& T) { return [&T](TObject*) { T.FreeForm(); }; };
    const TFreeCase Cases[] = {
        {"a click on a button, OnClick", [&](F& T) { T.Button->OnClick = Freeing(T); },
         [](F& T) { Headless::Click(T.Button); }},
        {"a double click on a button, OnDblClick", [&](F& T) { T.Button->OnDblClick = Freeing(T); },
         [](F& T) { Headless::DblClick(T.Button); }},
        {"a right click, OnMouseUp (the context menu would follow)",
         [](F& T) { T.Edit->OnMouseUp = [&T](TObject*, TMouseButton, TShiftState, Integer, Integer) { T.FreeForm(); }; },
         [](F& T) {
             TEdit* Edit = T.Edit;
             Headless::MouseDown(Edit, mbRight, TShiftState{ssRight}, 5, 5);
             Headless::MouseUp(Edit, mbRight, TShiftState{}, 5, 5);
         }},
        {"Return in an edit clicks the default button, OnClick",
         [&](F& T) {
             // With a default button, Return in the edit is routed to the button's OnClick.
             T.Button->SetDefault(true);
             T.Button->OnClick = Freeing(T);
         },
         [](F& T) { Headless::PressKey(T.Edit, VK_RETURN); }},
        {"an arrow key in an edit, OnKeyDown (the edit would move its caret)",
         [](F& T) { T.Edit->OnKeyDown = [&T](TObject*, Word&, TShiftState) { T.FreeForm(); }; },
         [](F& T) { Headless::PressKey(T.Edit, VK_LEFT); }},
        {"Return on a focused button, the button's OnKeyDown",
         [](F& T) { T.Button->OnKeyDown = [&T](TObject*, Word&, TShiftState) { T.FreeForm(); }; },
         [](F& T) { Headless::PressKey(T.Button, VK_RETURN); }},
        {"a key previewed by the form, the form's OnKeyDown",
         [](F& T) {
             // With KeyPreview on, the form sees the key in OnKeyDown before the edit does.
             T.Form->SetKeyPreview(true);
             T.Form->OnKeyDown = [&T](TObject*, Word&, TShiftState) { T.FreeForm(); };
         },
         [](F& T) { Headless::PressKey(T.Edit, 'A'); }},
        {"typing into an edit, OnKeyPress of the first character",
         [](F& T) { T.Edit->OnKeyPress = [&T](TObject*, char&) { T.FreeForm(); }; },
         [](F& T) { Headless::TypeText(T.Edit, "abc"); }},
        {"a menu shortcut, the item's OnClick", [&](F& T) { T.MenuItem->OnClick = Freeing(T); },
         [](F& T) { Headless::PressKey(T.Edit, 'O', TShiftState{ssCtrl}); }},
        {"typing into a grid cell, OnSetEditText",
         [](F& T) { T.Grid->OnSetEditText = [&T](TObject*, Integer, Integer, const String&) { T.FreeForm(); }; },
         [](F& T) { Headless::TypeText(T.Grid, "xyz"); }},
        {"Return in the grid's editor, the grid's OnKeyPress",
         [](F& T) {
             // Opens the in-place editor so that a Return key can be sent to it.
             T.Grid->SetEditorMode(true);
             T.Grid->OnKeyPress = [&T](TObject*, char&) { T.FreeForm(); };
         },
         [](F& T) { Headless::PressKey(T.Grid->InplaceEditor(), VK_RETURN); }},
        {"Escape in the grid's editor puts the text back, OnSetEditText",
         [](F& T) {
             // Typed text has to be there for Escape to restore the original, which fires
             // OnSetEditText.
             Headless::TypeText(T.Grid, "x");
             T.Grid->OnSetEditText = [&T](TObject*, Integer, Integer, const String&) { T.FreeForm(); };
         },
         [](F& T) { Headless::PressKey(T.Grid->InplaceEditor(), VK_ESCAPE); }},
        {"an arrow key in a grid, OnSelectCell",
         [](F& T) { T.Grid->OnSelectCell = [&T](TObject*, Integer, Integer, bool&) { T.FreeForm(); }; },
         [](F& T) { Headless::PressKey(T.Grid, VK_DOWN); }},
        {"a click on a grid cell, OnClick", [&](F& T) { T.Grid->OnClick = Freeing(T); },
         [](F& T) {
             // Aims 2 pixels inside cell (2, 2) so that the press lands within the cell.
             const TRect Cell = T.Grid->CellRect(2, 2);
             TStringGrid* Grid = T.Grid;
             Headless::MouseDown(Grid, mbLeft, TShiftState{ssLeft}, Cell.Left + 2, Cell.Top + 2);
             Headless::MouseUp(Grid, mbLeft, TShiftState{}, Cell.Left + 2, Cell.Top + 2);
         }},
    };
    for (const TFreeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Rebuilds the fixture for each case so that every case starts from an unfreed form.
        TearDown();
        SetUp();
        Destroyed = false;
        // Keeps the address only to check that Screen no longer lists it.
        TForm* Armed = Form;
        Case.Arm(*this);
        Case.Act(*this);
        EXPECT_TRUE(Destroyed);
        EXPECT_EQ(Form, nullptr);
        EXPECT_FALSE(ScreenHas(Armed));
    }
}

TEST_F(FreeFromHandler, AModalFormFreedByItsButtonEndsItsLoopAsCancelled)
{
    TForm* Other = Form;
    auto* Dialog = new TForm(nullptr, CreateNew);
    auto* Ok = new TButton(Dialog);
    Ok->SetParent(Dialog);
    Ok->SetModalResult(mrOk);
    Ok->OnClick = [Dialog](TObject*) { Dialog->Free(); };
    // The first callback picks the dialog out among the forms shown modally; the second clicks Ok,
    // whose handler frees the dialog inside its own loop.
    Headless::OnModal([Dialog](TCustomForm& F) { return &F == Dialog; }, [Ok](TCustomForm&) { Headless::Click(Ok); });

    // The dialog was freed before its mrOk took effect, so the loop ends with mrCancel.
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(ScreenHas(Dialog));
    // The form shown by SetUp gets its enabled state back even though the modal form was freed.
    EXPECT_TRUE(Other->Enabled());
}

TEST_F(FreeFromHandler, ReleaseStillFreesTheFormAfterTheHandler)
{
    // Release inside the handler only queues the free, so the click finishes with the form alive.
    Button->OnClick = [this](TObject*) { Form->Release(); };
    Headless::Click(Button);
    EXPECT_FALSE(Destroyed);
    Application->ProcessMessages();
    EXPECT_TRUE(Destroyed);
    // The form was freed by the loop, so TearDown must not free it again.
    Form = nullptr;
}

} // namespace
