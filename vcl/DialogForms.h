// The forms of the common dialogs (Dialogs.h, ExtDlgs.h) and what they are made of.
//
// Each form carries the control identifiers (GWL_ID) of the system's dialog templates and their
// default texts, listed with each class below; labels are TDialogStatic, which has a window and so
// an identifier. The public fields are the controls, for backends and tests to act on; a test
// answers a modal dialog from a Headless::OnModal handler that fills the controls in and clicks
// OkButton or CancelButton as a user would.
#pragma once

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <vector>

// --- Control identifiers of the system's dialog templates ---
inline constexpr Integer psh1 = 1024;
inline constexpr Integer psh2 = 1025;
inline constexpr Integer psh3 = 1026;
inline constexpr Integer pshHelp = 1038;
inline constexpr Integer chx1 = 1040;
inline constexpr Integer chx2 = 1041;
inline constexpr Integer rad1 = 1056;
inline constexpr Integer rad2 = 1057;
inline constexpr Integer rad3 = 1058;
inline constexpr Integer grp1 = 1072;
inline constexpr Integer grp2 = 1073;
inline constexpr Integer grp4 = 1075;
inline constexpr Integer stc1 = 1088;
inline constexpr Integer stc2 = 1089;
inline constexpr Integer stc3 = 1090;
inline constexpr Integer stc4 = 1091;
inline constexpr Integer stc5 = 1092;
inline constexpr Integer stc6 = 1093;
inline constexpr Integer stc7 = 1094;
inline constexpr Integer stc8 = 1095;
inline constexpr Integer stc9 = 1096;
inline constexpr Integer stc10 = 1097;
inline constexpr Integer stc11 = 1098;
inline constexpr Integer stc12 = 1099;
inline constexpr Integer stc13 = 1100;
inline constexpr Integer stc14 = 1101;
inline constexpr Integer lst1 = 1120;
inline constexpr Integer lst2 = 1121;
inline constexpr Integer cmb1 = 1136;
inline constexpr Integer cmb2 = 1137;
inline constexpr Integer cmb3 = 1138;
inline constexpr Integer cmb4 = 1139;
inline constexpr Integer cmb5 = 1140;
inline constexpr Integer edt1 = 1152;
inline constexpr Integer edt2 = 1153;
inline constexpr Integer edt3 = 1154;
// The identifier of the templates' unnamed statics.
inline constexpr Integer IDC_STATIC = 65535;
inline constexpr Integer COLOR_HUE = 703;
inline constexpr Integer COLOR_SAT = 704;
inline constexpr Integer COLOR_LUM = 705;
inline constexpr Integer COLOR_RED = 706;
inline constexpr Integer COLOR_GREEN = 707;
inline constexpr Integer COLOR_BLUE = 708;
inline constexpr Integer COLOR_CURRENT = 709;
inline constexpr Integer COLOR_ADD = 712;
inline constexpr Integer COLOR_MIX = 719;
inline constexpr Integer COLOR_BOX1 = 720;
inline constexpr Integer COLOR_CUSTOM1 = 721;
inline constexpr Integer COLOR_HUEACCEL = 723;
inline constexpr Integer COLOR_SATACCEL = 724;
inline constexpr Integer COLOR_LUMACCEL = 725;
inline constexpr Integer COLOR_REDACCEL = 726;
inline constexpr Integer COLOR_GREENACCEL = 727;
inline constexpr Integer COLOR_BLUEACCEL = 728;
inline constexpr Integer COLOR_SOLID_LEFT = 730;
inline constexpr Integer COLOR_SOLID_RIGHT = 731;

// A static text with a window of its own, so that it carries a control identifier. Alt + its
// accelerator focuses FocusControl (the control made after it).
class TDialogStatic : public TCustomControl {
    VCL_CLASS(TDialogStatic, TCustomControl)
public:
    explicit TDialogStatic(TComponent* AOwner);
    void Paint() override;
    void DialogKey(Word& Key, TShiftState Shift) override;
    TWinControl* FocusControl = nullptr;
};

