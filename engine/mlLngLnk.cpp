#include "engine/mlLngLnk.h"

#include "vcl/ClassUnits.h"

VCL_IMPLEMENT_CLASS(TmlLangLinked);
VCL_CLASS_UNIT(TmlLangLinked, "mlLngLnk");

// Every published property of TmlLang but DlgsCaptions and Locales, then CommonContainer.
void TmlLangLinked::DeclareProperties(TClassInfo& c)
{
    for (const char* Name : {"Captions", "Hints", "DisplayLabels", "Strings", "Fonts", "MultiLines", "OtherStrings",
                             "CharSets", "Collections", "NumOfLanguages", "ActiveLanguage", "ChangeLocales",
                             "LangDispatcher", "OnChangeLanguage", "LangDelim", "DoNotTranslate", "LangNames",
                             "Language", "TranslateType", "Options"})
        c.Publish(Name);
    c.Property("CommonContainer", &TmlLangLinked::FCommonContainer, &TmlLangLinked::SetCommonContainer);
}

TmlLangLinked::TmlLangLinked(TComponent* AOwner) : TmlCustomLang(AOwner) {}

// The copies are taken here only: later changes to the container's stores arrive when the
// container is set again.
void TmlLangLinked::Loaded()
{
    TmlCustomLang::Loaded();
    if (IsDesigning()) {
        FDlgsCaptions->Clear();
        FLocales->Clear();
    } else if (FCommonContainer) {
        FDlgsCaptions->Assign(FCommonContainer->DlgsCaptions());
        FLocales->Assign(FCommonContainer->Locales());
    }
}

void TmlLangLinked::SetCommonContainer(TmlCustomLang* Value)
{
    if (Value == FCommonContainer || Value == this)
        return;
    if (FCommonContainer)
        FCommonContainer->RemoveFreeNotification(this);
    FCommonContainer = Value;
    // The container always lives on another owner (one language component per owner), so only a
    // free notification tells this component that it is destroyed.
    if (Value)
        Value->FreeNotification(this);
    if (!IsLoading())
        Loaded();
}

void TmlLangLinked::Notification(TComponent* AComponent, TOperation Operation)
{
    TmlCustomLang::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FCommonContainer)
        FCommonContainer = nullptr;
}
