/*
 * Tests the common controls: tree view, list view, status bar, page control, tool bar and up-down.
 * It also tests how they stream and what run-time type information they publish. Event handlers
 * append strings to the global Log, and the tests compare the order in which they fired.
 * TComCtrlsPeer captures the notifications a control sends to its peer so that CountOf can count
 * them. Each fixture test builds its controls on a fresh 400 by 300 form through Make, which makes
 * the form both owner and parent of every control.
 */
#include "vcl/ComCtrls.h"

#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Global so that handlers written as captureless lambdas can log too; SetUp clears it before every
// test.
std::vector<String> Log;

// Records what a control's peer is told.
class TComCtrlsPeer : public TControlPeer {
public:
    // Changes belongs to the test; each test that installs this peer sets the control's peer back
    // to nullptr before that vector goes out of scope.
    explicit TComCtrlsPeer(std::vector<TPeerChange>& Changes) : FChanges(Changes) {}
    // Only Changed is recorded. Invalidate, focus and z-order calls are accepted and ignored, and
    // the client origin is always (0, 0).
    void Changed(TPeerChange What) override { FChanges.push_back(What); }
    void Invalidate(const TRect*) override {}
    void SetFocus() override {}
    void BringToFront() override {}
    void SendToBack() override {}
    TPoint ClientOrigin() const override { return {}; }

private:
    std::vector<TPeerChange>& FChanges;
};

// Counts how often one kind of change was reported, in any order among the others.
size_t CountOf(const std::vector<TPeerChange>& Changes, TPeerChange What)
{
    return static_cast<size_t>(std::count(Changes.begin(), Changes.end(), What));
}

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class ComCtrlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterComCtrls();
        RegisterMenus();
        Headless::Reset();
        Log.clear();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("Form1");
        // The status bar's and tool bar's positions in later tests are derived from this client
        // size.
        Form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override
    {
        Form.reset();
        Headless::Reset();
    }
    template <class T> T* Make(const String& Name)
    {
        auto* Control = new T(Form.get());
        Control->SetName(Name);
        Control->SetParent(Form.get());
        return Control;
    }

    FormPtr Form;
};

// --- Tree view ---

// "A,B,.B1,..B1a,C": the texts depth first, a dot per level.
String Outline(const TTreeNodes& Items)
{
    String Result;
    for (Integer I = 0; I < Items.Count(); ++I) {
        TTreeNode* Node = Items.Item(I);
        // Every node's AbsoluteIndex must equal its position in Items, so each use of Outline also
        // checks that the indices were kept up to date after a change.
        EXPECT_EQ(Node->AbsoluteIndex(), I) << Node->Text();
        // One dot per Level: a root node gets none, and a grandchild gets two.
        Result += (I ? "," : "") + String(static_cast<size_t>(Node->Level()), '.') + Node->Text();
    }
    return Result;
}

using ComCtrlsTreeView = ComCtrlsFixture;

// Three roots, the second with two children: absolute indices 0 to 4.
struct TTreeFixture {
    TTreeView* Tree;
    TTreeNode *A, *B, *B1, *B2, *C;
    // Add(A, "B") adds B as a sibling of A at root level, not as a child of A. C is added before
    // B1 and B2, so the children added afterwards must still come before C in depth-first order.
    explicit TTreeFixture(TTreeView* ATree) : Tree(ATree)
    {
        TTreeNodes* Items = Tree->Items();
        A = Items->Add(nullptr, "A");
        B = Items->Add(A, "B");
        C = Items->Add(nullptr, "C");
        B1 = Items->AddChild(B, "B1");
        B2 = Items->AddChild(B, "B2");
    }
};

// Each case builds a fresh TreeView1 and frees it at the end, so no case sees another's nodes.
// AddFirst(C) puts Z first among C's siblings, and Insert(nullptr) appends at root level. MoveTo
// with naInsert places the node before its target. Sorting by text reorders both the roots and
// each node's children.
TEST_F(ComCtrlsTreeView, AbsoluteIndicesFollowTheDepthFirstOrderThroughEveryChange)
{
    struct TCase {
        const char* Name;
        std::function<void(TTreeFixture&)> Change;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"as built", [](TTreeFixture&) {}, "A,B,.B1,.B2,C"},
        {"a first root", [](TTreeFixture& F) { F.Tree->Items()->AddFirst(F.C, "Z"); }, "Z,A,B,.B1,.B2,C"},
        {"a first child", [](TTreeFixture& F) { F.Tree->Items()->AddChildFirst(F.B, "B0"); }, "A,B,.B0,.B1,.B2,C"},
        {"a grandchild", [](TTreeFixture& F) { F.Tree->Items()->AddChild(F.B1, "B1a"); }, "A,B,.B1,..B1a,.B2,C"},
        {"insert before a child", [](TTreeFixture& F) { F.Tree->Items()->Insert(F.B2, "Bx"); }, "A,B,.B1,.Bx,.B2,C"},
        {"insert without a sibling", [](TTreeFixture& F) { F.Tree->Items()->Insert(nullptr, "D"); },
         "A,B,.B1,.B2,C,D"},
        {"delete a parent with its children", [](TTreeFixture& F) { F.B->Delete(); }, "A,C"},
        {"delete a child", [](TTreeFixture& F) { F.Tree->Items()->Delete(F.B1); }, "A,B,.B2,C"},
        {"delete the children", [](TTreeFixture& F) { F.B->DeleteChildren(); }, "A,B,C"},
        {"move under another node", [](TTreeFixture& F) { F.B->MoveTo(F.C, naAddChild); }, "A,C,.B,..B1,..B2"},
        {"move before a sibling", [](TTreeFixture& F) { F.B2->MoveTo(F.B1, naInsert); }, "A,B,.B2,.B1,C"},
        {"move to the top level", [](TTreeFixture& F) { F.B1->MoveTo(nullptr, naAdd); }, "A,B,.B2,C,B1"},
        {"clear and add", [](TTreeFixture& F) { F.Tree->Items()->Clear(); F.Tree->Items()->Add(nullptr, "N"); }, "N"},
        {"sorted by text", [](TTreeFixture& F) { F.A->SetText("X"); F.B2->SetText("B0"); F.Tree->SetSortType(stText); },
         "B,.B0,.B1,C,X"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto* Tree = Make<TTreeView>("TreeView1");
        TTreeFixture F(Tree);
        Case.Change(F);
        EXPECT_EQ(Outline(*Tree->Items()), Case.Expected);
        Tree->Free();
    }
}