// A grid of colour cells, Columns wide (the basic and custom colours of the colour dialog).
class TColorCells : public TCustomControl {
    VCL_CLASS(TColorCells, TCustomControl)
public:
    explicit TColorCells(TComponent* AOwner);
    const std::vector<TColor>& Colors() const { return FColors; }
    void SetColors(const std::vector<TColor>& Value);
    void SetCellColor(Integer Index, TColor Value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    // The selected cell, -1 for none.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    TRect CellRect(Integer Index) const;
    Integer CellAt(TPoint P) const;
    void Paint() override;

    // --- Input from the user ---
    // The user picked cell Index: it becomes selected and OnChange fires.
    void UserSelected(Integer Index);

    TNotifyEvent OnChange;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    Integer Rows() const;
    std::vector<TColor> FColors;
    Integer FColumns = 8;
    Integer FItemIndex = -1;
};

// The base of the dialog forms: a modal dialog-style form centred on the screen that tells its
// dialog when it is shown (Handle set, DoShow) and when it goes (DoClose, Handle cleared).
class TCommonDialogForm : public TForm {
    VCL_CLASS(TCommonDialogForm, TForm)
public:
    TCommonDialogForm(TCommonDialog& Dialog, const String& ACaption);
    void BeforeDestruction() override;

    // The window that the dialog's Handle names while shown: the form itself unless overridden.
    virtual HWND DialogWindow() const { return Handle(); }
    TCommonDialog* Dialog() const { return FDialog; }
    // The dialog goes before its (modeless) form: the form stops reporting to it.
    void DetachDialog() { FDialog = nullptr; }

    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
    TButton* HelpButton = nullptr;

protected:
    void DoShow() override;
    void DoHide() override;

    // Makes a control of class T on Parent with control identifier Id, bounds R and text Text.
    template <class T> T* Add(TWinControl* Parent, Integer Id, const TRect& R, const String& Text = String())
    {
        T* Control = new T(this);
        Place(Control, Parent, Id, R, Text);
        return Control;
    }
    TDialogStatic* AddStatic(TWinControl* Parent, Integer Id, const TRect& R, const String& Text)
    {
        return Add<TDialogStatic>(Parent, Id, R, Text);
    }
    // OK (IDOK, the default button; no modal result of its own: OkClick decides), Cancel
    // (IDCANCEL, Escape, mrCancel) and Help (pshHelp; shows the dialog's help topic).
    void AddStandardButtons(TWinControl* Parent, const String& OkText, const TRect& Ok, const TRect& Cancel,
                            const TRect& Help);
    // The OK button's click: the default accepts (mrOk).
    virtual void OkClick(TObject* Sender);
    void HelpClick(TObject* Sender);
    // A message box over the dialog, captioned with the dialog's caption.
    TModalResult ShowDialogMessage(const String& Text, Cardinal Flags);

private:
    void Place(TWinControl* Control, TWinControl* Parent, Integer Id, const TRect& R, const String& Text);
    void OkButtonClick(TObject* Sender) { OkClick(Sender); }
    // Gives each label the width of its text, once the dialog has set its texts (a language's
    // texts run longer than the defaults): a column of labels grows to its longest text and the
    // controls beside it give way, keeping their right edge; a label with nothing close beside it
    // grows into the room up to the next control or the edge.
    void FitLabels();
    TCommonDialog* FDialog;
    // Labels that wait for the next control, the one their accelerator focuses.
    std::vector<TDialogStatic*> FPendingStatics;
    bool FReported = false;
};

// --- Open and save ---

// The texts that differ between the kinds of file dialog.
struct TFileDialogTexts {
    String LookIn;    // "Look &in:"
    String FileTypes; // "Files of &type:"
    String OkText;    // "&Open"
    bool Saving = false;
};

// The open dialog's form. Explorer style (Handle: ChildWindow, inside the form):
//   stc4 1091 "Look &in:" with cmb2 1137 (the folder and its parents), lst1 1120 (the folders and
//   the matching files), stc3 1090 "File &name:" with edt1 1152, stc2 1089 "Files of &type:" with
//   cmb1 1136, chx1 1040 "&Read-only", IDOK 1 "&Open", IDCANCEL 2 "Cancel", pshHelp 1038 "&Help".
// Old style (Handle: the form): stc3 1090 "File &name:" with edt1 1152 and lst1 1120 (the files),
//   65535 "Look &in:" with stc1 1088 (the folder's path) and lst2 1121 (the folder, its parents and
//   its subfolders), stc2 1089 "Files of &type:" with cmb1 1136, stc4 1091 "Dri&ves:" with cmb2
//   1137, chx1 1040 "&Read-only", IDOK, IDCANCEL, pshHelp.
// A save dialog says "Save &in:", "Save as &type:" and "&Save".
class TOpenDialogForm : public TCommonDialogForm {
    VCL_CLASS(TOpenDialogForm, TCommonDialogForm)
public:
    TOpenDialogForm(TOpenDialog& Dialog, const TFileDialogTexts& Texts);

