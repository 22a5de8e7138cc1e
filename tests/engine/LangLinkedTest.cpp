/*
 * Checks how a TmlLangLinked on one form takes its dialog captions and locale lines from a TmlLang
 * container on another form instead of publishing them itself. LinkedForms gives the container
 * lines that differ from the defaults, so any copy is visible. Load replays a form load in this
 * order: designing flag, loading flag, the reference, then Loaded. At run time Loaded copies the
 * container's stores, and at design time it empties them. A reference set outside loading copies
 * at once, and the copy is by value.
 */
#include "EngineTestSupport.h"
#include "engine/mlLngLnk.h"

#include <gtest/gtest.h>

namespace {

// A linked component on Form1 and a container on Form2 whose dialog captions and locale lines
// differ from the defaults.
struct LinkedForms {
    TOwned<TComponent> Form1 = MakeOwner("Form1");
    TOwned<TComponent> Form2 = MakeOwner("Form2");
    // Each form owns the component made on it, so resetting a form's TOwned destroys that
    // component; the last two tests rely on this.
    TmlLangLinked* Linked = new TmlLangLinked(Form1.get());
    TmlLang* Container = new TmlLang(Form2.get());

    LinkedForms()
    {
        Container->DlgsCaptions()->Put(4, L("Yes|&Oui|"));
        Container->Locales()->Put(0, L("Currency String|€|"));
    }

    // The way a form definition loads it: the reference is set while loading, then Loaded.
    void Load(bool Designing)
    {
        Linked->SetDesigning(Designing);
        // Loading is switched on before the reference is set; with loading off, SetCommonContainer
        // copies at once, as a later test shows.
        Linked->SetLoading(true);
        Linked->SetCommonContainer(Container);
        Linked->Loaded();
    }
};

TEST(LangLinked, PublishesNeitherDialogCaptionsNorLocales)
{
    std::vector<String> Names;
    for (PPropInfo Prop : GetPropList(TmlLangLinked::StaticClass()))
        Names.push_back(Prop->Name);
    EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "Version", "Captions", "Hints", "DisplayLabels", "Strings",
                                           "Fonts", "MultiLines", "OtherStrings", "CharSets", "Collections",
                                           "NumOfLanguages", "ActiveLanguage", "ChangeLocales", "LangDispatcher",
                                           "OnChangeLanguage", "LangDelim", "DoNotTranslate", "LangNames",
                                           "Language", "TranslateType", "Options", "CommonContainer"}));
    auto Linked = Make<TmlLangLinked>(nullptr);
    // The two unpublished stores also give nullptr when asked for by type, while the other stores
    // still resolve, as Captions does.
    EXPECT_EQ(Linked->GetPropListByType(stDlgsCaptions), nullptr);
    EXPECT_EQ(Linked->GetPropListByType(stLocales), nullptr);
    EXPECT_EQ(Linked->GetPropListByType(stCaptions), Linked->Captions());
}

TEST(LangLinked, AtRunTimeLoadingCopiesTheContainersStores)
{
    LinkedForms F;
    F.Load(false);
    EXPECT_EQ(F.Linked->CommonContainer(), F.Container);
    EXPECT_EQ(LinesOf(F.Linked->DlgsCaptions()), LinesOf(F.Container->DlgsCaptions()));
    EXPECT_EQ(LinesOf(F.Linked->Locales()), LinesOf(F.Container->Locales()));
    // The copied store answers lookups: the key Yes gives its text &Oui.
    EXPECT_EQ(F.Linked->GetTextFrom(F.Linked->DlgsCaptions(), "Yes", false), "&Oui");
}

TEST(LangLinked, AtDesignTimeLoadingEmptiesBothStores)
{
    LinkedForms F;
    F.Load(true);
    EXPECT_EQ(F.Linked->DlgsCaptions()->Count(), 0);
    EXPECT_EQ(F.Linked->Locales()->Count(), 0);
}

TEST(LangLinked, WithoutAContainerTheDefaultsStay)
{
    auto Linked = Make<TmlLangLinked>(nullptr);
    Linked->SetLoading(true);
    Linked->Loaded();
    EXPECT_EQ(Linked->DlgsCaptions()->Count(), DialogCaptionCount);
    EXPECT_EQ(Linked->Locales()->Count(), LocaleCount);
}

TEST(LangLinked, SettingAContainerAtRunTimeCopiesAtOnce)
{
    LinkedForms F;
    F.Linked->SetCommonContainer(F.Container);
    EXPECT_EQ(F.Linked->DlgsCaptions()->Strings(4), L("Yes|&Oui|"));

    F.Container->DlgsCaptions()->Put(4, L("Yes|&Ja|"));
    // The copy was taken when the reference was set, so the container's later &Ja does not reach
    // it, and dropping the reference keeps the copy.
    EXPECT_EQ(F.Linked->DlgsCaptions()->Strings(4), L("Yes|&Oui|"));

    F.Linked->SetCommonContainer(nullptr);
    EXPECT_EQ(F.Linked->DlgsCaptions()->Strings(4), L("Yes|&Oui|"));
}

TEST(LangLinked, ItselfIsNoContainer)
{
    auto Linked = Make<TmlLangLinked>(nullptr);
    Linked->DlgsCaptions()->Clear();
    // A component refuses itself as container: the reference stays nullptr and the cleared store
    // is not refilled.
    Linked->SetCommonContainer(Linked.get());
    EXPECT_EQ(Linked->CommonContainer(), nullptr);
    EXPECT_EQ(Linked->DlgsCaptions()->Count(), 0);
}

TEST(LangLinked, DestroyingTheContainerClearsTheReferenceAndKeepsTheCopies)
{
    LinkedForms F;
    F.Load(false);
    F.Form2.reset();
    EXPECT_EQ(F.Linked->CommonContainer(), nullptr);
    EXPECT_EQ(F.Linked->DlgsCaptions()->Strings(4), L("Yes|&Oui|"));
}

TEST(LangLinked, DestroyingTheLinkedComponentFirstLeavesTheContainerAlone)
{
    LinkedForms F;
    F.Load(false);
    ASSERT_TRUE(F.Container->ComponentState().Contains(csFreeNotification));
    F.Form1.reset();
    // The reference put csFreeNotification on the container; destroying the linked component has
    // to remove it, so the container keeps nothing pointing back.
    EXPECT_FALSE(F.Container->ComponentState().Contains(csFreeNotification)) << "no link to the linked component";
    EXPECT_EQ(F.Container->DlgsCaptions()->Strings(4), L("Yes|&Oui|"));
    EXPECT_EQ(F.Container->Locales()->Strings(0), L("Currency String|€|"));
}

} // namespace
