/*
 * Tests menus in several areas: the text form of shortcuts, which menu gets a shortcut key when
 * several hold it, edits to the item tree and the notifications they send, radio groups, popups
 * opened by code, by right click or by a backend presenter, and menus read from and written to a
 * form definition. A shared Log records which handlers ran. The fixture clears Log and resets the
 * headless backend before each test, and frees its form after. The small control and form classes
 * register their published properties and methods so a form definition can set them and bind
 * handlers by name.
 */
#include "vcl/Menus.h"

#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Handlers stored in items append here, so tests can check which ran and in what order.
std::vector<String> Log;

// A control that takes the focus.
class TMnuEdit : public TWinControl {
    VCL_CLASS(TMnuEdit, TWinControl)
public:
    // TabStop lets the edit take the focus. The bounds give it an area for the mouse tests.
    explicit TMnuEdit(TComponent* AOwner) : TWinControl(AOwner)
    {
        SetTabStop(true);
        SetBounds(0, 0, 80, 20);
    }
};

// A container that publishes its popup menu.
class TMnuPanel : public TWinControl {
    VCL_CLASS(TMnuPanel, TWinControl)
public:
    using TWinControl::TWinControl;
};

// A form class whose definition binds menu handlers by name.
class TMnuForm : public TForm {
    VCL_CLASS(TMnuForm, TForm)
public:
    explicit TMnuForm(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    void Open1Click(TObject*) { Log.push_back("open"); }
    void PopupMenu1Popup(TObject*) { Log.push_back("popup"); }
};

VCL_IMPLEMENT_CLASS(TMnuEdit);
VCL_IMPLEMENT_CLASS(TMnuPanel);
VCL_IMPLEMENT_CLASS(TMnuForm);
void TMnuEdit::DeclareProperties(TClassInfo&) {}
// Publishes the bounds and PopupMenu, so the form definition can set them on Panel1.
void TMnuPanel::DeclareProperties(TClassInfo& c)
{
    for (const char* Name : {"Left", "Top", "Width", "Height", "PopupMenu"})
        c.Publish(Name);
}
// Registers the handlers by name, so "OnClick = Open1Click" and "OnPopup = PopupMenu1Popup" in the
// definition bind to them.
void TMnuForm::DeclareProperties(TClassInfo& c)
{
    c.Method("Open1Click", &TMnuForm::Open1Click);
    c.Method("PopupMenu1Popup", &TMnuForm::PopupMenu1Popup);
}

// Records what the form's peer is told.
class TMnuPeer : public TControlPeer {
public:
    // Holds a reference to the test's vector, which must outlive the peer. Only Changed records
    // anything; the other calls do nothing.
    explicit TMnuPeer(std::vector<TPeerChange>& Changes) : FChanges(Changes) {}
    void Changed(TPeerChange What) override { FChanges.push_back(What); }
    void Invalidate(const TRect*) override {}
    void SetFocus() override {}
    void BringToFront() override {}
    void SendToBack() override {}
    TPoint ClientOrigin() const override { return {}; }

private:
    std::vector<TPeerChange>& FChanges;
};

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class MenusFixture : public ::testing::Test {
protected:
    // Menu classes are registered and the headless backend is reset before any menu is made. Log
    // is cleared so each test sees only its own handlers.
    void SetUp() override
    {
        InitApplication();
        RegisterMenus();
        Headless::Reset();
        Log.clear();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("Form1");
    }
    void TearDown() override
    {
        // Freeing the form frees the menus and items it owns before the backend is reset.
        Form.reset();
        Headless::Reset();
    }

    // The form owns the item, while Parent holds it in its list. OnClick captures the caption by
    // value because the parameter ends with this call.
    TMenuItem* AddItem(TMenuItem* Parent, const String& Caption, TShortCut Keys = scNone)
    {
        auto* Item = new TMenuItem(Form.get());
        Item->SetCaption(Caption);
        Item->SetShortCut(Keys);
        Item->OnClick = [Caption](TObject*) { Log.push_back(Caption); };
        Parent->Add(Item);
        return Item;
    }
    std::vector<String> Captions(const TMenuItem* Parent) const
    {
        std::vector<String> Result;
        for (Integer I = 0; I < Parent->Count(); ++I)
            Result.push_back(Parent->Items(I)->Caption());
        return Result;
    }

    FormPtr Form;
};

// --- Shortcut texts ---

struct TShortCutTextCase {
    TShortCut Value;
    const char* Text;
};

// Each shortcut is turned into text and the text parsed back. Modifiers come in the order Shift,
// Ctrl, Alt, and keys have short names such as Del, Ins and PgUp. VK_F1 + 9 gives F10 because the
// function keys are consecutive.
TEST(MenusShortCutText, TextsBothWays)
{
    const std::vector<TShortCutTextCase> Cases = {
        {ShortCut('L', {ssCtrl}), "Ctrl+L"},
        {ShortCut('D', {ssCtrl, ssAlt}), "Ctrl+Alt+D"},
        {ShortCut(VK_DELETE, {ssCtrl}), "Ctrl+Del"},
        {ShortCut(VK_F3, {}), "F3"},
        {ShortCut('S', {ssShift, ssCtrl}), "Shift+Ctrl+S"},
        {ShortCut(VK_F12, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+F12"},
        {ShortCut('7', {ssAlt}), "Alt+7"},
        {ShortCut(VK_F1, {}), "F1"},
        {ShortCut(VK_F1 + 9, {}), "F10"},
        {ShortCut(VK_INSERT, {ssShift}), "Shift+Ins"},
        {ShortCut(VK_ESCAPE, {}), "Esc"},
        {ShortCut(VK_RETURN, {ssCtrl}), "Ctrl+Enter"},
        {ShortCut(VK_TAB, {ssCtrl}), "Ctrl+Tab"},
        {ShortCut(VK_BACK, {ssAlt}), "Alt+BkSp"},
        {ShortCut(VK_SPACE, {ssCtrl}), "Ctrl+Space"},
        {ShortCut(VK_PRIOR, {}), "PgUp"},
        {ShortCut(VK_NEXT, {}), "PgDn"},
        {ShortCut(VK_END, {}), "End"},
        {ShortCut(VK_HOME, {}), "Home"},
        {ShortCut(VK_LEFT, {}), "Left"},
        {ShortCut(VK_UP, {}), "Up"},
        {ShortCut(VK_RIGHT, {}), "Right"},
        {ShortCut(VK_DOWN, {}), "Down"},
    };
    for (const TShortCutTextCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(ShortCutToText(Case.Value), Case.Text);
        EXPECT_EQ(TextToShortCut(Case.Text), Case.Value);
    }
    // Form definitions store the number.
    EXPECT_EQ(ShortCut('L', {ssCtrl}), 16460);
}

// Parsing ignores case and modifier order and takes "DEL". Anything else gives scNone: empty text,
// a missing or unknown key, F13, a leading zero, an unknown modifier, blanks around '+' and two
// letters.
TEST(MenusShortCutText, ReadingIsLenientAndUnknownTextsGiveNothing)
{
    const std::vector<TShortCutTextCase> Cases = {
        {ShortCut('L', {ssCtrl}), "ctrl+l"},
        {ShortCut('D', {ssCtrl, ssAlt}), "Alt+Ctrl+D"},
        {ShortCut(VK_DELETE, {}), "DEL"},
        {ShortCut(VK_F1 + 10, {ssShift}), "shift+f11"},
        {scNone, ""},
        {scNone, "Ctrl+"},
        {scNone, "Ctrl+Foo"},
        {scNone, "F13"},
        {scNone, "F01"},
        {scNone, "Hyper+A"},
        {scNone, "Ctrl + L"},
        {scNone, "Ctrl+LL"},
    };
    for (const TShortCutTextCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(TextToShortCut(Case.Text), Case.Value);
    }
    EXPECT_EQ(ShortCutToText(scNone), "");
    // Key 0x90 has no name, so the whole text is empty even with Ctrl.
    EXPECT_EQ(ShortCutToText(ShortCut(0x90, {ssCtrl})), "") << "a key without a name";
    // A key code above the low byte cannot make a shortcut.
    EXPECT_EQ(ShortCut(0x141, {ssCtrl}), scNone) << "no key beyond the low byte";

    Word Key = 0;
    TShiftState Shift;
    // ShortCutToKey splits a shortcut back into the key and its modifiers.
    ShortCutToKey(ShortCut(VK_F3, {ssShift, ssAlt}), Key, Shift);
    EXPECT_EQ(Key, VK_F3);
    EXPECT_EQ(Shift, (TShiftState{ssShift, ssAlt}));
}

// --- Shortcut precedence ---

enum TSlot { None, Plain, Hidden, Disabled, InDisabledSubmenu, InHiddenSubmenu };

// Each slot says whether the Ctrl+X item is in that menu, and whether it, or a submenu around it,
// is hidden or disabled.
struct TPrecedenceCase {
    const char* Name;
    TSlot EditPopup, PanelPopup, MainMenu;
    TShiftState Shift;
    const char* Fired; // the menu whose item fired, or "control" when the key reached the control
};

using MenusShortCuts = MenusFixture;

// A key goes first to the focused control's popup menu, then to its parent's, then to the main
// menu, and only then to the control's OnKeyDown. A hidden item or submenu does not stop an item
// from firing, but a disabled item or disabled submenu does. A disabled popup item lets the search
// go on.
TEST_F(MenusShortCuts, PopupMenusFromTheFocusedControlOutwardThenTheMainMenuThenTheControl)
{
    const std::vector<TPrecedenceCase> Cases = {
        {"the control's own popup menu first", Plain, Plain, Plain, {ssCtrl}, "edit popup"},
        {"the parent's popup menu before the main menu", None, Plain, Plain, {ssCtrl}, "panel popup"},
        {"the main menu before the control", None, None, Plain, {ssCtrl}, "main menu"},
        {"a hidden item fires", None, None, Hidden, {ssCtrl}, "main menu"},
        {"a disabled item does not", None, None, Disabled, {ssCtrl}, "control"},
        {"a disabled popup item leaves the key to the main menu", None, Disabled, Plain, {ssCtrl}, "main menu"},
        {"a disabled submenu keeps its items from firing", None, None, InDisabledSubmenu, {ssCtrl}, "control"},
        {"a hidden submenu does not", None, None, InHiddenSubmenu, {ssCtrl}, "main menu"},
        {"other modifiers are another shortcut", Plain, Plain, Plain, {ssCtrl, ssShift}, "control"},
        {"no menu has it", None, None, None, {ssCtrl}, "control"},
    };
    for (const TPrecedenceCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Log.clear();
        FormPtr Owner(new TForm(nullptr, CreateNew));
        auto* Panel = new TMnuPanel(Owner.get());
        Panel->SetParent(Owner.get());
        Panel->SetBounds(0, 0, 200, 100);
        auto* Edit = new TMnuEdit(Owner.get());
        Edit->SetParent(Panel);
        Edit->OnKeyDown = [](TObject*, Word&, TShiftState) { Log.push_back("control"); };
        // Puts one Ctrl+X item into the menu, directly or under a submenu item that carries the
        // hidden or disabled state.
        auto AddMenu = [&](TMenu* Menu, TSlot Slot, const String& Label) {
            if (Slot == None)
                return;
            TMenuItem* Parent = Menu->Items();
            if (Slot == InDisabledSubmenu || Slot == InHiddenSubmenu) {
                Parent = new TMenuItem(Owner.get());
                Parent->SetEnabled(Slot != InDisabledSubmenu);
                Parent->SetVisible(Slot != InHiddenSubmenu);
                Menu->Items()->Add(Parent);
            }
            auto* Item = new TMenuItem(Owner.get());
            Item->SetShortCut(ShortCut('X', {ssCtrl}));
            Item->SetVisible(Slot != Hidden);
            Item->SetEnabled(Slot != Disabled);
            Item->OnClick = [Label](TObject*) { Log.push_back(Label); };
            Parent->Add(Item);
        };
        auto* EditPopup = new TPopupMenu(Owner.get());
        AddMenu(EditPopup, Case.EditPopup, "edit popup");
        Edit->SetPopupMenu(EditPopup);
        auto* PanelPopup = new TPopupMenu(Owner.get());
        AddMenu(PanelPopup, Case.PanelPopup, "panel popup");
        Panel->SetPopupMenu(PanelPopup);
        auto* Main = new TMainMenu(Owner.get());
        AddMenu(Main, Case.MainMenu, "main menu");
        Owner->SetMenu(Main);

        String Typed;
        Edit->OnKeyPress = [&Typed](TObject*, char& Key) { Typed += Key; };
        // PressKey sends the key as the user would, and returns whether it was handled.
        bool Handled = Headless::PressKey(Edit, 'X', Case.Shift);
        EXPECT_EQ(Log, std::vector<String>{Case.Fired});
        bool Fired = String(Case.Fired) != "control";
        EXPECT_EQ(Handled, Fired);
        // When an item fires, OnKeyPress never sees the character.
        EXPECT_EQ(Typed.empty(), Fired) << "a shortcut that fires swallows the key";
    }
}

// With no focused control, the form's main menu still takes the key. The search is depth first, so
// "Deep" under File wins over "Shallow", which comes later at the top level.
TEST_F(MenusShortCuts, TheMainMenuServesAFormWithoutFocusAndFirstMatchDepthFirstWins)
{
    auto* Main = new TMainMenu(Form.get());
    TMenuItem* File = AddItem(Main->Items(), "File");
    AddItem(File, "Deep", ShortCut(VK_F3, {}));
    AddItem(Main->Items(), "Shallow", ShortCut(VK_F3, {}));
    Form->SetMenu(Main);

    EXPECT_TRUE(Form->HandleKeyDown(VK_F3, {}));
    EXPECT_EQ(Log, std::vector<String>{"Deep"});

    Log.clear();
    // Freeing the main menu clears the form's Menu, so the key then goes unhandled.
    Main->Free();
    EXPECT_EQ(Form->Menu(), nullptr);
    EXPECT_FALSE(Form->HandleKeyDown(VK_F3, {}));
    EXPECT_TRUE(Log.empty());
}

// Perform sends a message straight to the control, past any shortcut. A key the user presses
// reaches the menu first. Once the shortcut has fired, the control sees only the key's release. 46
// is VK_DELETE.
TEST_F(MenusShortCuts, AKeyMessageSentToAControlPassesTheShortCutsBy)
{
    auto* Main = new TMainMenu(Form.get());
    AddItem(Main->Items(), "Delete", ShortCut(VK_DELETE, {}));
    Form->SetMenu(Main);
    auto* Edit = new TMnuEdit(Form.get());
    Edit->SetParent(Form.get());
    std::vector<String> Keys;
    Edit->OnKeyDown = [&Keys](TObject*, Word& Key, TShiftState) { Keys.push_back("down " + IntToStr(Key)); };
    Edit->OnKeyUp = [&Keys](TObject*, Word& Key, TShiftState) { Keys.push_back("up " + IntToStr(Key)); };

    EXPECT_EQ(Edit->Perform(WM_KEYDOWN, VK_DELETE, 0), 0);
    EXPECT_EQ(Edit->Perform(WM_KEYUP, VK_DELETE, 0), 0);
    EXPECT_EQ(Keys, (std::vector<String>{"down 46", "up 46"}));
    EXPECT_TRUE(Log.empty()) << "the menu's shortcut did not fire";

    Keys.clear();
    EXPECT_TRUE(Headless::PressKey(Edit, VK_DELETE));
    EXPECT_EQ(Log, std::vector<String>{"Delete"}) << "a key pressed by the user goes to the menu first";
    EXPECT_EQ(Keys, std::vector<String>{"up 46"}) << "only the release reaches the control";
}

// --- Items ---

using MenusItems = MenusFixture;

// Checking a radio item unchecks the other radio items with the same GroupIndex under the same
// parent. So checking "Large" turns off "Small" only: "List" is in group 2, "Toolbar" is no radio
// item, and "Elsewhere" is under another parent.
TEST_F(MenusItems, CheckingARadioItemUnchecksItsGroupUnderTheSameParent)
{
    auto* Menu = new TPopupMenu(Form.get());
    TMenuItem* View = AddItem(Menu->Items(), "View");
    TMenuItem* Other = AddItem(Menu->Items(), "Other");
    struct TRadio {
        const char* Caption;
        TMenuItem* Parent;
        Byte Group;
        bool Radio;
        bool Checked;
    };
    const std::vector<TRadio> Items = {
        {"Small", View, 1, true, true},     {"Large", View, 1, true, false}, {"List", View, 2, true, true},
        {"Toolbar", View, 1, false, true},  {"Elsewhere", Other, 1, true, true},
    };
    std::vector<TMenuItem*> Made;
    for (const TRadio& R : Items) {
        TMenuItem* Item = AddItem(R.Parent, R.Caption);
        Item->SetGroupIndex(R.Group);
        Item->SetRadioItem(R.Radio);
        Item->SetChecked(R.Checked);
        Made.push_back(Item);
    }
    auto Checked = [&] {
        std::vector<bool> Result;
        for (TMenuItem* Item : Made)
            Result.push_back(Item->Checked());
        return Result;
    };

    Made[1]->SetChecked(true);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, true, true, true}))
        << "only the radio items of the same group and parent go off";

