/*
 * Extends the language component with a store of tree-view node texts and list-view item captions,
 * which the inherited stores cannot hold. BuildList scans the owner's named components and adds
 * one line per node or item that has none, keyed "Name.Items[index].Property". ChangeLanguage runs
 * the inherited applying, then writes each line's text back to the node or item at that index.
 * Notification drops every line of a removed sibling component, so the store keeps no lines for
 * components that are gone.
 */
#include "engine/mlLngTLV.h"

#include "vcl/ClassUnits.h"
#include "vcl/ComCtrls.h"

VCL_IMPLEMENT_CLASS(TmlLangTLV);
VCL_CLASS_UNIT(TmlLangTLV, "mlLngTLV");

namespace {

// "Name.Items[Index]": the part of a key that IsCompIncluded tests.
String ItemPrefix(const TComponent* View, Integer Index)
{
    // For View "TreeView1" and Index 3 this gives "TreeView1.Items[3]".
    return View->Name() + ".Items[" + IntToStr(Index) + ']';
}

} // namespace

// Every published property of TmlLang but Options, then the item store.
void TmlLangTLV::DeclareProperties(TClassInfo& c)
{
    for (const char* Name :
         {"Captions",       "Hints",         "DisplayLabels",  "Strings",          "Fonts",       "MultiLines",
          "DlgsCaptions",   "OtherStrings",  "Locales",        "CharSets",         "Collections", "NumOfLanguages",
          "ActiveLanguage", "ChangeLocales", "LangDispatcher", "OnChangeLanguage", "LangDelim",   "DoNotTranslate",
          "LangNames",      "Language",      "TranslateType"})
        c.Publish(Name);
    c.Property("ListView_TreeView_Items", &TmlLangTLV::ListView_TreeView_Items, &TmlLangTLV::SetLVTVItems);
}

TmlLangTLV::TmlLangTLV(TComponent* AOwner) : TmlCustomLang(AOwner), FItems(new TmlStoreList) {}

TmlLangTLV::~TmlLangTLV() = default;

void TmlLangTLV::SetLVTVItems(TStrings* Value)
{
    if (Value == FItems.get())
        return;
    FItems->Assign(Value);
    // Every store is applied again, not only the item store.
    ChangeLanguage();
}

bool TmlLangTLV::IsCompIncluded(const String& S) const
{
    // The appended "." keeps "TreeView1.Items[1]" from matching a line of "TreeView1.Items[10]".
    return FItems->HasLineStartingWith(S + '.');
}

void TmlLangTLV::DeleteLine(const String& S)
{
    const String Prefix = S + '.';
    for (Integer I = 0; I < FItems->Count(); ++I)
        if (FItems->Strings(I).compare(0, Prefix.size(), Prefix) == 0) {
            // Only the first match goes; further lines with the same prefix stay.
            FItems->Delete(I);
            return;
        }
}

void TmlLangTLV::BuildList()
{
    TmlCustomLang::BuildList();
    // Without an owner there are no components to scan.
    if (!Owner())
        return;
    const char D = static_cast<char>(LangDelim());
    // With three languages and delimiter "|", a root node "Root" gives the line
    // "TreeView1.Items[0].Text|Root|||".
    const String MoreLanguages(static_cast<std::size_t>(FNumOfLanguages - 1), D);
    auto AddLine = [&](const TComponent* View, Integer Index, const char* Property, const String& Text) {
        const String Prefix = ItemPrefix(View, Index);
        // A text holding the delimiter would split the line.
        if (Text.find(D) == String::npos && !IsCompIncluded(Prefix))
            FItems->Add(Prefix + "." + Property + D + Text + D + MoreLanguages);
    };
    try {
        for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
            TComponent* Comp = Owner()->Components(I);
            // A key needs the component's name, so nameless components are skipped.
            if (Comp->Name().empty())
                continue;
            if (auto* Tree = dynamic_cast<TCustomTreeView*>(Comp)) {
                for (Integer Node = 0; Node < Tree->Items()->Count(); ++Node)
                    AddLine(Tree, Node, "Text", Tree->Items()->Item(Node)->Text());
            } else if (auto* List = dynamic_cast<TCustomListView*>(Comp)) {
                for (Integer Item = 0; Item < List->Items()->Count(); ++Item)
                    AddLine(List, Item, "Caption", List->Items()->Item(Item)->Caption());
            }
        }
    } catch (...) {
        // Collecting ends silently, as the inherited collecting does.
    }
}

String TmlLangTLV::ItemText(const String& Key) const
{
    // Looks the key up in the item store only, with the component's translate type deciding the
    // lookup.
    return GetTextFrom(FItems.get(), Key, FTranslateType == ttGetDefault);
}

// The nodes and items are taken by their index before any text changes: a sorted tree or list
// re-sorts as texts change, and every line applies to the node that had its index.
void TmlLangTLV::ChangeLanguage()
{
    TmlCustomLang::ChangeLanguage();
    if (!Owner())
        return;
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (Comp->Name().empty())
            continue;
        if (auto* Tree = dynamic_cast<TCustomTreeView*>(Comp)) {
            std::vector<TTreeNode*> Nodes;
            for (Integer Node = 0; Node < Tree->Items()->Count(); ++Node)
                Nodes.push_back(Tree->Items()->Item(Node));
            for (Integer Node = 0; Node < static_cast<Integer>(Nodes.size()); ++Node) {
                const String Prefix = ItemPrefix(Tree, Node);
                // Nodes collected after the last BuildList have no line and keep their text.
                if (!IsCompIncluded(Prefix))
                    continue;
                const String Text = ItemText(Prefix + ".Text");
                // An empty translation leaves the node's current text, and an unchanged one is not
                // set again.
                if (!Text.empty() && Text != Nodes[Node]->Text())
                    Nodes[Node]->SetText(Text);
            }
        } else if (auto* List = dynamic_cast<TCustomListView*>(Comp)) {
            std::vector<TListItem*> Items;
            for (Integer Item = 0; Item < List->Items()->Count(); ++Item)
                Items.push_back(List->Items()->Item(Item));
            for (Integer Item = 0; Item < static_cast<Integer>(Items.size()); ++Item) {
                const String Prefix = ItemPrefix(List, Item);
                if (!IsCompIncluded(Prefix))
                    continue;
                const String Text = ItemText(Prefix + ".Caption");
                // The same rules as for tree nodes: empty or unchanged captions are left alone.
                if (!Text.empty() && Text != Items[Item]->Caption())
                    Items[Item]->SetCaption(Text);
            }
        }
    }
}

void TmlLangTLV::Notification(TComponent* AComponent, TOperation Operation)
{
    TmlCustomLang::Notification(AComponent, Operation);
    // An owner on its way out takes the store with it; a nameless component has no lines.
    if (Operation != opRemove || !AComponent || AComponent == this || AComponent->Owner() != Owner() ||
        AComponent->Name().empty() || IsDestroying() || (Owner() && Owner()->IsDestroying()))
        return;
    const String Prefix = AComponent->Name() + '.';
    // Tests Name followed by ".", the same prefix as below, so a component without lines costs one
    // search.
    if (!IsCompIncluded(AComponent->Name()))
        return;
    // Walks backwards so that deleting a line does not shift the lines still to be visited.
    for (Integer I = FItems->Count() - 1; I >= 0; --I)
        if (FItems->Strings(I).compare(0, Prefix.size(), Prefix) == 0)
            FItems->Delete(I);
}
