// The language component's message and input boxes: the framework's boxes with the title and the
// button captions from the dialog captions in the active language.
#include "EngineTestSupport.h"

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Headless.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh ownerless TmlLang with two languages, the second active, and dialog
// caption lines of the form key|language 1|language 2|. SetUp saves the application's title and
// help file before setting them, and TearDown puts them back, because boxes read both and one test
// changes the help file. Headless::Reset runs at both ends so that one test's recorded boxes do
// not reach the next.
class MessageBoxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        SavedTitle = Application->Title();
        SavedHelpFile = Application->HelpFile();
        Application->SetTitle("Lang test");
        Application->SetHelpFile("app.hlp");
        Lang->SetNumLang(2);
        Lang->SetActLang(2);
        // French in language 2; Help has no French text, so language 1's is shown.
        SetLines(Lang->DlgsCaptions(),
                 {"Warning|Warning|Avertissement|", "Error|Error|Erreur|", "Information|Information|Renseignement|",
                  "Confirm|Confirm|Confirmation|", "Yes|&Yes|&Oui|", "No|&No|&Non|", "OK|OK|Valider|",
                  "Cancel|Cancel|Annuler|", "Abort|&Abort|A&bandonner|", "Retry|&Retry|&Recommencer|",
                  "Ignore|&Ignore|&Ignorer|", "All|&All|&Tous|", "No To All|N&o To All|N&on à tous|",
                  "Yes To All|Y&es To All|O&ui à tous|", "Help|&Help||"});
    }
    void TearDown() override
    {
        Headless::Reset();
        Application->SetTitle(SavedTitle);
        Application->SetHelpFile(SavedHelpFile);
    }
    // Looks a control up by component name on the form; gives nullptr when no component has that
    // name or when it is not a control.
    TControl* Child(TCustomForm& Form, const String& Name) { return dynamic_cast<TControl*>(Form.FindComponent(Name)); }

    TOwned<TmlLang> Lang = Make<TmlLang>(nullptr);
    String SavedTitle;
    String SavedHelpFile;
};

using EngineMessageBox = MessageBoxFixture;

TEST_F(EngineMessageBox, ButtonSetsGiveTheirButtonsInOrderWithTranslatedCaptionsAndRoles)
{
    struct TCase {
        const char* Name;
        TMsgDlgButtons Buttons;
        std::vector<String> Names;
        std::vector<String> Captions;
        std::vector<TModalResult> Results;
        Integer DefaultButton;
        Integer CancelButton;
    };
    // Each case lists the buttons in creation order with their names, captions and modal results,
    // then the index of the default and of the cancel button, -1 for none. The roles follow one
    // rule: default goes to OK, else Yes, else Retry; cancel goes to Cancel, else No, else OK.
    // With every button, OK at index 2 is the default and Cancel at 3 cancels; with Abort, Retry
    // and Ignore only Retry gets a role.
    const TCase Cases[] = {
        {"yes, no, cancel", mbYesNoCancel, {"Yes", "No", "Cancel"}, {"&Oui", "&Non", "Annuler"}, {6, 7, 2}, 0, 2},
        {"abort, retry, ignore: Retry is the default, nothing cancels", mbAbortRetryIgnore,
         {"Abort", "Retry", "Ignore"}, {"A&bandonner", "&Recommencer", "&Ignorer"}, {3, 4, 5}, 1, -1},
        {"OK alone is both", {mbOK}, {"OK"}, {"Valider"}, {1}, 0, 0},
        {"yes and no: No cancels", {mbYes, mbNo}, {"Yes", "No"}, {"&Oui", "&Non"}, {6, 7}, 0, 1},
        {"the all buttons: names with underscores, no roles", {mbYesToAll, mbAll, mbNoToAll},
         {"All", "No_To_All", "Yes_To_All"}, {"&Tous", "N&on à tous", "O&ui à tous"}, {8, 9, 10}, -1, -1},
        {"help without a French text shows language 1's", {mbOK, mbHelp}, {"OK", "Help"}, {"Valider", "&Help"},
         {1, 0}, 0, 0},
        {"every button, in the type's order",
         {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo, mbYes},
         {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "No_To_All", "Yes_To_All", "Help"},
         {"&Oui", "&Non", "Valider", "Annuler", "A&bandonner", "&Recommencer", "&Ignorer", "&Tous", "N&on à tous",
          "O&ui à tous", "&Help"},
         {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0},
         2,
         3},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // CreateMessageDialog only builds the box; the application owns it, and TOwned frees it at
        // the end of each case.
        TOwned<TMessageForm> Form(Lang->CreateMessageDialog("Text", mtConfirmation, Case.Buttons));
        EXPECT_EQ(Form->Owner(), Application);
        const std::vector<TButton*>& Buttons = Form->Buttons();
        ASSERT_EQ(Buttons.size(), Case.Names.size());
        for (size_t I = 0; I < Buttons.size(); ++I) {
            SCOPED_TRACE(Case.Names[I]);
            // Finding each button by name returns the same pointer, so names and order are checked
            // together; names use underscores where keys such as No To All have spaces.
            EXPECT_EQ(Form->FindComponent(Case.Names[I]), Buttons[I]);
            EXPECT_EQ(Buttons[I]->Caption(), Case.Captions[I]);
            // Results are the framework's modal results, 6 for Yes, 7 for No, 2 for Cancel and so
            // on; Help has 0, so a click on it does not close the box.
            EXPECT_EQ(Buttons[I]->ModalResult(), Case.Results[I]);
            EXPECT_EQ(Buttons[I]->Default(), static_cast<Integer>(I) == Case.DefaultButton);
            EXPECT_EQ(Buttons[I]->Cancel(), static_cast<Integer>(I) == Case.CancelButton);
        }
    }
}

