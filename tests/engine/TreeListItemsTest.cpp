/*
 * Tests how TmlLangTLV keeps the texts of tree-view nodes and list-view items in its items store.
 * A form holds a five-node tree and a two-item list. BuildList records one line per node or item,
 * keyed by the view's name, the item's index and the property. ReplaceStringValue then sets a
 * language-2 text, and SetActLang applies it to the views. The tests cover indexing, lines that
 * are never recorded again, empty translations, the handler's timing, sorted trees, removed views,
 * exact key comparison and the published store.
 */
#include "EngineFormSupport.h"
#include "engine/mlLngTLV.h"

#include "vcl/ComCtrls.h"

#include <gtest/gtest.h>

namespace {

struct TItemsForm {
    TOwned<TForm> Form = MakeForm();
    TmlLangTLV* Lang = new TmlLangTLV(Form.get());
    TTreeView* Tree = Place<TTreeView>(Form.get(), "Tree1", Form.get());
    TListView* List = Place<TListView>(Form.get(), "List1", Form.get());

    // Depth-first this gives indices 0 Fruit, 1 Vegetables, 2 Carrot, 3 Leek and 4 Bread, which
    // the keys below rely on.
    TItemsForm(Integer Languages = 2)
    {
        Lang->SetNumLang(Languages);
        // Three roots, the second with two children.
        TTreeNode* Second = nullptr;
        for (const char* Text : {"Fruit", "Vegetables", "Bread"}) {
            TTreeNode* Node = Tree->Items()->Add(nullptr, Text);
            // Keeps the Vegetables node so that the two children are added under it.
            if (!Second && String(Text) == "Vegetables")
                Second = Node;
        }
        Tree->Items()->AddChild(Second, "Carrot");
        Tree->Items()->AddChild(Second, "Leek");
        for (const char* Caption : {"Monday", "Tuesday"})
            List->Items()->Add()->SetCaption(Caption);
    }
    // Texts in the order of Items(), the same depth-first order the line keys use.
    std::vector<String> NodeTexts() const
    {
        std::vector<String> Texts;
        for (Integer I = 0; I < Tree->Items()->Count(); ++I)
            Texts.push_back(Tree->Items()->Item(I)->Text());
        return Texts;
    }
};

TEST(TreeListItems, NodesAreKeyedByTheirDepthFirstIndex)
{
    TItemsForm F;
    F.Lang->BuildList();
    EXPECT_EQ(LinesOf(F.Lang->ListView_TreeView_Items()),
              TabLines({"Tree1.Items[0].Text|Fruit||", "Tree1.Items[1].Text|Vegetables||",
                        "Tree1.Items[2].Text|Carrot||", "Tree1.Items[3].Text|Leek||", "Tree1.Items[4].Text|Bread||",
                        "List1.Items[0].Caption|Monday||", "List1.Items[1].Caption|Tuesday||"}));
}

TEST(TreeListItems, ALineIsMadeOnceAndNeverRecordedAgain)
{
    TItemsForm F;
    F.Lang->BuildList();
    F.Tree->Items()->Item(0)->SetText("Apples");
    F.List->Items()->Add()->SetCaption("Wednesday");
    F.Lang->BuildList();
    const TStrings* Store = F.Lang->ListView_TreeView_Items();
    // 8 is the seven first lines plus Wednesday's. The renamed Fruit node keeps its old line and
    // gets no second one.
    EXPECT_EQ(Store->Count(), 8);
    EXPECT_EQ(LineOf(Store, "Tree1.Items[0].Text"), "Tree1.Items[0].Text|Fruit||");
    EXPECT_EQ(LineOf(Store, "List1.Items[2].Caption"), "List1.Items[2].Caption|Wednesday||");
}

TEST(TreeListItems, EmptyTranslationsFollowTheTranslateType)
{
    for (TTranslateType Type : {ttNoChange, ttGetDefault}) {
        SCOPED_TRACE(Type == ttNoChange ? "no change" : "get default");
        TItemsForm F;
        F.Lang->SetTranslateType(Type);
        F.Lang->BuildList();
        F.Lang->ReplaceStringValue(F.Lang->ListView_TreeView_Items(), "Obst", "Tree1.Items[0].Text", 2);
        F.Lang->ReplaceStringValue(F.Lang->ListView_TreeView_Items(), "Montag", "List1.Items[0].Caption", 2);
        // Node 1 has no language-2 text and its text changes before the switch. The translate type
        // decides whether it keeps "changed meanwhile" or goes back to the recorded "Vegetables".
        F.Tree->Items()->Item(1)->SetText("changed meanwhile");
        F.Lang->SetActLang(2);
        EXPECT_EQ(F.NodeTexts(), (std::vector<String>{"Obst", Type == ttNoChange ? "changed meanwhile" : "Vegetables",
                                                      "Carrot", "Leek", "Bread"}));
        EXPECT_EQ(F.List->Items()->Item(0)->Caption(), "Montag");
    }
}

TEST(TreeListItems, OnChangeLanguageStillSeesThePreviousTexts)
{
    TItemsForm F;
    F.Lang->BuildList();
    F.Lang->ReplaceStringValue(F.Lang->ListView_TreeView_Items(), "Obst", "Tree1.Items[0].Text", 2);
    String Seen;
    F.Lang->OnChangeLanguage = [&](TObject*) { Seen = F.Tree->Items()->Item(0)->Text(); };
    F.Lang->SetActLang(2);
    // The handler runs before the new texts are applied, so it still sees language 1.
    EXPECT_EQ(Seen, "Fruit");
    EXPECT_EQ(F.Tree->Items()->Item(0)->Text(), "Obst");
}

TEST(TreeListItems, ASortedTreeTakesEachTextAtTheIndexItHadBeforeApplying)
{
    TItemsForm F;
    F.Tree->SetSortType(stText);
    F.Lang->BuildList();
    // Sorted: Bread, Fruit, Vegetables (Carrot, Leek).
    for (const auto& [Index, Text] : std::vector<std::pair<Integer, String>>{{0, "Pain"}, {1, "Obst"}, {2, "Gemüse"}})
        F.Lang->ReplaceStringValue(F.Lang->ListView_TreeView_Items(), Text, "Tree1.Items[" + IntToStr(Index) + "].Text",
                                   2);
    F.Lang->SetActLang(2);
    std::vector<String> Roots;
    for (TTreeNode* Node = F.Tree->Items()->GetFirstNode(); Node; Node = Node->GetNextSibling())
        Roots.push_back(Node->Text());
    EXPECT_EQ(Roots, (std::vector<String>{"Gemüse", "Obst", "Pain"}));
}

TEST(TreeListItems, ARemovedViewTakesOnlyItsOwnLines)
{
    TItemsForm F;
    auto* List10 = Place<TListView>(F.Form.get(), "List10", F.Form.get());
    List10->Items()->Add()->SetCaption("kept");
    F.Lang->BuildList();
    EXPECT_TRUE(F.Lang->IsCompIncluded("List1"));
    F.List->Free();
    EXPECT_FALSE(F.Lang->IsCompIncluded("List1"));
    EXPECT_EQ(LineOf(F.Lang->ListView_TreeView_Items(), "List10.Items[0].Caption"), "List10.Items[0].Caption|kept||");
    // List10 shares the prefix List1, yet only List1's two lines go: 5 tree lines plus List10's 1
    // leave 6.
    EXPECT_EQ(F.Lang->ListView_TreeView_Items()->Count(), 6);
}

TEST(TreeListItems, DeleteLineAndIsCompIncludedCompareExactly)
{
    TItemsForm F;
    F.Lang->BuildList();
    EXPECT_TRUE(F.Lang->IsCompIncluded("Tree1.Items[3]"));
    EXPECT_FALSE(F.Lang->IsCompIncluded("tree1.Items[3]"));
    EXPECT_FALSE(F.Lang->IsCompIncluded("Tree1.Items[3"));
    F.Lang->DeleteLine("Tree1");
    EXPECT_EQ(F.Lang->ListView_TreeView_Items()->Strings(0), L("Tree1.Items[1].Text|Vegetables||"));
    F.Lang->DeleteLine("Nobody");
    // An unknown name removes nothing, so the count stays 6.
    EXPECT_EQ(F.Lang->ListView_TreeView_Items()->Count(), 6);
}

TEST(TreeListItems, TheStoreIsPublishedAndItsSetterAppliesEveryStore)
{
    TItemsForm F;
    F.Lang->SetActLang(2);
    EXPECT_EQ(F.Lang->GetPropListByType(stListView_TreeView_Items), F.Lang->ListView_TreeView_Items());
    EXPECT_EQ(GetPropInfo(F.Lang, "Options"), nullptr);
    std::unique_ptr<TStringList, TFreeDeleter> Lines(new TStringList);
    Lines->Add(L("Tree1.Items[4].Text|Bread|Pain|"));
    // Language 2 is active, so setting the store applies it at once and node 4 shows Pain.
    F.Lang->SetLVTVItems(Lines.get());
    EXPECT_EQ(F.Tree->Items()->Item(4)->Text(), "Pain");
}

} // namespace
