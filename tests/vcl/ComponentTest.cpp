/*
 * Tests a component's ownership, naming, notifications and destruction order, and also collections
 * and lists. The helper components write their notifications and destructor calls into the vector
 * that EventLog points at. The fixture points it at its own Events in SetUp and nulls it in
 * TearDown, so Log quietly drops lines from the plain TESTs. Most tests clear Events just before
 * the step they check and then compare the whole log in order. Each log line has the form
 * "receiver +subject" or "receiver -subject", so a test can see who heard what and when.
 */
#include "vcl/Component.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Non-null only between a fixture's SetUp and TearDown. Helpers destroyed at any other time
// therefore log nothing.
std::vector<String>* EventLog = nullptr;

void Log(const String& Line)
{
    if (EventLog)
        EventLog->push_back(Line);
}

// Records the notifications it hears and keeps a reference it must drop.
class TWatcher : public TComponent {
    VCL_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    // The owner's name is logged too, which lets a test see whether a dying component is still
    // attached to its owner.
    ~TWatcher() override { Log("destroy " + Name() + (Owner() ? " owner=" + Owner()->Name() : String())); }
    TComponent* Ref = nullptr;
    void HearEverySibling() { HearAllSiblings(); }
    // Besides storing the pointer, this registers with Value so that Value tells this watcher when
    // it is destroyed. A null Value only clears the reference.
    void SetRef(TComponent* Value)
    {
        Ref = Value;
        if (Value)
            Value->FreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // The base handler runs first, so the base class's own bookkeeping is done before anything
        // is logged.
        TComponent::Notification(AComponent, Operation);
        // For example, the Listener hearing Target arrive logs "Listener +Target".
        Log(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
        // Dropping the reference here keeps Ref from pointing at a freed component. The
        // notification tests check that Ref becomes null after its target is freed.
        if (Operation == opRemove && AComponent == Ref)
            Ref = nullptr;
    }
};

// A form-like owner with a published field and a property its children read when they go.
class TTestForm : public TComponent {
    VCL_CLASS(TTestForm, TComponent)
public:
    using TComponent::TComponent;
    TWatcher* Button1 = nullptr;
    String Caption = "alive";
};

// Reads its owner's caption in its destructor.
class TCaptionReader : public TComponent {
    VCL_CLASS(TCaptionReader, TComponent)
public:
    // FForm keeps the owner cast to TTestForm, so the destructor can reach the form's Caption
    // directly.
    explicit TCaptionReader(TComponent* AOwner) : TComponent(AOwner), FForm(dynamic_cast<TTestForm*>(AOwner)) {}
    // Reading Caption here shows whether the owning form is still whole while it frees its
    // children. The order test expects "caption alive".
    ~TCaptionReader() override { Log("caption " + FForm->Caption); }

private:
    TTestForm* FForm;
};

// Refuses to be created on an owner that already owns one of its kind.
class TSingleton : public TComponent {
    VCL_CLASS(TSingleton, TComponent)
public:
    // CheckOwner runs as the argument to the base constructor. A throw therefore happens before
    // TComponent sees the owner, and nothing is registered.
    explicit TSingleton(TComponent* AOwner) : TComponent(CheckOwner(AOwner)) {}

private:
    static TComponent* CheckOwner(TComponent* AOwner)
    {
        // Because AOwner is tested in the loop condition, a null owner skips the scan and is
        // accepted.
        for (Integer I = 0; AOwner && I < AOwner->ComponentCount(); ++I)
            if (AOwner->Components(I)->Is<TSingleton>())
                throw Exception("Only one per owner");
        return AOwner;
    }
};

VCL_IMPLEMENT_CLASS(TWatcher);
VCL_IMPLEMENT_CLASS(TTestForm);
VCL_IMPLEMENT_CLASS(TCaptionReader);
VCL_IMPLEMENT_CLASS(TSingleton);
void TWatcher::DeclareProperties(TClassInfo&) {}
void TTestForm::DeclareProperties(TClassInfo& c)
{
    // Publishing Button1 lets the owner fill and clear this field when a child takes or drops that
    // name, as PublishedFieldFollowsNameAndLifetime checks.
    c.Field("Button1", &TTestForm::Button1);
}
void TCaptionReader::DeclareProperties(TClassInfo&) {}
void TSingleton::DeclareProperties(TClassInfo&) {}

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { EventLog = &Events; }
    void TearDown() override { EventLog = nullptr; }
    std::vector<String> Events;
};

