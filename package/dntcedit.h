// Unit dntcedit: the editor of a language component's do-not-translate list. The Object
// Inspector's "..." of DoNotTranslate (TDNTProperty) opens the modal dialog "Exclude components"
// (TfrmNotTranslate): the owner's components on the left, the excluded names on the right, and
// buttons that move names between the two lists. OK replaces the list in place, removes the store
// lines of the excluded components and tells the form designer that the form changed; Cancel, Esc
// and the close box change nothing.
#pragma once

#include "engine/mlComp.h"
#include "ide/DsgnIntf.h"

#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TfrmNotTranslate : public TForm {
    VCL_CLASS(TfrmNotTranslate, TForm)
public:
    // Reads the dialog's form definition.
    explicit TfrmNotTranslate(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TListBox* lbComps = nullptr;
    TListBox* lbSelected = nullptr;
    TSpeedButton* sbAdd = nullptr;
    TSpeedButton* sbAddAll = nullptr;
    TSpeedButton* sbRemove = nullptr;
    TSpeedButton* sbRemoveAll = nullptr;
    TBevel* Bevel1 = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // ">" and a double click on the left list; ">>"; "<" and a double click on the right list; "<<".
    void sbAddClick(TObject* Sender);
    void sbAddAllClick(TObject* Sender);
    void sbRemoveClick(TObject* Sender);
    void sbRemoveAllClick(TObject* Sender);

    // Appends the selected items of From to To, in their order, and deletes them from From.
    void MoveSelection(TListBox* From, TListBox* To);
    // Appends every item of From to To, in its order, and empties From.
    void MoveAll(TStrings* From, TStrings* To);
};

// Runs the dialog for the components of Owner (none without an owner), with List as the
// current exclusion list. On OK List is refilled in place with the right-hand list and Lang
// removes the store lines of the excluded components. Returns the dialog's modal result.
Integer EditDoNotTranslate(TComponent* Owner, TStrings* List, TmlCustomLang* Lang);

// The Object Inspector's editor of DoNotTranslate: "...", no sub-properties; Edit runs the dialog
// on the first selected component and, after OK, tells the form designer.
class TDNTProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};
