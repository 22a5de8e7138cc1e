#include "vcl/MessageForm.h"

#include <algorithm>
#include <memory>

VCL_IMPLEMENT_CLASS(TMessageForm);

void TMessageForm::DeclareProperties(TClassInfo&) {}

TMessageForm::TMessageForm(TComponent* AOwner, const TMessageBoxInfo& Info) : TForm(AOwner, CreateNew), FInfo(Info)
{
    SetCaption(Info.Caption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
}

void TMessageForm::Answer(Integer Index)
{
    if (Index >= 0 && Index < static_cast<Integer>(FInfo.Buttons.size()))
        SetModalResult(FInfo.Buttons[Index].Result);
}

void TMessageForm::DialogKey(Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        Integer Index = Key == VK_RETURN ? FInfo.DefaultButton : FInfo.CancelButton;
        if (Index >= 0 && Index < static_cast<Integer>(FInfo.Buttons.size())) {
            Answer(Index);
            Key = 0;
            return;
        }
    }
    TForm::DialogKey(Key, Shift);
}

namespace {

TMessageFormFactory& InstalledFactory()
{
    static TMessageFormFactory Factory;
    return Factory;
}

TMessageForm* CreateMessageForm(const TMessageBoxInfo& Info)
{
    if (const TMessageFormFactory& Factory = InstalledFactory())
        return Factory(Info);
    return new TMessageForm(nullptr, Info);
}

} // namespace

void SetMessageFormFactory(TMessageFormFactory Factory)
{
    InstalledFactory() = std::move(Factory);
}

TModalResult ShowFrameworkMessageBox(const TMessageBoxInfo& Info)
{
    InitApplication();
    std::unique_ptr<TMessageForm, TFreeDeleter> Form(CreateMessageForm(Info));
    TModalResult Result = Form->ShowModal();
    return Result == mrNone ? mrCancel : Result;
}

namespace {

const TMessageButton OkButton{"OK", mrOk};
const TMessageButton CancelButton{"Cancel", mrCancel};
const TMessageButton AbortButton{"&Abort", mrAbort};
const TMessageButton RetryButton{"&Retry", mrRetry};
const TMessageButton IgnoreButton{"&Ignore", mrIgnore};
const TMessageButton YesButton{"&Yes", mrYes};
const TMessageButton NoButton{"&No", mrNo};

std::vector<TMessageButton> ButtonsOfFlags(Cardinal Flags)
{
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
        return {OkButton, CancelButton};
    case MB_ABORTRETRYIGNORE:
        return {AbortButton, RetryButton, IgnoreButton};
    case MB_YESNOCANCEL:
        return {YesButton, NoButton, CancelButton};
    case MB_YESNO:
        return {YesButton, NoButton};
    case MB_RETRYCANCEL:
        return {RetryButton, CancelButton};
    default:
        return {OkButton};
    }
}

TMsgDlgType TypeOfFlags(Cardinal Flags)
{
    switch (Flags & 0xF0) {
    case MB_ICONERROR:
        return mtError;
    case MB_ICONQUESTION:
        return mtConfirmation;
    case MB_ICONWARNING:
        return mtWarning;
    case MB_ICONINFORMATION:
        return mtInformation;
    default:
        return mtCustom;
    }
}

} // namespace

// Escape answers with Cancel where there is one; a box with only OK closes with OK.
TMessageBoxInfo MessageBoxInfoFromFlags(const String& Text, const String& Caption, Cardinal Flags)
{
    TMessageBoxInfo Info;
    Info.Caption = Caption;
    Info.Text = Text;
    Info.Type = TypeOfFlags(Flags);
    Info.Buttons = ButtonsOfFlags(Flags);
    const auto Count = static_cast<Integer>(Info.Buttons.size());
    Info.DefaultButton = std::min<Integer>(static_cast<Integer>((Flags >> 8) & 0xF), Count - 1);
    for (Integer I = 0; I < Count; ++I)
        if (Info.Buttons[I].Result == mrCancel)
            Info.CancelButton = I;
    if (Info.CancelButton < 0 && Count == 1)
        Info.CancelButton = 0;
    return Info;
}
