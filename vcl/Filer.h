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
//
// Defined properties: data an object streams itself (a picture's image, "Picture.Data") is
// declared in its DefineProperties (vcl/Persistent.h). The writer writes what each object defines
// after its published properties; the reader hands a property that is not published to the
// definitions of the object it names ("Picture.Data" is the "Data" of the Picture object). A
// failure inside a definition's reading raises EReadError "Error reading Image1.Picture.Data: ...".
//
// Errors and what the framework does not know: a TReader with an OnError handler asks it about
// each error while reading a property or creating an object; a property's error names the
// component and the property ("Error reading Panel1.Color: Invalid property value"). A handler
// that marks the error handled makes the reader skip that property or that object (with its
// children) and go on; a set with a member the type lacks keeps the members it knows applied. A
// reader with KeepUnknown loses nothing instead: an object of a class the framework does not know
// becomes a placeholder (vcl/Placeholders.h) that keeps its definition; a property that does not
// exist, whose value its object refuses or whose reference names no component of the right class
// is kept on its component or collection item (TKeptFormData), and the handler still hears of
// each (of a handler the root lacks only not: a host that opens a form has none); an object that cannot be placed (an inherited one without its
// ancestor, one inside a component that takes no such children) is kept on the component whose
// definition holds it. A root read into an instance of another class (a host's TForm for a
// developer's TForm1) keeps the class name it was read with.
//
// Writing back what was read: a reader records, for each component and
// collection item it reads, the definition's properties in their order and stored form, and for
// a component its flags ("inherited", "inline", a child position) and its place among its
// container's children; once everything is loaded it notes what the writer would write of each
// (NoteLoadedState). The writer writes such an object from its record: the properties in the
// order read, each as it was read while its value is what it was once loaded (an explicit
// default, a size the framework recomputed from its own fonts, a value it clamped), the new value
// where it changed since, the properties set since inserted where the designer's published order
// puts them; kept properties and children where they stood, its children in the order read. An
// object made in code is written by the designer's rules above.
//
// Descendants: WriteDescendent writes a root against an ancestor instance (a form of the ancestor
// class read from the ancestor's definition): the root and every component the ancestor has by
// name are written as "inherited", with only the properties whose values differ from the
// ancestor's, and the components the ancestor lacks as ordinary objects. Read after the
// ancestor's definition (InitInheritedComponent, TReader with both definitions), it gives the
// descendant back.
#pragma once

#include "vcl/Component.h"
#include "vcl/FormData.h"

#include <functional>
#include <optional>
#include <vector>

class TCollection;
class TStream;
class TStrings;
class TReader;
class TWriter;

// What a reader recorded of the definition it read into an object, so that the writer gives that definition back: the
// properties in their order and stored form, and for a component its flags and its place among
// its container's children.
struct TKeptFormData {
    // The class the definition names, when the object is of another.
    String ClassName;
    // A placeholder: every property and child is kept as data.
    bool Placeholder = false;
    // The definition was read into this object; the writer writes it from this record.
    bool Recorded = false;
    TFilerFlags Flags;
    TFormValue ChildPos;
    // The index of the component's definition among its container's children.
    size_t Position = String::npos;
    // The definition's properties as read, in their order. Refused is one the object could not
    // take (no such property, a value it refused, a reference that names nothing), kept as data.
    struct TProperty {
        TFormProperty Property;
        bool Refused = false;
    };
    std::vector<TProperty> Properties;
    // What the writer wrote of the object once it was loaded (the designer's rules): a property
    // whose value is still the same is written as it was read.
    std::optional<std::vector<TFormProperty>> Loaded;
    // The places of its children among the definition's, in the order they were written once it
    // was loaded: while they are still in that order, they are written in the order read.
    std::vector<size_t> LoadedChildOrder;
    // Children kept as data, each with its index among the definition's children.
    struct TChild {
        size_t Position;
        TFormObject Object;
    };
    std::vector<TChild> Children;
};

VCL_EVENT(TReaderError, TReader*, const String&, bool&);

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler {
public:
    virtual ~TFiler() = default;
    // The component whose definition is read or written.
    TComponent* Root() const { return FRoot; }
    // The component that component references and event handlers are looked up in.
    TComponent* LookupRoot() const { return FLookupRoot; }

    // Called from DefineProperties. A property holding one value, read with TReader::ReadValue
    // (or ReadInteger, ReadString, ReadBoolean) and written with one TWriter::WriteValue; written
    // only when HasData. A write procedure must also write the empty state (a descendant that
    // cleared what its ancestor has).
    virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                                bool HasData) = 0;
    // As DefineProperty, for a binary value: ReadData reads the value's bytes from a stream
    // positioned at their start, WriteData writes them.
    virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                      bool HasData) = 0;

protected:
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
};

class TWriter : public TFiler {
public:
    // Writes Root and its children into Tree(), replacing what was there.
    void WriteRootComponent(TComponent* Root);
    // Writes Root as a descendant of Ancestor (see above); Ancestor nullptr is WriteRootComponent.
    void WriteDescendent(TComponent* Root, TComponent* Ancestor);
    // Writes Component as a child of the object being written; GetChildren calls it back.
    void WriteComponent(TComponent* Component);
    // Writes Instance's class, name, properties and children into the object being written: the
    // default of TComponent::WriteState.
    void WriteData(TComponent* Instance);