    // Moving the checked "List" into group 1 unchecks "Large".
    Made[2]->SetGroupIndex(1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, true, true})) << "joining a group with a check";

    Made[0]->SetChecked(true);
    // "Small" stays checked but stops being a radio item, so checking "Large" no longer turns it
    // off.
    Made[0]->SetRadioItem(false);
    Made[1]->SetChecked(true);
    EXPECT_TRUE(Made[0]->Checked()) << "a plain item keeps its check";

    // One default item per submenu.
    Made[0]->SetDefault(true);
    // Making "Large" the default takes that from "Small", since a submenu has at most one default
    // item.
    Made[1]->SetDefault(true);
    EXPECT_FALSE(Made[0]->Default());
    EXPECT_TRUE(Made[1]->Default());
}

// Only a caption of exactly "-" is a separator. StripHotkey drops a single '&', including a
// trailing one, and turns "&&" into '&'. Find compares captions ignoring case and hotkey markers.
// Index 3 is "E&xit" and index 4 is "Fish && Chips".
TEST_F(MenusItems, SeparatorsAndCaptionsWithAccelerators)
{
    struct TCaptionCase {
        const char* Caption;
        bool IsLine;
        const char* Stripped;
    };
    const std::vector<TCaptionCase> Cases = {
        {"-", true, "-"},
        {"--", false, "--"},
        {"&File", false, "File"},
        {"E&xit", false, "Exit"},
        {"Fish && Chips", false, "Fish & Chips"},
        {"Trailing&", false, "Trailing"},
        {"", false, ""},
    };
    auto* Menu = new TMainMenu(Form.get());
    for (const TCaptionCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        TMenuItem* Item = AddItem(Menu->Items(), Case.Caption);
        EXPECT_EQ(Item->IsLine(), Case.IsLine);
        EXPECT_EQ(StripHotkey(Case.Caption), Case.Stripped);
    }
    EXPECT_EQ(Menu->Items()->Find("exit"), Menu->Items()->Items(3));
    EXPECT_EQ(Menu->Items()->Find("E&XIT"), Menu->Items()->Items(3));
    EXPECT_EQ(Menu->Items()->Find("FISH && CHIPS"), Menu->Items()->Items(4));
    EXPECT_EQ(Menu->Items()->Find("Open"), nullptr);

    // A separator is not something to choose.
    EXPECT_FALSE(Menu->Items()->Items(0)->HandleClick());
    EXPECT_TRUE(Log.empty());
}

