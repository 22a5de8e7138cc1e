/*
 * Builds the picture open and save dialogs. The open dialog's constructor makes a panel holding a
 * label, a preview speed button and an image, all owned by the dialog component. Execute creates
 * the form through the virtual CreateDialogForm, lends it that panel and takes it back when the
 * call ends. Each selection change loads the chosen file into the image and updates the label and
 * button. The button, or a double click on the image, opens a modal preview form. The save dialog
 * overrides only CreateDialogForm, so its form gets the save texts.
 */
#include "vcl/ExtDlgs.h"

#include "vcl/Buttons.h"
#include "vcl/DialogForms.h"

#include <algorithm>
#include <memory>

VCL_IMPLEMENT_CLASS(TOpenPictureDialog);
VCL_IMPLEMENT_CLASS(TSavePictureDialog);
VCL_IMPLEMENT_CLASS(TOpenPictureDialogForm);
VCL_IMPLEMENT_CLASS(TSavePictureDialogForm);

void TOpenPictureDialog::DeclareProperties(TClassInfo&) {}
void TSavePictureDialog::DeclareProperties(TClassInfo&) {}
void TOpenPictureDialogForm::DeclareProperties(TClassInfo&) {}
void TSavePictureDialogForm::DeclareProperties(TClassInfo&) {}

// The open and save texts differ only in the button caption and the last flag.
TFileDialogTexts OpenPictureDialogTexts()
{
    return {"Look &in:", "File &type:", "&Open", false};
}

TFileDialogTexts SavePictureDialogTexts()
{
    return {"Look &in:", "File &type:", "&Save", true};
}

TOpenPictureDialogForm::TOpenPictureDialogForm(TOpenDialog& Dialog) : TOpenDialogForm(Dialog, OpenPictureDialogTexts())
{
}

TSavePictureDialogForm::TSavePictureDialogForm(TOpenDialog& Dialog) : TOpenDialogForm(Dialog, SavePictureDialogTexts())
{
}

// --- TOpenPictureDialog ---

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner)
{
    SetFilter("All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");

    // The panel gets no parent here; Execute lends it to each form it creates.
    FPicturePanel = new TPanel(this);
    FPicturePanel->SetName("PicturePanel");
    FPicturePanel->SetCaption("");
    FPicturePanel->SetBounds(0, 0, 169, 200);
    FPicturePanel->SetBevelOuter(bvNone);
    FPicturePanel->SetBorderWidth(6);

    FPictureLabel = new TLabel(this);
    FPictureLabel->SetName("PictureLabel");
    FPictureLabel->SetParent(FPicturePanel);
    FPictureLabel->SetAutoSize(false);
    FPictureLabel->SetBounds(6, 6, 157, 23);
    FPictureLabel->SetAlign(alTop);
    FPictureLabel->SetCaption(SPictureLabel);

    // The button stays disabled until DoSelectionChange has loaded a picture. It sits inside the
    // label's top strip: 140 + 23 reaches the label's right edge at 163.
    FPreviewButton = new TSpeedButton(this);
    FPreviewButton->SetName("PreviewButton");
    FPreviewButton->SetParent(FPicturePanel);
    FPreviewButton->SetBounds(140, 6, 23, 22);
    FPreviewButton->SetEnabled(false);
    FPreviewButton->SetHint(SPreviewLabel);
    FPreviewButton->SetParentShowHint(false);
    FPreviewButton->SetShowHint(true);
    FPreviewButton->OnClick = TNotifyEvent(this, &TOpenPictureDialog::PreviewClick);

    FPaintPanel = new TPanel(this);
    FPaintPanel->SetName("PaintPanel");
    FPaintPanel->SetCaption("");
    FPaintPanel->SetParent(FPicturePanel);
    FPaintPanel->SetBounds(6, 29, 157, 145);
    // The paint panel fills the space that the top-aligned label leaves free.
    FPaintPanel->SetAlign(alClient);
    FPaintPanel->SetBevelInner(bvRaised);
    FPaintPanel->SetBevelOuter(bvLowered);

    FImageCtrl = new TImage(this);
    FImageCtrl->SetName("PaintBox");
    FImageCtrl->SetParent(FPaintPanel);
    FImageCtrl->SetAlign(alClient);
    FImageCtrl->SetCenter(true);
    FImageCtrl->OnDblClick = TNotifyEvent(this, &TOpenPictureDialog::PreviewClick);
}

