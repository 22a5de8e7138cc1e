// Helpers of the engine tests that work on real forms and controls: placing components, finding
// a store line by its key, and the probe classes whose properties fail or name files.
#pragma once

#include "EngineTestSupport.h"

#include "vcl/Forms.h"

#include <stdexcept>

// Creates a component of class T owned by Owner, named Name, shown on Parent when it is a control.
template <class T> T* Place(TComponent* Owner, const String& Name, TWinControl* Parent = nullptr)
{
    T* Comp = new T(Owner);
    Comp->SetName(Name);
    if constexpr (std::is_base_of_v<TControl, T>)
        if (Parent)
            Comp->SetParent(Parent);
    return Comp;
}

inline TOwned<TForm> MakeForm(const String& Name = "Form1")
{
    InitApplication();
    TOwned<TForm> Form(new TForm(nullptr, CreateNew));
    Form->SetName(Name);
    return Form;
}

// The first line of Store that begins with Key followed by the delimiter (written '|'), or
// "(none)".
inline String LineOf(const TStrings* Store, const String& Key)
{
    for (Integer I = 0; I < Store->Count(); ++I)
        if (Store->Strings(I).rfind(Key + '\t', 0) == 0) {
            String Line = Store->Strings(I);
            for (char& C : Line)
                if (C == '\t')
                    C = '|';
            return Line;
        }
    return "(none)";
}

// Whether some line of Store begins with Prefix.
inline bool HasLineStartingWith(const TStrings* Store, const String& Prefix)
{
    for (Integer I = 0; I < Store->Count(); ++I)
        if (Store->Strings(I).rfind(Prefix, 0) == 0)
            return true;
    return false;
}

// A component whose Caption getter or setter fails on demand, beside a working Hint and Font.
class TFaultyProbe : public TControl {
    VCL_CLASS(TFaultyProbe, TControl)
public:
    using TControl::TControl;
    bool FailReading = false;
    bool FailWriting = false;
    bool FailFont = false;
    String ProbeCaption() const
    {
        if (FailReading)
            throw EInvalidOperation("caption cannot be read");
        return Caption();
    }
    void SetProbeCaption(const String& Value)
    {
        if (FailWriting)
            throw EInvalidOperation("caption cannot be written");
        SetCaption(Value);
    }
    void SetProbeFont(TFont* Value)
    {
        if (FailFont)
            throw EInvalidOperation("font cannot be written");
        SetFont(Value);
    }
};

// A component publishing properties that name files, folders, keys and programs, beside display
// texts.
class TPathProbe : public TComponent {
    VCL_CLASS(TPathProbe, TComponent)
public:
    using TComponent::TComponent;
    String FileName, InitialDir, DefaultExt, HelpFile, SubKey, StorageFile, LTFFile, LTFEditor, FieldName;
    String Title, Filter;
};
