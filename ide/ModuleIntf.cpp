/*
 * Gives tools access to one open module through interfaces that hold it only by a weak reference.
 * Each call goes through Live first, and once the module is gone or closed the call gives an empty
 * answer: "", 0, null or false. The module interface creates editor and form interfaces. The
 * editor interface creates readers and writers, and the form interface creates component
 * interfaces, all sharing the same weak reference. A writer builds the new unit text from a copy
 * taken when it was created and stores it in the unit when the writer is destroyed.
 */
#include "ide/ModuleIntf.h"

#include "ide/Environment.h"
#include "ide/FormDesigner.h"
#include "ide/Module.h"

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

using TModuleRef = std::weak_ptr<TIdeModule>;

// The raw pointer returned here outlives Held, so it stays valid only while some other owner still
// holds the module; callers use it only within the current call.
TIdeModule* Live(const TModuleRef& Module)
{
    std::shared_ptr<TIdeModule> Held = Module.lock();
    return Held && !Held->Closed() ? Held.get() : nullptr;
}

// Declared ahead because TComponentIntf::GetComponent creates interfaces for child components
// before this function's definition below.
TIComponentInterface* NewComponentInterface(const TModuleRef& Module, TComponent* Component);

class TEditReaderIntf : public TIEditReader {
public:
    explicit TEditReaderIntf(TModuleRef Module) : FModule(std::move(Module)) {}
    Integer GetText(Integer Position, char* Buffer, Integer Count) override
    {
        TIdeModule* Module = Live(FModule);
        // A dead module, a null buffer, a negative position or a count of zero or less all read
        // nothing and return 0.
        if (!Module || !Buffer || Position < 0 || Count <= 0)
            return 0;
        const String& Text = Module->Unit().Text();
        if (static_cast<std::size_t>(Position) >= Text.size())
            return 0;
        // For a 10-character text, Position 7 and Count 5 copy min(5, 3) = 3 characters and return
        // 3; no terminating null is written.
        const std::size_t Copied = std::min<std::size_t>(Count, Text.size() - Position);
        std::copy_n(Text.data() + Position, Copied, Buffer);
        return static_cast<Integer>(Copied);
    }

private:
    TModuleRef FModule;
};

class TEditWriterIntf : public TIEditWriter {
public:
    // Copies the unit's text now; all positions passed to the writer refer to this copy, not to
    // the live buffer. If the module is already dead the copy stays empty.
    explicit TEditWriterIntf(TModuleRef Module) : FModule(std::move(Module))
    {
        if (TIdeModule* M = Live(FModule))
            FOriginal = M->Unit().Text();
    }
    ~TEditWriterIntf() override
    {
        TIdeModule* Module = Live(FModule);
        // Adds the rest of the copy after the cursor, then replaces the unit's text; SetText marks
        // the buffer modified and fires its OnChange. A spoilt writer changes nothing.
        if (!Module || FSpoilt)
            return;
        FResult.append(FOriginal, FCursor, String::npos);
        Module->Unit().SetText(FResult);
    }

    // Copies the original text between the cursor and Position into the result. With "abcdef":
    // CopyTo(2) gives "ab", DeleteTo(4) skips "cd", Insert("X") gives "abX", and destruction
    // appends "ef", giving "abXef".
    bool CopyTo(Integer Position) override
    {
        const std::size_t Target = Checked(Position);
        FResult.append(FOriginal, FCursor, Target - FCursor);
        FCursor = Target;
        return true;
    }
    bool DeleteTo(Integer Position) override
    {
        // Moves the cursor without copying, so the original text it passes over is dropped.
        FCursor = Checked(Position);
        return true;
    }
    bool Insert(const String& Text) override
    {
        if (FSpoilt)
            return false;
        FResult += Text;
        return true;
    }
    // This is the position in the original text, not in the result being built.
    Integer CurrentPos() override { return static_cast<Integer>(FCursor); }

private:
    // Position clamped to the end of the text; a position before the cursor spoils the writer.
    std::size_t Checked(Integer Position)
    {
        if (FSpoilt)
            throw EEditWriterError("The edit writer was spoilt by an earlier error");
        if (Position < 0 || static_cast<std::size_t>(Position) < FCursor) {
            FSpoilt = true;
            throw EEditWriterError(Format("Edit writer: position %d lies before the writer's position %d",
                                          {Position, static_cast<Integer>(FCursor)}));
        }
        // A position past the end is clamped, so CopyTo(1000) on a 6-character text copies only up
        // to index 6.
        return std::min<std::size_t>(Position, FOriginal.size());
    }

    TModuleRef FModule;
    String FOriginal;
    String FResult;
    std::size_t FCursor = 0;
    bool FSpoilt = false;
};

class TEditorIntf : public TIEditorInterface {
public:
    explicit TEditorIntf(TModuleRef Module) : FModule(std::move(Module)) {}
    String FileName() override
    {
        TIdeModule* Module = Live(FModule);
        return Module ? Module->UnitFile() : String();
    }
    Integer LinesInBuffer() override
    {
        TIdeModule* Module = Live(FModule);
        return Module ? Module->Unit().LineCount() : 0;
    }
    // Returns null when the module is dead; otherwise each call creates a new object.
    TIEditReader* CreateReader() override { return Live(FModule) ? new TEditReaderIntf(FModule) : nullptr; }
    TIEditWriter* CreateWriter() override { return Live(FModule) ? new TEditWriterIntf(FModule) : nullptr; }

private:
    TModuleRef FModule;
};

class TComponentIntf : public TIComponentInterface {
public:
    TComponentIntf(TModuleRef Module, TComponent* Component) : FModule(std::move(Module)), FComponent(Component) {}

