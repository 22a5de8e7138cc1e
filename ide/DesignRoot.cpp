/*
 * Declares form and data-module classes while the program runs and hands out method keys shared by
 * name. It also relays renames and component notifications from design roots to their designer,
 * which a data module reaches through the form that owns it.
 */
#include "ide/DesignRoot.h"

#include "vcl/SysUtils.h"

#include <map>
#include <memory>

namespace {

// Declared classes by ancestor and upper-cased name. They live as long as the program: objects
// and caches may hold them.
std::map<std::pair<TClass, String>, std::unique_ptr<TClassInfo>>& DeclaredClasses()
{
    static std::map<std::pair<TClass, String>, std::unique_ptr<TClassInfo>> Classes;
    return Classes;
}

IDesigner* DesignerOfForm(TComponent* Component)
{
    auto* Form = dynamic_cast<TCustomForm*>(Component);
    return Form ? Form->Designer() : nullptr;
}

} // namespace

TClassInfo* DesignClass(const String& Name, TClass Ancestor)
{
    // The key uses the upper-cased name, so "tform1" and "TForm1" with the same ancestor share one
    // class, named as on the first call.
    auto& Slot = DeclaredClasses()[{Ancestor, UpperCase(Name)}];
    if (!Slot) {
        Slot = std::make_unique<TClassInfo>(Name, Ancestor);
        // Visible is added only when the class is created, so repeated lookups never add it twice.
        if (Ancestor->InheritsFrom(TCustomForm::StaticClass()))
            Slot->Property("Visible", &TDesignForm::DesignVisible, &TDesignForm::SetDesignVisible).Default(false);
    }
    return Slot.get();
}

TMethodKey AddDesignMethod(TClassInfo& Class, const String& Name)
{
    // The keys are shared by all classes and keyed by upper-cased name, so "FormCreate" gets one
    // key in every class.
    static std::map<String, TMethodKey> Keys;
    auto [Slot, New] = Keys.try_emplace(UpperCase(Name));
    if (New)
        Slot->second = TMethodKey::Unique();
    Class.AddMethod({Name, Slot->second, {}});
    return Slot->second;
}

void TDesignRootOwner::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    TComponent::ValidateRename(AComponent, CurName, NewName);
    // The base check runs first; the designer is asked only when one is set and the name actually
    // changes.
    if (Designer && CurName != NewName)
        Designer->ValidateRename(AComponent, CurName, NewName);
}

TDesignForm::TDesignForm(TComponent* AOwner, TClass DeclaredClass) : TForm(AOwner, CreateNew), FClass(DeclaredClass) {}

TDesignDataModule::TDesignDataModule(TComponent* AOwner, TClass DeclaredClass)
    : TDataModule(AOwner, CreateNew), FClass(DeclaredClass)
{
}

IDesigner* TDesignDataModule::Designer() const
{
    // This is null when the owner is not a form or the form has no designer.
    return DesignerOfForm(Owner());
}

void TDesignDataModule::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    TDataModule::ValidateRename(AComponent, CurName, NewName);
    if (IDesigner* D = Designer(); D && CurName != NewName)
        D->ValidateRename(AComponent, CurName, NewName);
}

void TDesignDataModule::Notification(TComponent* AComponent, TOperation Operation)
{
    TDataModule::Notification(AComponent, Operation);
    if (IDesigner* D = Designer())
        D->Notification(AComponent, Operation);
}

TDataModuleWindow::TDataModuleWindow(IDesigner* Designer) : TForm(nullptr, CreateNew)
{
    SetDesigner(Designer);
    SetColor(clWindow);
}