// Insert places an item at an index, and SetMenuIndex past the end moves it last. An item that is
// removed loses its parent and menu, and its later changes notify no one. Inside the menu, caption
// and Enabled changes are state changes, while hiding an item or freeing it rebuilds. Each change
// reaches the form's peer as pcMenu.
TEST_F(MenusItems, ItemsChangedAtRunTimeReachTheMenuAndTheFormsPeer)
{
    auto* Menu = new TMainMenu(Form.get());
    std::vector<TPeerChange> PeerChanges;
    Form->SetMenu(Menu);
    Form->SetPeer(std::make_unique<TMnuPeer>(PeerChanges));
    std::vector<String> Changes;
    Menu->OnChange = [&Changes](TObject*, TMenuItem* Source, bool Rebuild) {
        Changes.push_back((Source ? Source->Caption() : String("(menu)")) + (Rebuild ? " rebuild" : " state"));
    };
    TMenuItem* Root = Menu->Items();

    TMenuItem* File = AddItem(Root, "File");
    TMenuItem* Edit = AddItem(Root, "Edit");
    auto* Help = new TMenuItem(Form.get());
    Help->SetCaption("Help");
    Root->Insert(1, Help);
    EXPECT_EQ(Captions(Root), (std::vector<String>{"File", "Help", "Edit"}));
    EXPECT_EQ(Help->MenuIndex(), 1);
    EXPECT_EQ(Root->IndexOf(Edit), 2);
    EXPECT_EQ(Help->GetParentMenu(), Menu);

    Help->SetMenuIndex(99);
    EXPECT_EQ(Captions(Root), (std::vector<String>{"File", "Edit", "Help"}));
    Root->Remove(Edit);
    EXPECT_EQ(Edit->Parent(), nullptr);
    EXPECT_EQ(Edit->GetParentMenu(), nullptr);
    Changes.clear();
    Edit->SetCaption("Loose");
    EXPECT_TRUE(Changes.empty()) << "an item out of the menu is none of its business";
    Edit->Free();

    TMenuItem* Open = AddItem(File, "Open");
    Changes.clear();
    PeerChanges.clear();
    Open->SetCaption("Open...");
    Open->SetEnabled(false);
    Open->SetVisible(false);
    Open->Free();
    // Caption and Enabled are state changes, Visible rebuilds, and freeing Open rebuilds its
    // parent, File.
    EXPECT_EQ(Changes, (std::vector<String>{"Open... state", "Open... state", "Open... rebuild", "File rebuild"}));
    EXPECT_EQ(PeerChanges, std::vector<TPeerChange>(4, pcMenu));
    EXPECT_EQ(File->Count(), 0);

    // Freeing a submenu frees its items; freeing the menu frees the rest.
    AddItem(File, "Save")->SetName("Save1");
    // Freeing File also freed Save1, so the form no longer finds it.
    File->Free();
    EXPECT_EQ(Form->FindComponent("Save1"), nullptr);
    Help->SetName("Help1");
    Menu->Free();
    EXPECT_EQ(Form->FindComponent("Help1"), nullptr);
    EXPECT_EQ(Form->Menu(), nullptr);
}

