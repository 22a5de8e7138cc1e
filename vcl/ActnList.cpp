/*
 * Actions keep a caption, check and enable state, shortcut and an OnExecute handler, and push each
 * change to the controls and menu items registered as their clients. A setter snapshots State(),
 * applies the change and calls Changed, which calls every client's handler with the old and new
 * state. LinkAction registers a client and lets it take the action's state at once, and a client's
 * ActionChange copies a value only where the client still showed the old one. An action list holds
 * its actions in order and can handle Execute and Update before the action's own handlers. The
 * Is*Stored functions report whether a client's value differs from its action's.
 */
#include "vcl/ActnList.h"

#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TBasicAction);
VCL_IMPLEMENT_CLASS(TContainedAction);
VCL_IMPLEMENT_CLASS(TCustomAction);
VCL_IMPLEMENT_CLASS(TAction);
VCL_IMPLEMENT_CLASS(TCustomActionList);
VCL_IMPLEMENT_CLASS(TActionList);

// Puts TAction and TActionList in the class registry, so that a form definition that names them
// can create them.
void RegisterActnList()
{
    RegisterClasses({TAction::StaticClass(), TActionList::StaticClass()});
}

// --- Published properties, in the designer's order ---

void TBasicAction::DeclareProperties(TClassInfo& c)
{
    c.Declare("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
    c.Declare("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::OnUpdate);
}

void TContainedAction::DeclareProperties(TClassInfo& c)
{
    c.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
}

void TCustomAction::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
    c.Declare("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
    c.Declare("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
    c.Declare("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
    c.Declare("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
    c.Declare("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext)
        .Type(typinfo_detail::BasicType(tkInteger, "THelpContext"))
        .Default(0);
    c.Declare("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
    c.Declare("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex)
        .Type(typinfo_detail::BasicType(tkInteger, "TImageIndex"))
        .Default(-1);
    c.Declare("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut)
        .Type(typinfo_detail::BasicType(tkInteger, "TShortCut"))
        .Default(scNone);
    c.Declare("SecondaryShortCuts", &TCustomAction::SecondaryShortCuts, &TCustomAction::SetSecondaryShortCuts);
    c.Declare("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
    c.Declare("OnHint", &TCustomAction::OnHint, &TCustomAction::OnHint);
}

void TAction::DeclareProperties(TClassInfo& c)
{
    // Declares nothing new: it publishes, by name, properties that TBasicAction and TCustomAction
    // declared.
    for (const char* Name : {"AutoCheck", "Caption", "Checked", "Enabled", "GroupIndex", "HelpContext", "Hint",
                             "ImageIndex", "ShortCut", "SecondaryShortCuts", "Visible", "OnExecute", "OnHint",
                             "OnUpdate"})
        c.Publish(Name);
}

void TCustomActionList::DeclareProperties(TClassInfo& c)
{
    c.Declare("Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
    c.Declare("OnChange", &TCustomActionList::OnChange, &TCustomActionList::OnChange);
    c.Declare("OnExecute", &TCustomActionList::OnExecute, &TCustomActionList::OnExecute);
    c.Declare("OnUpdate", &TCustomActionList::OnUpdate, &TCustomActionList::OnUpdate);
}

void TActionList::DeclareProperties(TClassInfo& c)
{
    // Publishes the declarations of TCustomActionList in the same way as
    // TAction::DeclareProperties does.
    for (const char* Name : {"Images", "OnChange", "OnExecute", "OnUpdate"})
        c.Publish(Name);
}

// --- TBasicAction ---

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() = default;

// The clients forget the action while it is whole.
void TBasicAction::BeforeDestruction()
{
    // The list is moved out first because a client's SetAction(nullptr) runs LinkAction, which
    // calls UnRegisterClient and would change FClients in the middle of this loop. A client that
    // is neither a control nor a menu item is simply dropped.
    std::vector<TClient> Clients = std::move(FClients);
    FClients.clear();
    for (const TClient& Client : Clients) {
        if (auto* Control = dynamic_cast<TControl*>(Client.Component))
            Control->SetAction(nullptr);
        else if (auto* Item = dynamic_cast<TMenuItem*>(Client.Component))
            Item->SetAction(nullptr);
    }
    TComponent::BeforeDestruction();
}

bool TBasicAction::Execute()
{
    // Returns false when there is no handler, so that a caller can tell that nobody handled the
    // action.
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

// The client is not used here; TCustomAction overrides this to toggle AutoCheck first.
bool TBasicAction::ExecuteFor(TComponent*)
{
    return Execute();
}

TActionState TBasicAction::State() const
{
    // Only the handler is filled in. TCustomAction::State also sets HasProperties, and clients
    // take the other properties only when it is set.
    TActionState State;
    State.OnExecute = OnExecute;
    return State;
}

void TBasicAction::SetOnExecute(TNotifyEvent Value)
{
    // The old state is taken before the assignment, so that clients whose OnClick was the old
    // handler change over to the new one.
    const TActionState Old = State();
    OnExecute = Value;
    Changed(Old);
}

void TBasicAction::RegisterClient(TComponent* Client, TClientHandler Handler)
{
    // Unregistering first means a second registration replaces the client's handler and never adds
    // a duplicate. FreeNotification has Notification below remove the client when it is destroyed.
    UnRegisterClient(Client);
    FClients.push_back({Client, std::move(Handler)});
    FreeNotification(Client);
}

void TBasicAction::UnRegisterClient(TComponent* Client)
{
    std::erase_if(FClients, [Client](const TClient& C) { return C.Component == Client; });
}

void TBasicAction::Changed(const TActionState& Old)
{
    const TActionState New = State();
    // A client may drop the action while it hears of the change.
    std::vector<TClient> Clients = FClients;
    for (const TClient& Client : Clients)
        Client.Handler(&Old, New, false);
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Runs when a registered client is destroyed, so that Changed never calls a handler of a freed
    // client.
    if (Operation == opRemove)
        UnRegisterClient(AComponent);
}

// --- TContainedAction ---

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction()
{
    // Takes the action out of its list's FActions, so the list keeps no pointer to it.
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList* Value)
{
    // Setting the same list again returns early, so FActions never holds the action twice.
    if (Value == FActionList)
        return;
    if (FActionList)
        std::erase(FActionList->FActions, this);
    FActionList = Value;
    if (Value)
        Value->FActions.push_back(this);
}

Integer TContainedAction::Index() const
{
    if (!FActionList)
        return -1;
    const auto& Actions = FActionList->FActions;
    // The position in the list's vector, for example 2 for the third action. Returns -1 when there
    // is no list.
    return static_cast<Integer>(std::find(Actions.begin(), Actions.end(), this) - Actions.begin());
}

void TContainedAction::SetIndex(Integer Value)
{
    if (!FActionList)
        return;
    auto& Actions = FActionList->FActions;
    std::erase(Actions, this);
    // The action is erased before the index is clamped, so the range is counted without it. With
    // three actions, the list has two entries after erase_if, and Value 5 becomes 2, the end of
    // the list.
    Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(Actions.size()));
    Actions.insert(Actions.begin() + Value, this);
}

bool TContainedAction::Execute()
{
    // The list's OnExecute comes first; when it sets Handled, the action's own OnExecute does not
    // run.
    if (FActionList && FActionList->ExecuteAction(this))
        return true;
    return TBasicAction::Execute();
}

bool TContainedAction::Update()
{
    if (FActionList && FActionList->UpdateAction(this))
        return true;
    return TBasicAction::Update();
}

TComponent* TContainedAction::GetParentComponent() const
{
    // Reports the action list as the action's parent when forms are read or written.
    return FActionList;
}

void TContainedAction::SetParentComponent(TComponent* Value)
{
    // A parent that is not an action list is ignored, and the action keeps its current list.
    if (auto* List = dynamic_cast<TCustomActionList*>(Value))
        SetActionList(List);
}

// --- TCustomAction ---

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner), FSecondaryShortCuts(new TStringList) {}

TCustomAction::~TCustomAction()
{
    FSecondaryShortCuts->Free();
}

// Merges the stored properties with the current handler and sets HasProperties, so clients also
// take caption, enabled state and the rest.
TActionState TCustomAction::State() const
{
    TActionState State = FState;
    State.OnExecute = OnExecute;
    State.HasProperties = true;
    return State;
}

void TCustomAction::Change(const std::function<void(TActionState&)>& Apply)
{
    // Every property setter below goes through here: snapshot, change, then notify, so clients can
    // compare with the value before the change.
    const TActionState Old = State();
    Apply(FState);
    Changed(Old);
}

void TCustomAction::SetCaption(const String& Value)
{
    Change([&](TActionState& S) { S.Caption = Value; });
}

void TCustomAction::SetChecked(bool Value)
{
    // The early return ends the recursion: UncheckGroup calls SetChecked(false) on actions that
    // may already be unchecked.
    if (Value == FState.Checked)
        return;
    Change([&](TActionState& S) { S.Checked = Value; });
    // The group is unchecked after the change has been announced. Checking A in group 2 then calls
    // SetChecked(false) on B and C in the same list and group, and each of them notifies its own
    // clients.
    if (Value)
        UncheckGroup();
}

void TCustomAction::UncheckGroup()
{
    // A GroupIndex of zero or less means no group. Groups only exist inside one action list.
    if (FState.GroupIndex <= 0 || !ActionList())
        return;
    for (Integer I = 0; I < ActionList()->ActionCount(); ++I)
        if (auto* Other = dynamic_cast<TCustomAction*>(ActionList()->Actions(I));
            Other && Other != this && Other->GroupIndex() == FState.GroupIndex)
            Other->SetChecked(false);
}

void TCustomAction::SetEnabled(bool Value)
{
    Change([&](TActionState& S) { S.Enabled = Value; });
}

void TCustomAction::SetHelpContext(Integer Value)
{
    Change([&](TActionState& S) { S.HelpContext = Value; });
}

void TCustomAction::SetHint(const String& Value)
{
    Change([&](TActionState& S) { S.Hint = Value; });
}

void TCustomAction::SetImageIndex(Integer Value)
{
    Change([&](TActionState& S) { S.ImageIndex = Value; });
}

void TCustomAction::SetShortCut(TShortCut Value)
{
    Change([&](TActionState& S) { S.ShortCut = Value; });
}

void TCustomAction::SetVisible(bool Value)
{
    Change([&](TActionState& S) { S.Visible = Value; });
}

void TCustomAction::SetAutoCheck(bool Value)
{
    // No ActionChange in this file reads AutoCheck, so clients are not told about it. It only
    // changes how ExecuteFor acts.
    FState.AutoCheck = Value;
}

void TCustomAction::SetGroupIndex(Integer Value)
{
    // Group membership is not passed to clients. When the action is already checked, the other
    // actions in its new group are unchecked.
    FState.GroupIndex = Value;
    if (FState.Checked)
        UncheckGroup();
}

void TCustomAction::SetSecondaryShortCuts(TStringList* Value)
{
    // Copies the strings into the list this action owns. The caller keeps its own list.
    FSecondaryShortCuts->Assign(Value);
}

bool TCustomAction::ExecuteFor(TComponent* Client)
{
    // The check toggles before any handler runs, so OnExecute already sees the new Checked value.
    if (FState.AutoCheck)
        SetChecked(!FState.Checked);
    return TContainedAction::ExecuteFor(Client);
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

// --- TCustomActionList ---

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() = default;

void TCustomActionList::BeforeDestruction()
{
    // SetActionList(nullptr) erases the last action from FActions, so the loop shrinks the vector
    // each time and then ends.
    while (!FActions.empty())
        FActions.back()->SetActionList(nullptr);
    TComponent::BeforeDestruction();
}

TContainedAction* TCustomActionList::Actions(Integer Index) const
{
    if (Index < 0 || Index >= ActionCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FActions[static_cast<size_t>(Index)];
}

void TCustomActionList::SetImages(TImageList* Value)
{
    FImages = Value;
    // FreeNotification makes Notification below clear FImages when the image list is destroyed.
    if (Value)
        Value->FreeNotification(this);
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action)
{
    // Handled starts false, so it stays false unless the list's handler sets it.
    bool Handled = false;
    OnExecute(Action, Handled);
    return Handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action)
{
    bool Handled = false;
    OnUpdate(Action, Handled);
    return Handled;
}

void TCustomActionList::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Goes through a copy, so Proc may change FActions. Only actions owned by Root are reported,
    // because only those belong to the form being written.
    for (TContainedAction* Action : std::vector<TContainedAction*>(FActions))
        if (Action->Owner() == Root)
            Proc(Action);
}

void TCustomActionList::SetChildOrder(TComponent* Child, Integer Order)
{
    // Only an action already in this list is moved; any other child is ignored.
    if (auto* Action = dynamic_cast<TContainedAction*>(Child); Action && Action->ActionList() == this)
        Action->SetIndex(Order);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages)
        FImages = nullptr;
}

TActionList::TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}

// --- Clients: how a control or a menu item takes an action ---

namespace {

// Whether a client's property takes the action's new value: one that showed the old value
// follows it; when the client first takes the action, every property does, or while a form is
// read only one the client left at its default.
template <class T> bool Takes(const T& Current, const TActionState* Old, T TActionState::*Member, const T& Default,
                              bool CheckDefaults)
{
    // Example: the client caption is "Open" and the old action caption was "Open", so the client
    // takes the new caption "Save". A client caption of "Quit" stays. With no Old and
    // CheckDefaults false, the client always takes the value.
    return Old ? Current == Old->*Member : (!CheckDefaults || Current == Default);
}

bool TakesHandler(const TNotifyEvent& Current, const TActionState* Old, bool CheckDefaults)
{
    // The handler counterpart of Takes, where an empty handler counts as the default.
    return Old ? Current == Old->OnExecute : (!CheckDefaults || !Current);
}

const TCustomAction* CustomAction(const TBasicAction* Action)
{
    return dynamic_cast<const TCustomAction*>(Action);
}

// A client's action, registered with the client's handler; the client takes it at once.
void LinkAction(TComponent* Client, TBasicAction*& Field, TBasicAction* Value, const TBasicAction::TClientHandler& Handler)
{
    if (Field == Value)
        return;
    // The old action forgets this client and stops telling it about its destruction, so nothing is
    // left behind for a client that has changed actions.
    if (Field) {
        Field->UnRegisterClient(Client);
        Field->RemoveFreeNotification(Client);
    }
    Field = Value;
    if (!Value)
        return;
    Value->RegisterClient(Client, Handler);
    // Old is null because this is the first time the client takes the action. While the action is
    // loading, CheckDefaults keeps values already read from the form and replaces only values left
    // at their defaults.
    Handler(nullptr, Value->State(), Value->IsLoading());
}

} // namespace

void TControl::DeclareActionProperty(TClassInfo& c)
{
    c.Declare("Action", &TControl::Action, &TControl::SetAction);
}

void TControl::SetAction(TBasicAction* Value)
{
    LinkAction(this, FAction, Value, [this](const TActionState* Old, const TActionState& New, bool CheckDefaults) {
        ActionChange(Old, New, CheckDefaults);
    });
}

void TControl::ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults)
{
    // The handler is taken from any action. The other properties come only from an action whose
    // State sets HasProperties.
    if (TakesHandler(OnClick, Old, CheckDefaults))
        OnClick = New.OnExecute;
    if (!New.HasProperties)
        return;
    if (Takes(Caption(), Old, &TActionState::Caption, String(), CheckDefaults))
        SetCaption(New.Caption);
    if (Takes(Enabled(), Old, &TActionState::Enabled, true, CheckDefaults))
        SetEnabled(New.Enabled);
    if (Takes(Hint(), Old, &TActionState::Hint, String(), CheckDefaults))
        SetHint(New.Hint);
    if (Takes(Visible(), Old, &TActionState::Visible, true, CheckDefaults))
        SetVisible(New.Visible);
    if (Takes(HelpContext(), Old, &TActionState::HelpContext, 0, CheckDefaults))
        SetHelpContext(New.HelpContext);
}

bool TControl::IsCaptionStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    // Stored only when the caption differs from the action's, so a form keeps the values the
    // client overrides and takes the rest from the action.
    return !A || Caption() != A->Caption();
}

bool TControl::IsEnabledStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Enabled() != A->Enabled();
}

bool TControl::IsHintStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Hint() != A->Hint();
}

bool TControl::IsVisibleStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Visible() != A->Visible();
}

bool TControl::IsHelpContextStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || HelpContext() != A->HelpContext();
}

bool TControl::IsOnClickStored() const
{
    // The handler is stored only when it is not the action's OnExecute.
    return !FAction || !(OnClick == FAction->OnExecute);
}

void TCustomCheckBox::ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults)
{
    TButtonControl::ActionChange(Old, New, CheckDefaults);
    if (New.HasProperties && Takes(Checked(), Old, &TActionState::Checked, false, CheckDefaults)) {
        // The flag is raised only around SetChecked and then set back to its earlier value, which
        // also keeps an outer setting when calls nest.
        const bool Saved = FClicksDisabled;
        FClicksDisabled = true;
        SetChecked(New.Checked);
        FClicksDisabled = Saved;
    }
}

bool TCustomCheckBox::IsCheckedStored() const
{
    const TCustomAction* A = CustomAction(Action());
    return !A || Checked() != A->Checked();
}

void TRadioButton::ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults)
{
    TButtonControl::ActionChange(Old, New, CheckDefaults);
    if (New.HasProperties && Takes(Checked(), Old, &TActionState::Checked, false, CheckDefaults)) {
        const bool Saved = FClicksDisabled;
        FClicksDisabled = true;
        SetChecked(New.Checked);
        FClicksDisabled = Saved;
    }
}

void TToolButton::ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults)
{
    TGraphicControl::ActionChange(Old, New, CheckDefaults);
    // Adds ImageIndex, with -1 as the default, to the properties that TGraphicControl takes.
    if (New.HasProperties && Takes(ImageIndex(), Old, &TActionState::ImageIndex, -1, CheckDefaults))
        SetImageIndex(New.ImageIndex);
}