TEST_F(ComCtrlsTreeView, NodesKnowTheirRelativesAndBadIndicesRaise)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    TTreeFixture F(Tree);
    EXPECT_EQ(Tree->Items()->Count(), 5);
    EXPECT_EQ(Tree->Items()->GetFirstNode(), F.A);
    EXPECT_EQ(F.B1->Parent(), F.B);
    EXPECT_EQ(F.B->Parent(), nullptr);
    EXPECT_EQ(F.B->Count(), 2);
    EXPECT_EQ(F.B->Item(1), F.B2);
    EXPECT_EQ(F.B2->Index(), 1);
    EXPECT_EQ(F.B2->Level(), 1);
    EXPECT_TRUE(F.B->HasChildren());
    EXPECT_FALSE(F.A->HasChildren());
    EXPECT_EQ(F.A->GetNext(), F.B);
    EXPECT_EQ(F.B2->GetNext(), F.C);
    EXPECT_EQ(F.C->GetPrev(), F.B2);
    EXPECT_EQ(F.B1->GetPrev(), F.B);
    EXPECT_EQ(F.B->GetNextSibling(), F.C);
    EXPECT_EQ(F.B1->GetPrevSibling(), nullptr);
    // B is collapsed, so the next visible node after it skips B1 and B2.
    EXPECT_EQ(F.B->GetNextVisible(), F.C) << "collapsed";
    EXPECT_TRUE(F.B2->HasAsParent(F.B));
    // Indices are range-checked both ways, and so is moving a node under its own descendant.
    EXPECT_THROW(Tree->Items()->Item(5), ETreeViewError);
    EXPECT_THROW(Tree->Items()->Item(-1), ETreeViewError);
    EXPECT_THROW(F.B->Item(2), ETreeViewError);
    EXPECT_THROW(F.B->MoveTo(F.B1, naAddChild), ETreeViewError);

    F.B1->Delete();
    F.B2->Delete();
    // Deleting the last child also clears HasChildren.
    EXPECT_FALSE(F.B->HasChildren()) << "the last child took the button with it";

    auto* Other = Make<TTreeView>("TreeView2");
    // Nodes of one tree cannot be used as parent or selection in another.
    EXPECT_THROW(Other->Items()->AddChild(F.A, "x"), ETreeViewError);
    EXPECT_THROW(Other->SetSelected(F.A), ETreeViewError);
}

// Selecting from code asks OnChanging and then fires OnChange, and it expands the ancestors of the
// node it selects. A refused user choice logs only "changing C". When the selected node is
// deleted, the selection moves to its next sibling, or to the parent if there is none, and only
// OnChange fires. Collapsing a node moves a hidden selection onto it. Clear leaves nothing
// selected and reports OnChange with no node.
TEST_F(ComCtrlsTreeView, SelectionAsksOnChangingAndFollowsDeletionsAndCollapses)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    TTreeFixture F(Tree);
    bool Refuse = false;
    Tree->OnChanging = [&](TObject*, TTreeNode* Node, bool& Allow) {
        Log.push_back("changing " + (Node ? Node->Text() : "-"));
        Allow = !Refuse;
    };
    Tree->OnChange = [&](TObject*, TTreeNode* Node) { Log.push_back("change " + (Node ? Node->Text() : "-")); };

    Tree->SetSelected(F.B1);
    EXPECT_EQ(Tree->Selected(), F.B1);
    EXPECT_TRUE(F.B1->Selected());
    EXPECT_TRUE(F.B->Expanded()) << "a selected node is made visible";
    Refuse = true;
    Tree->UserSelected(F.C);
    EXPECT_EQ(Tree->Selected(), F.B1) << "OnChanging refused";
    Refuse = false;
    EXPECT_EQ(Log, (std::vector<String>{"changing B1", "change B1", "changing C"}));

    Log.clear();
    F.B1->Delete();
    EXPECT_EQ(Tree->Selected(), F.B2) << "the next sibling";
    F.B2->Delete();
    EXPECT_EQ(Tree->Selected(), F.B) << "no sibling left: the parent";
    EXPECT_EQ(Log, (std::vector<String>{"change B2", "change B"}));

    TTreeNode* B3 = Tree->Items()->AddChild(F.B, "B3");
    Tree->SetSelected(B3);
    Log.clear();
    F.B->Collapse(false);
    EXPECT_EQ(Tree->Selected(), F.B) << "a collapse does not hide the selection";
    EXPECT_EQ(Log, (std::vector<String>{"change B"}));

    Log.clear();
    Tree->Items()->Clear();
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Log, (std::vector<String>{"change -"}));
}

