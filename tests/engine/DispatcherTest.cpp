/*
 * Tests TmlLangDispatcher, which holds a language count, the language names and an active
 * language, and passes each change to the language components attached to it as followers. The
 * Followers helper puts each follower on its own owner and logs the follower's name when its
 * language changes. The tests use that log to check which followers were switched and in what
 * order. Other tests cover the defaults, errors raised by followers, and reattaching. They also
 * check how detaching or destroying followers, forms or the dispatcher keeps the dispatcher's
 * reference list in step.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Returns a new list that the caller owns; the tests wrap it in TOwned.
TStringList* NamesOf(std::initializer_list<const char*> Names)
{
    auto* List = new TStringList;
    for (const char* Name : Names)
        List->Add(Name);
    return List;
}

// A dispatcher with followers on forms of their own, each recording the switches in one log.
struct Followers {
    TOwned<TmlLangDispatcher> Dispatcher = Make<TmlLangDispatcher>(nullptr);
    // The owners are kept here so that a test can destroy one follower by resetting its entry;
    // they are named Form1, Form2 and so on.
    std::vector<TOwned<TComponent>> Forms;
    std::vector<TRecordingLang*> Langs;
    std::vector<String> Log;

    TRecordingLang* Add(const String& Name)
    {
        Forms.push_back(MakeOwner("Form" + IntToStr(static_cast<Int64>(Forms.size()) + 1)));
        auto* Lang = new TRecordingLang(Forms.back().get());
        Lang->SetName(Name);
        // The handler captures this and the name, so Log records the order in which the followers
        // were switched.
        Lang->OnChangeLanguage = [this, Name](TObject*) { Log.push_back(Name); };
        // The handler is set before attaching, so a switch made while attaching is logged too.
        Lang->SetLangDispatcher(Dispatcher.get());
        Langs.push_back(Lang);
        return Lang;
    }
};

TEST(Dispatcher, ConstructionGivesOneUnnamedActiveLanguage)
{
    auto Dispatcher = Make<TmlLangDispatcher>(nullptr);
    // A fresh dispatcher has one active language named LANGUAGE N1, but an empty Language until
    // one is chosen.
    EXPECT_EQ(Dispatcher->ActiveLanguage(), 1);
    EXPECT_EQ(Dispatcher->NumOfLanguages(), 1);
    EXPECT_EQ(LinesOf(Dispatcher->LangNames()), std::vector<String>{"LANGUAGE N1"});
    EXPECT_EQ(Dispatcher->Language(), "");
    std::vector<String> Names;
    // Published properties in declaration order; none but Tag declares a default.
    for (PPropInfo Prop : GetPropList(TmlLangDispatcher::StaticClass())) {
        Names.push_back(Prop->Name);
        if (Prop->Name != "Tag") {
            EXPECT_FALSE(Prop->HasDefault) << Prop->Name;
        }
    }
    EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "ActiveLanguage", "NumOfLanguages", "LangNames", "Language"}));
}

TEST(Dispatcher, NumberOfLanguagesReachesEveryFollower)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    F.Dispatcher->SetNumOfLanguages(3);
    // Raising the count generates the names LANGUAGE N1 to N3 and passes count and names to A;
    // lowering it trims the names.
    EXPECT_EQ(LinesOf(F.Dispatcher->LangNames()), (std::vector<String>{"LANGUAGE N1", "LANGUAGE N2", "LANGUAGE N3"}));
    EXPECT_EQ(A->NumOfLanguages(), 3);
    EXPECT_EQ(A->LangNames()->Count(), 3);
    F.Dispatcher->SetNumOfLanguages(2);
    EXPECT_EQ(LinesOf(F.Dispatcher->LangNames()), (std::vector<String>{"LANGUAGE N1", "LANGUAGE N2"}));
    EXPECT_EQ(A->NumOfLanguages(), 2);

    // A count of zero throws; by then the dispatcher's names are already cleared, while A keeps
    // its two languages.
    EXPECT_THROW(F.Dispatcher->SetNumOfLanguages(0), ELanguageError);
    EXPECT_EQ(F.Dispatcher->LangNames()->Count(), 0);
    EXPECT_EQ(A->NumOfLanguages(), 2);
}

TEST(Dispatcher, LanguageNamesReachEveryFollower)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    TRecordingLang* B = F.Add("B");
    TOwned<TStringList> Names(NamesOf({"english", "French"}));
    F.Dispatcher->SetLangNames(Names.get());
    // Names are stored upper-cased, the first becomes Language, and the count follows the number
    // of names.
    EXPECT_EQ(LinesOf(F.Dispatcher->LangNames()), (std::vector<String>{"ENGLISH", "FRENCH"}));
    EXPECT_EQ(F.Dispatcher->Language(), "ENGLISH");
    EXPECT_EQ(F.Dispatcher->NumOfLanguages(), 2);
    for (TRecordingLang* Lang : {A, B}) {
        EXPECT_EQ(Lang->NumOfLanguages(), 2);
        EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"ENGLISH", "FRENCH"}));
        EXPECT_EQ(Lang->Language(), "ENGLISH");
    }
}

TEST(Dispatcher, LanguageByNameSwitchesEveryFollowerInAttachOrder)
{
    Followers F;
    F.Add("B");
    F.Add("A");
    F.Add("C");
    TOwned<TStringList> Names(NamesOf({"ENGLISH", "FRENCH"}));
    F.Dispatcher->SetLangNames(Names.get());

    // The name is matched ignoring case, giving position 2, while Language keeps the spelling
    // given; the followers switch in the order they were attached, and each builds once.
    F.Dispatcher->SetLanguage("french");
    EXPECT_EQ(F.Dispatcher->Language(), "french");
    EXPECT_EQ(F.Dispatcher->ActiveLanguage(), 2);
    EXPECT_EQ(F.Log, (std::vector<String>{"B", "A", "C"}));
    for (TRecordingLang* Lang : F.Langs) {
        EXPECT_EQ(Lang->ActiveLanguage(), 2);
        EXPECT_EQ(Lang->BuildCount, 1);
    }

    // An unknown name throws and leaves both Language and the active position unchanged.
    EXPECT_THROW(F.Dispatcher->SetLanguage("German"), ELanguageError);
    EXPECT_EQ(F.Dispatcher->Language(), "french");
    EXPECT_EQ(F.Dispatcher->ActiveLanguage(), 2);
}

TEST(Dispatcher, ReattachingMovesAFollowerLast)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    F.Add("B");
    // Attaching A again moves it behind B without adding a second reference.
    A->SetLangDispatcher(F.Dispatcher.get());
    F.Dispatcher->SetNumOfLanguages(2);
    F.Dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(F.Log, (std::vector<String>{"B", "A"}));
    EXPECT_EQ(F.Dispatcher->References().size(), 2u);
}

TEST(Dispatcher, WithoutNamesAnyLanguageIsAcceptedAndNothingSwitches)
{
    Followers F;
    F.Add("A");
    TStringList NoNames;
    // With an empty name list there is nothing to match a language against.
    F.Dispatcher->LangNames()->Assign(&NoNames);
    F.Dispatcher->SetLanguage("Klingon");
    EXPECT_EQ(F.Dispatcher->Language(), "Klingon");
    EXPECT_TRUE(F.Log.empty());
}

TEST(Dispatcher, AttachingBringsTheFollowerOntoTheDispatchersLanguages)
{
    Followers F;
    F.Dispatcher->SetNumOfLanguages(3);
    F.Dispatcher->SetActiveLanguage(2);
    // Attaching after setup copies count, names and active language to A, which then builds and
    // applies once; Language becomes the active language's name.
    TRecordingLang* A = F.Add("A");
    EXPECT_EQ(A->NumOfLanguages(), 3);
    EXPECT_EQ(LinesOf(A->LangNames()), LinesOf(F.Dispatcher->LangNames()));
    EXPECT_EQ(A->ActiveLanguage(), 2);
    EXPECT_EQ(A->BuildCount, 1);
    EXPECT_EQ(A->ApplyCount(), 1);
    EXPECT_EQ(F.Dispatcher->Language(), "LANGUAGE N2");
    EXPECT_EQ(A->Language(), "LANGUAGE N2");
    // A new dispatcher has no language name yet, and its followers take that empty name.
    auto Fresh = Make<TmlLangDispatcher>(nullptr);
    // The fresh dispatcher's empty Language is passed on to A.
    A->SetLangDispatcher(Fresh.get());
    EXPECT_EQ(A->Language(), "");
}

TEST(Dispatcher, TheSameActiveLanguageIsStillPassedOn)
{
    Followers F;
    F.Dispatcher->SetNumOfLanguages(2);
    F.Dispatcher->SetActiveLanguage(2);
    TRecordingLang* A = F.Add("A");
    A->SetActLang(1);
    F.Log.clear();
    // A moved itself to language 1; setting the dispatcher's unchanged value 2 still reaches A and
    // fires its handler.
    F.Dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(A->ActiveLanguage(), 2);
    EXPECT_EQ(F.Log, std::vector<String>{"A"});
}

TEST(Dispatcher, LanguageIsNamedOnlyForAnActiveLanguageWithAName)
{
    auto Dispatcher = Make<TmlLangDispatcher>(nullptr);
    Dispatcher->SetLanguage("LANGUAGE N1");
    // With one language, the values 0, -3 and 2 are stored as given, and Language stays as set.
    for (Integer Value : {0, -3, 2}) {
        Dispatcher->SetActiveLanguage(Value);
        EXPECT_EQ(Dispatcher->ActiveLanguage(), Value);
        EXPECT_EQ(Dispatcher->Language(), "LANGUAGE N1");
    }
    // Without followers, a negative count raises nothing and leaves no names.
    Dispatcher->SetNumOfLanguages(-1);
    EXPECT_EQ(Dispatcher->LangNames()->Count(), 0);
}

TEST(Dispatcher, ErrorsOfAFollowerReachTheCaller)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    A->SetNumLang(3);
    TRecordingLang* B = F.Add("B");
    // A's count is raised to 3 again after B joins; B keeps the dispatcher's single language.
    A->SetNumLang(3);
    // Switching to 3 succeeds for A and throws at B; the dispatcher already holds 3, and B stays
    // at 1.
    EXPECT_THROW(F.Dispatcher->SetActiveLanguage(3), ELanguageError);
    EXPECT_EQ(F.Dispatcher->ActiveLanguage(), 3);
    EXPECT_EQ(A->ActiveLanguage(), 3);
    EXPECT_EQ(B->ActiveLanguage(), 1);
}

TEST(Dispatcher, FollowersThatLeaveAreNoLongerSwitched)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    TRecordingLang* B = F.Add("B");
    F.Add("C");
    F.Dispatcher->SetNumOfLanguages(2);
    auto Other = Make<TmlLangDispatcher>(nullptr);
    A->SetLangDispatcher(Other.get());
    F.Forms[1].reset(); // destroys B
    // A now follows Other and B went with its form, so only C is switched.
    F.Dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(F.Log, std::vector<String>{"C"});
    EXPECT_EQ(Other->References(), std::vector<TmlCustomLang*>{A});
    (void)B;

    F.Forms[0].reset(); // destroys A
    EXPECT_TRUE(Other->References().empty());
    // Destroying A's form removed it from Other, so this count change has no follower to reach.
    Other->SetNumOfLanguages(4);
}

TEST(Dispatcher, AHandlerMayDetachOrDestroyFollowersDuringASwitch)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    TRecordingLang* B = F.Add("B");
    TRecordingLang* C = F.Add("C");
    F.Dispatcher->SetNumOfLanguages(2);
    // During the switch, A's handler destroys B and detaches C; the dispatcher must then switch
    // neither of them.
    A->OnChangeLanguage = [&](TObject*) {
        F.Log.push_back("A");
        F.Forms[1].reset(); // destroys B
        C->SetLangDispatcher(nullptr);
    };
    F.Dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(F.Log, std::vector<String>{"A"});
    EXPECT_EQ(F.Dispatcher->References(), std::vector<TmlCustomLang*>{A});
    EXPECT_EQ(C->ActiveLanguage(), 1);
    (void)B;
}

TEST(Dispatcher, DestroyingTheDispatcherDetachesItsFollowers)
{
    Followers F;
    TRecordingLang* A = F.Add("A");
    // Destroying the dispatcher clears A's link, and A keeps working on its own.
    F.Dispatcher.reset();
    EXPECT_EQ(A->LangDispatcher(), nullptr);
    A->SetNumLang(2);
    A->SetActLang(2);
}

// Whichever of the two the form frees first, the follower of another form is detached and the
// dispatcher's and the form's follower's links are gone with them.
TEST(Dispatcher, ADispatcherOnTheSameFormGoesWithIt)
{
    for (bool DispatcherFirst : {true, false}) {
        SCOPED_TRACE(DispatcherFirst);
        auto Form = MakeOwner();
        auto OtherForm = MakeOwner("Form2");
        // Creating the dispatcher before or after the form's follower runs both orders of freeing
        // named above.
        TmlLangDispatcher* Dispatcher = DispatcherFirst ? new TmlLangDispatcher(Form.get()) : nullptr;
        auto* Lang = new TmlLang(Form.get());
        if (!Dispatcher)
            Dispatcher = new TmlLangDispatcher(Form.get());
        Lang->SetLangDispatcher(Dispatcher);
        auto* Other = new TmlLang(OtherForm.get());
        Other->SetLangDispatcher(Dispatcher);
        ASSERT_EQ(Dispatcher->References().size(), 2u);
        Form.reset();
        EXPECT_EQ(Other->LangDispatcher(), nullptr);
        // Once detached, Other holds no free-notification state and still switches languages on
        // its own.
        EXPECT_FALSE(Other->ComponentState().Contains(csFreeNotification));
        Other->SetNumLang(2);
        Other->SetActLang(2);
        EXPECT_EQ(Other->ActiveLanguage(), 2);
    }
}

TEST(Dispatcher, AFollowerFreedOnItsOwnLeavesTheDispatcherOfItsForm)
{
    auto Form = MakeOwner();
    auto* Dispatcher = new TmlLangDispatcher(Form.get());
    auto* Lang = new TmlLang(Form.get());
    Lang->SetLangDispatcher(Dispatcher);
    // Freeing the follower by itself removes it from the dispatcher's references, so the later
    // count change reaches no freed object.
    Lang->Free();
    EXPECT_TRUE(Dispatcher->References().empty());
    Dispatcher->SetNumOfLanguages(2);
}

} // namespace
