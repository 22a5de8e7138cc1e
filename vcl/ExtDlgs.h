// ExtDlgs: the open and save dialogs for pictures. Beside the file list they show the selected
// picture: the label "PictureLabel" ("Picture:" while no picture is selected, its size once one
// is), the picture itself, and the speed button "PreviewButton" (hint "Preview"), which shows the
// picture in a form of its own captioned "Preview". These controls belong to the dialog component
// (FindComponent finds them) and are lent to the dialog's form while it is shown.
#pragma once

#include "vcl/Dialogs.h"

class TPanel;
class TImage;
class TSpeedButton;

class TOpenPictureDialog : public TOpenDialog {
    VCL_CLASS(TOpenPictureDialog, TOpenDialog)
public:
    explicit TOpenPictureDialog(TComponent* AOwner);
    ~TOpenPictureDialog() override;

    bool Execute() override;
    // The controls the dialog owns are not streamed with it.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    TLabel* PictureLabel() const { return FPictureLabel; }
    TSpeedButton* PreviewButton() const { return FPreviewButton; }
    TImage* ImageCtrl() const { return FImageCtrl; }

protected:
    TOpenDialogForm* CreateDialogForm() override;
    // Loads the selected file's picture (a file that is no readable picture shows none) and
    // describes it in the picture label, then fires OnSelectionChange.
    void DoSelectionChange() override;
    void PreviewClick(TObject* Sender);

private:
    TPanel* FPicturePanel = nullptr;
    TLabel* FPictureLabel = nullptr;
    TSpeedButton* FPreviewButton = nullptr;
    TPanel* FPaintPanel = nullptr;
    TImage* FImageCtrl = nullptr;
};

class TSavePictureDialog : public TOpenPictureDialog {
    VCL_CLASS(TSavePictureDialog, TOpenPictureDialog)
public:
    using TOpenPictureDialog::TOpenPictureDialog;

protected:
    TOpenDialogForm* CreateDialogForm() override;
};

// The label's text while no picture is selected, and its description of a picture ("(32x16)").
inline constexpr const char* SPictureLabel = "Picture:";
inline constexpr const char* SPictureDesc = "(%dx%d)";
inline constexpr const char* SPreviewLabel = "Preview";
