// The multilingual example, headless: its windows switch through the three languages together,
// and every text they collect has a translation in every language.
#include "DetailsForm.h"
#include "MainForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"
#include "EngineTestSupport.h"
#include "../vcl/AcceleratorTestSupport.h"

#include "editors/NewCapt.h"

#include "vcl/ComObj.h"
#include "vcl/DialogForms.h"
#include "vcl/Headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

class MultilingualExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The example keeps what its user edits in the user's data folder: here one of the test's own.
        std::strcpy(DataHome, "/tmp/tmllang-data-XXXXXX");
        // mkdtemp fills in the XXXXXX of DataHome in place and returns it, so this test's user
        // data goes to a new folder that TearDown removes; the forms are created after the
        // variable is set.
        setenv("XDG_DATA_HOME", mkdtemp(DataHome), 1);
        RegisterMultilingualClasses();
        CreateMultilingualForms();
    }
    void TearDown() override
    {
        FreeMultilingualForms();
        Headless::Reset();
        std::filesystem::remove_all(DataHome);
    }

    // The template is 24 characters, so 32 bytes hold it and its terminator; it must be a writable
    // array because mkdtemp changes it.
    char DataHome[32] = {};

    // ASSERT_TRUE inside this helper ends only Choose, not the calling test, which goes on with
    // its own checks.
    static void Choose(TMenuItem* LanguageItem) { ASSERT_TRUE(LanguageItem->HandleClick()); }
};

TEST_F(MultilingualExample, TheLanguageMenuSwitchesEveryWindow)
{
    // Item points at the frmMain member to click; the texts are what the main window, the details
    // window and the main font show in that language.
    struct TExpected {
        TMenuItem* TfrmMain::*Item;
        const char *MainCaption, *Close, *City, *Node, *Order, *Column, *Panel, *OrderCount;
        const char *DetailsCaption, *Cancel, *Payment, *FieldLabel, *Font;
    };
    const TExpected Languages[] = {
        {&TfrmMain::mnuGerman, "Mehrsprachige Demo", "S&chließen", "München", "Wörterbücher", "Wörterbuch", "Artikel",
         "Deutsch", "3 Bestellungen", "Kundendetails", "Abbrechen", "Kreditkarte",
         "Kundenname:", "DejaVu Sans Condensed"},
        {&TfrmMain::mnuFrench, "Démo multilingue", "F&ermer", "Munich", "Dictionnaires", "Dictionnaire", "Article",
         "Français", "3 commandes", "Détails du client", "Annuler", "Carte bancaire", "Nom du client:", "DejaVu Sans"},
        {&TfrmMain::mnuEnglish, "Multilingual demo", "Cl&ose", "Munich", "Dictionaries", "Dictionary", "Article",
         "English", "3 orders", "Customer details", "Cancel", "Credit card", "Customer name:", "DejaVu Sans"},
    };
    for (const TExpected& E : Languages) {
        SCOPED_TRACE(E.MainCaption);
        // German comes first, so every check already follows a switch away from English, the
        // language the forms start in.
        Choose(frmMain->*E.Item);
        EXPECT_TRUE((frmMain->*E.Item)->Checked());
        EXPECT_EQ(frmMain->Caption(), E.MainCaption);
        EXPECT_EQ(frmMain->btnClose->Caption(), E.Close);
        EXPECT_EQ(frmMain->cbCity->Text(), E.City);
        // The city keeps its index 1 while its text changes, and the name in edtName is never
        // translated.
        EXPECT_EQ(frmMain->cbCity->ItemIndex(), 1);
        EXPECT_EQ(frmMain->tvCatalog->Items()->Item(3)->Text(), E.Node);
        EXPECT_EQ(frmMain->lvOrders->Items()->Item(0)->Caption(), E.Order);
        EXPECT_EQ(frmMain->lvOrders->Column(0)->Caption(), E.Column);
        EXPECT_EQ(frmMain->sbMain->Panels()->Items(1)->Text(), E.Panel);
        EXPECT_EQ(frmMain->lblOrderCount->Caption(), E.OrderCount);
        // Only German uses the condensed font, so fonts switch with the language too.
        EXPECT_EQ(frmMain->Font()->Name(), E.Font);
        EXPECT_EQ(frmMain->edtName->Text(), "Anna Lindqvist");
        EXPECT_EQ(frmDetails->Caption(), E.DetailsCaption);
        EXPECT_EQ(frmDetails->btnCancel->Caption(), E.Cancel);
        EXPECT_EQ(frmDetails->rgPayment->Items()->Strings(1), E.Payment);
        EXPECT_EQ(frmDetails->lblFieldName->Caption(), E.FieldLabel);
        // The data module's and the details window's components follow the main window's active
        // language.
        EXPECT_EQ(dmShared->mlLang1->ActiveLanguage(), frmMain->mlLang1->ActiveLanguage());
        EXPECT_EQ(frmDetails->mlLang1->ActiveLanguage(), frmMain->mlLang1->ActiveLanguage());
    }
}