// Expanding A logs nothing because it has no children. A refused user expand logs one "expanding".
// SetExpanded(true) from code asks OnExpanding too, so B logs "expanding" twice in all. C has no
// children, but HasChildren lets it expand, and its new OnExpanding adds "lazy" as it does.
// Deleting B reports its children before B itself.
TEST_F(ComCtrlsTreeView, ExpandingAndDeletionEvents)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    TTreeFixture F(Tree);
    bool Refuse = false;
    Tree->OnExpanding = [&](TObject*, TTreeNode* N, bool& Allow) { Log.push_back("expanding " + N->Text()); Allow = !Refuse; };
    Tree->OnExpanded = [&](TObject*, TTreeNode* N) { Log.push_back("expanded " + N->Text()); };
    Tree->OnCollapsing = [&](TObject*, TTreeNode* N, bool&) { Log.push_back("collapsing " + N->Text()); };
    Tree->OnCollapsed = [&](TObject*, TTreeNode* N) { Log.push_back("collapsed " + N->Text()); };
    Tree->OnDeletion = [&](TObject*, TTreeNode* N) { Log.push_back("deleting " + N->Text()); };

    F.A->Expand(false);
    Refuse = true;
    Tree->UserExpanded(F.B, true);
    EXPECT_FALSE(F.B->Expanded());
    Refuse = false;
    F.B->SetExpanded(true);
    EXPECT_TRUE(F.B->Expanded());
    F.B->SetExpanded(false);
    // A node that adds its children when it expands.
    F.C->SetHasChildren(true);
    Tree->OnExpanding = [&](TObject*, TTreeNode* N, bool&) { Tree->Items()->AddChild(N, "lazy"); };
    F.C->Expand(false);
    EXPECT_TRUE(F.C->Expanded());
    F.B->Delete();
    EXPECT_EQ(Log, (std::vector<String>{"expanding B", "expanding B", "expanded B", "collapsing B", "collapsed B",
                                        "expanded C", "deleting B1", "deleting B2", "deleting B"}))
        << "A node without children does not expand";
    EXPECT_EQ(Outline(*Tree->Items()), "A,C,.lazy");
}

// OnEditing can refuse an edit, so EditText on "A" fails. OnEdited can rewrite the accepted text,
// so "  Cee " is trimmed. Once ReadOnly is set, no edit can start and a reported edit leaves the
// text unchanged.
TEST_F(ComCtrlsTreeView, EditingAsksOnEditingAndOnEditedMayChangeTheText)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    TTreeFixture F(Tree);
    Tree->OnEditing = [](TObject*, TTreeNode* N, bool& Allow) { Allow = N->Text() != "A"; };
    Tree->OnEdited = [](TObject*, TTreeNode*, String& S) { S = Trim(S); };
    EXPECT_FALSE(F.A->EditText());
    EXPECT_TRUE(Tree->UserStartEditing(F.C));
    EXPECT_EQ(Tree->EditingNode(), F.C);
    Tree->UserEditedText(F.C, "  Cee ");
    EXPECT_EQ(F.C->Text(), "Cee");
    EXPECT_FALSE(Tree->IsEditing());
    Tree->SetReadOnly(true);
    EXPECT_FALSE(Tree->UserStartEditing(F.C));
    Tree->UserEditedText(F.C, "ignored");
    EXPECT_EQ(F.C->Text(), "Cee");
}

// Six structural changes made between BeginUpdate and EndUpdate produce one pcItems, sent at
// EndUpdate. A text change and a state index change each send pcState at once, giving two, and
// selecting a node sends one pcSelection.
TEST_F(ComCtrlsTreeView, ThePeerHearsOfStructureOnceAnUpdateEndsAndOfTextsAtOnce)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    std::vector<TPeerChange> Changes;
    Tree->SetPeer(std::make_unique<TComCtrlsPeer>(Changes));
    Tree->Items()->BeginUpdate();
    TTreeNode* Root = Tree->Items()->Add(nullptr, "Root");
    for (int I = 0; I < 5; ++I)
        Tree->Items()->AddChild(Root, "child");
    EXPECT_EQ(CountOf(Changes, pcItems), 0u);
    Tree->Items()->EndUpdate();
    EXPECT_EQ(CountOf(Changes, pcItems), 1u);
    Root->SetText("Top");
    Root->SetStateIndex(2);
    EXPECT_EQ(CountOf(Changes, pcState), 2u);
    Tree->SetSelected(Root);
    EXPECT_EQ(CountOf(Changes, pcSelection), 1u);
    Tree->SetPeer(nullptr);
}

// AlphaSort ignores case, giving a,b,C. The case-sensitive custom comparison gives C,a,b. With
// SortType stText, OnCompare decides the order (here reversed) and is also used to place the node
// added afterwards.
TEST_F(ComCtrlsTreeView, SortingByOnCompareAndCustomSort)
{
    auto* Tree = Make<TTreeView>("TreeView1");
    for (const char* Text : {"b", "C", "a"})
        Tree->Items()->Add(nullptr, Text);
    Tree->AlphaSort();
    EXPECT_EQ(Outline(*Tree->Items()), "a,b,C") << "ignoring case";
    Tree->CustomSort([](TTreeNode* X, TTreeNode* Y, Integer) { return AnsiCompareStr(X->Text(), Y->Text()); }, 0);
    EXPECT_EQ(Outline(*Tree->Items()), "C,a,b");
    Tree->OnCompare = [](TObject*, TTreeNode* X, TTreeNode* Y, Integer, Integer& Compare) {
        Compare = -AnsiCompareText(X->Text(), Y->Text());
    };
    Tree->SetSortType(stText);
    EXPECT_EQ(Outline(*Tree->Items()), "C,b,a");
    Tree->Items()->Add(nullptr, "d");
    EXPECT_EQ(Outline(*Tree->Items()), "d,C,b,a") << "kept sorted";
}

// --- List view ---

using ComCtrlsListView = ComCtrlsFixture;

// Appends an item with the given caption and sub-item texts.
TListItem* AddItem(TListView* List, const String& Caption, std::initializer_list<const char*> SubItems = {})
{
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    for (const char* S : SubItems)
        Item->SubItems()->Add(S);
    return Item;
}

// Captions in item order, joined by commas.
String Captions(const TListView* List)
{
    String Result;
    for (Integer I = 0; I < List->Items()->Count(); ++I)
        Result += (I ? "," : "") + List->Items()->Item(I)->Caption();
    return Result;
}