// Each refused call throws EMenuError: adding an item that already has a parent, a menu's root, an
// item into itself, an item into its own submenu, inserting past the end, reading a missing index,
// removing an item that is no child, and adding null. The count shows File was left unchanged.
TEST_F(MenusItems, MisplacedItemsAreRefused)
{
    auto* Menu = new TPopupMenu(Form.get());
    auto* Other = new TPopupMenu(Form.get());
    TMenuItem* File = AddItem(Menu->Items(), "File");
    TMenuItem* Open = AddItem(File, "Open");
    auto* Loose = new TMenuItem(Form.get());

    EXPECT_THROW(Other->Items()->Add(File), EMenuError) << "an item with a parent";
    EXPECT_THROW(File->Add(Menu->Items()), EMenuError) << "the root of a menu";
    File->Remove(Open);
    EXPECT_THROW(Open->Add(Open), EMenuError) << "into itself";
    Menu->Items()->Remove(File);
    // File now sits under Open, so adding Open to File would make a cycle.
    Open->Add(File);
    EXPECT_THROW(File->Add(Open), EMenuError) << "into its own submenu";
    EXPECT_THROW(File->Insert(5, Loose), EMenuError) << "beyond the end";
    EXPECT_THROW(File->Items(0), EMenuError);
    EXPECT_THROW(File->Remove(Loose), EMenuError);
    EXPECT_THROW(File->Add(nullptr), EMenuError);
    EXPECT_EQ(File->Count(), 0);
}

