// EditIntf: the modules of the files open in the environment: the editor buffer of a unit with
// its readers and writers, the unit's form with its components, and the module notifiers.
//
// A module interface stays a valid object as long as someone holds it; once its file is closed
// (or closed and opened again, which makes a new module) it is inert: it returns null and false
// and its notifiers hear nothing more. The interfaces of the editor, the form and the components
// of a module go inert with it, and so does the interface of a component that was deleted.
//
// Editor buffers hold the unit's text as bytes (UTF-8, line breaks as in the file). Positions are
// byte offsets from 0.
#pragma once

#include "ide/VirtIntf.h"

class TComponent;
class TIEditorInterface;
class TIFormInterface;
class TIComponentInterface;

// What happened to a module, as its notifiers hear it.
enum TNotifyCode {
    ncModuleDeleted, ncModuleRenamed, ncEditorModified, ncFormModified, ncEditorSelected, ncFormSelected,
    ncBeforeSave, ncAfterSave, ncFormSaving, ncProjResModified
};

// The environment keeps no reference to a registered notifier: its owner removes it before
// freeing it (removing it from an inert module does nothing).
class TIModuleNotifier : public TInterface {
public:
    virtual void Notify(TNotifyCode NotifyCode) = 0;
    // A component of the module's form got a new name. A component created gets OldName "", one
    // deleted NewName "".
    virtual void ComponentRenamed(TComponent* Component, const String& OldName, const String& NewName) = 0;
};

class TIModuleInterface : public TInterface {
public:
    virtual TIEditorInterface* GetEditorInterface() = 0;
    // Null for a unit without a form.
    virtual TIFormInterface* GetFormInterface() = 0;
    // Saves the module's files; false when the module is inert or the write failed.
    virtual bool Save() = 0;
    virtual bool AddNotifier(TIModuleNotifier* Notifier) = 0;
    virtual bool RemoveNotifier(TIModuleNotifier* Notifier) = 0;
};

// Reads the buffer as it is at each call.
class TIEditReader : public TInterface {
public:
    // Copies up to Count bytes from Position into Buffer; returns the bytes copied, 0 at the end.
    virtual Integer GetText(Integer Position, char* Buffer, Integer Count) = 0;
};

// A forward-only cursor over the buffer's text as it was when the writer was made. CopyTo keeps
// the text from the cursor up to Position, DeleteTo drops it (both stop at the end of the text),
// Insert adds text at the cursor. Releasing the writer puts the result, with the rest of the text
// after the cursor, in place of the buffer and marks the module modified. A Position before the
// cursor raises EEditWriterError and spoils the writer: it changes nothing any more, and its
// release leaves the buffer as it was.
class TIEditWriter : public TInterface {
public:
    virtual bool CopyTo(Integer Position) = 0;
    virtual bool DeleteTo(Integer Position) = 0;
    virtual bool Insert(const String& Text) = 0;
    // The cursor's offset in the original text.
    virtual Integer CurrentPos() = 0;
};

class TIEditorInterface : public TInterface {
public:
    // The unit's file (the source file of a C++ unit, not its header).
    virtual String FileName() = 0;
    virtual Integer LinesInBuffer() = 0;
    virtual TIEditReader* CreateReader() = 0;
    virtual TIEditWriter* CreateWriter() = 0;
};

class TIFormInterface : public TInterface {
public:
    // The root: the form or the data module.
    virtual TIComponentInterface* GetFormComponent() = 0;
    // The component of the form with that name (ignoring case), or null.
    virtual TIComponentInterface* FindComponent(const String& Name) = 0;
    // Creates a component of the registered class TypeName in design state, owned by the root,
    // with a designer name of its own ("Label1"), placed in Container (the root when null) at X,
    // Y with Width and Height; -1 for all four places it where the designer places new
    // components, with the size the class gives it. Declares its field in the unit and marks the
    // form modified. Raises when the class is unknown or its constructor raises; nothing is left
    // behind then.
    virtual TIComponentInterface* CreateComponent(TIComponentInterface* Container, const String& TypeName, Integer X,
                                                  Integer Y, Integer W, Integer H) = 0;
};

class TIComponentInterface : public TInterface {
public:
    virtual String GetComponentType() = 0;
    // The component object itself.
    virtual TComponent* GetComponentHandle() = 0;
    // The root's components are the components it owns, in their order; a control's are the
    // controls inside it that belong to the form; other components have none.
    virtual Integer GetComponentCount() = 0;
    virtual TIComponentInterface* GetComponent(Integer Index) = 0;
    // Selects the component in the form designer; true when done.
    virtual bool Select() = 0;
};

VCL_EXCEPTION(EEditWriterError, Exception);