// MinWidth also limits a Width set later, so 10 becomes 30. Insert(0) puts the item first, and
// indices out of range raise EListError, both for Item(2) and for Insert(5). For the peer: a
// sub-item write sends pcState, a column caption change sends pcItems, and the delete and clear
// inside the update send one more pcItems.
TEST_F(ComCtrlsListView, ItemsWithSubItemsAndColumns)
{
    auto* List = Make<TListView>("ListView1");
    List->SetViewStyle(vsReport);
    TListColumn* Name = List->Columns()->Add();
    Name->SetCaption("Name");
    Name->SetWidth(120);
    TListColumn* Size = List->Columns()->Add();
    Size->SetCaption("Size");
    Size->SetAlignment(taRightJustify);
    Size->SetMinWidth(30);
    Size->SetWidth(10);
    EXPECT_EQ(Size->Width(), 30) << "kept to MinWidth";
    EXPECT_EQ(List->Columns()->Count(), 2);
    EXPECT_EQ(List->Column(1), Size);

    AddItem(List, "readme", {"12"});
    TListItem* Second = List->Items()->Insert(0);
    Second->SetCaption("app");
    Second->SubItems()->Add("4096");
    EXPECT_EQ(Captions(List), "app,readme");
    EXPECT_EQ(Second->Index(), 0);
    EXPECT_EQ(List->Items()->Item(1)->SubItems()->Strings(0), "12");
    EXPECT_THROW(List->Items()->Item(2), EListError);
    EXPECT_THROW(List->Items()->Insert(5), EListError);

    std::vector<TPeerChange> Changes;
    List->SetPeer(std::make_unique<TComCtrlsPeer>(Changes));
    Second->SubItems()->Put(0, "8192");
    Size->SetCaption("Bytes");
    List->Items()->BeginUpdate();
    List->Items()->Delete(0);
    List->Items()->Clear();
    List->Items()->EndUpdate();
    EXPECT_EQ(CountOf(Changes, pcState), 1u) << "sub-items";
    EXPECT_EQ(CountOf(Changes, pcItems), 2u) << "the column, then the batched deletions";
    List->SetPeer(nullptr);
    EXPECT_EQ(List->Items()->Count(), 0);
}

// With single selection, selecting B first deselects A, and each item reports OnChange with
// ctState and then OnSelectItem. Because B refuses to change, C is never selected and nothing is
// logged. With MultiSelect, Selected is the first selected item in index order. Turning
// MultiSelect off keeps only the focused item selected. Checking an item reports ctState, and a
// caption change reports ctText.
TEST_F(ComCtrlsListView, SelectionStateChangesAskOnChangingAndReportEachItem)
{
    auto* List = Make<TListView>("ListView1");
    TListItem* A = AddItem(List, "a");
    TListItem* B = AddItem(List, "b");
    TListItem* C = AddItem(List, "c");
    TListItem* Refused = nullptr;
    List->OnChanging = [&](TObject*, TListItem* Item, TItemChange, bool& Allow) { Allow = Item != Refused; };
    List->OnChange = [&](TObject*, TListItem* Item, TItemChange Change) {
        Log.push_back(Item->Caption() + (Change == ctState ? " state" : Change == ctText ? " text" : " image"));
    };
    List->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
        Log.push_back(Item->Caption() + (Selected ? " selected" : " deselected"));
    };

    List->SetSelected(A);
    EXPECT_EQ(Log, (std::vector<String>{"a state", "a selected"}));
    EXPECT_EQ(List->ItemFocused(), A);
    Log.clear();
    B->SetSelected(true);
    EXPECT_EQ(Log, (std::vector<String>{"a state", "a deselected", "b state", "b selected"})) << "single selection";
    EXPECT_EQ(List->SelCount(), 1);
    EXPECT_EQ(List->ItemIndex(), 1);

    Refused = B;
    Log.clear();
    List->UserSelected(C);
    EXPECT_EQ(List->Selected(), B) << "B refused to be deselected";
    EXPECT_TRUE(Log.empty());
    Refused = nullptr;

    List->SetMultiSelect(true);
    List->UserChangedSelection({A, C}, C);
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_EQ(List->Selected(), A);
    EXPECT_EQ(List->ItemFocused(), C);
    List->SetMultiSelect(false);
    EXPECT_EQ(List->SelCount(), 1);
    EXPECT_EQ(List->Selected(), C) << "the focused item stays selected";

    Log.clear();
    List->SetCheckboxes(true);
    List->UserCheckedItem(A, true);
    A->SetCaption("A");
    EXPECT_TRUE(A->Checked());
    EXPECT_EQ(Log, (std::vector<String>{"a state", "A text"}));

    List->Items()->Delete(C->Index());
    EXPECT_EQ(List->Selected(), nullptr);
    EXPECT_EQ(List->SelCount(), 0);
}