TOpenPictureDialog::~TOpenPictureDialog() = default;

void TOpenPictureDialog::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

TOpenDialogForm* TOpenPictureDialog::CreateDialogForm()
{
    return new TOpenPictureDialogForm(*this);
}

// The picture panel goes back to the dialog before the form is freed, whatever happens.
bool TOpenPictureDialog::Execute()
{
    std::unique_ptr<TOpenDialogForm, TFreeDeleter> Form(CreateDialogForm());
    // Return is declared after Form, so it is destroyed first, also when ExecuteForm throws. The
    // panel is therefore taken back while the form still exists.
    struct TPanelReturn {
        TOpenDialogForm& Form;
        TWinControl* Panel;
        ~TPanelReturn() { Form.TakeBackPanel(Panel); }
    } Return{*Form, FPicturePanel};
    Form->LendPanel(FPicturePanel);
    return ExecuteForm(*Form);
}

void TOpenPictureDialog::DoSelectionChange()
{
    const String Path = FileName();
    // A missing file and a load that throws both end with Loaded false, so the read error never
    // leaves this method.
    bool Loaded = FileExists(Path);
    if (Loaded) {
        try {
            FImageCtrl->Picture()->LoadFromFile(Path);
        } catch (const Exception&) {
            Loaded = false;
        }
    }
    if (Loaded) {
        const TPicture* Picture = FImageCtrl->Picture();
        FPictureLabel->SetCaption(Format(SPictureDesc, {Picture->Width(), Picture->Height()}));
    } else {
        FPictureLabel->SetCaption(SPictureLabel);
        // Clearing the picture keeps the previous file's image from showing beside the default
        // label.
        FImageCtrl->Picture()->Assign(nullptr);
    }
    FPreviewButton->SetEnabled(Loaded);
    // The base call comes last, so OnSelectionChange handlers see the label, image and button
    // already updated.
    TOpenDialog::DoSelectionChange();
}

void TOpenPictureDialog::PreviewClick(TObject*)
{
    TPicture* Picture = FImageCtrl->Picture();
    // An empty image, double-clicked, opens nothing.
    if (!Picture->Graphic())
        return;
    std::unique_ptr<TForm, TFreeDeleter> Preview(new TForm(Application, CreateNew));
    Preview->SetCaption(SPreviewLabel);
    Preview->SetBorderStyle(bsSizeToolWin);
    Preview->SetPosition(poScreenCenter);
    Preview->SetKeyPreview(true);
    TForm* Shown = Preview.get();
    // The lambda keeps a plain pointer, which is used only while ShowModal runs and Preview still
    // holds the form.
    Preview->OnKeyDown = TKeyEvent([Shown](TObject*, Word& Key, TShiftState) {
        if (Key == VK_ESCAPE)
            Shown->Close();
    });
    // The preview form owns the image, so freeing the form frees the image too.
    auto* Image = new TImage(Preview.get());
    Image->SetParent(Preview.get());
    Image->SetAlign(alClient);
    Image->SetCenter(true);
    Image->Picture()->Assign(Picture);
    // The client area is at least 100 and at most the screen less a margin. A 40-wide picture gets
    // 100; a 3000-wide one on a 1920-wide screen gets 1888.
    Preview->SetClientWidth(std::min(std::max(Picture->Width(), 100), Screen->Width() - 32));
    Preview->SetClientHeight(std::min(std::max(Picture->Height(), 100), Screen->Height() - 64));
    Preview->ShowModal();
}

// --- TSavePictureDialog ---

TOpenDialogForm* TSavePictureDialog::CreateDialogForm()
{
    return new TSavePictureDialogForm(*this);
}
