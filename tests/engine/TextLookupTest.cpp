/*
 * Tests how TmlLang looks up texts. It covers free strings in the active language, texts by
 * integer key and by line index, and the fallback to other components that follow the same
 * TmlLangDispatcher. That fallback only happens once loUseExtUDStrings or loUseExtCommonStrings is
 * set. SharedTexts attaches three components to one dispatcher and gives them different stores, so
 * each fallback can be seen to skip the empty one or to stop.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLookup, FreeStringsInTheActiveLanguage)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    // Each line is a key followed by one field per language; with language 2 active, the third
    // field answers. The numeric keys serve GetTextbyInt, a negative one included.
    SetLines(Lang->Strings(), {"SHello|Hello|Bonjour|", "shello|second|deuxième|", "SEmpty|Only one||",
                               "SShort|Only one|", "|SLead|one|two|", "7|seven|sept|", "-12|minus|moins|"});
    struct {
        const char* Name;
        const char* Ident;
        const char* Text;
        const char* TextOrDefault;
    } Cases[] = {
        {"keys differing in case: the first answers", "SHELLO", "Bonjour", "Bonjour"},
        {"empty text of the active language", "SEmpty", "", "Only one"},
        {"no field for the active language", "SShort", "", "Only one"},
        {"field 1 after a leading delimiter is the key", "SLead", "two", "two"},
        {"missing identifier", "SMissing", "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Lang->GetText(C.Ident), C.Text);
        EXPECT_EQ(Lang->GetTextOrDefault(C.Ident), C.TextOrDefault);
    }
    EXPECT_EQ(Lang->GetTextbyInt(7), "sept");
    EXPECT_EQ(Lang->GetTextbyInt(-12), "moins");
    // A null store gives empty text.
    EXPECT_EQ(Lang->GetTextFrom(nullptr, "SHello", false), "");
}

TEST(TextLookup, TextOfALineByIndex)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    SetLines(Lang->Captions(), {"Button1|OK|Valider|", "Button2|Cancel||"});
    struct {
        Integer Index;
        bool Default;
        const char* Text;
    } Cases[] = {{0, false, "Valider"}, {1, false, ""}, {1, true, "Cancel"}, {-1, true, ""}, {2, true, ""}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Index);
        EXPECT_EQ(Lang->GetTextFromByIndex(Lang->Captions(), C.Index, C.Default), C.Text);
    }
}

// Three components following one dispatcher, attached in the order First, Empty, Shared.
struct SharedTexts {
    TOwned<TmlLangDispatcher> Dispatcher = Make<TmlLangDispatcher>(nullptr);
    TOwned<TmlLang> First = Make<TmlLang>(nullptr);
    TOwned<TmlLang> Empty = Make<TmlLang>(nullptr);
    TOwned<TmlLang> Shared = Make<TmlLang>(nullptr);

    SharedTexts()
    {
        SetLines(First->Strings(), {"SOwn|own|", "SBlank||"});
        SetLines(Shared->Strings(), {"SShared|shared|", "SBlank|shared blank|"});
        // Empty has no dialog captions or locale lines, so a fallback must pass over it to reach
        // Shared.
        Empty->DlgsCaptions()->Clear();
        Empty->Locales()->Clear();
        // Appended to First's locales; the test below finds it at index 11.
        First->Locales()->Add(L("Twelfth|extra|"));
        Shared->Locales()->Put(0, L("Currency String|€|"));
        for (TmlLang* Lang : {First.get(), Empty.get(), Shared.get()})
            Lang->SetLangDispatcher(Dispatcher.get());
    }
};

TEST(TextLookup, FreeStringsMissingHereComeFromTheNextComponentWithFreeStrings)
{
    SharedTexts S;
    // Without the option, First does not look in the other components.
    EXPECT_EQ(S.First->GetText("SShared"), "");
    S.First->SetOptions({loUseExtUDStrings});
    EXPECT_EQ(S.First->GetText("SShared"), "shared");
    EXPECT_EQ(S.First->GetText("SMissing"), "");
    // A line of its own answers, even with an empty text.
    EXPECT_EQ(S.First->GetText("SBlank"), "");
    // Only the component's own free-string store falls back, not a copy of it.
    TStringList Copy;
    Copy.Assign(S.First->Strings());
    EXPECT_EQ(S.First->GetTextFrom(&Copy, "SShared", false), "");
}

TEST(TextLookup, AnotherComponentsStoreIsReadWithThisDelimiter)
{
    SharedTexts S;
    S.First->SetOptions({loUseExtUDStrings});
    S.Shared->SetLangDelim(';');
    // Shared reads its own store with ';', but First reads Shared's store with First's delimiter
    // and finds nothing.
    EXPECT_EQ(S.Shared->GetText("SShared"), "shared");
    EXPECT_EQ(S.First->GetText("SShared"), "");
}

TEST(TextLookup, DialogCaptionsMissingHereComeFromTheNextComponentWithCaptions)
{
    SharedTexts S;
    S.First->SetOptions({loUseExtCommonStrings});
    S.First->DlgsCaptions()->Clear();
    // "&Yes" comes from Shared, skipping Empty, whose captions were cleared.
    EXPECT_EQ(S.First->GetTextFrom(S.First->DlgsCaptions(), "Yes", false), "&Yes");

    S.Shared->DlgsCaptions()->Clear();
    // Once Shared is cleared too, no component has captions.
    EXPECT_EQ(S.First->GetTextFrom(S.First->DlgsCaptions(), "Yes", false), "");

    auto Fresh = Make<TmlLang>(nullptr);
    S.Shared->SetDlgsCaptions(Fresh->DlgsCaptions());
    S.First->SetLangDispatcher(nullptr);
    // Shared has captions again, but First no longer follows the dispatcher.
    EXPECT_EQ(S.First->GetTextFrom(S.First->DlgsCaptions(), "Yes", false), "");
}

TEST(TextLookup, SharedLocaleSettingsReplaceTheOwnByLine)
{
    SharedTexts S;
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Locales(), 11, false), "extra");
    S.First->SetOptions({loUseExtCommonStrings});
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Locales(), 0, false), "€");
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Locales(), 11, false), "");
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Locales(), -1, false), "");
    // Captions are not shared this way, so nothing answers.
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Captions(), 0, false), "");
    // Sharing needs the own line: an emptied own store shares nothing.
    S.First->Locales()->Clear();
    EXPECT_EQ(S.First->GetTextFromByIndex(S.First->Locales(), 0, false), "");
}

} // namespace
