// DsgnIntf: the design-time interface: the form designer as design-time code reaches it, the
// component editors (verbs in the designer's context menu, Edit on a double click), the property
// editors of the Object Inspector, and their registration by packages.
//
// Registration. A package's registration procedure calls RegisterComponentEditor and
// RegisterPropertyEditor. Lookups take the latest registration that matches:
// - a component editor matches a component of its class or of a descendant;
// - a property editor matches on the property's type (a class-typed property also matches an
//   editor registered for an ancestor class), on the component's class or a descendant (none:
//   every class) and on the property's name ("": every name).
// Without a match a component gets TDefaultEditor (no verbs), a property the editor of its kind.
#pragma once

#include "vcl/Forms.h"
#include "vcl/TypInfo.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

// The form designer of a form or data module open in the environment (the form's Designer(); the
// designer of a data module is that of the form that hosts it).
class IFormDesigner : public IDesigner {
public:
    // Creates the method Name of the form class: its declaration in the class and an empty body in
    // the unit, from method type data (see MethodTypeData). Returns the method bound to the root,
    // ready for an event property; a method that exists comes back and no second one is written.
    // Raises EDesignError for type data it cannot read.
    virtual TMethod CreateMethod(const String& Name, std::span<const Byte> TypeData) = 0;
    virtual bool MethodExists(const String& Name) = 0;
    // Shows the method's body in the code view.
    virtual void ShowMethod(const String& Name) = 0;
    // The name of a method of the form class, "" for none.
    virtual String GetMethodName(const TMethod& Method) = 0;
    // The form or data module being designed.
    virtual TComponent* GetRoot() = 0;
    // The designer name for a new component of the class named ClassName: the name without its
    // leading "T" and the lowest number that no component of the root has ("TLabel": "Label1").
    virtual String UniqueName(const String& ClassName) = 0;
    virtual void SelectComponent(TComponent* Instance) = 0;
    // The selected component (the root when nothing else is selected).
    virtual TComponent* GetSelection() = 0;
};

VCL_EXCEPTION(EDesignError, Exception);

// --- Method type data ---
// The layout of a method type's data: one byte of method kind (0 procedure, 1 function), one byte
// of parameter count, then per parameter one byte of flags, the parameter's name and its type's
// name, each a length byte and its characters; a function ends with its result type's name.
enum TMethodKind { mkProcedure, mkFunction };
enum TParamFlag { pfVar, pfConst, pfArray, pfAddress, pfReference, pfOut };
using TParamFlags = Set<TParamFlag>;
struct TMethodParam {
    TParamFlags Flags;
    String Name;
    String TypeName;
};
struct TMethodSignature {
    TMethodKind Kind = mkProcedure;
    std::vector<TMethodParam> Params;
    String ResultType;
};
// Type data of a signature, in a buffer with zeros after it (as it stands inside the platform's
// type information).
std::vector<Byte> MethodTypeData(const TMethodSignature& Signature);
// Reads type data; raises EDesignError for data that ends early or names an unknown kind.
TMethodSignature ParseMethodTypeData(std::span<const Byte> TypeData);

// --- Component editors ---
class TComponentEditor : public TObject {
public:
    TComponentEditor(TComponent* AComponent, IFormDesigner* ADesigner);
    // The default action (a double click on the component): runs verb 0 when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(Integer Index);
    // The verb's caption for the designer's context menu.
    virtual String GetVerb(Integer Index);
    virtual Integer GetVerbCount();
    TComponent* Component() const { return FComponent; }
    IFormDesigner* Designer() const { return FDesigner; }

private:
    TComponent* FComponent;
    IFormDesigner* FDesigner;
};

// The editor of components that have none registered: no verbs, Edit does nothing.
class TDefaultEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
};

using TComponentEditorClass = TComponentEditor* (*)(TComponent* AComponent, IFormDesigner* ADesigner);
// The editor class of E for the registration: ComponentEditorClass<TCaptionsEditor>.
template <class E>
inline constexpr TComponentEditorClass ComponentEditorClass = [](TComponent* AComponent,
                                                                  IFormDesigner* ADesigner) -> TComponentEditor* {
    return new E(AComponent, ADesigner);
};

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
// A new editor of Component for Designer: the registered one, or a TDefaultEditor.
std::unique_ptr<TComponentEditor, TFreeDeleter> GetComponentEditor(TComponent* Component, IFormDesigner* Designer);

// --- Property editors ---
enum TPropertyAttribute {
    paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate, paSortList, paReadOnly, paRevertable
};
using TPropertyAttributes = Set<TPropertyAttribute>;

// Edits one property of the selected components; the environment makes one for each property it
// shows and sets it up with Initialize before anything else. The value functions read the first
// component and write all of them, then tell the designer (Modified).
class TPropertyEditor : public TObject {
public:
    void Initialize(IFormDesigner* ADesigner, std::vector<TPersistent*> Instances, PPropInfo Prop);

    // paValueList for enumerations (and Boolean), paSubProperties for a set's elements; the
    // Object Inspector shows "..." for paDialog and lets the text be edited unless paReadOnly.
    virtual TPropertyAttributes GetAttributes();
    // What "..." runs; nothing by default.
    virtual void Edit();
    // The value as the Object Inspector shows it, and a text typed there; by the property's kind.
    // SetValue raises EPropertyError for a text that is no value of the property.
    virtual String GetValue();
    virtual void SetValue(const String& Value);
    // The values a value list offers.
    virtual void GetValues(const std::function<void(const String&)>& Proc);

    String GetName() const;
    PPropInfo GetPropInfo() const { return FProp; }
    // The selected component at Index (null when the instance edited is no component, as the
    // object of a sub-property).
    TComponent* GetComponent(Integer Index) const;
    TPersistent* GetInstance(Integer Index) const;
    Integer PropCount() const { return static_cast<Integer>(FInstances.size()); }
    IFormDesigner* Designer() const { return FDesigner; }

    Int64 GetOrdValue() const;
    void SetOrdValue(Int64 Value);
    String GetStrValue() const;
    void SetStrValue(const String& Value);
    double GetFloatValue() const;
    void SetFloatValue(double Value);
    // The object a class-typed property holds.
    TObject* GetObjectValue() const;
    // Tells the designer that the form changed.
    void Modified();

private:
    IFormDesigner* FDesigner = nullptr;
    std::vector<TPersistent*> FInstances;
    PPropInfo FProp = nullptr;
};

// A class-typed property: shows "(TFont)", is not typed into, and lists the object's own
// published properties below it.
class TClassProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
};

// A reference to another component: shown and typed as the component's name.
class TComponentProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void SetValue(const String& Value) override;
    void GetValues(const std::function<void(const String&)>& Proc) override;
};

using TPropertyEditorClass = TPropertyEditor* (*)();
// The editor class of E for the registration: PropertyEditorClass<TCaptionsProperty>.
template <class E> inline constexpr TPropertyEditorClass PropertyEditorClass = []() -> TPropertyEditor* { return new E; };

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass EditorClass);
// A new editor, set up, for the property Prop of Instances (the first one's class decides the
// match; the first one's class is ComponentClass's when the instances are sub-objects).
std::unique_ptr<TPropertyEditor, TFreeDeleter> GetPropertyEditor(const std::vector<TPersistent*>& Instances,
                                                                 TClass ComponentClass, PPropInfo Prop,
                                                                 IFormDesigner* Designer);

// --- The environment's side ---
// Registrations made while a package's registration procedures run carry the package's number, so
// that unloading the package takes them back. 0: the environment's own.
void SetRegisteringPackage(Integer PackageNumber);
void UnregisterPackageEditors(Integer PackageNumber);