// Every store line that a language component holds after a round of switches has a text in
// every language where it has one in English: nothing the windows show is left untranslated.
TEST_F(MultilingualExample, EveryCollectedTextIsTranslated)
{
    for (TMenuItem* Item : {frmMain->mnuGerman, frmMain->mnuFrench, frmMain->mnuEnglish})
        Choose(Item);
    for (TmlCustomLang* Lang :
         {static_cast<TmlCustomLang*>(dmShared->mlLang1), static_cast<TmlCustomLang*>(frmMain->mlLang1),
          static_cast<TmlCustomLang*>(frmDetails->mlLang1)}) {
        for (TStringsType Type : {stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stOtherStrings,
                                  stStrings, stCollections, stCharSets, stListView_TreeView_Items}) {
            TStrings* Store = Lang->GetPropListByType(Type);
            // Some types have no store on a given component, and GetPropListByType gives nullptr
            // for them.
            if (!Store)
                continue;
            for (Integer I = 0; I < Store->Count(); ++I) {
                const String Line = Store->Strings(I);
                // Lines are tab-separated: word 1 names the item and words 2 to 4 hold languages 1
                // to 3, so language L is word L + 1. Lines with no English text, and the first
                // hints line, need no translations.
                const bool OwnerHint = Type == stHints && I == 0;
                if (ExtractWord(2, Line, {'\t'}).empty() || OwnerHint)
                    continue;
                // The fonts of controls that follow their form's font need no language of their own.
                if ((Type == stFonts || Type == stCharSets) && I > 0 && ExtractWord(3, Line, {'\t'}).empty() &&
                    !ExtractWord(1, Line, {'\t'}).empty())
                    continue;
                // For a line holding Cl&ose in word 2, words 3 and 4 must both be filled, for
                // German and for French.
                for (Integer Language = 2; Language <= 3; ++Language)
                    EXPECT_FALSE(ExtractWord(Language + 1, Line, {'\t'}).empty())
                        << Lang->Owner()->Name() << ": " << Line;
            }
        }
    }
}

// Answers the next file dialog of that class with a file name and OK.
void AnswerFileDialog(const String& DialogClass, const String& FileName)
{
    // The handler runs later, when the dialog shows, so FileName is captured by copy rather than
    // by reference to the argument.
    Headless::OnModal(DialogClass, [FileName](TCustomForm& Form) {
        auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
        Dialog.FileNameEdit->SetText(FileName);
        Headless::Click(Dialog.OkButton);
    });
}

// Every store of every language component, to compare before and after.
std::vector<std::vector<String>> AllStores()
{
    // Stores come in component order and then in type order, with missing ones skipped, so two
    // snapshots compare equal only store for store.
    std::vector<std::vector<String>> Stores;
    for (TmlCustomLang* Lang : MultilingualLanguageComponents())
        for (Integer T = 0; T < StringsTypeCount; ++T)
            if (TStrings* Store = Lang->GetPropListByType(static_cast<TStringsType>(T)))
                Stores.push_back(Store->ToVector());
    return Stores;
}

