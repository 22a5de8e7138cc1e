// The expert's options dialog: the main-menu section of the expert's menu item, its shortcut,
// whether every form is opened when the list is built, the class of language component the
// commands insert and the number of languages it gets.
#pragma once

#include "expert/mlLangExpert.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The main-menu items the expert's menu item can go under, in the order of the dialog's list.
inline constexpr std::array<const char*, 9> MenuSections = {"FileMenu",    "EditMenu", "SearchMenu",
                                                            "ViewsMenu",   "ProjectMenu", "RunMenu",
                                                            "ComponentMenu", "ToolsMenu", "HelpMenu"};

class TfrmOptions : public TForm {
    VCL_CLASS(TfrmOptions, TForm)
public:
    explicit TfrmOptions(TComponent* AOwner);

    void FormCreate(TObject* Sender);
    void cbMenuItemsMeasureItem(TWinControl* Control, Integer Index, Integer& Height);
    void cbMenuItemsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void edNLangKeyPress(TObject* Sender, char& Key);

    // Shows the expert's settings in the controls.
    void ShowSettings(const TmlLangExpert& Expert);
    // Hands the controls' values to the expert's setters.
    void StoreSettings(TmlLangExpert& Expert) const;

    TPageControl* PageControl1 = nullptr;
    TTabSheet* tsMain = nullptr;
    TTabSheet* tsTmlLang = nullptr;
    TComboBox* cbMenuItems = nullptr;
    THotKey* hkInMenu = nullptr;
    TCheckBox* cbOpenAll = nullptr;
    TComboBox* cbDefTmlLang = nullptr;
    TEdit* edNLang = nullptr;
    TUpDown* udNLang = nullptr;
    TImageList* ilImages = nullptr;
    TImage* Image1 = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
};

// Runs the dialog for the expert; with OK the settings are stored and the menu item is put in
// again (under the possibly new section, with the possibly new shortcut).
void RunOptionsDialog(TmlLangExpert& Expert);
