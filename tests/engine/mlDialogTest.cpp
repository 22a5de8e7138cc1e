// The localized common dialogs: each dialog shown headless with a language component whose
// dialog captions are all marked, and every control's text read by its identifier while the
// dialog is shown.
#include "EngineTestSupport.h"

#include "engine/mlDialog.h"

#include "vcl/Buttons.h"
#include "vcl/DialogForms.h"
#include "vcl/Filer.h"
#include "vcl/Graphics.h"
#include "vcl/Headless.h"
#include "vcl/Palette.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

// The marked translation of a key: what language 2 says for it.
String Marked(const String& Key)
{
    return "de:" + Key;
}

// A language component with two languages, the second active, whose every dialog caption (and
// the picture dialogs' "File type:", which the defaults lack) reads Marked(key) in language 2.
TmlLang* MakeMarkedLang(TComponent* Owner)
{
    // The component owns the language object, so the fixture's owner frees it in TearDown. Only
    // its name, language count and active language are set before the caption store is filled.
    auto* Lang = new TmlLang(Owner);
    Lang->SetName("Lang1");
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    // The store is emptied first, so the dialogs can find only the lines added below.
    TStrings* Store = Lang->DlgsCaptions();
    Store->Clear();
    for (const char* Caption : DefaultDialogCaptions) {
        const String Key = DialogCaptionKey(Caption);
        // Each line holds, split by tabs, the key, the default caption as language 1's text and
        // the marked text as language 2's. For a caption whose key is "Help", language 2 reads
        // "de:Help".
        Store->Add(Key + '\t' + Caption + '\t' + Marked(Key) + '\t');
    }
    Store->Add(L("File type:|File &type:|") + Marked("File type:") + '\t');
    return Lang;
}

// One windowed control as the comparison sees it. The defaulted == lets whole vectors be compared
// with EXPECT_EQ.
struct TControlText {
    Integer Id;
    String Text;
    bool operator==(const TControlText&) const = default;
};

// Lets gtest print a mismatching element as its identifier and quoted text.
std::ostream& operator<<(std::ostream& Out, const TControlText& C)
{
    return Out << C.Id << " '" << C.Text << "'";
}

// Every windowed control of the form, depth first in z-order, as GetDlgItem walks them.
void CollectControlTexts(const TWinControl& Parent, std::vector<TControlText>& Out)
{
    // A parent goes before its children and children follow their Controls index order. Two
    // readings line up element by element only when the layouts match. Controls that are not
    // TWinControl, and anything below them, are skipped.
    for (Integer I = 0; I < Parent.ControlCount(); ++I)
        if (auto* Child = dynamic_cast<TWinControl*>(Parent.Controls(I))) {
            Out.push_back({Child->CtlID(), Child->Text()});
            CollectControlTexts(*Child, Out);
        }
}

// The form the dialog shows: the window of Handle or the one around it.
TCustomForm* ShownForm(const TCommonDialog& Dialog)
{
    // A handle that maps to no control gives null here, and ReadControlTexts then reports the
    // failure.
    TWinControl* Control = FindControl(Dialog.Handle());
    return Control ? Control->GetParentForm() : nullptr;
}

std::vector<TControlText> ReadControlTexts(const TCommonDialog& Dialog)
{
    std::vector<TControlText> Texts;
    TCustomForm* Form = ShownForm(Dialog);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_NE(Form, nullptr);
    if (Form)
        CollectControlTexts(*Form, Texts);
    return Texts;
}

// Shows the dialog, runs Inspect while it is shown, and closes it (cancelled).
void WhileShown(TCommonDialog& Dialog, const std::function<void()>& Inspect)
{
    // The find dialogs are modeless: Execute returns with the dialog still open, so Inspect runs
    // at once. Closing it and then processing the pending messages lets the close be handled
    // before the next showing.
    if (auto* Modeless = dynamic_cast<TFindDialog*>(&Dialog)) {
        ASSERT_TRUE(Modeless->Execute());
        Inspect();
        Modeless->CloseDialog();
        Application->ProcessMessages();
        return;
    }
    bool Inspected = false;
    // The first callback accepts every modal form. The second runs Inspect while the form is up,
    // then cancels it, which makes Execute return false.
    Headless::OnModal([](TCustomForm&) { return true; },
                      [&](TCustomForm& Form) {
                          Inspected = true;
                          Inspect();
                          Form.SetModalResult(mrCancel);
                      });
    EXPECT_FALSE(Dialog.Execute());
    // Fails if no modal form appeared, in which case Inspect never ran.
    EXPECT_TRUE(Inspected);
}