    HWND DialogWindow() const override;
    bool OldStyle() const { return FOldStyle; }
    // The folder shown, absolute.
    const String& Folder() const { return FFolder; }
    void OpenFolder(const String& Path);
    // The selected file (full path; the first of several), "" when none.
    String SelectedPath() const;
    // The filter pair selected, 0-based (-1: the dialog has no filter).
    Integer SelectedFilter() const { return FileTypeCombo->ItemIndex(); }
    // The files OK accepted (full paths).
    const std::vector<String>& Accepted() const { return FAccepted; }
    // Puts a panel of the dialog's own beside the standard controls, inside the dialog's window,
    // and widens the form to hold it. The panel is only lent: TakeBackPanel returns it.
    void LendPanel(TWinControl* Panel);
    void TakeBackPanel(TWinControl* Panel);

    TWinControl* ChildWindow = nullptr;
    TDialogStatic* LookInLabel = nullptr;
    TComboBox* LookInCombo = nullptr;
    TListBox* FileList = nullptr;
    TDialogStatic* FolderPath = nullptr;
    TListBox* FolderList = nullptr;
    TDialogStatic* DrivesLabel = nullptr;
    TComboBox* DrivesCombo = nullptr;
    TDialogStatic* FileNameLabel = nullptr;
    TEdit* FileNameEdit = nullptr;
    TDialogStatic* FileTypeLabel = nullptr;
    TComboBox* FileTypeCombo = nullptr;
    TCheckBox* ReadOnlyCheck = nullptr;

protected:
    void DoShow() override;
    void OkClick(TObject* Sender) override;

private:
    struct TEntry {
        String Name;
        bool IsFolder = false;
    };
    TOpenDialog& OpenDialog() const;
    void BuildExplorerStyle(const TFileDialogTexts& Texts);
    void BuildOldStyle(const TFileDialogTexts& Texts);
    void FillFilters();
    void ListFolder();
    void ListFolderChain();
    std::vector<String> SelectedFileNames() const;
    void FileListClick(TObject* Sender);
    void FileListDblClick(TObject* Sender);
    void FolderListDblClick(TObject* Sender);
    void LookInChange(TObject* Sender);
    void FileTypeChange(TObject* Sender);
    // The full path of a typed name, with the default extension added where it has none.
    String ResolveName(const String& Name) const;
    String DefaultExtension() const;
    // Whether Path may be returned; tells the user why not.
    bool Acceptable(const String& Path);
    bool FOldStyle = false;
    bool FSaving = false;
    String FFolder;
    std::vector<TEntry> FEntries;
    std::vector<String> FFolderPaths;
    std::vector<String> FAccepted;
};

class TSaveDialogForm : public TOpenDialogForm {
    VCL_CLASS(TSaveDialogForm, TOpenDialogForm)
public:
    explicit TSaveDialogForm(TOpenDialog& Dialog);
};

// The forms of the picture dialogs (ExtDlgs.h): the open and save forms labelled "Look &in:" and
// "File &type:" (both), with the dialog's picture panel lent to ChildWindow.
class TOpenPictureDialogForm : public TOpenDialogForm {
    VCL_CLASS(TOpenPictureDialogForm, TOpenDialogForm)
public:
    explicit TOpenPictureDialogForm(TOpenDialog& Dialog);
};

class TSavePictureDialogForm : public TOpenDialogForm {
    VCL_CLASS(TSavePictureDialogForm, TOpenDialogForm)
public:
    explicit TSavePictureDialogForm(TOpenDialog& Dialog);
};

// The texts of the kinds of file dialog.
TFileDialogTexts OpenDialogTexts();
TFileDialogTexts SaveDialogTexts();
TFileDialogTexts OpenPictureDialogTexts();
TFileDialogTexts SavePictureDialogTexts();

// --- Font ---

// stc1 1088 "&Font:" with cmb1 1136, stc2 1089 "Font st&yle:" with cmb2 1137, stc3 1090 "&Size:"
// with cmb3 1138, grp1 1072 "Effects" holding chx1 1040 "Stri&keout", chx2 1041 "&Underline" and
// stc4 1091 "&Color:" with cmb4 1139, grp2 1073 "Sample" holding stc5 1092 (the sample text),
// stc7 1094 "Sc&ript:" with cmb5 1140, IDOK "OK", IDCANCEL "Cancel", psh3 1026 "&Apply",
// pshHelp 1038 "&Help".
class TFontDialogForm : public TCommonDialogForm {
    VCL_CLASS(TFontDialogForm, TCommonDialogForm)
public:
    explicit TFontDialogForm(TFontDialog& Dialog);
    // Reads the choice into Font; false (and a message) when the name or size is not acceptable.
    bool ReadChoice(TFont& Font);

