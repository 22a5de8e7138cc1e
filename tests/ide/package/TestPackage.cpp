// The test package: the engine's dialogs register themselves (mlDialog), and the unit TestReg
// registers a component of its own with a component editor, a property editor, a palette icon
// and an expert that adds a menu item.
#include "ide/DsgnIntf.h"
#include "ide/ExptIntf.h"
#include "ide/LibIntf.h"
#include "ide/Packages.h"

#include "engine/mlDialog.h"

#include "vcl/Palette.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace {

// A non-visual component with a caption and a list.
class TTestGadget : public TComponent {
    VCL_CLASS(TTestGadget, TComponent)
public:
    explicit TTestGadget(TComponent* AOwner) : TComponent(AOwner), FItems(new TStringList) {}
    ~TTestGadget() override { FItems->Free(); }
    String Caption;
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }

private:
    TStringList* FItems;
};

VCL_IMPLEMENT_CLASS(TTestGadget);

void TTestGadget::DeclareProperties(TClassInfo& c)
{
    c.Property("Caption", &TTestGadget::Caption, &TTestGadget::Caption);
    c.Property("Items", &TTestGadget::Items, &TTestGadget::SetItems);
}

// Two verbs; each writes its number into the caption and tells the designer.
class TGadgetEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    Integer GetVerbCount() override { return 2; }
    String GetVerb(Integer Index) override { return Index == 0 ? "&First verb..." : "&Second verb..."; }
    void ExecuteVerb(Integer Index) override
    {
        SetStrProp(Component(), "Caption", "verb " + IntToStr(Index));
        Designer()->Modified();
    }
};

// The list opens a dialog ("...") that here fills it at once.
class TGadgetItemsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override
    {
        return (TClassProperty::GetAttributes() + TPropertyAttributes{paDialog}) - TPropertyAttributes{paSubProperties};
    }
    void Edit() override
    {
        auto* Items = dynamic_cast<TStrings*>(GetObjectValue());
        Items->SetText("edited in the dialog");
        Modified();
    }
};

// An add-in that puts "Test &Expert" third under the Tools menu while it lives.
class TTestExpert : public TIExpert {
public:
    TTestExpert()
    {
        if (!ToolServices)
            return;
        TInterfaceRef<TIMainMenuIntf> Menu(ToolServices->GetMainMenu());
        if (!Menu)
            return;
        TInterfaceRef<TIMenuItemIntf> Tools(Menu->FindMenuItem("ToolsMenu"));
        if (Tools)
            FItem = Tools->InsertItem(2, "Test &Expert", "TestExpertItem", "", scNone, 0, 0,
                                      TIMenuFlags{mfEnabled, mfVisible},
                                      [](TIMenuItemIntf* Item) { Item->SetCaption("Test &Expert (clicked)"); });
    }
    ~TTestExpert() override
    {
        if (FItem) {
            FItem->DestroyMenuItem();
            FItem->Release();
        }
    }
    String GetName() override { return "Test Expert"; }
    String GetAuthor() override { return "tests"; }
    String GetComment() override { return String(); }
    String GetPage() override { return String(); }
    HICON GetGlyph() override { return 0; }
    TExpertStyle GetStyle() override { return esAddIn; }
    TExpertState GetState() override { return {}; }
    String GetIDString() override { return "Tests.TestExpert"; }
    String GetMenuText() override { return String(); }
    void Execute() override {}

private:
    TIMenuItemIntf* FItem = nullptr;
};

namespace TestReg {
void Register()
{
    RegisterComponents("Test", {TTestGadget::StaticClass()});
    RegisterComponentEditor(TTestGadget::StaticClass(), ComponentEditorClass<TGadgetEditor>);
    RegisterPropertyEditor(TypeInfo<TStrings*>(), TTestGadget::StaticClass(), "Items",
                           PropertyEditorClass<TGadgetItemsProperty>);
    TBitmap Icon;
    Icon.SetSize(24, 24);
    for (Integer Y = 4; Y < 20; ++Y)
        for (Integer X = 4; X < 20; ++X)
            Icon.SetPixel(X, Y, 0xFF2060C0);
    PaletteImages().RegisterPaletteImage(TTestGadget::StaticClass(), Icon);
    RegisterLibraryExpert(new TTestExpert);
}
} // namespace TestReg

} // namespace

IDE_PACKAGE("Test package", IDE_PACKAGE_EDITION, {{"mlDialog", &mlDialog::Register}, {"TestReg", &TestReg::Register}})