// Matching ignores case. A start of -1 searches from the first item. A non-inclusive search skips
// the start item itself, so from 0 "ap" finds Apricot at 2 rather than Apple at 0. Wrap continues
// from the top after the last item, so from 3 it finds Apple at 0.
TEST_F(ComCtrlsListView, FindCaptionSearchesFromAStartWithOrWithoutWrapping)
{
    auto* List = Make<TListView>("ListView1");
    for (const char* Caption : {"Apple", "banana", "Apricot", "cherry"})
        AddItem(List, Caption);
    struct TCase {
        const char* Name;
        Integer Start;
        const char* Value;
        bool Partial, Inclusive, Wrap;
        Integer Expected;
    };
    const TCase Cases[] = {
        {"exact, ignoring case", -1, "BANANA", false, false, false, 1},
        {"exact needs the whole caption", -1, "Ban", false, false, false, -1},
        {"partial", -1, "ap", true, false, false, 0},
        {"after the start", 0, "ap", true, false, false, 2},
        {"inclusive start", 2, "ap", true, true, false, 2},
        {"no wrap past the end", 3, "ap", true, false, false, -1},
        {"wraps around", 3, "ap", true, false, true, 0},
        {"not there", -1, "kiwi", true, true, true, -1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TListItem* Found = List->FindCaption(Case.Start, Case.Value, Case.Partial, Case.Inclusive, Case.Wrap);
        EXPECT_EQ(Found ? Found->Index() : -1, Case.Expected);
    }
}

// The custom sort's last argument (1 here) reaches the comparison as Descending, which reverses
// the order. With stText the list stays sorted: renaming "a" to "d" moves it to the end. Column
// clicks reach OnColumnClick only while ColumnClick is on, and an index past the columns raises.
// The edited "b" becomes "E" through OnEdited and is sorted to the end, giving C,d,E.
TEST_F(ComCtrlsListView, SortingColumnClicksAndEditing)
{
    auto* List = Make<TListView>("ListView1");
    for (const char* Caption : {"b", "C", "a"})
        AddItem(List, Caption);
    List->AlphaSort();
    EXPECT_EQ(Captions(List), "a,b,C");
    List->CustomSort([](TListItem* X, TListItem* Y, Integer Descending) {
        return AnsiCompareText(X->Caption(), Y->Caption()) * (Descending ? -1 : 1);
    }, 1);
    EXPECT_EQ(Captions(List), "C,b,a");
    List->SetSortType(stText);
    EXPECT_EQ(Captions(List), "a,b,C");
    List->Items()->Item(0)->SetCaption("d");
    EXPECT_EQ(Captions(List), "b,C,d") << "a changed caption is sorted in";

    List->Columns()->Add()->SetCaption("Name");
    List->OnColumnClick = [](TObject*, TListColumn* Column) { Log.push_back("click " + Column->Caption()); };
    List->UserClickedColumn(0);
    List->SetColumnClick(false);
    List->UserClickedColumn(0);
    EXPECT_EQ(Log, std::vector<String>{"click Name"});
    EXPECT_THROW(List->UserClickedColumn(1), EListError);
    List->UserResizedColumn(0, 77);
    EXPECT_EQ(List->Column(0)->Width(), 77);

    TListItem* First = List->Items()->Item(0);
    List->OnEditing = [](TObject*, TListItem* Item, bool& Allow) { Allow = Item->Caption() != "C"; };
    List->OnEdited = [](TObject*, TListItem*, String& S) { S = AnsiUpperCase(S); };
    EXPECT_FALSE(List->Items()->Item(1)->EditCaption());
    EXPECT_TRUE(List->UserStartEditing(First));
    List->UserEditedCaption(First, "e");
    EXPECT_EQ(Captions(List), "C,d,E");
    List->SetReadOnly(true);
    EXPECT_FALSE(List->UserStartEditing(First));
}

// --- Status bar ---

using ComCtrlsStatusBar = ComCtrlsFixture;

// The bar aligns to the bottom at height 19. Panels are laid side by side from x 0, and the last
// one stretches to the client width whatever its own Width. An owner-drawn panel reaches
// OnDrawPanel with its rectangle inset by one pixel (101, 1 to width - 1, 18), and a text panel's
// text is painted once. In simple-panel mode only the simple text is painted and OnDrawPanel is
// not called.
TEST_F(ComCtrlsStatusBar, PanelsSideBySideTheLastToTheEdgeAndOwnerDrawnPanels)
{
    auto* Bar = Make<TStatusBar>("StatusBar1");
    EXPECT_EQ(Bar->Align(), alBottom);
    EXPECT_EQ(Bar->BoundsRect(), Rect(0, Form->ClientHeight() - 19, Form->ClientWidth(), Form->ClientHeight()));
    TStatusPanel* First = Bar->Panels()->Add();
    First->SetText("Ready");
    First->SetWidth(100);
    TStatusPanel* Second = Bar->Panels()->Add();
    Second->SetStyle(psOwnerDraw);
    Second->SetWidth(60);
    EXPECT_EQ(Bar->PanelRect(0), Rect(0, 0, 100, 19));
    EXPECT_EQ(Bar->PanelRect(1), Rect(100, 0, Form->ClientWidth(), 19));
    EXPECT_THROW(Bar->PanelRect(2), EListError);

    std::vector<TRect> Drawn;
    Bar->OnDrawPanel = [&](TStatusBar* Sender, TStatusPanel* Panel, const TRect& R) {
        EXPECT_EQ(Sender, Bar);
        EXPECT_EQ(Panel, Second);
        Drawn.push_back(R);
    };
    std::vector<TCanvasOp> Ops = Headless::Paint(Bar);
    EXPECT_EQ(Drawn, std::vector<TRect>{Rect(101, 1, Form->ClientWidth() - 1, 18)});
    auto Texts = std::count_if(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Text == "Ready"; });
    EXPECT_EQ(Texts, 1);

    Bar->SetSimplePanel(true);
    Bar->SetSimpleText("Simple");
    Drawn.clear();
    Ops = Headless::Paint(Bar);
    EXPECT_TRUE(Drawn.empty());
    EXPECT_TRUE(std::any_of(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Text == "Simple"; }));
}

// With AutoHint, a new application hint goes to the simple text when the bar has no panels, and to
// the first panel's text when it has some. If the bar has its own OnHint, that handler runs
// instead. If Application->OnHint is set, it runs and the bar is left alone, which is why the
// panel still shows "Saves the file".
TEST_F(ComCtrlsStatusBar, AutoHintShowsTheApplicationsHintWhenTheProgramHasNoOnHint)
{
    auto* Bar = Make<TStatusBar>("StatusBar1");
    Bar->SetAutoHint(true);
    Form->Show();
    Screen->SetActiveForm(Form.get());
    Application->SetHint("Opens a file");
    EXPECT_EQ(Bar->SimpleText(), "Opens a file") << "no panels: the simple text";
    Bar->Panels()->Add();
    Application->SetHint("Saves the file");
    EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "Saves the file") << "panels: the first one";

    Bar->OnHint = [](TObject*) { Log.push_back("bar hint"); };
    Application->SetHint("Third");
    Application->OnHint = [](TObject*) { Log.push_back("application hint"); };
    Application->SetHint("Fourth");
    Application->OnHint = nullptr;
    EXPECT_EQ(Log, (std::vector<String>{"bar hint", "application hint"}));
    EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "Saves the file");
    // Screen and Application outlive the form, so the active form and the hint are reset here.
    Screen->SetActiveForm(nullptr);
    Application->SetHint("");
}

