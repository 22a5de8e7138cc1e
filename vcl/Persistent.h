// TPersistent: objects that can be assigned to one another and streamed through their published
// properties.
#pragma once

#include "vcl/TypInfo.h"

#include <memory>

// The basic event: a handler that takes the object that fired it.
VCL_EVENT(TNotifyEvent, TObject*);

class TFiler;
struct TKeptFormData;

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)
public:
    TPersistent();
    ~TPersistent() override;
    // Copies Source into this object. The default asks Source to assign itself (AssignTo) and
    // raises EConvertError "Cannot assign a %s to a %s" when neither side knows how.
    virtual void Assign(TPersistent* Source);
    // The name a designer shows for this object ("Form1.Button1.Font").
    virtual String GetNamePath() const;
    // What the reader recorded of the form definition read into this object, to write it back as
    // it was (vcl/Filer.h); nullptr for an object not read from one.
    const TKeptFormData* KeptFormData() const { return FKeptFormData.get(); }

protected:
    friend class TReader;
    friend class TWriter;

    virtual void AssignTo(TPersistent* Dest);
    // Declares the data the object streams itself, beside its published properties, with
    // Filer->DefineProperty or DefineBinaryProperty (vcl/Filer.h). The default declares none.
    virtual void DefineProperties(TFiler* Filer);
    virtual TPersistent* GetOwner() const { return nullptr; }
    [[noreturn]] void AssignError(TPersistent* Source);

private:
    std::unique_ptr<TKeptFormData> FKeptFormData;
};