std::vector<TControlText> ShowAndReadTexts(TCommonDialog& Dialog)
{
    std::vector<TControlText> Texts;
    // Texts is captured by reference and filled while the dialog is still shown.
    WhileShown(Dialog, [&] { Texts = ReadControlTexts(Dialog); });
    return Texts;
}

class mlDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        // Each test gets its own folder named after the test. Any leftovers from an earlier run
        // are removed before it is created again.
        const String Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Folder = (fs::temp_directory_path() / ("ml-dialog-" + Test)).string();
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Owner = MakeOwner();
    }
    void TearDown() override
    {
        // The owner, and with it every component it owns, is released before the headless state is
        // reset.
        Owner.reset();
        Headless::Reset();
        // The error_code overload keeps a failed removal from throwing during TearDown.
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
    String Folder;
    TOwned<TComponent> Owner;
};

// Makes a dialog of the case's class on Owner naming Lang, opening in Folder.
using TDialogMaker = std::function<TCommonDialog*(TComponent* Owner, TmlCustomLang* Lang, const String& Folder)>;

template <class T> TDialogMaker MakerOf(TOpenOptions Options = {})
{
    // Options and Folder matter only for classes derived from TOpenDialog; the other dialogs get
    // only the language. ofNoChangeDir is added to every file dialog so that showing it does not
    // change the current directory.
    return [=](TComponent* Owner, TmlCustomLang* Lang, const String& Folder) -> TCommonDialog* {
        T* Dialog = new T(Owner);
        Dialog->SetmlLang(Lang);
        if constexpr (std::is_base_of_v<TOpenDialog, T>) {
            Dialog->SetOptions(Dialog->Options() + Options + TOpenOptions{ofNoChangeDir});
            Dialog->SetInitialDir(Folder);
        }
        return Dialog;
    };
}

using TTextTable = std::vector<std::pair<Integer, String>>;

// One row of the table-driven test: a display name, the factory that builds the dialog, and the
// texts it must translate.
struct TDialogCase {
    const char* Name;
    TDialogMaker Make;
    // The control identifier and the key of every text the dialog translates.
    TTextTable Texts;
    // The first unnamed label (65535) is addressed as 65534 once translated.
    bool Reidentified = false;
};

TTextTable ExplorerFileTexts(const String& Types, const String& LookIn, const String& Ok)
{
    // Explorer-style file dialogs put the "Look in" text at identifier 1091.
    return {{1089, Types}, {1090, "File name:"}, {1091, LookIn}, {1040, "Read-only"},
            {1038, "Help"},  {1, Ok},           {2, "Cancel"}};
}

TTextTable OldStyleFileTexts(const String& Types, const String& LookIn, const String& Ok)
{
    // Old-style file dialogs put the "Look in" text on the unnamed label 65535 and use 1091 for
    // "Drives:".
    return {{1089, Types},       {1090, "File name:"}, {65535, LookIn}, {1091, "Drives:"},
            {1040, "Read-only"}, {1038, "Help"},       {1, Ok},         {2, "Cancel"}};
}

TTextTable PrinterTexts(const TTextTable& More)
{
    // These controls are common to the print and printer-setup dialogs. Each case appends its own
    // identifiers, and the test's map size check would catch a clash.
    TTextTable Table = {{1075, "Printer"}, {1093, "Name:"},    {1025, "Properties"}, {1095, "Status:"},
                        {1094, "Type:"},   {1097, "Where:"},   {1096, "Comment:"},   {1038, "Help"},
                        {2, "Cancel"},     {1, "OK"}};
    Table.insert(Table.end(), More.begin(), More.end());
    return Table;
}