// --- Page control ---

using ComCtrlsPageControl = ComCtrlsFixture;

// Pages join through SetPageControl; the first becomes active and the others are hidden, and the
// active page fills DisplayRect. Switching from code fires only the page's OnShow. A user's choice
// asks OnChanging first, and a refusal leaves the page unchanged. A mouse click on a tab logs
// changing, show and change.
TEST_F(ComCtrlsPageControl, SwitchingPagesAsksOnChangingOnlyForTheUsersChoice)
{
    auto* Pages = Make<TPageControl>("PageControl1");
    std::vector<TTabSheet*> Sheets;
    for (const char* Caption : {"General", "Fonts", "Colors"}) {
        auto* Sheet = new TTabSheet(Form.get());
        Sheet->SetCaption(Caption);
        Sheet->SetPageControl(Pages);
        Sheet->OnShow = [Caption](TObject*) { Log.push_back(String("show ") + Caption); };
        Sheets.push_back(Sheet);
    }
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]) << "the first page becomes active";
    EXPECT_TRUE(Sheets[0]->Visible());
    EXPECT_FALSE(Sheets[1]->Visible());
    EXPECT_EQ(Sheets[2]->PageIndex(), 2);
    EXPECT_EQ(Sheets[0]->BoundsRect(), Pages->DisplayRect());

    bool Refuse = false;
    Pages->OnChanging = [&](TObject*, bool& Allow) { Log.push_back("changing"); Allow = !Refuse; };
    Pages->OnChange = [&](TObject*) { Log.push_back("change " + Pages->ActivePage()->Caption()); };
    Log.clear();
    Pages->SetActivePageIndex(2);
    EXPECT_EQ(Log, std::vector<String>{"show Colors"}) << "no OnChanging or OnChange from code";
    Log.clear();
    Refuse = true;
    EXPECT_FALSE(Pages->UserSelectedTab(1));
    EXPECT_EQ(Pages->ActivePage(), Sheets[2]);
    Refuse = false;
    TRect Tab = Pages->TabRect(1);
    Headless::MouseDown(Pages, mbLeft, {ssLeft}, Tab.Left + 2, Tab.Top + 2);
    Headless::MouseUp(Pages, mbLeft, {}, Tab.Left + 2, Tab.Top + 2);
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    EXPECT_EQ(Log, (std::vector<String>{"changing", "changing", "show Fonts", "change Fonts"}));

    // A hidden tab is skipped, and losing the active page activates the next one.
    Sheets[2]->SetTabVisible(false);
    EXPECT_EQ(Pages->TabCount(), 2);
    EXPECT_EQ(Sheets[2]->TabIndex(), -1);
    EXPECT_EQ(Pages->PageOfTab(1), Sheets[1]);
    Log.clear();
    Pages->SelectNextPage(true);
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
    Sheets[0]->Free();
    // Freeing the active page activates the next one.
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    EXPECT_EQ(Pages->PageCount(), 2);
    // The pages are now Fonts and Colors, so moving Fonts to index 1 puts Colors first.
    Sheets[1]->SetPageIndex(1);
    EXPECT_EQ(Pages->Pages(0), Sheets[2]);
    EXPECT_THROW(Pages->Pages(2), EListError);
}

// --- Tool bar ---

using ComCtrlsToolBar = ComCtrlsFixture;

// In this trace a button is 23 by 22, a separator is 8 wide, and a drop-down button adds
// DropDownArrowWidth. The bar is 80 wide, so after Open ends at 54 plus the arrow, Save no longer
// fits and wraps to the next row. Without wrapping, Save follows Open at 68, so the arrow adds 14
// here. Hiding the separator closes its gap, moving Open to 23.
TEST_F(ComCtrlsToolBar, ButtonsLeftToRightWithSeparatorsAndWrapping)
{
    auto* Bar = Make<TToolBar>("ToolBar1");
    Bar->SetAlign(alNone);
    Bar->SetWidth(80);
    auto AddButton = [&](TToolButtonStyle Style) {
        auto* Button = new TToolButton(Form.get());
        Button->SetStyle(Style);
        Button->SetParent(Bar);
        return Button;
    };
    TToolButton* New = AddButton(tbsButton);
    TToolButton* Separator = AddButton(tbsSeparator);
    TToolButton* Open = AddButton(tbsDropDown);
    TToolButton* Save = AddButton(tbsButton);
    EXPECT_EQ(Bar->ButtonCount(), 4);
    EXPECT_EQ(Save->Index(), 3);
    const Integer Top = TToolBar::EdgeWidth; // below the edge of the default EdgeBorders
    EXPECT_EQ(New->BoundsRect(), Rect(0, Top, 23, Top + 22));
    EXPECT_EQ(Separator->BoundsRect(), Rect(23, Top, 31, Top + 22));
    EXPECT_EQ(Open->BoundsRect(), Rect(31, Top, 31 + 23 + TToolBar::DropDownArrowWidth, Top + 22));
    EXPECT_EQ(Save->BoundsRect(), Rect(0, Top + 22, 23, Top + 44)) << "no room left in the first row";
    Bar->SetWrapable(false);
    EXPECT_EQ(Save->Left(), 68);
    Separator->SetVisible(false);
    EXPECT_EQ(Open->Left(), 23);
    Save->Free();
    EXPECT_EQ(Bar->ButtonCount(), 3);
}

