// The roots a form designer designs: a developer's form or data module, as an object of the
// developer's own class.
//
// The class ("TForm1") exists only in the developer's unit, so the designer declares it while it
// runs (DesignClass): a class of that name deriving from TForm or TDataModule, whose published
// methods are the handlers the unit declares. The methods have no code here; they bind to event
// properties by name and do nothing when fired, which is all a form in design state needs. A
// class is declared once per name and ancestor and kept for the program's run, so that whatever
// looked it up stays right.
//
// Every rename of a root's component, and of the root itself, reaches the root's designer before
// it takes effect, and so does every insertion and removal of a component: a form root does that
// through TCustomForm's designer; a data module root, which has no designer of its own, through
// the form that hosts it in the designer, TDataModuleWindow.
#pragma once

#include "vcl/Forms.h"

// The class named Name deriving from Ancestor, declared on first use. A form class publishes its
// own Visible (TDesignForm::DesignVisible), in the place of the form's.
TClassInfo* DesignClass(const String& Name, TClass Ancestor);
// Adds the method Name (without code) to a declared class; returns its method key, which is the
// same for that name in every declared class, so that a renamed class keeps the bindings.
TMethodKey AddDesignMethod(TClassInfo& Class, const String& Name);

// The owner of a designed form: it tells the form's designer of the form's renames.
class TDesignRootOwner : public TComponent {
public:
    TDesignRootOwner() : TComponent(nullptr) {}
    IDesigner* Designer = nullptr;
    void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) override;
};

// A designed form. Its window shows while it is designed; Visible as the form file holds it (what
// the form does at run time) is DesignVisible.
class TDesignForm : public TForm {
public:
    TDesignForm(TComponent* AOwner, TClass DeclaredClass);
    TClass ClassType() const override { return FClass; }
    void SetDeclaredClass(TClass Value) { FClass = Value; }
    bool DesignVisible() const { return FDesignVisible; }
    void SetDesignVisible(bool Value) { FDesignVisible = Value; }

private:
    TClass FClass;
    bool FDesignVisible = false;
};

class TDesignDataModule : public TDataModule {
public:
    TDesignDataModule(TComponent* AOwner, TClass DeclaredClass);
    TClass ClassType() const override { return FClass; }
    void SetDeclaredClass(TClass Value) { FClass = Value; }
    // The designer of the form that hosts the data module.
    IDesigner* Designer() const;

    void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TClass FClass;
};

// The window in which a data module is designed: it owns the data module and shows its
// components as icons.
class TDataModuleWindow : public TForm {
public:
    explicit TDataModuleWindow(IDesigner* Designer);
};