TTextTable FindTexts(Integer FindWhatId, const TTextTable& More)
{
    // The replace case passes 65534 here because, once translated, its first unnamed label ("Find
    // what:") is renumbered. Its second unnamed label keeps 65535 for "Replace with:".
    TTextTable Table = {{FindWhatId, "Find what:"}, {1040, "Match whole words only"},
                        {1041, "Match case"},       {1072, "Direction"},
                        {1056, "Up"},               {1057, "Down"},
                        {1, "Find Next"},           {1038, "Help"},
                        {2, "Cancel"}};
    Table.insert(Table.end(), More.begin(), More.end());
    return Table;
}

const std::vector<TDialogCase>& DialogCases()
{
    // Built once on first use and shared by every run of the test.
    static const std::vector<TDialogCase> Cases = {
        {"open", MakerOf<TmlOpenDialog>(), ExplorerFileTexts("Files of type:", "Look in:", "Open")},
        {"open, old style", MakerOf<TmlOpenDialog>({ofOldStyleDialog}),
         OldStyleFileTexts("Files of type:", "Look in:", "Open")},
        {"save", MakerOf<TmlSaveDialog>(), ExplorerFileTexts("Save as type:", "Save in:", "Save")},
        {"save, old style", MakerOf<TmlSaveDialog>({ofOldStyleDialog}),
         OldStyleFileTexts("Save as type:", "Save in:", "Save")},
        {"open picture", MakerOf<TmlOpenPictureDialog>(), ExplorerFileTexts("File type:", "Look in:", "Open")},
        {"open picture, old style", MakerOf<TmlOpenPictureDialog>({ofOldStyleDialog}),
         OldStyleFileTexts("File type:", "Look in:", "Open")},
        {"save picture", MakerOf<TmlSavePictureDialog>(), ExplorerFileTexts("File type:", "Look in:", "Save")},
        {"save picture, old style", MakerOf<TmlSavePictureDialog>({ofOldStyleDialog}),
         OldStyleFileTexts("File type:", "Look in:", "Save")},
        {"colour",
         MakerOf<TmlColorDialog>(),
         {{1038, "Help"},
          {1, "OK"},
          {2, "Cancel"},
          {65534, "Basic colors:"},
          {65535, "Custom colors:"},
          {719, "Define Custom Colors >>"},
          {730, "Color"},
          {731, "|Solid"},
          {723, "Hue:"},
          {724, "Sat:"},
          {725, "Lum:"},
          {726, "Red:"},
          {727, "Green:"},
          {728, "Blue:"},
          {712, "Add to Custom Colors"}},
         true},
        {"font",
         MakerOf<TmlFontDialog>(),
         {{1088, "Font:"},
          {1089, "Font style:"},
          {1090, "Size:"},
          {1091, "Color:"},
          {1026, "Apply"},
          {1072, "Effects"},
          {1040, "Strikeout"},
          {1041, "Underline"},
          {1073, "Sample"},
          {1094, "Script:"},
          {1038, "Help"},
          {2, "Cancel"},
          {1, "OK"}}},
        {"printer setup", MakerOf<TmlPrinterSetupDialog>(),
         PrinterTexts({{1073, "Paper"},
                       {1089, "Size:"},
                       {1090, "Source:"},
                       {1072, "Orientation"},
                       {1056, "Portrait"},
                       {1057, "Landscape"}})},
        {"print", MakerOf<TmlPrintDialog>(),
         PrinterTexts({{1040, "Print to file"},
                       {1072, "Print"},
                       {1056, "All"},
                       {1058, "Pages"},
                       {1057, "Selection"},
                       {1089, "from:"},
                       {1090, "to:"},
                       {1073, "Copies"},
                       {1092, "Number of copies:"},
                       {1041, "Collate"}})},
        {"find", MakerOf<TmlFindDialog>(), FindTexts(65535, {})},
        {"replace", MakerOf<TmlReplaceDialog>(),
         FindTexts(65534, {{1024, "Replace"}, {1025, "Replace All"}, {65535, "Replace with:"}}), true},
    };
    return Cases;
}

using mlDialogTexts = mlDialogFixture;

