// The multilingual example, headless: its windows switch through the three languages together,
// and every text they collect has a translation in every language.
#include "DetailsForm.h"
#include "MainForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"
#include "EngineTestSupport.h"

#include "vcl/DialogForms.h"
#include "vcl/Headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class MultilingualExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMultilingualClasses();
        CreateMultilingualForms();
    }
    void TearDown() override
    {
        FreeMultilingualForms();
        Headless::Reset();
    }

    static void Choose(TMenuItem* LanguageItem) { ASSERT_TRUE(LanguageItem->HandleClick()); }
};

TEST_F(MultilingualExample, TheLanguageMenuSwitchesEveryWindow)
{
    struct TExpected {
        TMenuItem* TfrmMain::*Item;
        const char *MainCaption, *Close, *City, *Node, *Order, *Column, *Panel, *OrderCount;
        const char *DetailsCaption, *Cancel, *Payment, *FieldLabel, *Font;
    };
    const TExpected Languages[] = {
        {&TfrmMain::mnuGerman, "Mehrsprachige Demo", "&Schließen", "München", "Wörterbücher", "Wörterbuch", "Artikel",
         "Deutsch", "3 Bestellungen", "Kundendetails", "Abbrechen", "Kreditkarte",
         "Kundenname:", "DejaVu Sans Condensed"},
        {&TfrmMain::mnuFrench, "Démo multilingue", "&Fermer", "Munich", "Dictionnaires", "Dictionnaire", "Article",
         "Français", "3 commandes", "Détails du client", "Annuler", "Carte bancaire", "Nom du client:", "DejaVu Sans"},
        {&TfrmMain::mnuEnglish, "Multilingual demo", "&Close", "Munich", "Dictionaries", "Dictionary", "Article",
         "English", "3 orders", "Customer details", "Cancel", "Credit card", "Customer name:", "DejaVu Sans"},
    };
    for (const TExpected& E : Languages) {
        SCOPED_TRACE(E.MainCaption);
        Choose(frmMain->*E.Item);
        EXPECT_TRUE((frmMain->*E.Item)->Checked());
        EXPECT_EQ(frmMain->Caption(), E.MainCaption);
        EXPECT_EQ(frmMain->btnClose->Caption(), E.Close);
        EXPECT_EQ(frmMain->cbCity->Text(), E.City);
        EXPECT_EQ(frmMain->cbCity->ItemIndex(), 1);
        EXPECT_EQ(frmMain->tvCatalog->Items()->Item(3)->Text(), E.Node);
        EXPECT_EQ(frmMain->lvOrders->Items()->Item(0)->Caption(), E.Order);
        EXPECT_EQ(frmMain->lvOrders->Column(0)->Caption(), E.Column);
        EXPECT_EQ(frmMain->sbMain->Panels()->Items(1)->Text(), E.Panel);
        EXPECT_EQ(frmMain->lblOrderCount->Caption(), E.OrderCount);
        EXPECT_EQ(frmMain->Font()->Name(), E.Font);
        EXPECT_EQ(frmMain->edtName->Text(), "Anna Lindqvist");
        EXPECT_EQ(frmDetails->Caption(), E.DetailsCaption);
        EXPECT_EQ(frmDetails->btnCancel->Caption(), E.Cancel);
        EXPECT_EQ(frmDetails->rgPayment->Items()->Strings(1), E.Payment);
        EXPECT_EQ(frmDetails->lblFieldName->Caption(), E.FieldLabel);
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
            if (!Store)
                continue;
            for (Integer I = 0; I < Store->Count(); ++I) {
                const String Line = Store->Strings(I);
                const bool OwnerHint = Type == stHints && I == 0;
                if (ExtractWord(2, Line, {'\t'}).empty() || OwnerHint)
                    continue;
                // The fonts of controls that follow their form's font need no language of their own.
                if ((Type == stFonts || Type == stCharSets) && I > 0 && ExtractWord(3, Line, {'\t'}).empty() &&
                    !ExtractWord(1, Line, {'\t'}).empty())
                    continue;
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
    Headless::OnModal(DialogClass, [FileName](TCustomForm& Form) {
        auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
        Dialog.FileNameEdit->SetText(FileName);
        Headless::Click(Dialog.OkButton);
    });
}

TEST_F(MultilingualExample, TheTranslationsGoToAFileAndComeBackFromIt)
{
    TScratchFolder Scratch;
    const String FileName = Scratch.PathOf("translations.ltf");

    AnswerFileDialog("TSaveDialogForm", FileName);
    ASSERT_TRUE(frmMain->mnuSaveTranslations->HandleClick());
    String Text = ReadFileBytes(FileName);
    for (const char* Entry : {"TfrmMain.btnClose=&Close|&Schließen|&Fermer|\r\n",
                              "TfrmMain.tvCatalog.Items-3+.Text=Dictionaries|Wörterbücher|Dictionnaires|\r\n",
                              "TfrmDetails.TfrmDetails=", "TdmShared."})
        EXPECT_NE(Text.find(Entry), String::npos) << Entry;

    // A translator changes a text in the file; loading it brings the change into the window.
    const String Old = "&Schließen|";
    Text.replace(Text.find(Old), Old.size(), "&Zumachen|");
    WriteFileAtomically(FileName, Text);
    Choose(frmMain->mnuGerman);
    AnswerFileDialog("TOpenDialogForm", FileName);
    ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
    EXPECT_EQ(frmMain->btnClose->Caption(), "&Zumachen");
    EXPECT_EQ(frmMain->Caption(), "Mehrsprachige Demo");
    Choose(frmMain->mnuEnglish);
    EXPECT_EQ(frmMain->btnClose->Caption(), "&Close");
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
    } Cases[] = {
        {frmMain->mnuEnglish, "Information", "Multilingual demo", "&Open", "Cancel"},
        {frmMain->mnuGerman, "Information", "Mehrsprachige Demo", "Ö&ffnen", "Abbrechen"},
        {frmMain->mnuFrench, "Information", "Démo multilingue", "&Ouvrir", "Annuler"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Open);
        Choose(C.Language);
        Headless::QueueAnswer(mrOk);
        ASSERT_TRUE(dynamic_cast<TMenuItem&>(*frmMain->FindComponent("mnuAbout")).HandleClick());
        const Headless::TBoxRecord& Box = Headless::Boxes().back();
        EXPECT_EQ(Box.Caption, C.Title);
        EXPECT_EQ(Box.Text.rfind(C.About, 0), 0u) << Box.Text;
        EXPECT_EQ(Box.Buttons, std::vector<String>{"OK"});

        String OpenCaption, CancelCaption;
        Headless::OnModal("TOpenDialogForm", [&](TCustomForm& Form) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            OpenCaption = Dialog.OkButton->Caption();
            CancelCaption = Dialog.CancelButton->Caption();
            Headless::Click(Dialog.CancelButton);
        });
        ASSERT_TRUE(frmMain->mnuLoadTranslations->HandleClick());
        EXPECT_EQ(OpenCaption, C.Open);
        EXPECT_EQ(CancelCaption, C.Cancel);
    }
    EXPECT_NE(dynamic_cast<TmlLabel*>(frmMain->lblTitle), nullptr);
}

TEST_F(MultilingualExample, AWindowMadeLaterTakesTheApplicationsLanguage)
{
    Choose(frmMain->mnuFrench);
    frmDetails->Free();
    frmDetails = nullptr;
    Application->CreateForm<TfrmDetails>();
    EXPECT_EQ(frmDetails->Caption(), "Détails du client");
    EXPECT_EQ(frmDetails->lblFieldCity->Caption(), "Ville:");
}

} // namespace