// The file delimiter is a character no text holds (hints and file filters hold "|"), so that a
// save and a load give every store back as it was.
TEST_F(MultilingualExample, TheTranslationsGoToAFileAndComeBackFromIt)
{
    TScratchFolder Scratch;
    const String FileName = Scratch.PathOf("translations.ltf");
    // Switching through the languages first fills the stores, so the snapshot holds everything the
    // save has to write.
    for (TMenuItem* Item : {frmMain->mnuGerman, frmMain->mnuFrench, frmMain->mnuEnglish})
        Choose(Item);
    const auto Before = AllStores();

    AnswerFileDialog("TSaveDialogForm", FileName);
    ASSERT_TRUE(frmMain->mnuSaveTranslations->HandleClick());
    String Text = ReadFileBytes(FileName);
    const std::size_t DelimiterAt = Text.find("DELIMITER=");
    ASSERT_NE(DelimiterAt, String::npos);
    // 10 is the length of DELIMITER=, so D is the character right after it.
    const char D = Text[DelimiterAt + 10];
    EXPECT_NE(D, '|');
    // Each entry is a key of class, component and property, then the English, German and French
    // texts, each followed by D, with the line ending in CRLF; tvCatalog's key names item 3 of its
    // items.
    for (const String& Entry : {"TfrmMain.btnClose=Cl&ose" + String(1, D) + "S&chließen" + D + "F&ermer" + D + "\r\n",
                                "TfrmMain.tvCatalog.Items-3+.Text=Dictionaries" + String(1, D) + "Wörterbücher" + D +
                                    "Dictionnaires" + D + "\r\n",
                                String("TfrmDetails.TfrmDetails="), String("TdmShared.")})
        EXPECT_NE(Text.find(Entry), String::npos) << Entry;

    AnswerFileDialog("TOpenDialogForm", FileName);
    ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
    EXPECT_EQ(AllStores(), Before);
    // A failed load would show an error box, so the empty list shows that the load went through.
    EXPECT_TRUE(Headless::Boxes().empty());

    // A translator changes a text in the file; loading it brings the change into the window.
    const String Old = "S&chließen" + String(1, D);
    // Including D in the searched text matches the whole German field and not part of a longer
    // one.
    Text.replace(Text.find(Old), Old.size(), "&Zumachen" + String(1, D));
    WriteFileAtomically(FileName, Text);
    // German is active before loading, so the new text shows at once while the main caption from
    // the same file stays; English still shows its own text afterwards.
    Choose(frmMain->mnuGerman);
    AnswerFileDialog("TOpenDialogForm", FileName);
    ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
    EXPECT_EQ(frmMain->btnClose->Caption(), "&Zumachen");
    EXPECT_EQ(frmMain->Caption(), "Mehrsprachige Demo");
    Choose(frmMain->mnuEnglish);
    EXPECT_EQ(frmMain->btnClose->Caption(), "Cl&ose");
}

// Looks a menu item up by name; gives nullptr when no component of that name is a menu item.
TMenuItem* MenuItem(TComponent* Form, const char* Name)
{
    return dynamic_cast<TMenuItem*>(Form->FindComponent(Name));
}

// The user's edit of a window's captions shows at once and comes back at the next start.
TEST_F(MultilingualExample, TheUsersOwnTranslationsShowAtOnceAndAtTheNextStart)
{
    Choose(frmMain->mnuGerman);
    // The run-time editor lists one row per item after a header row, with the component name in
    // column 0; column 2 holds language 2, German, which is active, and sbOK confirms the edit.
    Headless::OnModal("TfrmRTEditor", [](TCustomForm& Form) {
        auto& Editor = dynamic_cast<TDlgForm&>(Form);
        EXPECT_EQ(Editor.Caption(), "TmlLang.Captions Editor");
        for (Integer Row = 1; Row < Editor.Grid1->RowCount(); ++Row)
            if (Editor.Grid1->Cells(0, Row) == "btnCancel")
                Editor.Grid1->SetCells(2, Row, "Verwerfen");
        Headless::Click(Editor.sbOK);
    });
    ASSERT_TRUE(MenuItem(frmDetails, "mnuEditTranslations")->HandleClick());
    EXPECT_EQ(frmDetails->btnCancel->Caption(), "Verwerfen");

    // Recreating the forms is the next start: the edit was kept in the data folder set in SetUp,
    // and it applies only to German and only to btnCancel.
    FreeMultilingualForms();
    CreateMultilingualForms();
    EXPECT_EQ(frmDetails->btnCancel->Caption(), "Cancel") << "the application starts in English";
    Choose(frmMain->mnuGerman);
    EXPECT_EQ(frmDetails->btnCancel->Caption(), "Verwerfen");
    EXPECT_EQ(frmDetails->btnOK->Caption(), "OK");
    Choose(frmMain->mnuFrench);
    EXPECT_EQ(frmDetails->btnCancel->Caption(), "Annuler");
}

