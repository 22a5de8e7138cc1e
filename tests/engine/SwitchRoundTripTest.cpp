// A -> B -> A over a form holding every kind of control the framework has: after switching to B
// no collected text still shows its language-A value, and back at A every published property of
// every component (and every node and item text) is exactly what it was.
#include "EngineFormSupport.h"
#include "engine/mlLngTLV.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Db.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtDlgs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using TSnapshot = std::map<String, String>;

// SnapshotProperty and SnapshotObject call each other, so this declaration lets SnapshotProperty
// recurse into objects it finds.
void SnapshotObject(const TObject* Object, const String& Path, TSnapshot& Out, std::set<const TObject*>& Seen);

// Writes one property into Out under Path. Class-typed values are turned into text by kind or
// walked further, floats go through FloatToStr, and every other kind is read through its string
// getter if it has one, else as an ordinal.
void SnapshotProperty(const TObject* Object, PPropInfo Prop, const String& Path, TSnapshot& Out,
                      std::set<const TObject*>& Seen)
{
    // Method-typed properties (event handlers) are left out.
    switch (Prop->Kind()) {
    case tkMethod:
        return;
    case tkClass: {
        TObject* Value = GetObjectProp(Object, Prop);
        // A component reference is recorded by name only, so a form property pointing at MainMenu1
        // gives "-> MainMenu1". The menu's own properties are recorded under its own name.
        if (auto* Comp = dynamic_cast<TComponent*>(Value))
            Out[Path] = "-> " + Comp->Name();
        else if (auto* Lines = dynamic_cast<TStrings*>(Value))
            Out[Path] = Lines->CommaText();
        else if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
            // The count is a key of its own so a changed number of items fails the comparison. For
            // example, StatusBar1.Panels.Count is "2", and its items follow as
            // StatusBar1.Panels[0]... and StatusBar1.Panels[1]...
            Out[Path + ".Count"] = IntToStr(Collection->Count());
            for (Integer I = 0; I < Collection->Count(); ++I)
                SnapshotObject(Collection->Items(I), Path + '[' + IntToStr(I) + ']', Out, Seen);
        } else if (Value)
            SnapshotObject(Value, Path, Out, Seen);
        // Other non-null objects are walked under the same path prefix, so their properties read
        // as Path.Sub.Prop.
        return;
    }
    case tkFloat:
        Out[Path] = FloatToStr(GetFloatProp(Object, Prop));
        return;
    default:
        // A property with neither a string nor an ordinal getter is not recorded.
        if (Prop->GetStr)
            Out[Path] = GetStrProp(Object, Prop);
        else if (Prop->GetOrd)
            Out[Path] = IntToStr(static_cast<Integer>(GetOrdProp(Object, Prop)));
        return;
    }
}

void SnapshotObject(const TObject* Object, const String& Path, TSnapshot& Out, std::set<const TObject*>& Seen)
{
    // Seen is shared across the whole snapshot. An object reached a second time is skipped, which
    // also stops cycles. The first path to reach an object is the one recorded, so both snapshots
    // must walk in the same order.
    if (!Seen.insert(Object).second)
        return;
    // Each published property extends the path, for example "Button1" plus Caption gives
    // "Button1.Caption".
    for (PPropInfo Prop : GetPropList(Object, tkAny))
        SnapshotProperty(Object, Prop, Path + '.' + Prop->Name, Out, Seen);
}

// Every published property of the form and of every component it owns but the language
// component (whose stores change by design), and the texts of tree nodes and list items.
TSnapshot Snapshot(const TComponent* Root)
{
    TSnapshot Out;
    std::set<const TObject*> Seen;
    // The form is walked first, under its own name, for example "frmAll.Caption".
    SnapshotObject(Root, Root->Name(), Out, Seen);
    for (Integer I = 0; I < Root->ComponentCount(); ++I) {
        const TComponent* Comp = Root->Components(I);
        if (Comp->Is<TmlCustomLang>())
            continue;
        SnapshotObject(Comp, Comp->Name(), Out, Seen);
        // Tree nodes and list items are not published properties, so their texts are recorded
        // directly by index. Node1 is "Letters" because it is the child added after "Documents".
        if (auto* Tree = dynamic_cast<const TTreeView*>(Comp))
            for (Integer N = 0; N < Tree->Items()->Count(); ++N)
                Out[Comp->Name() + ".Node" + IntToStr(N)] = Tree->Items()->Item(N)->Text();
        // A list item is recorded as its caption, a slash, then the comma text of its sub-items.
        if (auto* List = dynamic_cast<const TListView*>(Comp))
            for (Integer N = 0; N < List->Items()->Count(); ++N)
                Out[Comp->Name() + ".Item" + IntToStr(N)] =
                    List->Items()->Item(N)->Caption() + "/" + List->Items()->Item(N)->SubItems()->CommaText();
    }
    return Out;
}