// Shown without a language component and with one, the dialog's controls compared one by one:
// the identifiers of the table carry their keys' marked texts, every other control keeps the
// system's text, and no control is reached twice or missed.
TEST_F(mlDialogTexts, EveryDialogTranslatesExactlyItsControls)
{
    // Gives the file dialogs a file to list in Folder.
    std::ofstream(Folder + "/a.txt") << "x";
    TmlLang* Lang = MakeMarkedLang(Owner.get());
    for (const TDialogCase& Case : DialogCases()) {
        SCOPED_TRACE(Case.Name);
        // A null language gives the untranslated dialog, whose texts are the baseline.
        TOwned<TCommonDialog> Plain(Case.Make(Owner.get(), nullptr, Folder));
        TOwned<TCommonDialog> Localized(Case.Make(Owner.get(), Lang, Folder));
        const std::vector<TControlText> System = ShowAndReadTexts(*Plain);
        const std::vector<TControlText> Shown = ShowAndReadTexts(*Localized);

        // A std::map keeps only the first of two equal identifiers. A smaller map therefore means
        // the table repeats one.
        const std::map<Integer, String> KeyOf(Case.Texts.begin(), Case.Texts.end());
        ASSERT_EQ(KeyOf.size(), Case.Texts.size()) << "an identifier twice in the table";
        std::vector<TControlText> Expected = System;
        bool Reidentified = false;
        // Expected starts as the system texts, then each step is applied in turn. For the replace
        // dialog, the first 65535 ("Find what") becomes 65534 and takes Marked("Find what:"),
        // while the second 65535 takes Marked("Replace with:").
        for (TControlText& Control : Expected) {
            if (Case.Reidentified && !Reidentified && Control.Id == 65535) {
                Control.Id = 65534;
                Reidentified = true;
            }
            if (auto It = KeyOf.find(Control.Id); It != KeyOf.end())
                Control.Text = Marked(It->second);
        }
        // The dialog must have more controls than the table lists, so some controls are left that
        // must keep the system's text.
        ASSERT_GT(System.size(), Case.Texts.size());
        // Comparing the whole vectors in order catches wrong texts, extra controls and missing
        // ones alike.
        EXPECT_EQ(Shown, Expected);
        // Every key of the table reached a control.
        for (const auto& [Id, Key] : Case.Texts)
            EXPECT_TRUE(std::count(Shown.begin(), Shown.end(), TControlText{Id, Marked(Key)}) == 1) << Key;
    }
}

// OnShow runs after the texts are set, so an application's handler sees the translated dialog.
TEST_F(mlDialogTexts, OnShowSeesTheTranslatedTexts)
{
    TmlLang* Lang = MakeMarkedLang(Owner.get());
    TOwned<TmlFontDialog> Dialog(new TmlFontDialog(Owner.get()));
    Dialog->SetmlLang(Lang);
    String SeenInOnShow;
    // The handler reads control 1088 ("Font:") straight from the dialog's handle while OnShow
    // runs.
    Dialog->OnShow = TNotifyEvent([&](TObject*) {
        char Buffer[64];
        GetDlgItemText(Dialog->Handle(), 1088, Buffer, sizeof Buffer);
        SeenInOnShow = Buffer;
    });
    // The empty inspection only shows the dialog and cancels it; the check happens in OnShow.
    WhileShown(*Dialog, [] {});
    EXPECT_EQ(SeenInOnShow, Marked("Font:"));
}

// The store's line decides, not the defaults: an empty text in both languages or a missing line
// leaves the system's text, an empty active-language text gives language 1's.
TEST_F(mlDialogTexts, EmptyOrMissingTextsKeepTheSystemsText)
{
    auto* Lang = new TmlLang(Owner.get());
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    // The lines are split by '|' into key, language 1 and language 2. The Cases rows below follow
    // them: the first line covers 1088, the second 1072, the third 1073 and the fourth 1090. The
    // fifth line gives 1 three blanks, and "Font style:" has no line at all.
    SetLines(Lang->DlgsCaptions(), {"Font:|||", "Effects|Effekte||", "SAMPLE|Sample|Beispiel|", "Size:||Größe|",
                                    "OK|OK|   |"});
    TOwned<TmlFontDialog> Dialog(new TmlFontDialog(Owner.get()));
    Dialog->SetmlLang(Lang);
    struct {
        const char* Name;
        Integer Id;
        const char* Text;
    } Cases[] = {
        {"both languages empty", 1088, "&Font:"},
        {"missing line", 1089, "Font st&yle:"},
        {"active language empty: language 1", 1072, "Effekte"},
        {"key compared ignoring case", 1073, "Beispiel"},
        {"language 1 empty, active language given", 1090, "Größe"},
        {"blanks are a text", 1, "   "},
    };
    WhileShown(*Dialog, [&] {
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.Name);
            char Buffer[64];
            GetDlgItemText(Dialog->Handle(), C.Id, Buffer, sizeof Buffer);
            // The expected values with '&' are the system's own captions, read back unchanged.
            EXPECT_STREQ(Buffer, C.Text);
        }
    });
}