// The outside translation editor, as the example sees it: EditFile, then EditingFinished until
// it answers true, having changed the label of the name field in the file by then.
class TLabelEditor : public TAutoObject {
public:
    TLabelEditor();
    // Remembers the file the example wrote and checks that it asks for the DisplayLabels section;
    // the third parameter is ignored.
    void EditFile(const String& FileName, const String& Section, bool)
    {
        FFileName = FileName;
        EXPECT_EQ(Section, "DisplayLabels");
    }
    bool EditingFinished()
    {
        String Text = ReadFileBytes(FFileName);
        const String Old = "TdmShared.CustomersName=Customer name";
        Text.replace(Text.find(Old), Old.size(), "TdmShared.CustomersName=Client");
        WriteFileAtomically(FFileName, Text);
        return true;
    }

private:
    String FFileName;
};

// Built once on first use: it names the automation class and binds its two methods with the
// numbers 1 and 2 and EditFile's parameter names.
const TAutoClass& LabelEditorClass()
{
    static const TAutoClass Class =
        TAutoClass("LTFEditor.LtfEditorIntf")
            .Method("EditFile", 1, &TLabelEditor::EditFile, {"FileName", "Section", "ReadOnly"})
            .Method("EditingFinished", 2, &TLabelEditor::EditingFinished);
    return Class;
}

// Defined out of line because it calls LabelEditorClass, which is declared only after the class.
TLabelEditor::TLabelEditor() : TAutoObject(LabelEditorClass()) {}

TEST_F(MultilingualExample, TheFieldLabelsGoToTheOutsideEditorAndComeBackEdited)
{
    TMenuItem* Command = MenuItem(frmMain, "mnuEditLabels");
    Choose(frmMain->mnuGerman);
    // With no editor registered the command fails: the queued mrOk answers the error box, whose
    // German text is checked, and the label stays as it was.
    Headless::QueueAnswer(mrOk);
    ASSERT_TRUE(Command->HandleClick());
    ASSERT_EQ(Headless::Boxes().size(), 1u) << "no editor installed";
    EXPECT_NE(Headless::Boxes().back().Text.find("Der Übersetzungseditor konnte"), String::npos)
        << Headless::Boxes().back().Text;
    EXPECT_EQ(frmDetails->lblFieldName->Caption(), "Kundenname:");

    Choose(frmMain->mnuEnglish);
    // Now the example finds the class, calls EditFile and then EditingFinished, and reads the file
    // back. The display label becomes Client, and the label shows it at once followed by a colon.
    // No second box appears and both windows are enabled.
    RegisterInprocServer(TAutoObjectFactory::Of<TLabelEditor>(LabelEditorClass()));
    ASSERT_TRUE(Command->HandleClick());
    UnregisterInprocServer("LTFEditor.LtfEditorIntf");
    EXPECT_EQ(dmShared->CustomersName->DisplayLabel(), "Client");
    EXPECT_EQ(frmDetails->lblFieldName->Caption(), "Client:") << "shown at once";
    EXPECT_TRUE(frmMain->Enabled() && frmDetails->Enabled());
    EXPECT_EQ(Headless::Boxes().size(), 1u);
}

// A file that is no translation file changes nothing, and an error box in the active language
// names it.
TEST_F(MultilingualExample, AFailedLoadSaysWhy)
{
    // The file is in no translation format; the error box has the German title Fehler and names
    // the file, and no store or caption changes.
    TScratchFolder Scratch;
    const String FileName = Scratch.PathOf("notes.txt");
    WriteFileAtomically(FileName, "Call Anna on Monday.\n");
    Choose(frmMain->mnuGerman);
    const auto Before = AllStores();
    const String Caption = frmMain->btnClose->Caption();
    AnswerFileDialog("TOpenDialogForm", FileName);
    Headless::QueueAnswer(mrOk);
    ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    const Headless::TBoxRecord& Box = Headless::Boxes().back();
    EXPECT_EQ(Box.Type, mtError);
    EXPECT_EQ(Box.Caption, "Fehler");
    EXPECT_NE(Box.Text.find("keine Übersetzungsdatei"), String::npos) << Box.Text;
    EXPECT_NE(Box.Text.find(FileName), String::npos) << Box.Text;
    EXPECT_EQ(AllStores(), Before);
    EXPECT_EQ(frmMain->btnClose->Caption(), Caption);
}