    String GetComponentType() override
    {
        TComponent* C = Component();
        return C ? C->ClassName() : String();
    }
    TComponent* GetComponentHandle() override { return Component(); }
    Integer GetComponentCount() override { return static_cast<Integer>(Children().size()); }
    TIComponentInterface* GetComponent(Integer Index) override
    {
        const std::vector<TComponent*> List = Children();
        if (Index < 0 || Index >= static_cast<Integer>(List.size()))
            return nullptr;
        return NewComponentInterface(FModule, List[Index]);
    }
    bool Select() override
    {
        TFormDesigner* Designer = DesignerOf();
        TComponent* C = Component();
        if (!Designer || !C)
            return false;
        Designer->SelectComponent(C);
        // Returns true only if the designer actually selected this component.
        return Designer->GetSelection() == C;
    }

private:
    TFormDesigner* DesignerOf() const
    {
        TIdeModule* Module = Live(FModule);
        return Module ? Module->Designer() : nullptr;
    }
    // The component while it is still the root or one of the root's components.
    TComponent* Component() const
    {
        // FComponent is used only while it is still the designer's root or is owned by the
        // designer, so a component the designer no longer holds makes every method answer empty.
        TFormDesigner* Designer = DesignerOf();
        if (!Designer || (FComponent != Designer->GetRoot() && !Designer->OwnsComponent(FComponent)))
            return nullptr;
        return FComponent;
    }
    std::vector<TComponent*> Children() const
    {
        std::vector<TComponent*> List;
        TComponent* C = Component();
        if (!C)
            return List;
        TComponent* Root = DesignerOf()->GetRoot();
        // The root lists every component it owns. A windowed control lists only those child
        // controls whose owner is the root. Any other component has no children.
        if (C == Root) {
            for (Integer I = 0; I < Root->ComponentCount(); ++I)
                List.push_back(Root->Components(I));
        } else if (auto* Win = dynamic_cast<TWinControl*>(C)) {
            for (Integer I = 0; I < Win->ControlCount(); ++I)
                if (Win->Controls(I)->Owner() == Root)
                    List.push_back(Win->Controls(I));
        }
        return List;
    }

    TModuleRef FModule;
    TComponent* FComponent;
};

TIComponentInterface* NewComponentInterface(const TModuleRef& Module, TComponent* Component)
{
    return Component ? new TComponentIntf(Module, Component) : nullptr;
}

class TFormIntf : public TIFormInterface {
public:
    explicit TFormIntf(TModuleRef Module) : FModule(std::move(Module)) {}

    TIComponentInterface* GetFormComponent() override
    {
        TFormDesigner* Designer = DesignerOf();
        return Designer ? NewComponentInterface(FModule, Designer->GetRoot()) : nullptr;
    }
    TIComponentInterface* FindComponent(const String& Name) override
    {
        TFormDesigner* Designer = DesignerOf();
        if (!Designer)
            return nullptr;
        TComponent* Root = Designer->GetRoot();
        // Compares the root's own name, ignoring case, before searching its components; a name
        // that matches nothing gives null.
        return NewComponentInterface(FModule, SameText(Root->Name(), Name) ? Root : Root->FindComponent(Name));
    }
    TIComponentInterface* CreateComponent(TIComponentInterface* Container, const String& TypeName, Integer X,
                                          Integer Y, Integer W, Integer H) override
    {
        TFormDesigner* Designer = DesignerOf();
        if (!Designer)
            return nullptr;
        TComponent* Parent = Container ? Container->GetComponentHandle() : nullptr;
        TComponent* Created = Designer->CreateComponent(FindClass(TypeName), Parent, X, Y, W, H);
        return NewComponentInterface(FModule, Created);
    }

private:
    TFormDesigner* DesignerOf() const
    {
        TIdeModule* Module = Live(FModule);
        return Module ? Module->Designer() : nullptr;
    }
    TModuleRef FModule;
};

class TModuleIntf : public TIModuleInterface {
public:
    explicit TModuleIntf(TModuleRef Module) : FModule(std::move(Module)) {}

    TIEditorInterface* GetEditorInterface() override { return Live(FModule) ? new TEditorIntf(FModule) : nullptr; }
    TIFormInterface* GetFormInterface() override
    {
        TIdeModule* Module = Live(FModule);
        // A form interface exists only for a module whose form has a designer.
        return Module && Module->Designer() ? new TFormIntf(FModule) : nullptr;
    }
    bool Save() override
    {
        TIdeModule* Module = Live(FModule);
        if (!Module)
            return false;
        // Failures are reported through the environment and returned as false, so the caller never
        // sees the exception.
        try {
            Module->Environment().SaveModule(*Module);
            return true;
        } catch (const Exception& E) {
            Module->Environment().ReportError(E.Message());
            return false;
        }
    }
    bool AddNotifier(TIModuleNotifier* Notifier) override
    {
        TIdeModule* Module = Live(FModule);
        if (!Module || !Notifier)
            return false;
        // Returns true even when the module ignores the notifier because it is already registered.
        Module->AddNotifier(Notifier);
        return true;
    }
    bool RemoveNotifier(TIModuleNotifier* Notifier) override
    {
        TIdeModule* Module = Live(FModule);
        if (!Module)
            return false;
        Module->RemoveNotifier(Notifier);
        return true;
    }

private:
    TModuleRef FModule;
};

} // namespace

// Keeps only a weak reference, so the interface never keeps the module alive.
TIModuleInterface* NewModuleInterface(const std::shared_ptr<TIdeModule>& Module)
{
    return Module ? new TModuleIntf(Module) : nullptr;
}