    TDialogStatic* FontLabel = nullptr;
    TComboBox* FontCombo = nullptr;
    TDialogStatic* StyleLabel = nullptr;
    TComboBox* StyleCombo = nullptr;
    TDialogStatic* SizeLabel = nullptr;
    TComboBox* SizeCombo = nullptr;
    TGroupBox* EffectsGroup = nullptr;
    TCheckBox* StrikeOutCheck = nullptr;
    TCheckBox* UnderlineCheck = nullptr;
    TDialogStatic* ColorLabel = nullptr;
    TComboBox* ColorCombo = nullptr;
    TGroupBox* SampleGroup = nullptr;
    TDialogStatic* SampleText = nullptr;
    TDialogStatic* ScriptLabel = nullptr;
    TComboBox* ScriptCombo = nullptr;
    TButton* ApplyButton = nullptr;

protected:
    void OkClick(TObject* Sender) override;

private:
    TFontDialog& FontDialog() const;
    void FillLists();
    void ShowFont(const TFont& Font);
    void UpdateSample(TObject* Sender);
    void ApplyClick(TObject* Sender);
};

// --- Colour ---

// 65535 "&Basic colors:" with COLOR_BOX1 720 (48 cells), 65535 "&Custom colors:" with COLOR_CUSTOM1
// 721 (16 cells), COLOR_MIX 719 "&Define Custom Colors >>", IDOK "OK", IDCANCEL "Cancel", pshHelp
// "&Help"; the full-open part: COLOR_CURRENT 709 (the colour), COLOR_SOLID_LEFT 730 "Color",
// COLOR_SOLID_RIGHT 731 "|S&olid", COLOR_HUEACCEL 723 "Hu&e:" .. COLOR_BLUEACCEL 728 "Bl&ue:" with
// the edits COLOR_HUE 703 .. COLOR_BLUE 708, COLOR_ADD 712 "&Add to Custom Colors".
class TColorDialogForm : public TCommonDialogForm {
    VCL_CLASS(TColorDialogForm, TCommonDialogForm)
public:
    explicit TColorDialogForm(TColorDialog& Dialog);
    TColor CurrentColor() const { return FCurrent; }
    bool FullOpen() const { return AddButton->Visible(); }
    void OpenFull();

