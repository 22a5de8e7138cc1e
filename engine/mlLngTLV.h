// Unit mlLngTLV: TmlLangTLV, the language component that also translates the texts of tree-view
// nodes and the captions of list-view items. These are not published properties, so they have a
// store of their own, ListView_TreeView_Items, keyed by the node's or item's index:
//
//     TreeView1.Items[<depth-first index>].Text     ListView1.Items[<index>].Caption
//
// A line is made once, when a node or item first gets collected; a text changed afterwards is not
// collected again. A line applies to whatever node or item has its index when the language is
// applied, after OnChangeLanguage has fired. The do-not-translate list does not apply here.
#pragma once

#include "engine/mlComp.h"

class TmlLangTLV : public TmlCustomLang {
    VCL_CLASS(TmlLangTLV, TmlCustomLang)
public:
    explicit TmlLangTLV(TComponent* AOwner);
    ~TmlLangTLV() override;

    TStrings* ListView_TreeView_Items() const { return FItems.get(); }
    // Takes over the lines and applies every store.
    void SetLVTVItems(TStrings* Value);

    // Whether a line of the item store begins with S followed by "." (exact).
    bool IsCompIncluded(const String& S) const;
    // Deletes the first line of the item store that begins with S followed by "."; nothing when
    // there is none.
    void DeleteLine(const String& S);

    // The inherited collecting, then a line for every node and item that has none.
    void BuildList() override;
    // The inherited applying (OnChangeLanguage included), then the node and item texts.
    void ChangeLanguage() override;

protected:
    // A removed component takes its item lines with it, at design time and at run time.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    String ItemText(const String& Key) const;
    TStoreListPtr FItems;
};