// Texts are looked up at every showing: a language switch between two showings changes them.
TEST_F(mlDialogTexts, EachShowingTakesTheCurrentLanguage)
{
    TmlLang* Lang = MakeMarkedLang(Owner.get());
    TOwned<TmlReplaceDialog> Dialog(new TmlReplaceDialog(Owner.get()));
    Dialog->SetmlLang(Lang);
    // Shows the replace dialog afresh on each call. It reads 65535, which after renumbering is the
    // "Replace with:" label.
    auto ReplaceWithText = [&] {
        String Text;
        WhileShown(*Dialog, [&] {
            char Buffer[64];
            GetDlgItemText(Dialog->Handle(), 65535, Buffer, sizeof Buffer);
            Text = Buffer;
        });
        return Text;
    };
    EXPECT_EQ(ReplaceWithText(), Marked("Replace with:"));
    // Language 1 holds the default caption that MakeMarkedLang stored as each line's first text.
    Lang->SetActLang(1);
    EXPECT_EQ(ReplaceWithText(), "Re&place with:");
}

using mlDialogPictures = mlDialogFixture;

// The picture label shows the translation while no picture is selected and the framework's
// description of a selected picture; the preview button's hint is translated.
TEST_F(mlDialogPictures, ThePictureLabelIsTranslatedOnlyWhileNoPictureIsSelected)
{
    // A real 4x3 bitmap and a file with a .bmp name but no picture inside. The expected captions
    // take index 0 as dot.bmp and index 1 as zbroken.bmp.
    TOwned<TBitmap> Picture(new TBitmap);
    Picture->SetSize(4, 3);
    Picture->SaveToFile(Folder + "/dot.bmp");
    std::ofstream(Folder + "/zbroken.bmp") << "not a picture";
    TmlLang* Lang = MakeMarkedLang(Owner.get());
    const TDialogMaker Makers[] = {MakerOf<TmlOpenPictureDialog>(), MakerOf<TmlSavePictureDialog>()};
    for (const TDialogMaker& Make : Makers) {
        TOwned<TCommonDialog> Dialog(Make(Owner.get(), Lang, Folder));
        SCOPED_TRACE(Dialog->ClassName());
        // The picture dialogs own a label and a preview button under these names, so they can be
        // found before the dialog is shown.
        auto* Label = dynamic_cast<TLabel*>(Dialog->FindComponent("PictureLabel"));
        auto* Preview = dynamic_cast<TControl*>(Dialog->FindComponent("PreviewButton"));
        ASSERT_NE(Label, nullptr);
        ASSERT_NE(Preview, nullptr);
        std::vector<String> Captions;
        WhileShown(*Dialog, [&] {
            auto* Form = dynamic_cast<TOpenDialogForm*>(ShownForm(*Dialog));
            ASSERT_NE(Form, nullptr);
            // Both files must be listed, or the indices used below would not mean these two files.
            ASSERT_EQ(Form->FileList->Items()->Count(), 2);
            Captions.push_back(Label->Caption());
            // UserSelected acts as a user's click on that row of the file list, which updates the
            // picture label.
            Form->FileList->UserSelected(0);
            Captions.push_back(Label->Caption());
            Form->FileList->UserSelected(1);
            Captions.push_back(Label->Caption());
        });
        // The sequence is: nothing selected, then the readable bitmap's size, then the unreadable
        // file, which brings the label back to the no-picture text.
        EXPECT_EQ(Captions, (std::vector<String>{Marked("Picture:"), "(4x3)", Marked("Picture:")}));
        EXPECT_EQ(Preview->Hint(), Marked("Preview"));
    }
}