// What the user enters stays through every switch: the name and the details' fields are not
// translated, the city chosen stays chosen (shown in each language), and the instructions memo
// takes no typing.
TEST_F(MultilingualExample, ASwitchKeepsWhatTheUserEntered)
{
    Headless::TypeText(frmMain->edtName, "Berit ");
    // Choosing 4 and then 2 leaves index 2 selected, whose text is Köln in German and Cologne in
    // French and English, as Cities lists them in menu order.
    frmMain->cbCity->SetItemIndex(4); // Paris, Paris, Paris
    frmMain->cbCity->SetItemIndex(2); // Cologne, Köln, Cologne
    frmDetails->Show();
    frmDetails->edtFieldCity->SetText("Lyon");
    const String Notes = frmMain->memNotes->Text();
    Headless::TypeText(frmMain->memNotes, "typed");
    const char* const Cities[] = {"Köln", "Cologne", "Cologne"};
    Integer Turn = 0;
    for (TMenuItem* Item : {frmMain->mnuGerman, frmMain->mnuFrench, frmMain->mnuEnglish}) {
        Choose(Item);
        SCOPED_TRACE(Item->Caption());
        // Only the start of the name is checked: Berit was typed into an edit that already held
        // text.
        EXPECT_EQ(frmMain->edtName->Text().rfind("Berit ", 0), 0u) << frmMain->edtName->Text();
        EXPECT_EQ(frmMain->cbCity->ItemIndex(), 2);
        EXPECT_EQ(frmMain->cbCity->Text(), Cities[Turn++]);
        EXPECT_EQ(frmDetails->edtFieldCity->Text(), "Lyon");
    }
    EXPECT_TRUE(frmMain->memNotes->ReadOnly());
}

// Each window's accelerators, the file dialogs' included, differ in every language.
TEST_F(MultilingualExample, EveryWindowsAcceleratorsAreUniqueInEveryLanguage)
{
    // For each language both windows are checked directly; the two dialogs, opened through the
    // save and load commands, are checked by handlers that then cancel.
    for (TMenuItem* Item : {frmMain->mnuEnglish, frmMain->mnuGerman, frmMain->mnuFrench}) {
        Choose(Item);
        SCOPED_TRACE(Item->Caption());
        ExpectUniqueAcceleratorsIn(*frmMain);
        ExpectUniqueAcceleratorsIn(*frmDetails);
        for (const char* DialogClass : {"TSaveDialogForm", "TOpenDialogForm"}) {
            Headless::OnModal(DialogClass, [](TCustomForm& Form) {
                ExpectUniqueAcceleratorsIn(Form);
                Form.SetModalResult(mrCancel);
            });
        }
        ASSERT_TRUE(frmMain->mnuSaveTranslations->HandleClick());
        ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
    }
}

// Every label's text fits inside the control that holds it, in every language.
TEST_F(MultilingualExample, EveryLabelFitsInEveryLanguage)
{
    frmDetails->Show();
    for (TMenuItem* Item : {frmMain->mnuEnglish, frmMain->mnuGerman, frmMain->mnuFrench}) {
        Choose(Item);
        for (TCustomForm* Form : {static_cast<TCustomForm*>(frmMain), static_cast<TCustomForm*>(frmDetails)})
            for (Integer I = 0; I < Form->ComponentCount(); ++I) {
                auto* Label = dynamic_cast<TCustomLabel*>(Form->Components(I));
                // Hidden and parentless labels have no place to fit in and are skipped.
                if (!Label || !Label->Visible() || !Label->Parent())
                    continue;
                const TRect Bounds = Label->BoundsRect();
                EXPECT_LE(Bounds.Right, Label->Parent()->ClientWidth()) << Item->Caption() << ": " << Label->Caption();
                EXPECT_LE(Bounds.Bottom, Label->Parent()->ClientHeight()) << Item->Caption() << ": " << Label->Caption();
            }
    }
}

