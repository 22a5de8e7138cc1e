// The form writer and reader: a root component with its children to a form definition tree
// (vcl/FormData.h, and through it to either format) and back, through the published properties.
//
// Writing: the published properties in published order, except a property that is not stored, a
// read-only one (sub-objects excepted, they are written in place), an ordinal equal to its
// default, an empty string, a float 0, a nil object and an unassigned event. A sub-object is
// written by its own properties ("Font.Name"), a string list as "Lines.Strings = ('a' 'b')" when
// it has lines, a collection as a collection, a component as a reference ("Button1", or
// "Form2.Button1" for another root's), an event as the name of the published method it is bound
// to. TComponent::GetChildren decides which components are written inside which.
//
// Reading: child components are created by class name through the class registry, owned by the
// root (or the GetChildOwner of the component that contains them), placed with SetParentComponent
// on the component that contains them (its GetChildParent), named, and the owner's published field
// of that name set. Properties are set by name through the property system; string lists and
// collections are filled in place. Component references are resolved after the whole definition
// is read, through the properties' setters, while every component read is still loading; a
// reference into another root that is not loaded yet waits until a root of that name is read.
// Then every component read gets Loaded, in the order they were read, the root first.
// A failed read frees every component it created, clears the loading state of the others and
// lets the error propagate.
#pragma once

#include "vcl/Component.h"
#include "vcl/FormData.h"

#include <vector>

class TCollection;
class TStrings;

class TFiler {
public:
    virtual ~TFiler() = default;
    // The component whose definition is read or written.
    TComponent* Root() const { return FRoot; }
    // The component that component references and event handlers are looked up in.
    TComponent* LookupRoot() const { return FLookupRoot; }

protected:
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
};

class TWriter : public TFiler {
public:
    // Writes Root and its children into Tree(), replacing what was there.
    void WriteRootComponent(TComponent* Root);
    // Writes Component as a child of the object being written; GetChildren calls it back.
    void WriteComponent(TComponent* Component);
    // Writes Instance's class, name, properties and children into the object being written: the
    // default of TComponent::WriteState.
    void WriteData(TComponent* Instance);

    const TFormObject& Tree() const { return FTree; }

private:
    void WriteProperties(const TObject* Instance, const String& Prefix, std::vector<TFormProperty>& Out);
    void WriteProperty(const TObject* Instance, PPropInfo Prop, const String& Prefix, std::vector<TFormProperty>& Out);
    void WriteObjectProperty(const TObject* Instance, PPropInfo Prop, const String& Name, std::vector<TFormProperty>& Out);
    String ReferenceName(const TComponent* Component) const;
    TFormValue CollectionValue(const TCollection* Collection);

    TFormObject FTree;
    TFormObject* FCurrent = nullptr;
    // The sub-objects being written, so that a sub-object that leads back to itself ends there.
    std::vector<const TObject*> FPath;
};

class TReader : public TFiler {
public:
    explicit TReader(TFormObject Definition);
    // Definitions read one after the other into the same root, within one loading: an inherited
    // form's ancestors' first, then its own. Loaded is called once, after the last.
    explicit TReader(std::vector<TFormObject> Definitions);

    // Reads into Root (a form reading its own definition), or into a new ownerless component of
    // the definition's class when Root is nullptr; returns the root.
    TComponent* ReadRootComponent(TComponent* Root);
    // Reads the object being read into Instance: its properties and its children. The default of
    // TComponent::ReadState.
    void ReadData(TComponent* Instance);

    // The owner and the parent of the children being read.
    TComponent* Owner() const { return FOwner; }
    TComponent* Parent() const { return FParent; }

private:
    struct TFixup {
        TComponent* Holder; // the component whose definition holds the reference
        TObject* Instance;
        PPropInfo Prop;
        String Path;
    };

    void ReadLevel(const TFormObject& Definition);
    void SetRootName(const String& Name);
    void ReadComponent(const TFormObject& Node);
    TComponent* CreateChild(const TFormObject& Node);
    void StartLoading(TComponent* Component);
    void ReadProperties(TObject* Instance, const std::vector<TFormProperty>& Properties);
    void ReadProperty(TObject* Instance, const TFormProperty& Property);
    void SetPropertyValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName);
    void SetObjectValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName);
    void SetMethodValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value);
    void ReadStrings(TStrings* Strings, const TFormValue& Value);
    void ReadCollection(TCollection* Collection, const TFormValue& Value);
    void ResolveFixups();
    void FinishLoading();
    void Abandon();

    std::vector<TFormObject> FDefinitions;
    const TFormObject* FCurrent = nullptr;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    TComponent* FHolder = nullptr;
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
};