// A submenu's OnClick runs when it opens, so the handler can rebuild the items first. Choosing the
// submenu also runs it and counts as handled. A disabled item, or one under a hidden submenu, does
// not run its OnClick, whether through HandleClick or Click.
TEST_F(MenusItems, ASubmenusOnClickFiresWhenItOpens)
{
    auto* Menu = new TMainMenu(Form.get());
    TMenuItem* File = AddItem(Menu->Items(), "File");
    AddItem(File, "Old");
    // The handler rebuilds the submenu, as a list of recent files does.
    File->OnClick = [this, File](TObject*) {
        Log.push_back("File");
        // The handler empties File and fills it again while File is opening.
        File->Clear();
        AddItem(File, "Recent 1");
    };

    File->HandleOpening();
    EXPECT_EQ(Log, std::vector<String>{"File"});
    EXPECT_EQ(Captions(File), std::vector<String>{"Recent 1"});
    EXPECT_TRUE(File->HandleClick()) << "choosing a submenu opens it";
    EXPECT_TRUE(File->Items(0)->HandleClick());
    EXPECT_EQ(Log, (std::vector<String>{"File", "File", "Recent 1"}));

    Log.clear();
    File->Items(0)->SetEnabled(false);
    EXPECT_FALSE(File->Items(0)->HandleClick());
    File->Items(0)->Click();
    File->Items(0)->SetEnabled(true);
    File->SetVisible(false);
    EXPECT_FALSE(File->Items(0)->HandleClick()) << "under a hidden submenu";
    EXPECT_TRUE(Log.empty());
}