// Without the keys the picture dialog keeps the framework's texts, and a picture label that some
// handler changed is not the framework's text for no picture, so it stays.
TEST_F(mlDialogPictures, APictureLabelNotShowingTheFrameworksTextStays)
{
    TmlLang* Lang = MakeMarkedLang(Owner.get());
    TOwned<TmlOpenPictureDialog> Dialog(new TmlOpenPictureDialog(Owner.get()));
    Dialog->SetmlLang(Lang);
    Dialog->SetInitialDir(Folder);
    auto* Label = dynamic_cast<TLabel*>(Dialog->FindComponent("PictureLabel"));
    ASSERT_NE(Label, nullptr);
    // The handler writes a lowercase caption, which differs from the framework's no-picture text.
    Dialog->OnSelectionChange = TNotifyEvent([&](TObject*) { Label->SetCaption("picture:"); });
    WhileShown(*Dialog, [] {});
    EXPECT_EQ(Label->Caption(), "picture:");

    // Replaces the store so both keys exist with empty texts in both languages. Empty texts leave
    // the framework's captions in place.
    SetLines(Lang->DlgsCaptions(), {"Picture:|||", "Preview|||"});
    TOwned<TmlSavePictureDialog> Other(new TmlSavePictureDialog(Owner.get()));
    Other->SetmlLang(Lang);
    Other->SetInitialDir(Folder);
    WhileShown(*Other, [] {});
    EXPECT_EQ(dynamic_cast<TLabel*>(Other->FindComponent("PictureLabel"))->Caption(), "Picture:");
    EXPECT_EQ(dynamic_cast<TControl*>(Other->FindComponent("PreviewButton"))->Hint(), "Preview");
}

// --- The language component's lifetime ---

using mlDialogLanguage = mlDialogFixture;

TEST_F(mlDialogLanguage, FreeingTheLanguageComponentClearsMlLangWhoeverOwnsIt)
{
    struct {
        const char* Name;
        bool SameOwner;
        bool FreeTheOwner;
        // The dialog is put on the data module after mlLang was set.
        bool MoveTheDialog;
    } Cases[] = {
        {"same owner, the component freed", true, false, false},
        {"other owner, the component freed", false, false, false},
        {"other owner, its owner freed", false, true, false},
        {"same owner, then the dialog moved away, the component freed", true, false, true},
        {"same owner, then the dialog moved away, the component's owner freed", true, true, true},
    };
    // Each row builds fresh modules, a fresh language component and a fresh dialog, so the rows do
    // not affect one another.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TOwned<TComponent> DataModule = MakeOwner("DataModule1");
        TOwned<TComponent> LangModule = MakeOwner("DataModule2");
        TComponent* LangOwner = C.SameOwner ? Owner.get() : LangModule.get();
        auto* Lang = new TmlLang(LangOwner);
        TOwned<TmlOpenDialog> Dialog(new TmlOpenDialog(Owner.get()));
        Dialog->SetmlLang(Lang);
        ASSERT_EQ(Dialog->mlLang(), Lang);
        if (C.MoveTheDialog) {
            // Moves the dialog to another owner after mlLang was set; the link must survive the
            // move.
            Owner->RemoveComponent(Dialog.get());
            DataModule->InsertComponent(Dialog.get());
            ASSERT_EQ(Dialog->mlLang(), Lang);
        }
        // The fixture's owner is freed only in rows where the dialog was moved away, so the dialog
        // itself survives. The owner is replaced by a new one so TearDown still has something to
        // release.
        if (C.FreeTheOwner && C.SameOwner)
            Owner.reset(MakeOwner().release());
        else if (C.FreeTheOwner)
            LangModule.reset();
        else
            Lang->Free();
        EXPECT_EQ(Dialog->mlLang(), nullptr);
        // Shown afterwards it is the system's dialog.
        WhileShown(*Dialog, [&] {
            char Buffer[64];
            // For the file dialog the controls are read from the window around Handle. Control
            // 1090 shows the system's unmarked "File &name:", which proves no translation took
            // place.
            GetDlgItemText(GetParent(Dialog->Handle()), 1090, Buffer, sizeof Buffer);
            EXPECT_STREQ(Buffer, "File &name:");
        });
    }
}

