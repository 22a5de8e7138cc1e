// The main window: a customer with a city, interests and notes, the product catalogue as a tree,
// the customer's orders as a list, and the menu that switches the language of every window.
#pragma once

#include "engine/mlDialog.h"
#include "engine/mlLngTLV.h"

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

class TfrmMain : public TForm {
    VCL_CLASS(TfrmMain, TForm)
public:
    explicit TfrmMain(TComponent* AOwner);

    TmlLangTLV* mlLang1 = nullptr;
    TMenuItem* mnuEnglish = nullptr;
    TMenuItem* mnuGerman = nullptr;
    TMenuItem* mnuFrench = nullptr;
    TMenuItem* mnuSaveTranslations = nullptr;
    TMenuItem* mnuLoadTranslations = nullptr;
    TmlLabel* lblTitle = nullptr;
    TGroupBox* gbCustomer = nullptr;
    TEdit* edtName = nullptr;
    TComboBox* cbCity = nullptr;
    TListBox* lbInterests = nullptr;
    TCheckBox* chkNewsletter = nullptr;
    TMemo* memNotes = nullptr;
    TTreeView* tvCatalog = nullptr;
    TListView* lvOrders = nullptr;
    TLabel* lblOrderCount = nullptr;
    TButton* btnDetails = nullptr;
    TButton* btnClose = nullptr;
    TStatusBar* sbMain = nullptr;
    TmlSaveDialog* dlgSave = nullptr;
    TmlOpenDialog* dlgOpen = nullptr;

    // The language items carry their language's number in Tag.
    void LanguageClick(TObject* Sender);
    void DetailsClick(TObject* Sender);
    void CloseClick(TObject* Sender);
    void AboutClick(TObject* Sender);
    // Save the translations of every window into one translation file, and load them back
    // (merged: what the file lacks stays; a file that cannot be loaded is named in an error box).
    void SaveTranslationsClick(TObject* Sender);
    void LoadTranslationsClick(TObject* Sender);
    // Hands the shared data module's field labels to the outside translation editor and shows
    // what it saved; a failure (no editor installed, an editor that stopped) is named in an
    // error box.
    void EditLabelsClick(TObject* Sender);
    void LanguageChanged(TObject* Sender);
};

extern TfrmMain* frmMain;