TEST_F(EngineMessageBox, TheTitleIsTranslatedByTypeAndCustomBoxesShowTheApplicationsTitle)
{
    // mtCustom has no title among the dialog captions: it takes the application's title set in
    // SetUp and, as checked below, has no image.
    const std::pair<TMsgDlgType, String> Cases[] = {{mtWarning, "Avertissement"},
                                                    {mtError, "Erreur"},
                                                    {mtInformation, "Renseignement"},
                                                    {mtConfirmation, "Confirmation"},
                                                    {mtCustom, "Lang test"}};
    for (const auto& [Type, Title] : Cases) {
        SCOPED_TRACE(Title);
        TOwned<TMessageForm> Form(Lang->CreateMessageDialog("Text", Type, {mbOK}));
        EXPECT_EQ(Form->Caption(), Title);
        EXPECT_EQ(Form->Image() != nullptr, Type != mtCustom);
        EXPECT_EQ(Form->Message()->Caption(), "Text");
    }
}

TEST_F(EngineMessageBox, MissingKeysGiveAnEmptyTitleAndEmptyCaptions)
{
    // With every line gone, each lookup finds no key and gives an empty text, yet the button set
    // still yields its three buttons.
    Lang->DlgsCaptions()->Clear();
    TOwned<TMessageForm> Form(Lang->CreateMessageDialog("Text", mtWarning, mbYesNoCancel));
    EXPECT_EQ(Form->Caption(), "");
    for (TButton* Button : Form->Buttons())
        EXPECT_EQ(Button->Caption(), "") << Button->Name();
    EXPECT_EQ(Form->Buttons().size(), 3u);
}