TEST_F(mlDialogLanguage, AnotherLanguageComponentOrTheDialogGoingFirstLeavesNoDanglingLink)
{
    TOwned<TComponent> DataModule = MakeOwner("DataModule1");
    TOwned<TComponent> OtherModule = MakeOwner("DataModule2");
    auto* First = new TmlLang(DataModule.get());
    auto* Second = new TmlLang(OtherModule.get());
    // The dialog has no owner, so only free notifications connect it to the language components.
    TOwned<TmlColorDialog> Dialog(new TmlColorDialog(nullptr));
    Dialog->SetmlLang(First);
    // Pointing the dialog at Second must drop its free notification on First, which the flag check
    // confirms.
    Dialog->SetmlLang(Second);
    EXPECT_FALSE(First->ComponentState().Contains(csFreeNotification)) << "the first one was let go";
    // Freeing the released First must leave the dialog's link to Second untouched.
    First->Free();
    EXPECT_EQ(Dialog->mlLang(), Second);
    // The dialog goes first: the language component forgets it.
    ASSERT_TRUE(Second->ComponentState().Contains(csFreeNotification));
    // Destroying the dialog must remove Second's notification about it, so no pointer to the freed
    // dialog remains.
    Dialog.reset();
    EXPECT_FALSE(Second->ComponentState().Contains(csFreeNotification));
}

// --- Form definitions and registration ---

TEST(mlDialogStreaming, MlLangIsPublishedAndResolvedWhenAFormIsRead)
{
    TOwned<TComponent> Form = MakeOwner("Form1");
    auto* Lang = new TmlLang(Form.get());
    Lang->SetName("Lang1");
    auto* Dialog = new TmlReplaceDialog(Form.get());
    Dialog->SetName("ReplaceDialog1");
    Dialog->SetmlLang(Lang);

    TWriter Writer;
    Writer.WriteRootComponent(Form.get());
    // The property is written as the component's name, so the text must contain this assignment.
    const String Text = WriteTextForm(Writer.Tree());
    EXPECT_NE(Text.find("mlLang = Lang1"), String::npos) << Text;

    TReader Reader(ReadTextForm(Text));
    TOwned<TComponent> Copy(Reader.ReadRootComponent(nullptr));
    auto* ReadDialog = dynamic_cast<TmlReplaceDialog*>(Copy->FindComponent("ReplaceDialog1"));
    ASSERT_NE(ReadDialog, nullptr);
    // The reference resolves to the Lang1 inside the copy that was read, not to the original
    // form's component.
    EXPECT_EQ(ReadDialog->mlLang(), Copy->FindComponent("Lang1"));
}

TEST(mlDialogRegistration, TheTenDialogsAreOnTheirPaletteInOrder)
{
    // Registering twice must not add duplicates, which the exact list comparison at the end
    // checks.
    mlDialog::Register();
    mlDialog::Register();
    const std::vector<String> Expected = {"TmlOpenDialog",         "TmlSaveDialog",  "TmlOpenPictureDialog",
                                          "TmlSavePictureDialog",  "TmlFontDialog",  "TmlColorDialog",
                                          "TmlPrintDialog",        "TmlPrinterSetupDialog", "TmlFindDialog",
                                          "TmlReplaceDialog"};
    std::vector<String> Names;
    // Every class on the palette must be findable by name and must publish mlLang as a class
    // property and OnShow.
    for (TClass Class : PaletteClasses("mlDialogs")) {
        Names.push_back(Class->Name());
        EXPECT_EQ(GetClass(Class->Name()), Class);
        PPropInfo Prop = GetPropInfo(Class, "mlLang");
        ASSERT_NE(Prop, nullptr) << Class->Name();
        EXPECT_EQ(Prop->PropType->Kind, tkClass);
        EXPECT_NE(GetPropInfo(Class, "OnShow"), nullptr);
    }
    EXPECT_EQ(Names, Expected);
}

} // namespace
