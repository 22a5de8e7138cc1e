// The form designer of one module's form or data module.
//
// It reads the form definition into a root of the developer's class (DesignRoot.h) in design
// state, shows it in a window (the form itself; a data module in a TDataModuleWindow) and takes
// every mouse and key action on it: a click selects, a right click offers the selected component's
// verbs (its component editor), a double click runs the editor's Edit, Delete removes the
// selection, other keys go to the environment's main-menu shortcuts.
//
// It keeps the unit in step with the form: a component created gets its field in the form class
// and its class's unit in the unit's uses clause (C++: the header's includes), a component deleted
// loses its field (its unit stays, as other code may use it), a rename renames it (the form's own rename renames the class and
// the form's variable, in the unit and the project source), and every one of these reaches the
// module's notifiers as ComponentRenamed. Methods it creates are declared in the class and get an
// empty body in the unit.
//
// A form in design state is shown by its designer whatever its Visible property says: the value
// the developer gave it is kept apart (DesignVisible) and is what the form file gets.
#pragma once

#include "ide/DsgnIntf.h"

#include "vcl/FormData.h"

#include <map>
#include <memory>
#include <vector>

class TIdeModule;
class TComponentIcon;
class TGrabHandle;
class TDesignRootOwner;
class TPopupMenu;

class TFormDesigner : public IFormDesigner {
public:
    // Reads Definition into a new root; DataModule chooses a data module over a form. Raises what
    // reading raises (nothing is left then).
    TFormDesigner(TIdeModule& Module, const TFormObject& Definition, bool DataModule);
    ~TFormDesigner() override;
    TFormDesigner(const TFormDesigner&) = delete;
    TFormDesigner& operator=(const TFormDesigner&) = delete;

    TIdeModule& Module() const { return FModule; }
    bool IsDataModule() const { return FDataModule; }
    // The window the form is designed in: the root form, or the data module's window.
    TCustomForm* Window() const { return FWindow; }
    // The form class's name ("TForm1").
    String FormClassName() const;
    // The root as the form file holds it.
    TFormObject Definition();
    void ShowWindow();

    // --- Editing ---
    // Creates a component of ComponentClass (see TIFormInterface::CreateComponent).
    TComponent* CreateComponent(TClass ComponentClass, TComponent* Container, Integer X, Integer Y, Integer W,
                                Integer H);
    // Deletes the selected component (not the root).
    void DeleteSelection();
    // Runs the selected component's editor's Edit (a double click).
    void EditSelection();
    // The selected component's verbs as a popup menu at a screen point; Verbs() is that menu.
    void ShowVerbs(TPoint ScreenPoint);
    TPopupMenu* Verbs() const { return FVerbs.get(); }
    // The form's Visible as the form file holds it.
    bool DesignVisible() const;
    void SetDesignVisible(bool Value);
    // The place of a non-visual component on the form (its icon's top-left corner).
    TPoint ComponentPosition(TComponent* Component) const;
    TComponentIcon* IconOf(TComponent* Component) const;
    // Whether Component is one of the root's components (compared by address: a component that
    // was freed is none).
    bool OwnsComponent(const TComponent* Component) const;

    // --- IDesigner ---
    bool IsDesignMsg(TControl* Sender, const TDesignMessage& Message) override;
    void Modified() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) override;

    // --- IFormDesigner ---
    TMethod CreateMethod(const String& Name, std::span<const Byte> TypeData) override;
    bool MethodExists(const String& Name) override;
    void ShowMethod(const String& Name) override;
    String GetMethodName(const TMethod& Method) override;
    TComponent* GetRoot() override { return FRoot; }
    String UniqueName(const String& ClassName) override;
    void SelectComponent(TComponent* Instance) override;
    TComponent* GetSelection() override;

private:
    void DeclareMethods(const TFormObject& Definition);
    // Adds a method (without code) to the root's class, and remembers it for a renamed class.
    TMethodKey DeclareMethod(const String& Name);
    void ReadRoot(const TFormObject& Definition);
    TClassInfo& RootClass() const;
    void SetRootClass(TClassInfo* Class);
    TComponent* DesignedComponentOf(TControl* Control) const;
    TWinControl* ContainerFor(TComponent* Container) const;
    TPoint DefaultPlace(TWinControl* Parent, TSize Size) const;
    void AddIcon(TComponent* Component, TPoint Place);
    TPoint FreeIconPlace() const;
    void RemoveIcon(TComponent* Component);
    void UpdateMarks();
    void SelectionChanged();
    void RenameRoot(const String& OldName, const String& NewName);

    TIdeModule& FModule;
    bool FDataModule;
    std::unique_ptr<TDesignRootOwner, TFreeDeleter> FRootOwner;
    std::unique_ptr<TCustomForm, TFreeDeleter> FDataModuleWindow;
    TComponent* FRoot = nullptr;
    TCustomForm* FWindow = nullptr;
    TComponent* FSelection = nullptr;
    // While the designer itself reads, creates or tears down: notifications are its own doing.
    bool FBusy = false;
    std::vector<TComponentIcon*> FIcons;
    std::vector<TGrabHandle*> FHandles;
    std::unique_ptr<TPopupMenu, TFreeDeleter> FVerbs;
    std::vector<String> FMethodNames;
};