// Lists TMenuItem's published properties in the order the class declares them.
TEST_F(MenusItems, PublishedInThePlatformsOrder)
{
    std::vector<String> Names;
    for (PPropInfo Prop : GetPropList(TMenuItem::StaticClass()))
        Names.push_back(Prop->Name);
    EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "Break", "Caption", "Checked", "Default", "Enabled",
                                          "GroupIndex", "HelpContext", "Hint", "ImageIndex", "RadioItem", "ShortCut",
                                          "Visible", "OnClick"}));
}

// --- Popup menus ---

using MenusPopup = MenusFixture;

// An item of a closed popup menu does not fire. Popup opens the menu, runs OnPopup and keeps the
// point. Choosing an item closes the menu and runs the item's OnClick.
TEST_F(MenusPopup, PopupOpensTheMenuUntilAnItemIsChosen)
{
    auto* Menu = new TPopupMenu(Form.get());
    TMenuItem* Copy = AddItem(Menu->Items(), "Copy");
    Menu->OnPopup = [](TObject*) { Log.push_back("popup"); };

    EXPECT_FALSE(Copy->HandleClick()) << "a closed popup menu";
    Menu->Popup(10, 20);
    EXPECT_TRUE(Menu->IsOpen());
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{10, 20}));
    EXPECT_TRUE(Copy->HandleClick());
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Log, (std::vector<String>{"popup", "Copy"}));
}