// The message font is 6 x 13 pixels a character: a dialog unit is 6/4 wide and 13/8 high, so the
// margins are 12 and 13, the spacings 15 and 16, a button 75 x 23 with 6 between buttons. The
// translated captions leave the layout as it is.
TEST_F(EngineMessageBox, TheLayoutIsTheFrameworksInDialogUnits)
{
    struct TCase {
        const char* Name;
        String Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        TRect Message;
        Integer ClientWidth;
        Integer ClientHeight;
        std::vector<Integer> ButtonLefts;
        Integer ButtonTop;
    };
    // Twenty nine-letter words: eight make 8 × 54 + 7 × 6 = 474 pixels and nine would make 534,
    // past 512, so the lines hold 8, 8 and 4 words, 39 high. That is taller than the icon, so the
    // button top is 13 + 39 + 16 = 68 and the width is 59 + 474 + 12 = 545.
    String Long;
    for (int I = 0; I < 20; ++I)
        Long += (I ? " " : "") + String("abcdefghi");
    // Case 1 traced: the text starts at 12 + 32 + 15 = 59 and is 5 × 6 = 30 wide. The icon (32) is
    // taller than the line (13), so the buttons sit at 13 + 32 + 16 = 61 and the client is 61 + 23
    // + 13 = 97 high. Three buttons take 3 × 75 + 2 × 6 = 237, plus two margins 261, starting at
    // 12, 93 and 174.
    const TCase Cases[] = {
        // Icon and text 30 + 32 + 15 wide, 32 high; the three buttons (237) are wider.
        {"icon, short text, three buttons", "Hello", mtConfirmation, mbYesNoCancel, Bounds(59, 13, 30, 13), 261, 97,
         {12, 93, 174}, 61},
        // Eight words of 54 pixels a line fit in half the screen (512): three lines.
        {"a long text wraps at half the screen", Long, mtWarning, {mbOK}, Bounds(59, 13, 474, 39), 545, 104, {235},
         68},
        {"no icon: the text starts at the margin", "a\tb", mtCustom, {mbOK, mbCancel}, Bounds(12, 13, 54, 13), 180,
         78, {12, 93}, 42},
    };
    // In the third case two buttons need 2 × 75 + 6 + 24 = 180, and the one-line text puts the
    // buttons at 13 + 13 + 16 = 42.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TOwned<TMessageForm> Form(Lang->CreateMessageDialog(Case.Text, Case.Type, Case.Buttons));
        EXPECT_EQ(Form->Message()->BoundsRect(), Case.Message);
        EXPECT_TRUE(Form->Message()->WordWrap());
        EXPECT_EQ(Form->ClientWidth(), Case.ClientWidth);
        EXPECT_EQ(Form->ClientHeight(), Case.ClientHeight);
        if (Form->Image()) {
            EXPECT_EQ(Form->Image()->BoundsRect(), Bounds(12, 13, 32, 32));
        }
        ASSERT_EQ(Form->Buttons().size(), Case.ButtonLefts.size());
        for (size_t I = 0; I < Case.ButtonLefts.size(); ++I)
            EXPECT_EQ(Form->Buttons()[I]->BoundsRect(), Bounds(Case.ButtonLefts[I], Case.ButtonTop, 75, 23)) << I;
        // 512 and 384 are half the headless screen's width and height, so every box is centred on
        // the screen.
        EXPECT_EQ(Form->Left(), 512 - Form->Width() / 2);
        EXPECT_EQ(Form->Top(), 384 - Form->Height() / 2);
    }
}

TEST_F(EngineMessageBox, MessageDlgShowsTheTranslatedBoxAndReturnsTheAnswer)
{
    Headless::QueueAnswer(mrNo);
    // QueueAnswer gives the headless backend the result the box returns; Boxes records what was
    // shown, with the roles as button indices. The last argument 0 is the help context.
    EXPECT_EQ(Lang->MessageDlg("Enregistrer ?", mtConfirmation, mbYesNoCancel, 0), mrNo);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    const Headless::TBoxRecord& Box = Headless::Boxes()[0];
    EXPECT_EQ(Box.Caption, "Confirmation");
    EXPECT_EQ(Box.Text, "Enregistrer ?");
    EXPECT_EQ(Box.Buttons, (std::vector<String>{"&Oui", "&Non", "Annuler"}));
    EXPECT_EQ(Box.DefaultButton, 0);
    EXPECT_EQ(Box.CancelButton, 2);

    // Switching the language switches the boxes.
    Lang->SetActLang(1);
    Headless::QueueAnswer(mrYes);
    // The same component, now with language 1 active, reads the English column.
    EXPECT_EQ(Lang->MessageDlg("Save?", mtConfirmation, mbYesNoCancel, 0), mrYes);
    EXPECT_EQ(Headless::Boxes()[1].Caption, "Confirm");
    EXPECT_EQ(Headless::Boxes()[1].Buttons, (std::vector<String>{"&Yes", "&No", "Cancel"}));
}

TEST_F(EngineMessageBox, ShowMessageHasTheApplicationsTitleNoIconAndOneOKAndKeepsItsPosition)
{
    // The handler answers the first box, shown through ShowMessagePos, and checks its application
    // title, missing image and given position; the queued mrOk answers the second box. Both are
    // recorded as custom boxes with the translated OK.
    Headless::OnModal("TMessageForm", [this](TCustomForm& F) {
        EXPECT_EQ(F.Caption(), "Lang test");
        EXPECT_EQ(F.FindComponent("Image"), nullptr);
        EXPECT_EQ(F.Left(), 40);
        EXPECT_EQ(F.Top(), 30);
        Headless::Click(Child(F, "OK"));
    });
    Lang->ShowMessagePos("Fait", 40, 30);
    Headless::QueueAnswer(mrOk);
    Lang->ShowMessage("Fait");
    ASSERT_EQ(Headless::Boxes().size(), 2u);
    for (const Headless::TBoxRecord& Box : Headless::Boxes()) {
        EXPECT_EQ(Box.Type, mtCustom);
        EXPECT_EQ(Box.Buttons, std::vector<String>{"Valider"});
        EXPECT_EQ(Box.Answer, mrOk);
    }
}