// Buttons 0 to 2 form one group, and button 3 toggles on its own. Within a group, pressing one
// releases the others, and clicking the down button again leaves it down unless AllowAllUp is set.
TEST_F(ComCtrlsToolBar, CheckButtonsGroupsAndMenuItems)
{
    auto* Bar = Make<TToolBar>("ToolBar1");
    std::vector<TToolButton*> Buttons;
    for (int I = 0; I < 4; ++I) {
        auto* Button = new TToolButton(Form.get());
        Button->SetStyle(tbsCheck);
        Button->SetGrouped(I < 3);
        Button->SetParent(Bar);
        Buttons.push_back(Button);
    }
    Headless::Click(Buttons[0]);
    Headless::Click(Buttons[1]);
    EXPECT_FALSE(Buttons[0]->Down());
    EXPECT_TRUE(Buttons[1]->Down());
    Headless::Click(Buttons[1]);
    EXPECT_TRUE(Buttons[1]->Down()) << "a group keeps one button down";
    Buttons[1]->SetAllowAllUp(true);
    Headless::Click(Buttons[1]);
    EXPECT_FALSE(Buttons[1]->Down());
    Headless::Click(Buttons[3]);
    Headless::Click(Buttons[2]);
    EXPECT_TRUE(Buttons[3]->Down()) << "not in the group";
    Headless::Click(Buttons[3]);
    EXPECT_FALSE(Buttons[3]->Down());

    auto* Item = new TMenuItem(Form.get());
    Item->SetCaption("&Print");
    Item->SetHint("Prints");
    Item->SetImageIndex(4);
    Item->OnClick = [](TObject*) { Log.push_back("print"); };
    auto* Print = new TToolButton(Form.get());
    Print->SetParent(Bar);
    // Linking a menu item copies its caption, hint and image index. A click runs the item's
    // OnClick until the button has an OnClick of its own, which then runs instead.
    Print->SetMenuItem(Item);
    EXPECT_EQ(Print->Caption(), "&Print");
    EXPECT_EQ(Print->Hint(), "Prints");
    EXPECT_EQ(Print->ImageIndex(), 4);
    Headless::Click(Print);
    Print->OnClick = [](TObject*) { Log.push_back("button"); };
    Headless::Click(Print);
    Item->Free();
    EXPECT_EQ(Print->MenuItem(), nullptr);

    // The arrow of a drop-down button pops its menu up under the button.
    auto* Menu = new TPopupMenu(Form.get());
    Menu->OnPopup = [](TObject*) { Log.push_back("popup"); };
    Print->SetDropdownMenu(Menu);
    // The arrow does nothing unless the style is tbsDropDown. Once it is, the menu pops up at the
    // button's bottom-left corner in screen coordinates, with the button as PopupComponent.
    Print->UserClickedArrow();
    EXPECT_TRUE(Log.back() == "button") << "only a tbsDropDown button has an arrow";
    Print->SetStyle(tbsDropDown);
    Print->UserClickedArrow();
    EXPECT_EQ(Menu->PopupComponent(), Print);
    EXPECT_EQ(Menu->PopupPoint(), Print->ClientToScreen({0, Print->Height()}));
    Menu->Free();
    EXPECT_EQ(Print->DropdownMenu(), nullptr);
    EXPECT_EQ(Log, (std::vector<String>{"print", "button", "popup"}));
}

// --- Up-down ---

using ComCtrlsUpDown = ComCtrlsFixture;

// Associating the up-down with the edit takes 16 pixels from the 100-wide edit, and the up-down
// fills that space at full height. Steps of 600 go 0, 600, 1,200 (with a thousands separator),
// 1,800, and then stop at Max 2000. With Wrap on, a step past Max goes to Min. A refused change
// moves nothing and fires no OnClick, so only five "next" entries appear. Typed text "1,005" is
// parsed to 1005, and one step back gives 405.
TEST_F(ComCtrlsUpDown, ArrowsStepTheAssociatesNumber)
{
    auto* Edit = Make<TEdit>("Edit1");
    Edit->SetBounds(10, 10, 100, 21);
    auto* Up = Make<TUpDown>("UpDown1");
    Up->SetMax(2000);
    Up->SetIncrement(600);
    Up->SetAssociate(Edit);
    EXPECT_EQ(Edit->Width(), 84) << "the arrows take room from the edit";
    EXPECT_EQ(Up->BoundsRect(), Rect(94, 10, 110, 31));
    EXPECT_EQ(Edit->Text(), "0");

    Up->OnClick = [](TObject*, TUDBtnType Button) { Log.push_back(Button == btNext ? "next" : "prev"); };
    bool Refuse = false;
    Up->OnChanging = [&](TObject*, bool& Allow) { Allow = !Refuse; };
    Up->UserClicked(btNext);
    Up->UserClicked(btNext);
    EXPECT_EQ(Edit->Text(), "1,200");
    Up->UserClicked(btNext);
    Up->UserClicked(btNext);
    EXPECT_EQ(Up->Position(), 2000) << "stops at Max";
    Up->SetWrap(true);
    Up->UserClicked(btNext);
    EXPECT_EQ(Up->Position(), 0) << "wraps to Min";
    Refuse = true;
    Up->UserClicked(btNext);
    EXPECT_EQ(Up->Position(), 0);
    Refuse = false;

    Edit->UserChangedText("1,005");
    EXPECT_EQ(Up->Position(), 1005) << "what the user typed";
    Up->UserClicked(btPrev);
    EXPECT_EQ(Edit->Text(), "405");
    Up->SetThousands(false);
    Up->SetPosition(5000);
    // Position 5000 is clamped to Max, and the edit shows it without a separator because Thousands
    // is off.
    EXPECT_EQ(Edit->Text(), "2000");
    EXPECT_EQ(Log, (std::vector<String>{"next", "next", "next", "next", "next", "prev"}));
    Edit->Free();
    // Freeing the edit clears Associate.
    EXPECT_EQ(Up->Associate(), nullptr);
}

// --- Streaming and published properties ---

using ComCtrlsStreaming = ComCtrlsFixture;