void TMenuItem::SetAction(TBasicAction* Value)
{
    LinkAction(this, FAction, Value, [this](const TActionState* Old, const TActionState& New, bool CheckDefaults) {
        ActionChange(Old, New, CheckDefaults);
    });
}

// A menu item also takes Checked, ImageIndex and ShortCut, beyond what TControl takes. Its
// defaults are false, -1 and scNone.
void TMenuItem::ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults)
{
    if (TakesHandler(OnClick, Old, CheckDefaults))
        OnClick = New.OnExecute;
    if (!New.HasProperties)
        return;
    if (Takes(Caption(), Old, &TActionState::Caption, String(), CheckDefaults))
        SetCaption(New.Caption);
    if (Takes(Checked(), Old, &TActionState::Checked, false, CheckDefaults))
        SetChecked(New.Checked);
    if (Takes(Enabled(), Old, &TActionState::Enabled, true, CheckDefaults))
        SetEnabled(New.Enabled);
    if (Takes(HelpContext(), Old, &TActionState::HelpContext, 0, CheckDefaults))
        SetHelpContext(New.HelpContext);
    if (Takes(Hint(), Old, &TActionState::Hint, String(), CheckDefaults))
        SetHint(New.Hint);
    if (Takes(ImageIndex(), Old, &TActionState::ImageIndex, -1, CheckDefaults))
        SetImageIndex(New.ImageIndex);
    if (Takes(ShortCut(), Old, &TActionState::ShortCut, scNone, CheckDefaults))
        SetShortCut(New.ShortCut);
    if (Takes(Visible(), Old, &TActionState::Visible, true, CheckDefaults))
        SetVisible(New.Visible);
}

bool TMenuItem::IsCaptionStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Caption() != A->Caption();
}

bool TMenuItem::IsCheckedStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Checked() != A->Checked();
}

bool TMenuItem::IsEnabledStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Enabled() != A->Enabled();
}

bool TMenuItem::IsHelpContextStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || HelpContext() != A->HelpContext();
}

bool TMenuItem::IsHintStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Hint() != A->Hint();
}

bool TMenuItem::IsImageIndexStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || ImageIndex() != A->ImageIndex();
}

bool TMenuItem::IsShortCutStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || ShortCut() != A->ShortCut();
}

bool TMenuItem::IsVisibleStored() const
{
    const TCustomAction* A = CustomAction(FAction);
    return !A || Visible() != A->Visible();
}

bool TMenuItem::IsOnClickStored() const
{
    // Works like TControl::IsOnClickStored: the handler is stored only when it differs from the
    // action's OnExecute.
    return !FAction || !(OnClick == FAction->OnExecute);
}