// A right click on the edit skips its popup menu, whose AutoPopup is false, and opens the nearest
// ancestor's automatic one, Panel's. PopupComponent names the panel, and freeing the panel clears
// it. A left button release opens nothing.
TEST_F(MenusPopup, ARightClickPopsUpTheNearestAutomaticPopupMenu)
{
    Form->SetBounds(100, 50, 320, 240);
    auto* Panel = new TMnuPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(10, 10, 200, 100);
    auto* Edit = new TMnuEdit(Form.get());
    Edit->SetParent(Panel);
    Edit->SetBounds(5, 5, 80, 20);
    auto* PanelMenu = new TPopupMenu(Form.get());
    Panel->SetPopupMenu(PanelMenu);
    auto* Manual = new TPopupMenu(Form.get());
    Manual->SetAutoPopup(false);
    Edit->SetPopupMenu(Manual);

    Headless::MouseDown(Edit, mbRight, {ssRight}, 3, 4);
    Headless::MouseUp(Edit, mbRight, {}, 3, 4);
    EXPECT_FALSE(Manual->IsOpen());
    ASSERT_TRUE(PanelMenu->IsOpen());
    EXPECT_EQ(PanelMenu->PopupComponent(), Panel);
    // The form's client area starts after its frame and caption.
    EXPECT_EQ(PanelMenu->PopupPoint(),
              (TPoint{100 + TCustomForm::FrameWidth + 10 + 5 + 3, 50 + TCustomForm::FrameWidth + TCustomForm::CaptionHeight + 10 + 5 + 4}));

    PanelMenu->CloseMenu();
    Headless::MouseUp(Edit, mbLeft, {}, 3, 4);
    EXPECT_FALSE(PanelMenu->IsOpen()) << "only the right button";

    Panel->Free();
    EXPECT_EQ(PanelMenu->PopupComponent(), nullptr);
}