TEST_F(EngineMessageBox, ShowMessageFmtFormatsAndRefusesAFormatThatDoesNotFitItsArguments)
{
    Headless::QueueAnswer(mrOk);
    Lang->ShowMessageFmt("%d fichiers dans %s", {3, "docs"});
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "3 fichiers dans docs");
    // A translation that swapped the directives.
    EXPECT_THROW(Lang->ShowMessageFmt("%s fichiers dans %d", {3, "docs"}), EConvertError);
    // A missing argument fails the same way; neither failure shows a box, so only the first box is
    // recorded.
    EXPECT_THROW(Lang->ShowMessageFmt("%d fichiers dans %s", {3}), EConvertError);
    EXPECT_EQ(Headless::Boxes().size(), 1u);
}

TEST_F(EngineMessageBox, HelpShowsTheTopicWithoutClosingTheBox)
{
    Headless::OnModal("TMessageForm", [this](TCustomForm& F) {
        // Help shows the context given to MessageDlg (77) from the application's help file with
        // HELP_CONTEXT. Its modal result stays mrNone, so the box stays open until OK, which
        // MessageDlg returns.
        Headless::Click(Child(F, "Help"));
        EXPECT_EQ(F.ModalResult(), mrNone);
        ASSERT_EQ(Headless::HelpCalls().size(), 1u);
        EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "app.hlp");
        EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
        EXPECT_EQ(Headless::HelpCalls()[0].Data, 77u);
        Headless::Click(Child(F, "OK"));
    });
    EXPECT_EQ(Lang->MessageDlg("Aide ?", mtInformation, {mbOK, mbHelp}, 77), mrOk);
    EXPECT_EQ(Application->HelpFile(), "app.hlp");
}

TEST_F(EngineMessageBox, AHelpFileGivenToTheBoxBecomesTheApplicationsHelpFile)
{
    Headless::OnModal("TMessageForm", [this](TCustomForm& F) {
        Headless::Click(Child(F, "Help"));
        Headless::Click(Child(F, "OK"));
    });
    // Passing a help file makes the Help call use it and leaves it as the application's help file;
    // TearDown restores the saved one.
    Lang->MessageDlgPosHelp("Aide ?", mtInformation, {mbOK, mbHelp}, 78, -1, -1, "other.hlp");
    ASSERT_EQ(Headless::HelpCalls().size(), 1u);
    EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "other.hlp");
    EXPECT_EQ(Headless::HelpCalls()[0].Data, 78u);
    EXPECT_EQ(Application->HelpFile(), "other.hlp");
}

TEST_F(EngineMessageBox, TheBoxIsFreedWhenShowingItFails)
{
    // No answer is queued and no handler registered, so showing raises EUnexpectedModal. The box,
    // owned by the application, is still freed on the way out, which the unchanged component count
    // shows.
    const Integer Before = Application->ComponentCount();
    // Nobody answers: the headless backend raises instead of waiting.
    EXPECT_THROW(Lang->MessageDlg("Personne ?", mtWarning, {mbOK}, 0), EUnexpectedModal);
    EXPECT_EQ(Application->ComponentCount(), Before);
}

using EngineInputBox = MessageBoxFixture;