    TDialogStatic* BasicLabel = nullptr;
    TColorCells* BasicCells = nullptr;
    TDialogStatic* CustomLabel = nullptr;
    TColorCells* CustomCells = nullptr;
    TButton* DefineButton = nullptr;
    TPanel* Swatch = nullptr;
    TDialogStatic* SolidLeftLabel = nullptr;
    TDialogStatic* SolidRightLabel = nullptr;
    TDialogStatic* HueLabel = nullptr;
    TEdit* HueEdit = nullptr;
    TDialogStatic* SatLabel = nullptr;
    TEdit* SatEdit = nullptr;
    TDialogStatic* LumLabel = nullptr;
    TEdit* LumEdit = nullptr;
    TDialogStatic* RedLabel = nullptr;
    TEdit* RedEdit = nullptr;
    TDialogStatic* GreenLabel = nullptr;
    TEdit* GreenEdit = nullptr;
    TDialogStatic* BlueLabel = nullptr;
    TEdit* BlueEdit = nullptr;
    TButton* AddButton = nullptr;

private:
    // The controls of the full-open part.
    std::vector<TControl*> MixControls() const;
    void SetCurrent(TColor Value);
    void ShowValues();
    void CellsChange(TObject* Sender);
    void RgbChange(TObject* Sender);
    void HlsChange(TObject* Sender);
    void DefineClick(TObject* Sender);
    void AddClick(TObject* Sender);
    TColor FCurrent = clBlack;
    Integer FNextCustom = 0;
    bool FShowingValues = false;
};

// Hue, luminosity and saturation on the 0..240 scale of the colour dialog.
struct THls {
    Integer Hue = 0;
    Integer Lum = 0;
    Integer Sat = 0;
};
THls ColorToHls(TColor Color);
TColor HlsToColor(const THls& Hls);

// --- Print and printer setup ---

// The printer part both print dialogs share: grp4 1075 "Printer" holding stc6 1093 "&Name:" with
// the printer combo, psh2 1025 "&Properties", stc8 1095 "Status:", stc7 1094 "Type:", stc10 1097
// "Where:", stc9 1096 "Comment:" with their values stc12 1099, stc11 1098, stc14 1101, stc13 1100.
// No printers are known here: the list is empty and Properties is disabled.
class TPrinterDialogForm : public TCommonDialogForm {
    VCL_CLASS(TPrinterDialogForm, TCommonDialogForm)
public:
    TPrinterDialogForm(TCommonDialog& Dialog, const String& ACaption, Integer PrinterComboId);

    TGroupBox* PrinterGroup = nullptr;
    TDialogStatic* NameLabel = nullptr;
    TComboBox* PrinterCombo = nullptr;
    TButton* PropertiesButton = nullptr;
    TDialogStatic* StatusLabel = nullptr;
    TDialogStatic* StatusText = nullptr;
    TDialogStatic* TypeLabel = nullptr;
    TDialogStatic* TypeText = nullptr;
    TDialogStatic* WhereLabel = nullptr;
    TDialogStatic* WhereText = nullptr;
    TDialogStatic* CommentLabel = nullptr;
    TDialogStatic* CommentText = nullptr;
};

// The printer part with cmb4 1139, chx1 1040 "Print to fi&le", grp1 1072 "Print" holding rad1 1056
// "&All", rad3 1058 "Pa&ges", rad2 1057 "&Selection", stc2 1089 "&from:" with edt1 1152, stc3 1090
// "&to:" with edt2 1153; grp2 1073 "Copies" holding stc5 1092 "Number of &copies:" with edt3 1154
// and chx2 1041 "C&ollate"; IDOK "OK", IDCANCEL "Cancel", pshHelp "&Help".
class TPrintDialogForm : public TPrinterDialogForm {
    VCL_CLASS(TPrintDialogForm, TPrinterDialogForm)
public:
    explicit TPrintDialogForm(TPrintDialog& Dialog);

