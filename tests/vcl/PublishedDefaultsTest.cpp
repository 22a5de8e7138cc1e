// A published default is what the writer leaves out, so it must be the value a new instance
// has: otherwise a value a form file holds that equals the constructor's is dropped on saving
// and read back as the published default (a white form turning grey).
#include "FormClassesTestSupport.h"
#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Db.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// The classes a developer places on a form, and the roots.
const char* const Classes[] = {
    "TAction", "TActionList", "TBevel", "TBitBtn", "TButton", "TCheckBox", "TColorDialog", "TComboBox",
    "TDataModule", "TDataSource", "TDrawGrid", "TEdit", "TFindDialog", "TFontDialog", "TForm", "TFrame",
    "TGroupBox", "THotKey", "TImage", "TImageList", "TLabel", "TLabeledEdit", "TListBox", "TListView",
    "TMainMenu", "TMemo", "TMenuItem", "TOpenDialog", "TOpenPictureDialog", "TPageControl", "TPaintBox",
    "TPanel", "TPopupMenu", "TPrintDialog", "TPrinterSetupDialog", "TProgressBar", "TRadioButton",
    "TRadioGroup", "TReplaceDialog", "TSaveDialog", "TSavePictureDialog", "TScrollBar", "TScrollBox", "TShape",
    "TSpeedButton", "TSplitter", "TStaticText", "TStatusBar", "TStringGrid", "TTabSheet", "TTimer",
    "TToolBar", "TToolButton", "TTrackBar", "TTreeView", "TUpDown",
};

// A list's ItemHeight is its font's line height unless its owner draws it, as on the platform,
// whose designer writes that measured height.
bool IsMeasured(PPropInfo Prop)
{
    return Prop->Name == "ItemHeight";
}

TEST(PublishedDefaults, EveryClassPublishesTheValuesItsConstructorSets)
{
    RegisterFormClasses();
    RegisterDb();
    std::unique_ptr<TForm, TFreeDeleter> Owner(new TForm(nullptr, 0));
    std::vector<String> Mismatches;
    for (const char* Name : Classes) {
        SCOPED_TRACE(Name);
        TComponent* Instance = CreateComponent(FindClass(Name), Owner.get());
        for (PPropInfo Prop : GetPropList(Instance, tkOrdinal)) {
            if (!Prop->HasDefault || !Prop->IsWritable() || !Prop->IsStored(Instance) || IsMeasured(Prop))
                continue;
            const Int64 Value = GetOrdProp(Instance, Prop);
            if (Value != Prop->DefaultValue)
                Mismatches.push_back(String(Name) + "." + Prop->Name + ": published " + IntToStr(Prop->DefaultValue) +
                                     ", made with " + IntToStr(Value));
        }
        Instance->Free();
    }
    EXPECT_TRUE(Mismatches.empty()) << [&] {
        String All;
        for (const String& M : Mismatches)
            All += M + "\n";
        return All;
    }();
}

} // namespace