// The form with one component of every kind, each with texts of its own.
struct TEveryControlForm {
    // Form is declared first, so it is built before Lang, which needs Form.get() as its owner.
    TOwned<TForm> Form = MakeForm("frmAll");
    // Lang is owned by the form and so appears among its components; Snapshot skips it by type.
    TmlLangTLV* Lang = new TmlLangTLV(Form.get());

    TEveryControlForm()
    {
        TForm* F = Form.get();
        F->SetCaption("Every control");
        F->SetHint("A form with every control");
        Lang->SetName("mlLang1");
        // Two languages give each store line a language-B field for the test to fill.
        Lang->SetNumLang(2);

        auto* Menu = Place<TMainMenu>(F, "MainMenu1");
        auto* FileMenu = Place<TMenuItem>(F, "mnuFile");
        FileMenu->SetCaption("&File");
        Menu->Items()->Add(FileMenu);
        auto* OpenItem = Place<TMenuItem>(F, "mnuOpen");
        OpenItem->SetCaption("&Open...");
        OpenItem->SetHint("Opens a file");
        FileMenu->Add(OpenItem);
        auto* Separator = Place<TMenuItem>(F, "mnuSep");
        Separator->SetCaption("-");
        FileMenu->Add(Separator);
        F->SetMenu(Menu);
        auto* Popup = Place<TPopupMenu>(F, "PopupMenu1");
        auto* CopyItem = Place<TMenuItem>(F, "mnuCopy");
        CopyItem->SetCaption("&Copy");
        Popup->Items()->Add(CopyItem);

        Place<TLabel>(F, "Label1", F)->SetCaption("&Name:");
        Place<TEdit>(F, "Edit1", F)->SetText("John");
        Place<TMemo>(F, "Memo1", F)->Lines()->SetText("first line\r\nsecond line\r\n");
        auto* Button = Place<TButton>(F, "Button1", F);
        Button->SetCaption("OK");
        Button->SetHint("Accept|Accepts the entries");
        Place<TCheckBox>(F, "CheckBox1", F)->SetCaption("Remember me");
        Place<TRadioButton>(F, "RadioButton1", F)->SetCaption("Option");
        auto* Group = Place<TGroupBox>(F, "GroupBox1", F);
        Group->SetCaption("Group");
        Place<TListBox>(F, "ListBox1", Group)->Items()->AddStrings(std::vector<String>{"alpha", "beta"});
        auto* Combo = Place<TComboBox>(F, "ComboBox1", Group);
        Combo->Items()->AddStrings(std::vector<String>{"Red", "Green", "Blue"});
        Combo->SetItemIndex(1);

        Place<TPanel>(F, "Panel1", F)->SetCaption("Panel");
        Place<TBevel>(F, "Bevel1", F)->SetHint("A bevel");
        Place<TImage>(F, "Image1", F)->SetHint("A picture");
        Place<TSplitter>(F, "Splitter1", F)->SetHint("Drag me");
        Place<TPaintBox>(F, "PaintBox1", F)->SetHint("Painted");
        auto* Radio = Place<TRadioGroup>(F, "RadioGroup1", F);
        Radio->SetCaption("Size");
        Radio->Items()->AddStrings(std::vector<String>{"Small", "Large"});
        Radio->SetItemIndex(0);
        Place<TTimer>(F, "Timer1");
        Place<TImageList>(F, "ImageList1");

        Place<TBitBtn>(F, "BitBtn1", F)->SetCaption("&Close");
        Place<TSpeedButton>(F, "SpeedButton1", F)->SetCaption("B");

        auto* Bar = Place<TStatusBar>(F, "StatusBar1", F);
        Bar->Panels()->Add()->SetText("Ready");
        Bar->Panels()->Add()->SetText("Line 1");
        auto* Tools = Place<TToolBar>(F, "ToolBar1", F);
        auto* Tool = Place<TToolButton>(F, "ToolButton1", Tools);
        Tool->SetCaption("New");
        Tool->SetHint("New file");
        auto* Pages = Place<TPageControl>(F, "PageControl1", F);
        auto* Page = Place<TTabSheet>(F, "TabSheet1");
        // The tab sheet is created without a parent and joined to the page control here.
        Page->SetPageControl(Pages);
        Page->SetCaption("General");
        Place<TUpDown>(F, "UpDown1", F)->SetHint("Up or down");
        Place<TProgressBar>(F, "ProgressBar1", F)->SetHint("Progress");
        auto* Tree = Place<TTreeView>(F, "TreeView1", F);
        TTreeNode* Root = Tree->Items()->Add(nullptr, "Documents");
        Tree->Items()->AddChild(Root, "Letters");
        Tree->Items()->Add(nullptr, "Pictures");
        auto* List = Place<TListView>(F, "ListView1", F);
        List->SetViewStyle(vsReport);
        List->Columns()->Add()->SetCaption("Name");
        List->Columns()->Add()->SetCaption("Size");
        TListItem* Item = List->Items()->Add();
        Item->SetCaption("readme.txt");
        Item->SubItems()->Add("1 KB");

        Place<TDrawGrid>(F, "DrawGrid1", F)->SetHint("Drawn cells");
        Place<TStringGrid>(F, "StringGrid1", F)->SetHint("Text cells");

        auto* Table = Place<TDataSet>(F, "Table1");
        auto* Field = Place<TStringField>(F, "Table1Name");
        Field->SetFieldName("Name");
        // Display labels give the stDisplayLabels store lines to translate.
        Field->SetDisplayLabel("Customer");
        Field->SetDataSet(Table);
        auto AddField = [&](TField* Other, const String& FieldName, const String& Label) {
            Other->SetFieldName(FieldName);
            Other->SetDisplayLabel(Label);
            Other->SetDataSet(Table);
        };
        AddField(Place<TIntegerField>(F, "Table1Count"), "Count", "Quantity");
        AddField(Place<TFloatField>(F, "Table1Price"), "Price", "Unit price");
        AddField(Place<TBooleanField>(F, "Table1Paid"), "Paid", "Paid");
        AddField(Place<TDateTimeField>(F, "Table1Date"), "Date", "Ordered on");
        Place<TDataSource>(F, "DataSource1");

        auto* Open = Place<TOpenDialog>(F, "OpenDialog1");
        Open->SetTitle("Open a document");
        Open->SetFilter("Text files (*.txt)|*.txt");
        Open->SetFileName("/home/user/readme.txt");
        Open->SetInitialDir("/home/user");
        Open->SetDefaultExt("txt");
        Place<TSaveDialog>(F, "SaveDialog1")->SetTitle("Save the document");
        Place<TFontDialog>(F, "FontDialog1");
        Place<TColorDialog>(F, "ColorDialog1");
        Place<TPrintDialog>(F, "PrintDialog1");
        Place<TPrinterSetupDialog>(F, "PrinterSetupDialog1");
        Place<TFindDialog>(F, "FindDialog1");
        Place<TReplaceDialog>(F, "ReplaceDialog1");
        Place<TOpenPictureDialog>(F, "OpenPictureDialog1")->SetTitle("Open a picture");
        Place<TSavePictureDialog>(F, "SavePictureDialog1")->SetTitle("Save the picture");

        // Each control has a font of its own, so that translating a control's font does not
        // also cut it loose from its parent's.
        for (Integer I = 0; I < F->ComponentCount(); ++I)
            if (auto* Control = dynamic_cast<TControl*>(F->Components(I)))
                Control->SetParentFont(false);
    }
};