    TCheckBox* PrintToFileCheck = nullptr;
    TGroupBox* RangeGroup = nullptr;
    TRadioButton* AllRadio = nullptr;
    TRadioButton* PagesRadio = nullptr;
    TRadioButton* SelectionRadio = nullptr;
    TDialogStatic* FromLabel = nullptr;
    TEdit* FromEdit = nullptr;
    TDialogStatic* ToLabel = nullptr;
    TEdit* ToEdit = nullptr;
    TGroupBox* CopiesGroup = nullptr;
    TDialogStatic* CopiesLabel = nullptr;
    TEdit* CopiesEdit = nullptr;
    TCheckBox* CollateCheck = nullptr;

protected:
    void OkClick(TObject* Sender) override;

private:
    TPrintDialog& PrintDialog() const;
    // Reads a whole number from Edit within Min..Max; false (and a message) otherwise.
    bool ReadNumber(TEdit* Edit, Integer Min, Integer Max, Integer& Value);
};

// The printer part with cmb1 1136, grp2 1073 "Paper" holding stc2 1089 "Si&ze:" with cmb2 1137 and
// stc3 1090 "&Source:" with cmb3 1138, grp1 1072 "Orientation" holding rad1 1056 "P&ortrait" and
// rad2 1057 "L&andscape", IDOK "OK", IDCANCEL "Cancel", pshHelp "&Help" (hidden).
class TPrinterSetupDialogForm : public TPrinterDialogForm {
    VCL_CLASS(TPrinterSetupDialogForm, TPrinterDialogForm)
public:
    explicit TPrinterSetupDialogForm(TPrinterSetupDialog& Dialog);

    TGroupBox* PaperGroup = nullptr;
    TDialogStatic* SizeLabel = nullptr;
    TComboBox* SizeCombo = nullptr;
    TDialogStatic* SourceLabel = nullptr;
    TComboBox* SourceCombo = nullptr;
    TGroupBox* OrientationGroup = nullptr;
    TRadioButton* PortraitRadio = nullptr;
    TRadioButton* LandscapeRadio = nullptr;
};

// --- Find and replace ---

// 65535 "Fi&nd what:" with edt1 1152, chx1 1040 "Match &whole words only", chx2 1041 "Match &case",
// grp1 1072 "Direction" holding rad1 1056 "&Up" and rad2 1057 "&Down", IDOK 1 "&Find Next",
// IDCANCEL 2 "Cancel", pshHelp 1038 "&Help". The replace dialog adds a second 65535 "Re&place
// with:" with edt2 1153, psh1 1024 "&Replace" and psh2 1025 "Replace &All". The buttons that search
// are enabled while there is a text to find.
class TFindDialogForm : public TCommonDialogForm {
    VCL_CLASS(TFindDialogForm, TCommonDialogForm)
public:
    explicit TFindDialogForm(TFindDialog& Dialog) : TFindDialogForm(Dialog, false) {}
    // The options the controls show, on top of the dialog's others.
    TFindOptions ChosenOptions() const;

    TDialogStatic* FindLabel = nullptr;
    TEdit* FindEdit = nullptr;
    TDialogStatic* ReplaceLabel = nullptr;
    TEdit* ReplaceEdit = nullptr;
    TCheckBox* WholeWordCheck = nullptr;
    TCheckBox* MatchCaseCheck = nullptr;
    TGroupBox* DirectionGroup = nullptr;
    TRadioButton* UpRadio = nullptr;
    TRadioButton* DownRadio = nullptr;
    TButton* ReplaceButton = nullptr;
    TButton* ReplaceAllButton = nullptr;

protected:
    // Replacing: with the replace text and buttons (the replace dialog's form).
    TFindDialogForm(TFindDialog& Dialog, bool Replacing);
    void OkClick(TObject* Sender) override;
    // Closing frees the modeless form; hiding it closes the dialog.
    void DoClose(TCloseAction& Action) override;
    void DoHide() override;
    TFindDialog& FindDialog() const;

private:
    void ApplyOptions(TFindOptions Options);
    void FindTextChange(TObject* Sender);
    void CancelClick(TObject* Sender);
    void ReplaceClick(TObject* Sender);
};

class TReplaceDialogForm : public TFindDialogForm {
    VCL_CLASS(TReplaceDialogForm, TFindDialogForm)
public:
    explicit TReplaceDialogForm(TReplaceDialog& Dialog);
};