// The details' edit menu works on the field it opened on.
TEST_F(MultilingualExample, TheDetailsEditMenuCopiesAndSelects)
{
    frmDetails->Show();
    // A right click on the field opens the menu for it.
    Headless::MouseDown(frmDetails->edtFieldCity, mbRight, {}, 5, 5);
    Headless::MouseUp(frmDetails->edtFieldCity, mbRight, {}, 5, 5);
    ASSERT_EQ(frmDetails->pmEdit->PopupComponent(), frmDetails->edtFieldCity);
    ASSERT_TRUE(dynamic_cast<TMenuItem&>(*frmDetails->FindComponent("miSelectAll")).HandleClick());
    EXPECT_EQ(frmDetails->edtFieldCity->SelText(), "Munich");
    Headless::MouseDown(frmDetails->edtFieldCity, mbRight, {}, 5, 5);
    Headless::MouseUp(frmDetails->edtFieldCity, mbRight, {}, 5, 5);
    // The menu is opened again before Copy, which puts the selection on the backend's clipboard.
    ASSERT_TRUE(dynamic_cast<TMenuItem&>(*frmDetails->FindComponent("miCopy")).HandleClick());
    EXPECT_EQ(Backend().ClipboardText(), "Munich");
}

// The About box and the file dialogs take their window texts from the main window's dialog
// captions, and the title is a 3-D label.
TEST_F(MultilingualExample, BoxesAndDialogsSpeakTheActiveLanguage)
{
    struct {
        TMenuItem* Language;
        const char* Title;
        const char* About;
        const char* Open;
        const char* Cancel;
        const char* OpenTitle;
        const char* SaveTitle;
    } Cases[] = {
        {frmMain->mnuEnglish, "Information", "Multilingual demo", "&Open", "Cancel", "Load translations",
         "Save translations"},
        {frmMain->mnuGerman, "Information", "Mehrsprachige Demo", "Ö&ffnen", "Abbrechen", "Übersetzungen laden",
         "Übersetzungen speichern"},
        {frmMain->mnuFrench, "Information", "Démo multilingue", "&Ouvrir", "Annuler", "Charger les traductions",
         "Enregistrer les traductions"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Open);
        Choose(C.Language);
        // The About box is answered by the queued mrOk; its title stays Information in every
        // language, and its text begins with the translated main caption.
        Headless::QueueAnswer(mrOk);
        ASSERT_TRUE(dynamic_cast<TMenuItem&>(*frmMain->FindComponent("mnuAbout")).HandleClick());
        const Headless::TBoxRecord& Box = Headless::Boxes().back();
        EXPECT_EQ(Box.Caption, C.Title);
        EXPECT_EQ(Box.Text.rfind(C.About, 0), 0u) << Box.Text;
        EXPECT_EQ(Box.Buttons, std::vector<String>{"OK"});

        String OpenCaption, CancelCaption, OpenTitle, SaveTitle;
        Headless::OnModal("TOpenDialogForm", [&](TCustomForm& Form) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            OpenTitle = Dialog.Caption();
            OpenCaption = Dialog.OkButton->Caption();
            CancelCaption = Dialog.CancelButton->Caption();
            // Both file dialogs are cancelled, so nothing is loaded or saved.
            Headless::Click(Dialog.CancelButton);
        });
        ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
        EXPECT_EQ(OpenCaption, C.Open);
        EXPECT_EQ(CancelCaption, C.Cancel);
        EXPECT_EQ(OpenTitle, C.OpenTitle);
        Headless::OnModal("TSaveDialogForm", [&](TCustomForm& Form) {
            SaveTitle = Form.Caption();
            Form.SetModalResult(mrCancel);
        });
        ASSERT_TRUE(frmMain->mnuSaveTranslations->HandleClick());
        EXPECT_EQ(SaveTitle, C.SaveTitle);
    }
    EXPECT_NE(dynamic_cast<TmlLabel*>(frmMain->lblTitle), nullptr);
}

TEST_F(MultilingualExample, AWindowMadeLaterTakesTheApplicationsLanguage)
{
    Choose(frmMain->mnuFrench);
    // The form is freed and its global cleared before CreateForm makes a new one, which comes up
    // in French, not in the English the forms start in.
    frmDetails->Free();
    frmDetails = nullptr;
    Application->CreateForm<TfrmDetails>();
    EXPECT_EQ(frmDetails->Caption(), "Détails du client");
    EXPECT_EQ(frmDetails->lblFieldCity->Caption(), "Ville:");
}

} // namespace