TEST_F(EngineInputBox, InputQueryHasTranslatedButtonsAndSetsTheValueOnlyWhenConfirmed)
{
    // The handler sees the translated buttons and the starting value, types a new one and
    // confirms; a second query types again but cancels, which returns false and leaves Value as it
    // was.
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        EXPECT_EQ(F.Caption(), "Renommer");
        EXPECT_EQ(Form.Prompt->Caption(), "Nouveau nom :");
        EXPECT_EQ(Form.Edit->Text(), "old");
        EXPECT_EQ(Form.Edit->MaxLength(), 255);
        EXPECT_EQ(Form.OkButton->Caption(), "Valider");
        EXPECT_TRUE(Form.OkButton->Default());
        EXPECT_EQ(Form.CancelButton->Caption(), "Annuler");
        EXPECT_TRUE(Form.CancelButton->Cancel());
        Form.Edit->SetText("new");
        Headless::Click(Form.OkButton);
    });
    String Value = "old";
    EXPECT_TRUE(Lang->InputQuery("Renommer", "Nouveau nom :", Value));
    EXPECT_EQ(Value, "new");

    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        Form.Edit->SetText("typed");
        Headless::Click(Form.CancelButton);
    });
    EXPECT_FALSE(Lang->InputQuery("Renommer", "Nouveau nom :", Value));
    EXPECT_EQ(Value, "new");
}

// The default form font is 6 x 13 pixels a character, as the message font: the box is 180 x 63
// dialog units. The prompt sizes itself on one line, however long; the edit and the buttons stay.
TEST_F(EngineInputBox, TheLayoutIsInDialogUnitsAndALongPromptStaysOnOneLine)
{
    // From the 6 × 13 font: 180 units × 6 / 4 = 270, and 63 × 13 / 8 = 102 once rounded. The short
    // prompt is 5 × 6 = 30 wide; the long one is 81 characters, 486 pixels, yet stays one line of
    // 13.
    struct TCase {
        const char* Name;
        String Prompt;
        TRect PromptBounds;
    };
    const TCase Cases[] = {
        {"short prompt", "Nom :", Bounds(12, 13, 30, 13)},
        {"a prompt wider than the box", String(60, 'n') + " " + String(20, 'm'), Bounds(12, 13, 486, 13)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        bool Shown = false;
        Headless::OnModal("TInputQueryForm", [&](TCustomForm& F) {
            Shown = true;
            auto& Form = dynamic_cast<TInputQueryForm&>(F);
            EXPECT_EQ(Form.Owner(), Application);
            EXPECT_EQ(Form.BorderStyle(), bsDialog);
            EXPECT_EQ(Form.Position(), poScreenCenter);
            EXPECT_EQ(Form.ClientWidth(), 270);
            EXPECT_EQ(Form.ClientHeight(), 102);
            EXPECT_FALSE(Form.Prompt->WordWrap());
            EXPECT_EQ(Form.Prompt->BoundsRect(), Case.PromptBounds);
            EXPECT_EQ(Form.Edit->Left(), 12);
            EXPECT_EQ(Form.Edit->Top(), 31);
            EXPECT_EQ(Form.Edit->Width(), 246);
            // The whole starting value Paris is selected, from 0 for 5, so typed text replaces it;
            // MaxLength 255 then cuts the 300 characters to 255.
            EXPECT_EQ(Form.Edit->SelStart(), 0);
            EXPECT_EQ(Form.Edit->SelLength(), 5);
            EXPECT_EQ(Form.OkButton->BoundsRect(), Bounds(57, 67, 75, 23));
            EXPECT_EQ(Form.CancelButton->BoundsRect(), Bounds(138, 67, 75, 23));
            EXPECT_EQ(Form.OkButton->ModalResult(), mrOk);
            EXPECT_EQ(Form.CancelButton->ModalResult(), mrCancel);
            // Typing replaces the selected value, up to 255 characters.
            Headless::TypeText(Form.Edit, String(300, 'z'));
            EXPECT_EQ(Form.Edit->Text().size(), 255u);
            Headless::Click(Form.OkButton);
        });
        String Value = "Paris";
        EXPECT_TRUE(Lang->InputQuery("Ville", Case.Prompt, Value));
        EXPECT_TRUE(Shown);
        EXPECT_EQ(Value, String(255, 'z'));
    }
}

TEST_F(EngineInputBox, InputBoxGivesTheEnteredTextOrTheDefaultWhenCancelled)
{
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        Form.Edit->SetText("Paris");
        Headless::Click(Form.OkButton);
    });
    // InputBox returns the edit's text on OK; on Cancel it returns the given default even though
    // the edit held other text.
    EXPECT_EQ(Lang->InputBox("Ville", "Nom :", "Lyon"), "Paris");
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        Form.Edit->SetText("Paris");
        Headless::Click(Form.CancelButton);
    });
    EXPECT_EQ(Lang->InputBox("Ville", "Nom :", "Lyon"), "Lyon");
}

} // namespace