    // The value of the defined property being written; EWriteError when it gets a second one.
    void WriteValue(TFormValue Value);
    void WriteInteger(Int64 Value) { WriteValue(TFormValue::IntValue(Value)); }
    void WriteString(const String& Value) { WriteValue(TFormValue::StringValue(Value)); }
    void WriteBoolean(bool Value) { WriteValue(TFormValue::IdentValue(Value ? "True" : "False")); }

    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    const TFormObject& Tree() const { return FTree; }

    // Notes in the record of each of Components (read into Root from a definition) what the
    // writer writes of it now, once it is loaded: what differs from that later was set since.
    void NoteLoadedState(TComponent* Root, const std::vector<TComponent*>& Components);

private:
    // A property an object defined: its name, whether it has data, and how to get its value.
    struct TDefinition {
        String Name;
        bool HasData;
        std::function<TFormValue()> Value;
    };

    void WriteProperties(TObject* Instance, TObject* Ancestor, const String& Prefix, std::vector<TFormProperty>& Out);
    void WriteProperty(TObject* Instance, TObject* Ancestor, PPropInfo Prop, const String& Prefix,
                       std::vector<TFormProperty>& Out);
    void WriteObjectProperty(TObject* Instance, TObject* Ancestor, PPropInfo Prop, const String& Name,
                             std::vector<TFormProperty>& Out);
    void WriteDefinedProperties(TPersistent* Instance, TPersistent* Ancestor, const String& Prefix,
                                std::vector<TFormProperty>& Out);
    std::vector<TFormProperty> OwnProperties(TComponent* Instance, TComponent* Ancestor);
    static std::vector<TFormProperty> FromRecord(const TKeptFormData* Kept, std::vector<TFormProperty> Current,
                                                 bool SinceLoaded);
    std::vector<size_t> ChildPositions(TComponent* Instance);
    static void OrderAsRead(const TKeptFormData* Kept, std::vector<TFormObject>& Children,
                            const std::vector<size_t>& Positions);
    static void MergeKeptChildren(const TKeptFormData* Kept, std::vector<TFormObject>& Children);
    std::vector<TDefinition> Definitions(TPersistent* Instance);
    TFormValue DefinedValue(const String& Name, const TWriterProc& WriteData);
    std::optional<TFormValue> ReferenceValue(TObject* Obj, bool OfAncestor) const;
    TComponent* AncestorOf(TComponent* Instance) const;
    TFormValue CollectionValue(TCollection* Collection);

    TFormObject FTree;
    TFormObject* FCurrent = nullptr;
    TComponent* FAncestorRoot = nullptr;
    // The sub-objects being written, so that a sub-object that leads back to itself ends there.
    std::vector<const TObject*> FPath;
    // While an object's DefineProperties runs: where its definitions go.
    std::vector<TDefinition>* FCollectedDefinitions = nullptr;
    // While a defined property's WriteData runs: the value it writes.
    std::optional<TFormValue>* FDefinedValue = nullptr;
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

    // Keeps what the framework does not know instead of failing (see above).
    bool KeepUnknown = false;
    // Asked about each error while reading a property or creating an object: (reader, message,
    // handled). Not asked about what KeepUnknown keeps.
    TReaderError OnError;

    // The value of the defined property being read; EReadError when there is none left, or for
    // a value of another type.
    const TFormValue& ReadValue();
    Int64 ReadInteger();
    String ReadString();
    bool ReadBoolean();

    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

private:
    // Where a property came from: its definition's property list, its index there, and the
    // object that keeps it when it cannot be read.
    struct TSource {
        const std::vector<TFormProperty>* Properties = nullptr;
        size_t Index = 0;
        TPersistent* KeepOn = nullptr;
    };
    struct TFixup {
        TComponent* Holder; // the component whose definition holds the reference
        TObject* Instance;
        PPropInfo Prop;
        String Path;
        TSource Source;
    };

    void ReadLevel(const TFormObject& Definition);
    void SetRootName(const String& Name);
    void ReadComponent(const TFormObject& Node, size_t Position);
    TComponent* CreateChild(const TFormObject& Node);
    void StartLoading(TComponent* Component);
    void ReadChildren(TComponent* Instance, const TFormObject& Node);
    void ReadProperties(TObject* Instance, const std::vector<TFormProperty>& Properties, TPersistent* KeepOn);
    void ReadProperty(TObject* Instance, const TFormProperty& Property);
    // An error while reading: kept (true), handled by OnError (true) or to be raised (false).
    bool Keep(const TSource& Source);
    bool Handled(const String& Message);
    String PropertyError(const String& Property, const String& Message) const;
    TKeptFormData& Record(TPersistent* Object, const std::vector<TFormProperty>& Properties);
    void KeepChild(TComponent* Container, const TFormObject& Node, size_t Position);
    static TKeptFormData& KeptData(TPersistent* Object);
    void ReadDefinedProperty(TObject* Instance, const String& Name, const TFormProperty& Property);
    void SetPropertyValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName);
    void SetObjectValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName);
    void SetMethodValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value);
    void ReadStrings(TStrings* Strings, const TFormValue& Value);
    void ReadCollection(TCollection* Collection, const TFormValue& Value);
    void ResolveFixups();
    void FinishLoading();
    void Abandon();

    std::vector<TFormObject> FDefinitions;
    // The property being read, for a fixup to know where it came from.
    TSource FSource;
    // The component whose children are being read.
    TComponent* FContainer = nullptr;
    const TFormObject* FCurrent = nullptr;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    TComponent* FHolder = nullptr;
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;

    // The defined property being looked for, while an object's DefineProperties runs.
    struct TDefinedRead {
        const String& Name;
        const TFormValue& Value;
        bool Found = false;
        bool ValueTaken = false;
    };
    TDefinedRead* FDefined = nullptr;
};
