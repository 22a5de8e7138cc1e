// Actions and action lists: a command with its caption, hint, enabled and checked state and
// handler, shared by the controls and menu items that show it (their Action property).
//
// A client that gets an action takes the action's properties: all of them when the action is set
// from code, only those the client left at their defaults while a form definition is read. From
// then on a change of the action reaches every client whose property still shows the action's
// value, and such a property is not written to the client's form definition (the action's is).
// Clicking a client runs the action, unless the client has an OnClick of its own. Checking an
// action of a group unchecks the other actions of its list in that group.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <functional>
#include <vector>

class TCustomActionList;
class TStringList;

// What an action gives its clients.
struct TActionState {
    String Caption;
    bool Checked = false;
    bool Enabled = true;
    Integer HelpContext = 0;
    String Hint;
    Integer ImageIndex = -1;
    TShortCut ShortCut = scNone;
    bool Visible = true;
    bool AutoCheck = false;
    Integer GroupIndex = 0;
    TNotifyEvent OnExecute;
    // The action has the properties above (a TCustomAction); a plain action gives only its handler.
    bool HasProperties = false;
};

class TBasicAction : public TComponent {
    VCL_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;
    void BeforeDestruction() override;

    // Fires OnExecute; false when it is not assigned.
    virtual bool Execute();
    // Fires OnUpdate; false when it is not assigned.
    virtual bool Update();
    // Runs the action for a client that was clicked (an auto-checked action toggles first).
    virtual bool ExecuteFor(TComponent* Client);

    // What the clients take; a plain action gives only its handler.
    virtual TActionState State() const;

    // A client hears of each change: (the state before it, or nullptr when the client takes
    // the action; the new state; whether only its default-valued properties take it).
    using TClientHandler = std::function<void(const TActionState* Old, const TActionState& New, bool CheckDefaults)>;
    void RegisterClient(TComponent* Client, TClientHandler Handler);
    void UnRegisterClient(TComponent* Client);
    Integer ClientCount() const { return static_cast<Integer>(FClients.size()); }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    // Tells the clients that the state changed from Old.
    void Changed(const TActionState& Old);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void SetOnExecute(TNotifyEvent Value);
    struct TClient {
        TComponent* Component;
        TClientHandler Handler;
    };
    std::vector<TClient> FClients;
};

// An action that belongs to an action list, in a category.
class TContainedAction : public TBasicAction {
    VCL_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;
    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    const String& Category() const { return FCategory; }
    void SetCategory(const String& Value) { FCategory = Value; }
    // The position in the action list (-1 without one); setting it moves the action.
    Integer Index() const;
    void SetIndex(Integer Value);
    // The list's OnExecute first; it may handle the action.
    bool Execute() override;
    bool Update() override;

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FActionList != nullptr; }
    void SetParentComponent(TComponent* Value) override;

private:
    TCustomActionList* FActionList = nullptr;
    String FCategory;
};

VCL_EVENT(THintEvent, String&, bool&);

class TCustomAction : public TContainedAction {
    VCL_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* AOwner);
    ~TCustomAction() override;

    const String& Caption() const { return FState.Caption; }
    void SetCaption(const String& Value);
    bool Checked() const { return FState.Checked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FState.Enabled; }
    void SetEnabled(bool Value);
    Integer HelpContext() const { return FState.HelpContext; }
    void SetHelpContext(Integer Value);
    const String& Hint() const { return FState.Hint; }
    void SetHint(const String& Value);
    Integer ImageIndex() const { return FState.ImageIndex; }
    void SetImageIndex(Integer Value);
    TShortCut ShortCut() const { return FState.ShortCut; }
    void SetShortCut(TShortCut Value);
    bool Visible() const { return FState.Visible; }
    void SetVisible(bool Value);
    bool AutoCheck() const { return FState.AutoCheck; }
    void SetAutoCheck(bool Value);
    Integer GroupIndex() const { return FState.GroupIndex; }
    void SetGroupIndex(Integer Value);
    // Further shortcuts, as text ("Ctrl+X").
    TStringList* SecondaryShortCuts() const { return FSecondaryShortCuts; }
    void SetSecondaryShortCuts(TStringList* Value);

    TActionState State() const override;
    bool ExecuteFor(TComponent* Client) override;

    THintEvent OnHint;

private:
    // Applies Change to the state and tells the clients.
    void Change(const std::function<void(TActionState&)>& Change);
    void UncheckGroup();
    TActionState FState;
    TStringList* FSecondaryShortCuts = nullptr;
};

class TAction : public TCustomAction {
    VCL_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* AOwner);
};

VCL_EVENT(TActionEvent, TBasicAction*, bool&);

// The actions of a form: they nest inside the list in a form definition.
class TCustomActionList : public TComponent {
    VCL_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;
    void BeforeDestruction() override;

    Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
    TContainedAction* Actions(Integer Index) const;
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    // Fires OnExecute for Action; true when the handler marked it handled.
    virtual bool ExecuteAction(TBasicAction* Action);
    virtual bool UpdateAction(TBasicAction* Action);

    TNotifyEvent OnChange;
    TActionEvent OnExecute;
    TActionEvent OnUpdate;

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

protected:
    void SetChildOrder(TComponent* Child, Integer Order) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
    TImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
    VCL_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* AOwner);
};

// Registers the classes of this unit with the class registry.
void RegisterActnList();
