// The language dispatcher: keeps its followers on one set of languages and switches them in the
// order in which they were attached.
#include "engine/mlComp.h"

#include "vcl/ClassUnits.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TmlLangDispatcher);
VCL_CLASS_UNIT(TmlLangDispatcher, "mlComp");

// Always written to the form definition: none of the properties has a stored default.
void TmlLangDispatcher::DeclareProperties(TClassInfo& c)
{
    using D = TmlLangDispatcher;
    c.Property("ActiveLanguage", &D::FActiveLanguage, &D::SetActiveLanguage);
    c.Property("NumOfLanguages", &D::FNumOfLanguages, &D::SetNumOfLanguages);
    c.Property("LangNames", &D::LangNames, &D::SetLangNames);
    c.Property("Language", &D::FLanguage, &D::SetLanguage);
}

TmlLangDispatcher::TmlLangDispatcher(TComponent* AOwner) : TComponent(AOwner)
{
    FLangNames.reset(new TStringList);
    FLangNames->Add("LANGUAGE N1");
}

TmlLangDispatcher::~TmlLangDispatcher()
{
    for (TmlCustomLang* Follower : FReferences)
        Follower->FLangDispatcher = nullptr;
}

bool TmlLangDispatcher::IsFollower(const TComponent* AComponent) const
{
    return std::find(FReferences.begin(), FReferences.end(), AComponent) != FReferences.end();
}

template <class F> void TmlLangDispatcher::ForEachFollower(F&& Action)
{
    const std::vector<TmlCustomLang*> Snapshot = FReferences;
    for (TmlCustomLang* Follower : Snapshot)
        if (IsFollower(Follower))
            Action(Follower);
}

// A follower in the list is alive: it leaves the list in its destructor.
void TmlLangDispatcher::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    auto It = std::find(FReferences.begin(), FReferences.end(), AComponent);
    if (It != FReferences.end())
        RemovePossibleReference(*It);
}

void TmlLangDispatcher::AddReference(TmlCustomLang* Lang)
{
    RemovePossibleReference(Lang);
    FReferences.push_back(Lang);
    Lang->FLangDispatcher = this;
    Lang->SetNumLang(FNumOfLanguages);
    Lang->FLangNames->Assign(FLangNames.get());
    // Switches the follower when its language changes, also while its form is loading.
    Lang->SetActLang(FActiveLanguage);
    Lang->FLanguage = FLanguage;
}

// A follower out of the list follows no dispatcher, so that it never keeps a pointer to a
// dispatcher that does not know it.
void TmlLangDispatcher::RemovePossibleReference(TmlCustomLang* Lang)
{
    auto It = std::find(FReferences.begin(), FReferences.end(), Lang);
    if (It == FReferences.end())
        return;
    FReferences.erase(It);
    if (Lang->FLangDispatcher == this)
        Lang->FLangDispatcher = nullptr;
}

// Language takes a name only for an active language that has one.
void TmlLangDispatcher::TakeLanguageFromNames()
{
    if (FActiveLanguage >= 1 && FActiveLanguage <= FLangNames->Count())
        FLanguage = FLangNames->Strings(FActiveLanguage - 1);
}

void TmlLangDispatcher::SetActiveLanguage(Integer Value)
{
    // Not checked here: each follower checks the value against its own number of languages.
    FActiveLanguage = Value;
    ForEachFollower([Value](TmlCustomLang* Follower) { Follower->SetActLang(Value); });
    if (!IsLoading())
        TakeLanguageFromNames();
}

void TmlLangDispatcher::SetNumOfLanguages(Integer Value)
{
    FNumOfLanguages = Value;
    TmlCustomLang::FitLangNames(FLangNames.get(), Value);
    ForEachFollower([Value](TmlCustomLang* Follower) { Follower->SetNumLang(Value); });
}

void TmlLangDispatcher::SetLangNames(TStrings* Value)
{
    if (Value == FLangNames.get())
        return;
    FLangNames->Assign(Value);
    TmlCustomLang::UpperCaseNames(FLangNames.get());
    TakeLanguageFromNames();
    ForEachFollower([this](TmlCustomLang* Follower) {
        Follower->FLangNames->Assign(FLangNames.get());
        Follower->SetLanguage(FLanguage);
    });
    SetNumOfLanguages(std::max<Integer>(FLangNames->Count(), 1));
}

void TmlLangDispatcher::SetLanguage(const String& Value)
{
    if (Value == FLanguage)
        return;
    Integer Index = -1;
    for (Integer I = 0; I < FLangNames->Count() && Index < 0; ++I)
        if (AnsiSameText(FLangNames->Strings(I), Value))
            Index = I;
    // With no names at all, any name is accepted and nothing is switched.
    if (FLangNames->Count() > 0 && Index < 0)
        throw ELanguageError("Language name shall be included in LangNames property!");
    FLanguage = Value;
    if (IsLoading() || Index < 0)
        return;
    SetActiveLanguage(Index + 1);
    // The switch names the language as the list spells it; the dispatcher keeps the name as passed.
    FLanguage = Value;
}