TEST_F(ComponentTest, OwnershipOrderAndCaseInsensitiveFind)
{
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetName("Alpha");
    auto* B = new TComponent(&Owner);
    B->SetName("Beta");
    EXPECT_EQ(Owner.ComponentCount(), 2);
    EXPECT_EQ(Owner.Components(1), B);
    EXPECT_EQ(B->ComponentIndex(), 1);
    EXPECT_EQ(Owner.FindComponent("ALPHA"), A);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
    // There are two components, so index 2 is one past the end.
    EXPECT_THROW(Owner.Components(2), EListError);

    A->SetName("Gamma");
    EXPECT_EQ(Owner.FindComponent("alpha"), nullptr) << "the index follows a rename";
    EXPECT_EQ(Owner.FindComponent("gamma"), A);
    A->Free();
    EXPECT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.FindComponent("Gamma"), nullptr);
}

TEST_F(ComponentTest, NamesAreValidatedAndUniquePerOwner)
{
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetName("Button1");
    auto* B = new TComponent(&Owner);
    // Rows that are not accepted break a rule: "button1" clashes with A's name when case is
    // ignored, "1Button" starts with a digit, and "my button" contains a space.
    struct Row {
        const char* Name;
        bool Accepted;
    } Rows[] = {{"button1", false}, {"1Button", false}, {"my button", false}, {"_x9", true}, {"", true}};
    for (const Row& R : Rows) {
        if (R.Accepted)
            EXPECT_NO_THROW(B->SetName(R.Name)) << R.Name;
        else
            EXPECT_THROW(B->SetName(R.Name), EComponentError) << R.Name;
    }
    // After the loop, B holds the last accepted name. The message is checked only if SetName
    // throws.
    try {
        B->SetName("BUTTON1");
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), "A component named BUTTON1 already exists");
    }
    // The name clash check does not count the component being renamed, so A may change only the
    // case of its own name.
    A->SetName("BUTTON1");
    EXPECT_EQ(A->Name(), "BUTTON1") << "a component may change the case of its own name";

    TComponent Other(nullptr);
    auto* C = new TComponent(&Other);
    EXPECT_NO_THROW(C->SetName("Button1")) << "another owner";
}

// Of an insertion or removal hear: the component concerned, the siblings that hear every sibling,
// and (when it is destroyed) those that refer to it; nobody else.
TEST_F(ComponentTest, AnInsertionOrRemovalIsHeardByThoseItConcerns)
{
    TComponent Owner(nullptr);
    auto* Listener = new TWatcher(&Owner);
    Listener->SetName("Listener");
    Listener->HearEverySibling();
    auto* Holder = new TWatcher(&Owner);
    Holder->SetName("Holder");
    auto* Bystander = new TWatcher(&Owner);
    Bystander->SetName("Bystander");
    Events.clear();
    // Target is created without an owner and then inserted, so the cleared log holds only that
    // insertion. Holder registers after the insertion and so hears only the removal; Bystander
    // hears neither.
    auto* Target = new TWatcher(nullptr);
    Target->SetName("Target");
    Owner.InsertComponent(Target);
    Holder->SetRef(Target);
    EXPECT_EQ(Events, (std::vector<String>{"Target +Target", "Listener +Target"}));
    Events.clear();
    Target->Free();
    EXPECT_EQ(Holder->Ref, nullptr);
    // Order on free: Holder through its free notification, then Target itself, then the sibling
    // listener, and finally the destructor.
    EXPECT_EQ(Events, (std::vector<String>{"Holder -Target", "Target -Target", "Listener -Target", "destroy Target"}));
}

TEST_F(ComponentTest, FreeNotificationAcrossOwnersIsMutualAndClearsReferences)
{
    // TFreeDeleter destroys each form through Free when the test ends.
    auto Form1 = std::unique_ptr<TComponent, TFreeDeleter>(new TComponent(nullptr));
    auto Form2 = std::unique_ptr<TComponent, TFreeDeleter>(new TComponent(nullptr));
    auto* Follower = new TWatcher(Form1.get());
    Follower->SetName("Follower");
    auto* Leader = new TComponent(Form2.get());
    Leader->SetName("Leader");
    Follower->SetRef(Leader);

    // Leader belongs to Form2, so Follower is not its sibling and hears of its end only through
    // FreeNotification.
    Leader->Free();
    EXPECT_EQ(Follower->Ref, nullptr) << "the reference to another owner's component is cleared";

    auto* Leader2 = new TComponent(Form2.get());
    Follower->SetRef(Leader2);
    Follower->Free();
    EXPECT_FALSE(Leader2->ComponentState().Contains(csFreeNotification)) << "the follower unlinked itself";
    Events.clear();
    Leader2->Free();
    EXPECT_TRUE(Events.empty()) << "nothing heard of the second leader's destruction";
}