// Language B's text for a line: every text prefixed, every font another one, every character set
// Greek; empty texts stay empty (they mean "no text").
String TextOfB(TStringsType Type, const String& A)
{
    // An empty text stays empty, so it is never turned into "B ".
    if (A.empty())
        return A;
    switch (Type) {
    case stFonts:
        // The font always changes: "Courier New" becomes "Arial", and any other font name becomes
        // "Courier New".
        return A == "Courier New" ? "Arial" : "Courier New";
    case stCharSets:
        return "GREEK_CHARSET";
    case stMultiLines: {
        std::unique_ptr<TStringList, TFreeDeleter> Lines(new TStringList);
        // Multi-line values are comma text, so each line is prefixed on its own. "first
        // line","second line" becomes "B first line","B second line".
        Lines->SetCommaText(A);
        for (Integer I = 0; I < Lines->Count(); ++I)
            Lines->Put(I, "B " + Lines->Strings(I));
        return Lines->CommaText();
    }
    default:
        return "B " + A;
    }
}

// The stores the test translates and checks; the same order is used in both passes.
const TStringsType TranslatedStores[] = {stCaptions,    stHints,      stDisplayLabels,
                                         stFonts,       stMultiLines, stOtherStrings,
                                         stCollections, stCharSets,   stListView_TreeView_Items};