const char* const CommonControlsFormText = R"(object CommonForm: TForm
  Left = 0
  Top = 0
  ClientHeight = 300
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object TreeView1: TTreeView
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    Indent = 19
    Items.Nodes = <
      item
        Text = 'Animals'
        Expanded = True
      end
      item
        Level = 1
        Text = 'Cats'
        ImageIndex = 1
      end
      item
        Level = 1
        Text = 'Dogs'
        StateIndex = 2
      end
      item
        Text = 'Plants'
      end>
    TabOrder = 0
  end
  object ListView1: TListView
    Left = 136
    Top = 8
    Width = 250
    Height = 150
    Columns = <
      item
        Caption = 'Name'
        Width = 120
      end
      item
        Alignment = taRightJustify
        Caption = 'Size'
      end>
    Items.Entries = <
      item
        Caption = 'readme.txt'
        SubItems.Strings = (
          '12 KB')
      end
      item
        Caption = 'app'
        ImageIndex = 3
        Checked = True
      end>
    TabOrder = 1
    ViewStyle = vsReport
  end
  object PageControl1: TPageControl
    Left = 8
    Top = 112
    Width = 289
    Height = 150
    ActivePage = TabSheet2
    TabOrder = 2
    object TabSheet1: TTabSheet
      Caption = 'General'
    end
    object TabSheet2: TTabSheet
      Caption = 'Advanced'
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 281
    Width = 400
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 100
      end
      item
        Bevel = pbRaised
        Style = psOwnerDraw
        Width = 50
      end>
    SimpleText = 'Simple'
  end
end
)";

// TabSheet2 is read as the active page, so page 0 must be hidden. Writing the form back must give
// the same text, with every property in the same order and every value that was not written still
// left out.
TEST_F(ComCtrlsStreaming, TreeListPagesAndPanelsReadFromAFormDefinitionAndWriteBackTheSame)
{
    FormPtr Read(static_cast<TForm*>(TReader(ReadTextForm(CommonControlsFormText)).ReadRootComponent(nullptr)));
    auto* Tree = dynamic_cast<TTreeView*>(Read->FindComponent("TreeView1"));
    auto* List = dynamic_cast<TListView*>(Read->FindComponent("ListView1"));
    auto* Pages = dynamic_cast<TPageControl*>(Read->FindComponent("PageControl1"));
    auto* Bar = dynamic_cast<TStatusBar*>(Read->FindComponent("StatusBar1"));
    ASSERT_TRUE(Tree && List && Pages && Bar);

    EXPECT_EQ(Outline(*Tree->Items()), "Animals,.Cats,.Dogs,Plants");
    EXPECT_TRUE(Tree->Items()->Item(0)->Expanded());
    EXPECT_EQ(Tree->Items()->Item(1)->ImageIndex(), 1);
    EXPECT_EQ(Tree->Items()->Item(2)->StateIndex(), 2);
    EXPECT_EQ(Captions(List), "readme.txt,app");
    EXPECT_EQ(List->Items()->Item(0)->SubItems()->Text(), "12 KB\r\n");
    EXPECT_TRUE(List->Items()->Item(1)->Checked());
    EXPECT_EQ(List->Column(1)->Alignment(), taRightJustify);
    EXPECT_EQ(Pages->ActivePage(), Read->FindComponent("TabSheet2"));
    EXPECT_FALSE(Pages->Pages(0)->Visible());
    EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "Ready");
    EXPECT_EQ(Bar->Panels()->Items(1)->Style(), psOwnerDraw);

    TWriter Writer;
    Writer.WriteRootComponent(Read.get());
    EXPECT_EQ(WriteTextForm(Writer.Tree(), {"\n"}), CommonControlsFormText);
}

// What the localization engine reads: the collection items' string properties, and no string
// list or collection behind the node and item lists (their texts are reached by index).
TEST_F(ComCtrlsStreaming, PublishedPropertiesOfItemsAndTheListsBehindTreesAndListViews)
{
    // Joins the class's published property names in the order GetPropList returns them.
    auto Names = [](TClass Class) {
        String Result;
        for (PPropInfo Prop : GetPropList(Class, tkProperties))
            Result += (Result.empty() ? "" : ",") + Prop->Name;
        return Result;
    };
    EXPECT_EQ(Names(TStatusPanel::StaticClass()), "Alignment,Bevel,Style,Text,Width");
    EXPECT_EQ(Names(TListColumn::StaticClass()), "Alignment,AutoSize,Caption,ImageIndex,MaxWidth,MinWidth,Tag,Width");
    // Text is the one string property of a status panel.
    EXPECT_EQ(GetPropList(TStatusPanel::StaticClass(), tkStrings).size(), 1u);

    PPropInfo TreeItems = GetPropInfo(TTreeView::StaticClass(), "Items");
    PPropInfo ListItems = GetPropInfo(TListView::StaticClass(), "Items");
    ASSERT_TRUE(TreeItems && ListItems);
    EXPECT_EQ(TreeItems->PropType->Name, "TTreeNodes");
    EXPECT_EQ(ListItems->PropType->Name, "TListItems");
    // The tree's node list is not a collection, and the list view's item list is not a string
    // list.
    EXPECT_FALSE(TreeItems->PropType->ClassType->InheritsFrom(TCollection::StaticClass()));
    EXPECT_FALSE(ListItems->PropType->ClassType->InheritsFrom(TStrings::StaticClass()));
    TPropList Strings = GetPropList(TTreeView::StaticClass(), tkStrings);
    ASSERT_EQ(Strings.size(), 2u);
    // The tree view's only string properties are Name and Hint, in that order.
    EXPECT_EQ(Strings[0]->Name + "," + Strings[1]->Name, "Name,Hint");

    auto* Bar = Make<TStatusBar>("StatusBar1");
    Bar->Panels()->Add()->SetText("Ready");
    // Reached by name through run-time type information, the panels are a collection, and reading
    // or writing an item's Text by name gives the same value as the typed accessor.
    auto* Panels = dynamic_cast<TCollection*>(GetObjectProp(Bar, "Panels"));
    ASSERT_NE(Panels, nullptr);
    EXPECT_EQ(GetStrProp(Panels->Items(0), "Text"), "Ready");
    SetStrProp(Panels->Items(0), "Text", "Bereit");
    EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "Bereit");
}

} // namespace