TEST_F(MenusPopup, ABackendsPresenterShowsTheMenuAndReportsTheChoice)
{
    auto* Menu = new TPopupMenu(Form.get());
    AddItem(Menu->Items(), "Cut");
    AddItem(Menu->Items(), "Paste");
    TPoint Shown;
    // The presenter registered for the current backend gets the menu while it is open, together
    // with the point. Choosing Paste there closes the menu. The presenter is removed again with
    // nullptr, so later tests do not use it.
    RegisterPopupPresenter(Backend().Name(), [&Shown](TPopupMenu& M, TPoint Where) {
        Shown = Where;
        EXPECT_TRUE(M.IsOpen());
        M.Items()->Find("Paste")->HandleClick();
    });
    Menu->Popup(7, 8);
    RegisterPopupPresenter(Backend().Name(), nullptr);
    EXPECT_EQ(Shown, (TPoint{7, 8}));
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Log, std::vector<String>{"Paste"});
}

// --- Form definitions ---

const char* const MenuFormText = R"(object MenuForm: TMnuForm
  Left = 0
  Top = 0
  ClientHeight = 194
  ClientWidth = 312
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  object Panel1: TMnuPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    PopupMenu = PopupMenu1
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        ShortCut = 16463
        OnClick = Open1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        Hint = 'Ends the program'
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      object Small1: TMenuItem
        Caption = '&Small'
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
      object Large1: TMenuItem
        Caption = '&Large'
        GroupIndex = 1
        RadioItem = True
      end
    end
  end
  object PopupMenu1: TPopupMenu
    OnPopup = PopupMenu1Popup
    object Copy1: TMenuItem
      Caption = '&Copy'
      Enabled = False
      ShortCut = 16451
    end
  end
end
)";

using MenusStreaming = MenusFixture;

// Reads the definition and checks that nested objects become items owned by the form, each
// parented to the object around it. Menu and PopupMenu refer to the components read, and
// ClientHeight is kept. Writing the form back gives the same text.
TEST_F(MenusStreaming, MenusNestInAFormDefinitionAndWriteBackTheSame)
{
    std::unique_ptr<TMnuForm, TFreeDeleter> Read(
        static_cast<TMnuForm*>(TReader(ReadTextForm(MenuFormText)).ReadRootComponent(nullptr)));
    auto* Main = dynamic_cast<TMainMenu*>(Read->FindComponent("MainMenu1"));
    auto* Popup = dynamic_cast<TPopupMenu*>(Read->FindComponent("PopupMenu1"));
    auto* Panel = dynamic_cast<TMnuPanel*>(Read->FindComponent("Panel1"));
    ASSERT_TRUE(Main && Popup && Panel);
    EXPECT_EQ(Read->Menu(), Main);
    EXPECT_EQ(Read->ClientHeight(), 194) << "the menu bar adds to the form read";
    EXPECT_EQ(Panel->PopupMenu(), Popup);
    EXPECT_EQ(Captions(Main->Items()), (std::vector<String>{"&File", "&View"}));
    TMenuItem* File = Main->Items()->Items(0);
    EXPECT_EQ(Captions(File), (std::vector<String>{"&Open...", "-", "E&xit"}));
    EXPECT_EQ(File->Items(0), Read->FindComponent("Open1")) << "the form owns the items";
    EXPECT_EQ(File->Items(0)->GetParentComponent(), File);
    EXPECT_EQ(File->GetParentComponent(), Main);
    // 16463 is 16384 for Ctrl plus 79 for 'O'.
    EXPECT_EQ(ShortCutToText(File->Items(0)->ShortCut()), "Ctrl+O");

    // The handlers are bound, and the shortcuts work.
    EXPECT_TRUE(Read->HandleKeyDown('O', {ssCtrl}));
    Popup->Popup(0, 0);
    EXPECT_EQ(Log, (std::vector<String>{"open", "popup"}));

    TWriter Writer;
    Writer.WriteRootComponent(Read.get());
    EXPECT_EQ(WriteTextForm(Writer.Tree()), MenuFormText);
}

} // namespace