// The value a store line addresses, read from the form as it is now.
String CurrentValue(TForm* Form, TStringsType Type, const String& Key)
{
    // The text before the first '.' is the component name, and the digits between '[' and ']' are
    // the node or item index. A tree view is tried first; anything else is read as a list view.
    if (Type == stListView_TreeView_Items) {
        const String Name = Key.substr(0, Key.find('.'));
        const Integer Index = StrToInt(Key.substr(Key.find('[') + 1, Key.find(']') - Key.find('[') - 1));
        if (auto* Tree = dynamic_cast<TTreeView*>(Form->FindComponent(Name)))
            return Tree->Items()->Item(Index)->Text();
        return dynamic_cast<TListView*>(Form->FindComponent(Name))->Items()->Item(Index)->Caption();
    }
    // Types ordered before stMultiLines take their property name from StorePropNames at the type
    // itself. The others start from the stFonts entry, and the branches below override that.
    String CompName = Key, PropName = StorePropNames[Type < stMultiLines ? Type : stFonts];
    // These keys name the component and the property path, split at the first '.'.
    if (Type == stMultiLines || Type == stOtherStrings || Type == stCollections) {
        CompName = Key.substr(0, Key.find('.'));
        PropName = Key.substr(Key.find('.') + 1);
    }
    // A key equal to the form's class name stands for the form itself.
    TObject* Object = CompName == Form->ClassName() ? Form : Form->FindComponent(CompName);
    if (Type == stCollections) {
        // A property path such as "Panels[1].Text" is read as property Text of item 1 of
        // collection Panels.
        const String CollectionName = PropName.substr(0, PropName.find('['));
        const Integer Index =
            StrToInt(PropName.substr(PropName.find('[') + 1, PropName.find(']') - PropName.find('[') - 1));
        auto* Collection = dynamic_cast<TCollection*>(GetObjectProp(Object, CollectionName));
        return GetStrProp(Collection->Items(Index), PropName.substr(PropName.find("].") + 2));
    }
    if (Type == stFonts || Type == stCharSets) {
        auto* Font = dynamic_cast<TFont*>(GetObjectProp(Object, "Font"));
        // The character set is read as a name, matching what TextOfB writes, such as
        // "GREEK_CHARSET".
        return Type == stFonts ? Font->Name() : CharSetToName(Font->Charset());
    }
    if (Type == stMultiLines)
        return dynamic_cast<TStrings*>(GetObjectProp(Object, PropName))->CommaText();
    return GetStrProp(Object, PropName);
}

TEST(SwitchRoundTrip, EveryControlGoesToLanguageBAndBackExactly)
{
    TEveryControlForm F;
    const TSnapshot Before = Snapshot(F.Form.get());
    // These checks show the snapshot really holds the form's values, so an empty snapshot cannot
    // pass the final comparison.
    ASSERT_EQ(Before.at("Button1.Caption"), "OK");
    ASSERT_EQ(Before.at("TreeView1.Node1"), "Letters");
    // BuildList fills the stores from the form. Field 2 of each tab-separated line is then the
    // language-A text, and TextOfB derives the B text from it.
    F.Lang->BuildList();
    Integer Covered = 0;
    for (TStringsType Type : TranslatedStores) {
        TStrings* Store = F.Lang->GetPropListByType(Type);
        for (Integer I = 0; I < Store->Count(); ++I) {
            const String Key = ExtractWord(1, Store->Strings(I), {'\t'});
            // The B text is written into language slot 2 of the line with this key.
            F.Lang->ReplaceStringValue(Store, TextOfB(Type, ExtractWord(2, Store->Strings(I), {'\t'})), Key, 2);
        }
        Covered += Store->Count();
    }
    // A lower bound keeps the checks below from passing over nearly empty stores.
    ASSERT_GT(Covered, 80);

    F.Lang->SetActLang(2);
    for (TStringsType Type : TranslatedStores) {
        TStrings* Store = F.Lang->GetPropListByType(Type);
        for (Integer I = 0; I < Store->Count(); ++I) {
            const String Line = Store->Strings(I);
            const String Key = ExtractWord(1, Line, {'\t'});
            // The hint of the form has one text only: its line says nothing of language B.
            if (ExtractWord(3, Line, {'\t'}).empty())
                continue;
            // In language B, every control must show the line's field 3; streaming Line names the
            // failing line.
            EXPECT_EQ(CurrentValue(F.Form.get(), Type, Key), ExtractWord(3, Line, {'\t'})) << Line;
        }
    }
    // The form caption went through TextOfB's default case, so it gained the "B " prefix.
    EXPECT_EQ(F.Form->Caption(), "B Every control");
    EXPECT_EQ(dynamic_cast<TComboBox*>(F.Form->FindComponent("ComboBox1"))->ItemIndex(), 1);
    EXPECT_EQ(dynamic_cast<TOpenDialog*>(F.Form->FindComponent("OpenDialog1"))->InitialDir(), "/home/user");

    // Back at language 1, the form must match the first snapshot exactly.
    F.Lang->SetActLang(1);
    const TSnapshot After = Snapshot(F.Form.get());
    for (const auto& [Path, Value] : Before) {
        auto It = After.find(Path);
        // Every path from before must still exist, and with the same value.
        ASSERT_NE(It, After.end()) << Path;
        EXPECT_EQ(It->second, Value) << Path;
    }
    // Equal sizes rule out paths that exist only after the round trip.
    EXPECT_EQ(After.size(), Before.size());
}

} // namespace