TEST_F(ComponentTest, OwnerFreesItsComponentsLastFirstWhileStillAlive)
{
    // The reader is created last and is expected to go first, while Caption is still "alive". The
    // watchers then go in the reverse of their creation: C, B, A.
    auto* Form = new TTestForm(nullptr);
    Form->SetName("Form1");
    for (const char* Name : {"A", "B", "C"}) {
        auto* W = new TWatcher(Form);
        W->SetName(Name);
        W->HearEverySibling();
    }
    new TCaptionReader(Form);
    Events.clear();
    Form->Free();
    std::vector<String> Destroys;
    // Removal notifications come between the destructor lines, so only the lines starting with
    // "destroy" or "caption" are kept for the order check.
    for (const String& E : Events)
        if (E.rfind("destroy", 0) == 0 || E.rfind("caption", 0) == 0)
            Destroys.push_back(E);
    EXPECT_EQ(Destroys, (std::vector<String>{"caption alive", "destroy C", "destroy B", "destroy A"}));
    // Each removal was heard by the listeners still there.
    EXPECT_NE(std::find(Events.begin(), Events.end(), "A -C"), Events.end());
}

TEST_F(ComponentTest, PublishedFieldFollowsNameAndLifetime)
{
    // W is owned by the form on the stack and is freed with it. Before that, the test frees W
    // itself to see Button1 cleared.
    TTestForm Form(nullptr);
    auto* W = new TWatcher(&Form);
    EXPECT_EQ(Form.Button1, nullptr);
    W->SetName("Button1");
    EXPECT_EQ(Form.Button1, W);
    W->SetName("Other");
    EXPECT_EQ(Form.Button1, nullptr);
    W->SetName("Button1");
    W->Free();
    EXPECT_EQ(Form.Button1, nullptr);
}

TEST_F(ComponentTest, ConstructorMayRefuseBeforeAnythingIsRegistered)
{
    TComponent Owner(nullptr);
    new TSingleton(&Owner);
    EXPECT_THROW(new TSingleton(&Owner), Exception);
    EXPECT_EQ(Owner.ComponentCount(), 1);
    // A null owner passes the check, and Loose is freed through Free.
    std::unique_ptr<TSingleton, TFreeDeleter> Loose(new TSingleton(nullptr));
    EXPECT_EQ(Loose->Owner(), nullptr);
}

TEST_F(ComponentTest, DesigningAndLoadingState)
{
    TComponent Owner(nullptr);
    Owner.SetDesigning(true);
    auto* Child = new TComponent(&Owner);
    EXPECT_TRUE(Child->IsDesigning()) << "a component inserted at design time is designing";
    Owner.SetDesigning(false);
    EXPECT_FALSE(Child->IsDesigning());
    Child->SetLoading(true);
    EXPECT_TRUE(Child->ComponentState().Contains(csLoading));
    Child->Loaded();
    // Calling Loaded a second time is allowed; the loading flag ends up cleared either way.
    Child->Loaded();
    EXPECT_FALSE(Child->IsLoading());
}

class TItem : public TCollectionItem {
    VCL_CLASS(TItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    String FText;
    // Copies FText from another TItem; any other source goes to the base Assign.
    void Assign(TPersistent* Source) override
    {
        if (auto* Other = dynamic_cast<TItem*>(Source))
            FText = Other->FText;
        else
            TCollectionItem::Assign(Source);
    }
};
VCL_IMPLEMENT_CLASS(TItem);
void TItem::DeclareProperties(TClassInfo& c)
{
    // The Text property both reads and writes FText.
    c.Property("Text", &TItem::FText, &TItem::FText);
}

TEST(Collection, ItemsAddDeleteMoveAndAssign)
{
    TCollection Items(TItem::StaticClass());
    int Updates = 0;
    Items.OnUpdate = [&](TCollectionItem*) { ++Updates; };
    for (const char* T : {"a", "b", "c"})
        static_cast<TItem*>(Items.Add())->FText = T;
    EXPECT_EQ(Items.Count(), 3);
    EXPECT_EQ(Items.Items(2)->Index(), 2);
    EXPECT_THROW(Items.Items(3), EListError);
    // Moving "c" to index 0 gives c, a, b. Delete(1) then removes "a", leaving c, b, so the copy's
    // item 1 is "b".
    Items.Items(2)->SetIndex(0);
    EXPECT_EQ(static_cast<TItem*>(Items.Items(0))->FText, "c");
    Items.Delete(1);
    EXPECT_EQ(Items.Count(), 2);

    TCollection Copy(TItem::StaticClass());
    Copy.Assign(&Items);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_EQ(static_cast<TItem*>(Copy.Items(1))->FText, "b");

    Updates = 0;
    // Inside BeginUpdate and EndUpdate the two Adds report once, when the batch ends.
    Items.BeginUpdate();
    Items.Add();
    Items.Add();
    Items.EndUpdate();
    EXPECT_EQ(Updates, 1) << "one update at the end of a batch";
}

TEST(List, IndexErrorsUseTheFrameworkText)
{
    TList L;
    int X = 0;
    L.Add(&X);
    try {
        L.Items(5);
        FAIL();
    } catch (const EListError& E) {
        // The message carries the index that was asked for, here 5.
        EXPECT_EQ(E.Message(), "List index out of bounds (5)");
    }
}

} // namespace
