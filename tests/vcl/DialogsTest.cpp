/*
 * Tests the dialog units under the headless backend: message and input boxes, the control
 * identifiers and texts of the common dialogs, the file, font, colour, print and find dialogs, and
 * their registration. A modal form is driven by a handler registered with Headless::OnModal under
 * its caption or class name. The handler runs while the form is modal and answers it by clicks,
 * keys or SetModalResult. Headless::QueueAnswer instead answers the next message boxes in turn,
 * and Headless::Boxes records each box shown. The fixtures reset this headless state around each
 * test and restore the application's title and help file; the file fixture builds a fresh folder
 * per test.
 */
#include "vcl/Dialogs.h"

#include "vcl/Backend.h"
#include "vcl/Buttons.h"
#include "vcl/DialogForms.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Headless.h"
#include "vcl/Menus.h"
#include "vcl/TypInfo.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Frees dialogs and forms through TFreeDeleter when a test or a case ends.
template <class T> using Owned = std::unique_ptr<T, TFreeDeleter>;

class DialogsFixture : public ::testing::Test {
protected:
    // Resetting both before and after keeps queued answers, handlers and records of one test out
    // of the next. The title is fixed because a custom box takes the application title as its
    // caption. The help file is emptied so that only the help test sets one.
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        SavedTitle = Application->Title();
        SavedHelpFile = Application->HelpFile();
        Application->SetTitle("Dialog test");
        Application->SetHelpFile("");
    }
    void TearDown() override
    {
        Headless::Reset();
        Application->SetTitle(SavedTitle);
        Application->SetHelpFile(SavedHelpFile);
    }
    String SavedTitle;
    String SavedHelpFile;
};

// A fresh folder with a.txt, b.txt, notes.md and the folder sub (holding c.txt).
class DialogsFileFixture : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        const String Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test's own name keeps the folders apart, and removing first clears whatever an
        // earlier run left behind.
        Folder = (fs::temp_directory_path() / ("vcl-dialogs-" + Test)).string();
        fs::remove_all(Folder);
        fs::create_directories(Folder + "/sub");
        // Each file is written with one character, so each listed name exists on disk.
        for (const char* Name : {"a.txt", "b.txt", "notes.md", "sub/c.txt"})
            std::ofstream(Folder + "/" + Name) << "x";
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
        DialogsFixture::TearDown();
    }
    String Path(const String& Name) const { return Folder + "/" + Name; }
    // Copies the list box's items in order.
    std::vector<String> Items(TListBox* List) const
    {
        std::vector<String> Result;
        for (Integer I = 0; I < List->Items()->Count(); ++I)
            Result.push_back(List->Items()->Strings(I));
        return Result;
    }
    String Folder;
};

// --- Message boxes ---

using DialogsMessageBox = DialogsFixture;

TEST_F(DialogsMessageBox, ButtonSetsGiveTheirButtonsInOrderWithTheirRoles)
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
    // Buttons come in a fixed order whatever the order of the set, as the last case shows. The
    // default is the first button, except Retry for abort, retry, ignore, and OK when it shares
    // the box with Yes. The cancel button is Cancel, else No, else a lone OK; -1 means none.
    const TCase Cases[] = {
        {"yes, no, cancel", mbYesNoCancel, {"Yes", "No", "Cancel"}, {"&Yes", "&No", "Cancel"}, {6, 7, 2}, 0, 2},
        {"abort, retry, ignore: Retry is the default, no cancel button", mbAbortRetryIgnore,
         {"Abort", "Retry", "Ignore"}, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}, 1, -1},
        {"OK alone is both", {mbOK}, {"OK"}, {"OK"}, {1}, 0, 0},
        {"yes and no: No cancels", {mbYes, mbNo}, {"Yes", "No"}, {"&Yes", "&No"}, {6, 7}, 0, 1},
        {"the all buttons have no roles", {mbYesToAll, mbAll, mbNoToAll}, {"All", "NoToAll", "YesToAll"},
         {"&All", "N&o to All", "Yes to &All"}, {8, 9, 10}, -1, -1},
        {"every button, in the type's order",
         {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo, mbYes},
         {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help"},
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"},
         {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0},
         2,
         3},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Owned<TMessageForm> Form(CreateMessageDialog("Text", mtConfirmation, Case.Buttons));
        const std::vector<TButton*>& Buttons = Form->Buttons();
        ASSERT_EQ(Buttons.size(), Case.Names.size());
        for (size_t I = 0; I < Buttons.size(); ++I) {
            // Each button is a component named after its kind, so FindComponent reaches it, and
            // each lies to the right of the one before.
            EXPECT_EQ(Buttons[I]->Name(), Case.Names[I]);
            EXPECT_EQ(Form->FindComponent(Case.Names[I]), Buttons[I]);
            EXPECT_EQ(Buttons[I]->Caption(), Case.Captions[I]);
            EXPECT_EQ(Buttons[I]->ModalResult(), Case.Results[I]);
            EXPECT_EQ(Buttons[I]->Default(), static_cast<Integer>(I) == Case.DefaultButton) << I;
            EXPECT_EQ(Buttons[I]->Cancel(), static_cast<Integer>(I) == Case.CancelButton) << I;
            if (I > 0) {
                EXPECT_GT(Buttons[I]->Left(), Buttons[I - 1]->Left());
            }
        }
        EXPECT_EQ(Form->Info().DefaultButton, Case.DefaultButton);
        EXPECT_EQ(Form->Info().CancelButton, Case.CancelButton);
    }
}

TEST_F(DialogsMessageBox, TheTypeGivesTheCaptionAndTheIcon)
{
    struct TCase {
        TMsgDlgType Type;
        String Caption;
        Integer Icon;
    };
    // A custom box has no image and takes the application title set in SetUp as its caption.
    const TCase Cases[] = {{mtWarning, "Warning", IDI_EXCLAMATION},
                           {mtError, "Error", IDI_HAND},
                           {mtInformation, "Information", IDI_ASTERISK},
                           {mtConfirmation, "Confirm", IDI_QUESTION},
                           {mtCustom, "Dialog test", 0}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        Owned<TMessageForm> Form(CreateMessageDialog("Text", Case.Type, {mbOK}));
        EXPECT_EQ(Form->Caption(), Case.Caption);
        EXPECT_EQ(Form->BorderStyle(), bsDialog);
        auto* Image = dynamic_cast<TImage*>(Form->FindComponent("Image"));
        if (Case.Icon == 0) {
            EXPECT_EQ(Image, nullptr);
        } else {
            ASSERT_NE(Image, nullptr);
            EXPECT_EQ(Image->Picture()->Icon()->Handle(), Case.Icon);
        }
        EXPECT_EQ(dynamic_cast<TLabel*>(Form->FindComponent("Message"))->Caption(), "Text");
    }
}

// The message font is 6 x 13 pixels a character: a dialog unit is 6/4 wide and 13/8 high, so the
// margins are 12 and 13, the spacings 15 and 16, a button 75 x 23 with 6 between buttons.
TEST_F(DialogsMessageBox, TheLayoutIsComputedInDialogUnitsOfTheMessageFont)
{
    // Message is the label's rectangle, and ButtonLefts gives the left edge of each button in
    // order, all at ButtonTop.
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
    // Twenty nine-letter words with single spaces make 199 characters. Eight words make a line of
    // 79 characters or 474 pixels, so the text takes lines of 8, 8 and 4 words, 39 pixels high.
    // The lone button is centred at (545 - 75) / 2 = 235.
    String Long;
    for (int I = 0; I < 20; ++I)
        Long += (I ? " " : "") + String("abcdefghi");
    // For the short text, the message starts at 12 + 32 + 15 = 59 and the buttons at 13 + 32 + 16
    // = 61. The client area is 237 + 2 * 12 = 261 wide and 61 + 23 + 13 = 97 high, with buttons at
    // 12, 12 + 75 + 6 = 93 and 174. Without an icon the text starts at the margin 12, and "a\tb"
    // takes nine characters, 54 pixels.
    const TCase Cases[] = {
        // Icon and text 30 + 32 + 15 wide, 32 high; the buttons 3 * 75 + 2 * 6 = 237 wide are wider.
        {"short text, three buttons", "Hello", mtConfirmation, mbYesNoCancel, Bounds(59, 13, 30, 13), 261, 97,
         {12, 93, 174}, 61},
        // Eight words of 54 pixels a line fit in half the screen (512): three lines.
        {"a long text wraps at half the screen", Long, mtWarning, {mbOK}, Bounds(59, 13, 474, 39), 545, 104, {235},
         68},
        // The tab goes to the ninth character.
        {"a tab is expanded, no icon", "a\tb", mtCustom, {mbOK, mbCancel}, Bounds(12, 13, 54, 13), 180, 78,
         {12, 93}, 42},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Owned<TMessageForm> Form(CreateMessageDialog(Case.Text, Case.Type, Case.Buttons));
        EXPECT_EQ(Form->Message()->BoundsRect(), Case.Message);
        EXPECT_EQ(Form->ClientWidth(), Case.ClientWidth);
        EXPECT_EQ(Form->ClientHeight(), Case.ClientHeight);
        if (Form->Image()) {
            EXPECT_EQ(Form->Image()->BoundsRect(), Bounds(12, 13, 32, 32));
        }
        ASSERT_EQ(Form->Buttons().size(), Case.ButtonLefts.size());
        for (size_t I = 0; I < Case.ButtonLefts.size(); ++I)
            EXPECT_EQ(Form->Buttons()[I]->BoundsRect(), Bounds(Case.ButtonLefts[I], Case.ButtonTop, 75, 23)) << I;
        // The form is centred on 512, 384, the middle of the screen.
        EXPECT_EQ(Form->Left(), 512 - Form->Width() / 2);
        EXPECT_EQ(Form->Top(), 384 - Form->Height() / 2);
    }
}

TEST_F(DialogsMessageBox, MessageDlgIsAnsweredFromTheScriptAndRecorded)
{
    // The queued answer stands in for any user action. The record keeps the caption taken from the
    // type, the text, the button captions in order, and the default and cancel indices.
    Headless::QueueAnswer(mrNo);
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel, 0), mrNo);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    const Headless::TBoxRecord& Box = Headless::Boxes()[0];
    EXPECT_EQ(Box.Caption, "Confirm");
    EXPECT_EQ(Box.Text, "Save changes?");
    EXPECT_EQ(Box.Type, mtConfirmation);
    EXPECT_EQ(Box.Buttons, (std::vector<String>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(Box.DefaultButton, 0);
    EXPECT_EQ(Box.CancelButton, 2);
}

// A program that nobody attends (no script, no user) gets the box on standard error and its
// cancel answer, else its default one, at once; nothing waits for an answer.
TEST_F(DialogsMessageBox, AnUnattendedProgramsBoxGoesToStandardErrorWithItsCancelOrDefaultAnswer)
{
    // Without a script the cancel button's answer wins, else the default button's. So OK alone
    // answers OK, Yes and No answer No, and Help alone still answers Cancel.
    const struct {
        TMsgDlgButtons Buttons;
        TModalResult Answer;
        const char* Said;
    } Cases[] = {
        {mbYesNoCancel, mrCancel, "Confirm: Save changes? [nobody can answer: Cancel]\n"},
        {TMsgDlgButtons{mbOK}, mrOk, "Confirm: Save changes? [nobody can answer: OK]\n"},
        {TMsgDlgButtons{mbYes, mbNo}, mrNo, "Confirm: Save changes? [nobody can answer: No]\n"},
        {TMsgDlgButtons{mbHelp}, mrCancel, "Confirm: Save changes? [nobody can answer: Cancel]\n"},
    };
    // The application object is shared by all tests, so unattended mode is switched off again
    // afterwards.
    Application->SetUnattended(true);
    // Each box must reach standard error as one line: the caption, the text and the answer given.
    for (const auto& Row : Cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, Row.Buttons, 0), Row.Answer) << Row.Said;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), Row.Said);
    }
    Application->SetUnattended(false);
    EXPECT_TRUE(Headless::Boxes().empty()) << "no box was shown";
}

TEST_F(DialogsMessageBox, PositionedBoxesKeepTheirPlaceAndShowMessageHasTheTitleAndOK)
{
    // A positioned box keeps the given Left and Top instead of being centred. ShowMessage gives an
    // untyped box: the application title, no image and a single OK button.
    Headless::OnModal("TMessageForm", [](TCustomForm& F) {
        EXPECT_EQ(F.Left(), 40);
        EXPECT_EQ(F.Top(), 30);
        EXPECT_EQ(F.Caption(), "Dialog test");
        EXPECT_EQ(F.FindComponent("Image"), nullptr);
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("OK")));
    });
    ShowMessagePos("Done", 40, 30);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Buttons, std::vector<String>{"OK"});
    EXPECT_EQ(Headless::Boxes()[0].Answer, mrOk);
}

TEST_F(DialogsMessageBox, ShowMessageFmtFormatsAndRefusesArgumentsThatDoNotFit)
{
    Headless::QueueAnswer(mrOk);
    // A format argument that does not fit raises EConvertError before any box is shown, so the
    // record count stays at 1.
    ShowMessageFmt("%d files in %s", {3, "docs"});
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "3 files in docs");
    EXPECT_THROW(ShowMessageFmt("%d files", {"three"}), EConvertError);
    EXPECT_EQ(Headless::Boxes().size(), 1u);
}

TEST_F(DialogsMessageBox, HelpShowsTheTopicWithoutClosingTheBox)
{
    Application->SetHelpFile("app.hlp");
    Headless::OnModal("TMessageForm", [](TCustomForm& F) {
        // Clicking Help calls help with HELP_CONTEXT and the box's context 77 and leaves
        // ModalResult at mrNone, so the box stays open until OK is clicked.
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("Help")));
        EXPECT_EQ(F.ModalResult(), mrNone);
        ASSERT_EQ(Headless::HelpCalls().size(), 1u);
        EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "app.hlp");
        EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
        EXPECT_EQ(Headless::HelpCalls()[0].Data, 77u);
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("OK")));
    });
    EXPECT_EQ(MessageDlg("Need help?", mtInformation, {mbOK, mbHelp}, 77), mrOk);

    // A help file of the box's own is used for it alone.
    Headless::OnModal("TMessageForm", [](TCustomForm& F) {
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("Help")));
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("OK")));
    });
    MessageDlgPosHelp("More help?", mtInformation, {mbOK, mbHelp}, 78, -1, -1, "other.hlp");
    ASSERT_EQ(Headless::HelpCalls().size(), 2u);
    EXPECT_EQ(Headless::HelpCalls()[1].HelpFile, "other.hlp");
    EXPECT_EQ(Headless::HelpCalls()[1].Data, 78u);
    // The box's own help file does not replace the application's.
    EXPECT_EQ(Application->HelpFile(), "app.hlp");
}

TEST_F(DialogsMessageBox, ApplicationMessageBoxAndTheErrorBoxUseTheFullForm)
{
    Headless::OnModal("TMessageForm", [](TCustomForm& F) {
        auto& Box = dynamic_cast<TMessageForm&>(F);
        EXPECT_NE(Box.Image(), nullptr);
        EXPECT_EQ(Box.Message()->Caption(), "Delete it?");
        ASSERT_NE(F.FindComponent("No"), nullptr);
        Headless::Click(dynamic_cast<TControl*>(F.FindComponent("No")));
    });
    // MB_YESNO with MB_ICONQUESTION is built as a full message form with an image and Yes and No
    // buttons, and the No click comes back as IDNO.
    EXPECT_EQ(Application->MessageBox("Delete it?", "Files", MB_YESNO | MB_ICONQUESTION), IDNO);

    Headless::QueueAnswer(mrOk);
    // An exception is shown as an error box whose text gets a closing full stop.
    Application->ShowException(Exception("Disk full"));
    ASSERT_EQ(Headless::Boxes().size(), 2u);
    EXPECT_EQ(Headless::Boxes()[1].Text, "Disk full.");
    EXPECT_EQ(Headless::Boxes()[1].Type, mtError);
}

// --- Input boxes ---

using DialogsInput = DialogsFixture;

TEST_F(DialogsInput, InputQueryReturnsTheTextOnlyWhenConfirmed)
{
    // The handler is registered under the caption passed to InputQuery. The edit starts with the
    // value fully selected (3 characters of "old") and is limited to 255 characters.
    Headless::OnModal("Rename", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        EXPECT_EQ(Form.Prompt->Caption(), "New name:");
        EXPECT_EQ(Form.Edit->Text(), "old");
        EXPECT_EQ(Form.Edit->SelLength(), 3);
        EXPECT_EQ(Form.Edit->MaxLength(), 255);
        // 180 x 63 dialog units; the edit 164 units wide at (8, 19).
        EXPECT_EQ(Form.ClientWidth(), 270);
        // Dialog units scale by 6 / 4 across and 13 / 8 down, rounded to nearest: 63 * 13 / 8 =
        // 102.375 gives 102, and 19 * 13 / 8 = 30.875 gives 31.
        EXPECT_EQ(Form.ClientHeight(), 102);
        EXPECT_EQ(Form.Edit->Left(), 12);
        EXPECT_EQ(Form.Edit->Top(), 31);
        EXPECT_EQ(Form.Edit->Width(), 246);
        Form.Edit->SetText("new");
        Headless::Click(Form.OkButton);
    });
    String Value = "old";
    EXPECT_TRUE(InputQuery("Rename", "New name:", Value));
    EXPECT_EQ(Value, "new");

    Headless::OnModal("Rename", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        Form.Edit->SetText("ignored");
        // Escape cancels, so InputQuery returns false and Value keeps "new" whatever the edit
        // held.
        Headless::PressKey(Form.Edit, VK_ESCAPE);
    });
    EXPECT_FALSE(InputQuery("Rename", "New name:", Value));
    EXPECT_EQ(Value, "new");
}

TEST_F(DialogsInput, InputBoxGivesTheEnteredTextOrTheDefault)
{
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TInputQueryForm&>(F);
        Form.Edit->SetText("42");
        // Return confirms, while a Cancel click makes InputBox return its default "1".
        Headless::PressKey(Form.Edit, VK_RETURN);
    });
    EXPECT_EQ(InputBox("Count", "How many?", "1"), "42");
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        Headless::Click(dynamic_cast<TInputQueryForm&>(F).CancelButton);
    });
    EXPECT_EQ(InputBox("Count", "How many?", "1"), "1");
}

// --- Control identifiers and default texts of the common dialogs ---

using DialogsControlTexts = DialogsFixture;

// Make builds the dialog, and FormClass is the class the dialog's window must belong to. Keys
// pairs each control identifier with its default text, hotkey marker removed.
struct TDialogTextCase {
    const char* Name;
    std::function<TCommonDialog*()> Make;
    const char* FormClass;
    // Explorer-style file dialogs: the texts are reached through the parent of Handle.
    bool Explorer;
    // The first unnamed label gets 65534 before the texts are read.
    bool Reidentify;
    std::vector<std::pair<Integer, String>> Keys;
};

// Returns a factory for dialog T. Only TOpenDialog and its descendants get Options added to their
// defaults, and if constexpr keeps the SetOptions call out of the other instantiations.
template <class T> std::function<TCommonDialog*()> Maker(TOpenOptions Options = {})
{
    return [=] {
        T* Dialog = new T(nullptr);
        if constexpr (std::is_base_of_v<TOpenDialog, T>)
            Dialog->SetOptions(Dialog->Options() + Options);
        return Dialog;
    };
}

// Identifiers of the explorer-style file dialog, where the look-in label is 1091.
std::vector<std::pair<Integer, String>> FileKeys(const String& Types, const String& LookIn, const String& Ok)
{
    return {{1089, Types}, {1090, "File name:"}, {1091, LookIn}, {1040, "Read-only"},
            {1038, "Help"},  {1, Ok},           {2, "Cancel"}};
}

// The old style puts the look-in label on 65535 and uses 1091 for "Drives:".
std::vector<std::pair<Integer, String>> OldFileKeys(const String& Types, const String& LookIn, const String& Ok)
{
    return {{1089, Types},       {1090, "File name:"}, {65535, LookIn}, {1091, "Drives:"},
            {1040, "Read-only"}, {1038, "Help"},       {1, Ok},         {2, "Cancel"}};
}

// Common to the print and printer setup dialogs, each joined with its own controls.
std::vector<std::pair<Integer, String>> PrinterKeys()
{
    return {{1075, "Printer"}, {1093, "Name:"},   {1025, "Properties"}, {1095, "Status:"},
            {1094, "Type:"},   {1097, "Where:"},  {1096, "Comment:"},   {1038, "Help"},
            {2, "Cancel"},     {1, "OK"}};
}

// A is taken by value and returned with B appended.
std::vector<std::pair<Integer, String>> Joined(std::vector<std::pair<Integer, String>> A,
                                               const std::vector<std::pair<Integer, String>>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// Shared by find and replace. The find-what label is 65535 in the find dialog but is renumbered to
// 65534 in the replace dialog, where 65535 then reaches "Replace with:".
const std::vector<std::pair<Integer, String>> FindKeys = {
    {1040, "Match whole words only"}, {1041, "Match case"}, {1072, "Direction"}, {1056, "Up"},
    {1057, "Down"},                   {1, "Find Next"},     {1038, "Help"},      {2, "Cancel"}};

TEST_F(DialogsControlTexts, EveryDialogCarriesItsIdentifiersAndDefaultTextsAndTakesNewOnes)
{
    const TDialogTextCase Cases[] = {
        {"open", Maker<TOpenDialog>(), "TOpenDialogForm", true, false, FileKeys("Files of type:", "Look in:", "Open")},
        {"open, old style", Maker<TOpenDialog>({ofOldStyleDialog}), "TOpenDialogForm", false, false,
         OldFileKeys("Files of type:", "Look in:", "Open")},
        {"save", Maker<TSaveDialog>(), "TSaveDialogForm", true, false, FileKeys("Save as type:", "Save in:", "Save")},
        {"save, old style", Maker<TSaveDialog>({ofOldStyleDialog}), "TSaveDialogForm", false, false,
         OldFileKeys("Save as type:", "Save in:", "Save")},
        {"open picture", Maker<TOpenPictureDialog>(), "TOpenPictureDialogForm", true, false,
         FileKeys("File type:", "Look in:", "Open")},
        {"save picture", Maker<TSavePictureDialog>(), "TSavePictureDialogForm", true, false,
         FileKeys("File type:", "Look in:", "Save")},
        {"save picture, old style", Maker<TSavePictureDialog>({ofOldStyleDialog}), "TSavePictureDialogForm", false,
         false, OldFileKeys("File type:", "Look in:", "Save")},
        {"colour", Maker<TColorDialog>(), "TColorDialogForm", false, true,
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
          {712, "Add to Custom Colors"}}},
        {"font", Maker<TFontDialog>(), "TFontDialogForm", false, false,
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
        {"printer setup", Maker<TPrinterSetupDialog>(), "TPrinterSetupDialogForm", false, false,
         Joined(PrinterKeys(), {{1073, "Paper"},
                                {1089, "Size:"},
                                {1090, "Source:"},
                                {1072, "Orientation"},
                                {1056, "Portrait"},
                                {1057, "Landscape"}})},
        {"print", Maker<TPrintDialog>(), "TPrintDialogForm", false, false,
         Joined(PrinterKeys(), {{1040, "Print to file"},
                                {1072, "Print"},
                                {1056, "All"},
                                {1058, "Pages"},
                                {1057, "Selection"},
                                {1089, "from:"},
                                {1090, "to:"},
                                {1073, "Copies"},
                                {1092, "Number of copies:"},
                                {1041, "Collate"}})},
        {"find", Maker<TFindDialog>(), "TFindDialogForm", false, false,
         Joined({{65535, "Find what:"}}, FindKeys)},
        {"replace", Maker<TReplaceDialog>(), "TReplaceDialogForm", false, true,
         Joined(Joined({{65534, "Find what:"}}, FindKeys),
                {{1024, "Replace"}, {1025, "Replace All"}, {65535, "Replace with:"}})},
    };
    for (const TDialogTextCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Owned<TCommonDialog> Dialog(Case.Make());
        std::map<Integer, String> Defaults, Translated;
        String FormClass;
        bool Shown = false;
        // All checks run in OnShow while the window exists: each default is read, each text is set
        // to "T" plus its identifier, and then read back. Shown is set first because an ASSERT
        // inside the lambda leaves only the lambda.
        Dialog->OnShow = TNotifyEvent([&](TObject*) {
            Shown = true;
            ASSERT_NE(Dialog->Handle(), 0u);
            const HWND Window = Case.Explorer ? GetParent(Dialog->Handle()) : Dialog->Handle();
            ASSERT_NE(Window, 0u);
            FormClass = FindControl(Window)->ClassName();
            // Several labels share 65535 and GetDlgItem finds the first, so renumbering that one
            // makes the second reachable under 65535.
            if (Case.Reidentify)
                SetWindowLong(GetDlgItem(Window, 65535), GWL_ID, 65534);
            char Buffer[256];
            for (const auto& [Id, Key] : Case.Keys) {
                EXPECT_NE(GetDlgItem(Window, Id), 0u) << Id;
                GetDlgItemText(Window, Id, Buffer, sizeof Buffer);
                Defaults[Id] = Buffer;
            }
            for (const auto& [Id, Key] : Case.Keys) {
                const String Text = "T" + IntToStr(Id);
                // Explorer-style texts are sent to the parent through CDM_SETCONTROLTEXT; the
                // others are set directly on the dialog window.
                if (Case.Explorer)
                    SendMessage(GetParent(Dialog->Handle()), CDM_SETCONTROLTEXT, Id,
                                reinterpret_cast<LPARAM>(Text.c_str()));
                else
                    SetDlgItemText(Dialog->Handle(), Id, Text);
            }
            for (const auto& [Id, Key] : Case.Keys) {
                GetDlgItemText(Window, Id, Buffer, sizeof Buffer);
                Translated[Id] = Buffer;
            }
        });
        // Cancelling makes a modal dialog's Execute return false once OnShow has run.
        Headless::OnModal(Case.FormClass, [](TCustomForm& F) { F.SetModalResult(mrCancel); });
        const bool Executed = Dialog->Execute();
        // The find dialogs are modeless: Execute returns true with the window still open. The
        // window is closed here and messages are processed before the handle is checked.
        if (auto* Modeless = dynamic_cast<TFindDialog*>(Dialog.get())) {
            EXPECT_TRUE(Executed);
            Modeless->CloseDialog();
            Application->ProcessMessages();
        } else {
            EXPECT_FALSE(Executed);
        }
        // Cleared so this handler cannot answer a later case.
        Headless::ClearModalHandlers();
        ASSERT_TRUE(Shown);
        EXPECT_EQ(FormClass, Case.FormClass);
        EXPECT_EQ(Dialog->Handle(), 0u);
        for (const auto& [Id, Key] : Case.Keys) {
            // The default must match once the hotkey marker is stripped, and the new text must
            // read back unchanged.
            EXPECT_EQ(StripHotkey(Defaults[Id]), Key) << Id;
            EXPECT_EQ(Translated[Id], "T" + IntToStr(Id)) << Id;
        }
    }
}

// A language's longer texts show whole: a label column grows to its longest text and the controls
// beside it give way, keeping their right edge.
TEST_F(DialogsControlTexts, LabelsGrowToTheirTextsAndTheControlsBesideThemGiveWay)
{
    for (bool OldStyle : {false, true}) {
        SCOPED_TRACE(OldStyle ? "old style" : "explorer style");
        Owned<TSaveDialog> Dialog(new TSaveDialog(nullptr));
        if (OldStyle)
            Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofOldStyleDialog});
        // Longer labels for three controls. The look-in label is 65535 in the old style and 1091
        // in the explorer style.
        const std::pair<Integer, const char*> Texts[] = {
            {OldStyle ? 65535 : 1091, "Enregistrer &dans :"}, {1090, "&Nom du fichier :"}, {1089, "&Type :"}};
        // Records the right edge of the control beside each changed label in OnShow. It is checked
        // again once the form is modal and must not move while the label grows.
        std::map<TControl*, Integer> RightEdges;
        // Finds the visible control nearest the label on its right that overlaps it vertically.
        auto Beside = [](const TControl& Label) {
            TControl* Nearest = nullptr;
            for (Integer I = 0; I < Label.Parent()->ControlCount(); ++I) {
                TControl* C = Label.Parent()->Controls(I);
                if (C != &Label && C->Visible() && C->Top() < Label.Top() + Label.Height() &&
                    Label.Top() < C->Top() + C->Height() && C->Left() > Label.Left() &&
                    (!Nearest || C->Left() < Nearest->Left()))
                    Nearest = C;
            }
            return Nearest;
        };
        Dialog->OnShow = TNotifyEvent([&](TObject*) {
            const HWND Window = OldStyle ? Dialog->Handle() : GetParent(Dialog->Handle());
            for (const auto& [Id, Text] : Texts) {
                if (OldStyle)
                    SetDlgItemText(Window, Id, Text);
                else
                    SendMessage(Window, CDM_SETCONTROLTEXT, Id, reinterpret_cast<LPARAM>(Text));
                if (TControl* Next = Beside(*FindControl(GetDlgItem(Window, Id))))
                    RightEdges[Next] = Next->Left() + Next->Width();
            }
        });
        Integer Checked = 0;
        Headless::OnModal("TSaveDialogForm", [&](TCustomForm& Form) {
            for (Integer I = 0; I < Form.ComponentCount(); ++I) {
                // Only visible labels with a caption are checked.
                auto* Label = dynamic_cast<TDialogStatic*>(Form.Components(I));
                if (!Label || !Label->Visible() || Label->Caption().empty())
                    continue;
                SCOPED_TRACE(Label->Caption());
                // A label naming a control shows its whole text (a path shown has the room there
                // is); every static keeps clear of its neighbour.
                if (Label->FocusControl && Label->Caption().find('&') != String::npos) {
                    ++Checked;
                    EXPECT_GE(Label->Width(), Backend().TextExtent(StripHotkey(Label->Caption()), *Label->Font()).cx);
                }
                if (TControl* Next = Beside(*Label)) {
                    // A label must end at or before its neighbour's left edge.
                    EXPECT_LE(Label->Left() + Label->Width(), Next->Left());
                    if (RightEdges.count(Next)) {
                        EXPECT_EQ(Next->Left() + Next->Width(), RightEdges[Next]);
                    }
                }
            }
            Form.SetModalResult(mrCancel);
        });
        EXPECT_FALSE(Dialog->Execute());
        EXPECT_GE(Checked, 3);
    }
}

TEST_F(DialogsControlTexts, ExplorerStyleTextsDoNotReachTheDialogsOwnWindow)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->OnShow = TNotifyEvent([&](TObject*) {
        // In the explorer style the controls belong to the parent window. The dialog's own window
        // has no control 1090, so setting that text fails.
        EXPECT_EQ(GetDlgItem(Dialog->Handle(), 1090), 0u);
        EXPECT_FALSE(SetDlgItemText(Dialog->Handle(), 1090, "lost"));
        EXPECT_NE(GetDlgItem(GetParent(Dialog->Handle()), 1090), 0u);
    });
    Headless::OnModal("TOpenDialogForm", [](TCustomForm& F) { F.SetModalResult(mrCancel); });
    EXPECT_FALSE(Dialog->Execute());
}

TEST_F(DialogsControlTexts, ADialogNobodyAnswersRaisesAndClosesCleanly)
{
    Owned<TColorDialog> Dialog(new TColorDialog(nullptr));
    Integer Closes = 0;
    Dialog->OnClose = TNotifyEvent([&](TObject*) { ++Closes; });
    // With no modal handler registered, Execute raises EUnexpectedModal but still runs OnClose
    // once and clears the handle.
    EXPECT_THROW(Dialog->Execute(), EUnexpectedModal);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Dialog->Handle(), 0u);
}

// --- Open and save dialogs ---

using DialogsFiles = DialogsFileFixture;

TEST_F(DialogsFiles, AScriptPicksAFileFromTheListedFolder)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    // The pattern *.TXT matches a.txt, so matching ignores case. Folders come first with a
    // trailing slash. Choosing combo entry 0 gives FilterIndex 1, as the index counts from one.
    Dialog->SetFilter("Text files (*.txt)|*.TXT|All files|*.*");
    Dialog->SetInitialDir(Folder);
    // ofNoChangeDir keeps the process's current directory where it was.
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofFileMustExist, ofNoChangeDir});
    std::vector<String> Selections;
    Dialog->OnSelectionChange = TNotifyEvent([&](TObject*) { Selections.push_back(Dialog->FileName()); });
    Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        EXPECT_EQ(Form.Caption(), "Open");
        EXPECT_EQ(Form.Folder(), Folder);
        EXPECT_EQ(Items(Form.FileList), (std::vector<String>{"sub/", "a.txt", "b.txt"}));
        Form.FileTypeCombo->UserSelected(1);
        EXPECT_EQ(Items(Form.FileList), (std::vector<String>{"sub/", "a.txt", "b.txt", "notes.md"}));
        Form.FileTypeCombo->UserSelected(0);
        Form.FileList->UserSelected(2);
        EXPECT_EQ(Form.FileNameEdit->Text(), "b.txt");
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("b.txt"));
    ASSERT_EQ(Dialog->Files()->Count(), 1);
    EXPECT_EQ(Dialog->Files()->Strings(0), Path("b.txt"));
    EXPECT_EQ(Dialog->FilterIndex(), 1);
    // Once on showing (nothing selected), once for the click.
    EXPECT_EQ(Selections, (std::vector<String>{"", Path("b.txt")}));
    // b.txt exists, so ofFileMustExist raises no box.
    EXPECT_TRUE(Headless::Boxes().empty());
}

TEST_F(DialogsFiles, TypedFolderNamesOpenTheFolderAndDoubleClicksToo)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->SetFileName(Path("a.txt"));
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofNoChangeDir});
    Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        EXPECT_EQ(Form.Folder(), Folder);
        EXPECT_EQ(Form.FileNameEdit->Text(), "a.txt");
        // A typed folder name with OK opens that folder and empties the name instead of closing
        // the dialog.
        Form.FileNameEdit->SetText("sub");
        Headless::Click(Form.OkButton);
        EXPECT_EQ(Form.Folder(), Path("sub"));
        EXPECT_EQ(Form.FileNameEdit->Text(), "");
        EXPECT_EQ(Items(Form.FileList), std::vector<String>{"c.txt"});
        // The second-to-last look-in entry is the parent of the shown folder.
        Form.LookInCombo->UserSelected(Form.LookInCombo->Items()->Count() - 2);
        EXPECT_EQ(Form.Folder(), Folder);
        Form.FileList->UserSelected(0);
        // Double-clicking the folder entry "sub/" opens it, and double-clicking a file then
        // accepts it.
        Headless::DblClick(Form.FileList);
        EXPECT_EQ(Form.Folder(), Path("sub"));
        Form.FileList->UserSelected(0);
        Headless::DblClick(Form.FileList);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("sub/c.txt"));
}

TEST_F(DialogsFiles, TheOldStyleListsFoldersApart)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetFilter("Text files|*.txt");
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofOldStyleDialog, ofNoChangeDir});
    Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        // The old style lists only files here. The folder list runs from "/" down to the shown
        // folder and then its subfolders.
        EXPECT_EQ(Items(Form.FileList), (std::vector<String>{"a.txt", "b.txt"}));
        const std::vector<String> Folders = Items(Form.FolderList);
        ASSERT_GE(Folders.size(), 3u);
        EXPECT_EQ(Folders.front(), "/");
        EXPECT_EQ(Folders[Folders.size() - 2], ExtractFileName(Folder));
        EXPECT_EQ(Folders.back(), "sub");
        EXPECT_EQ(Form.FolderPath->Caption(), Folder);
        Form.FolderList->UserSelected(static_cast<Integer>(Folders.size()) - 1);
        Headless::DblClick(Form.FolderList);
        EXPECT_EQ(Items(Form.FileList), std::vector<String>{"c.txt"});
        Form.FileList->UserSelected(0);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("sub/c.txt"));
}

TEST_F(DialogsFiles, ANameWithoutExtensionGetsTheFiltersOrTheDefaultOne)
{
    struct TCase {
        String Typed;
        Integer FilterIndex;
        String DefaultExt;
        String Expected;
    };
    // A concrete filter extension is used, so "*.txt" gives report.txt. "*.*" and "*" fall back to
    // DefaultExt, or leave no extension when it is empty. A typed extension is kept, and a
    // relative path is taken from the shown folder.
    const TCase Cases[] = {
        {"report", 1, "", "report.txt"},         {"report", 2, "md", "report.md"},
        {"report", 2, "", "report"},             {"report.csv", 1, "md", "report.csv"},
        {"sub/report", 1, "", "sub/report.txt"}, {"report", 3, "md", "report.md"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed + " " + IntToStr(Case.FilterIndex) + " " + Case.DefaultExt);
        Owned<TSaveDialog> Dialog(new TSaveDialog(nullptr));
        Dialog->SetFilter("Text|*.txt|All|*.*|Any|*");
        Dialog->SetFilterIndex(Case.FilterIndex);
        Dialog->SetDefaultExt(Case.DefaultExt);
        Dialog->SetInitialDir(Folder);
        Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofNoChangeDir});
        Headless::OnModal("TSaveDialogForm", [&](TCustomForm& F) {
            auto& Form = dynamic_cast<TSaveDialogForm&>(F);
            EXPECT_EQ(Form.Caption(), "Save As");
            Form.FileNameEdit->SetText(Case.Typed);
            Headless::Click(Form.OkButton);
        });
        ASSERT_TRUE(Dialog->Execute());
        EXPECT_EQ(Dialog->FileName(), Path(Case.Expected));
    }
}

TEST_F(DialogsFiles, FileMustExistRefusesAMissingFileWithAMessage)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetTitle("Load");
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofFileMustExist, ofNoChangeDir});
    // The queued answer closes the warning box. OK then leaves ModalResult at mrNone, so only
    // Cancel ends the dialog, which returns false with an empty FileName.
    Headless::QueueAnswer(mrOk);
    Headless::OnModal("Load", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        Form.FileNameEdit->SetText("missing.txt");
        Headless::Click(Form.OkButton);
        EXPECT_EQ(Form.ModalResult(), mrNone);
        Headless::Click(Form.CancelButton);
    });
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), "");
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    // The warning takes the dialog's Title as its caption and names the full path.
    EXPECT_EQ(Headless::Boxes()[0].Caption, "Load");
    EXPECT_EQ(Headless::Boxes()[0].Text, Path("missing.txt") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(Headless::Boxes()[0].Type, mtWarning);
}

TEST_F(DialogsFiles, OverwritingAnExistingFileNeedsAYes)
{
    Owned<TSaveDialog> Dialog(new TSaveDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofOverwritePrompt, ofNoChangeDir});
    // Answers are used in queue order: the first, No, keeps the dialog open, and the second, Yes,
    // accepts the file.
    Headless::QueueAnswer(mrNo);
    Headless::QueueAnswer(mrYes);
    Headless::OnModal("TSaveDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TSaveDialogForm&>(F);
        Form.FileNameEdit->SetText("a.txt");
        Headless::Click(Form.OkButton);
        EXPECT_EQ(Form.ModalResult(), mrNone);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("a.txt"));
    ASSERT_EQ(Headless::Boxes().size(), 2u);
    EXPECT_EQ(Headless::Boxes()[0].Text, Path("a.txt") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(Headless::Boxes()[0].Buttons, (std::vector<String>{"&Yes", "&No"}));
    EXPECT_EQ(Headless::Boxes()[0].Answer, mrNo);
    EXPECT_EQ(Headless::Boxes()[1].Answer, mrYes);

    // A new name needs no question; without the option neither does an existing one.
    Dialog->SetOptions(Dialog->Options() - TOpenOptions{ofOverwritePrompt});
    Headless::OnModal("TSaveDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TSaveDialogForm&>(F);
        Form.FileNameEdit->SetText("b.txt");
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    // Still two boxes, so the second run asked nothing.
    EXPECT_EQ(Headless::Boxes().size(), 2u);
}

TEST_F(DialogsFiles, SeveralFilesAreReturnedWithMultiSelect)
{
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetFilter("Text|*.txt");
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofAllowMultiSelect, ofNoChangeDir});
    Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        // Indexes 1 and 2 are a.txt and b.txt, after "sub/" at 0. The edit shows both names
        // quoted, FileName is the first, and Files holds both.
        Form.FileList->UserChangedSelection({1, 2}, 2);
        EXPECT_EQ(Form.FileNameEdit->Text(), "\"a.txt\" \"b.txt\"");
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("a.txt"));
    ASSERT_EQ(Dialog->Files()->Count(), 2);
    EXPECT_EQ(Dialog->Files()->Strings(1), Path("b.txt"));
}

TEST_F(DialogsFiles, OptionsComeBackWithTheChoice)
{
    const String Before = GetCurrentDir();
    Owned<TOpenDialog> Dialog(new TOpenDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetDefaultExt("txt");
    // SetOptions replaces the whole set, so ofNoChangeDir is off and the current directory moves
    // to the folder; it is restored at the end.
    Dialog->SetOptions(TOpenOptions{ofShowHelp});
    Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenDialogForm&>(F);
        EXPECT_TRUE(Form.ReadOnlyCheck->Visible());
        EXPECT_TRUE(Form.HelpButton->Visible());
        Form.ReadOnlyCheck->SetChecked(true);
        Form.FileNameEdit->SetText("notes.md");
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_TRUE(Dialog->Options().Contains(ofReadOnly));
    // ofReadOnly comes back from the check box. ofExtensionDifferent comes back because notes.md
    // does not end in the default txt.
    EXPECT_TRUE(Dialog->Options().Contains(ofExtensionDifferent));
    // Without ofNoChangeDir the current directory follows the file.
    EXPECT_EQ(GetCurrentDir(), Folder);
    std::filesystem::current_path(Before);
}

TEST_F(DialogsFiles, ThePictureDialogDescribesTheSelectedPicture)
{
    Owned<TBitmap> Picture(new TBitmap);
    Picture->SetSize(4, 3);
    Picture->SaveToFile(Path("dot.bmp"));
    Owned<TOpenPictureDialog> Dialog(new TOpenPictureDialog(nullptr));
    Dialog->SetInitialDir(Folder);
    Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofNoChangeDir});
    // The picture label and preview button are components of the dialog itself, shown inside the
    // form while it runs.
    auto* Label = dynamic_cast<TLabel*>(Dialog->FindComponent("PictureLabel"));
    auto* Preview = dynamic_cast<TSpeedButton*>(Dialog->FindComponent("PreviewButton"));
    ASSERT_NE(Label, nullptr);
    ASSERT_NE(Preview, nullptr);
    EXPECT_EQ(Preview->Hint(), "Preview");
    Headless::OnModal("TOpenPictureDialogForm", [&](TCustomForm& F) {
        auto& Form = dynamic_cast<TOpenPictureDialogForm&>(F);
        EXPECT_EQ(Label->Caption(), "Picture:");
        EXPECT_FALSE(Preview->Enabled());
        // Only the folder and the bitmap are listed. Selecting the bitmap shows its size as (4x3)
        // and enables the preview, whose modal form closes itself.
        EXPECT_EQ(Items(Form.FileList), (std::vector<String>{"sub/", "dot.bmp"}));
        Form.FileList->UserSelected(1);
        EXPECT_EQ(Label->Caption(), "(4x3)");
        EXPECT_TRUE(Preview->Enabled());
        Headless::OnModal("Preview", [](TCustomForm& P) { P.Close(); });
        Headless::Click(Preview);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Path("dot.bmp"));
    // The panel went back to the dialog with the form gone.
    EXPECT_EQ(Label->GetParentForm(), nullptr);
}

// --- Font, colour and print dialogs ---

using DialogsChoices = DialogsFixture;

TEST_F(DialogsChoices, TheFontDialogReturnsTheChosenFontAndChecksTheSize)
{
    Owned<TFontDialog> Dialog(new TFontDialog(nullptr));
    Dialog->Font()->SetName("Tahoma");
    // fdLimitSize holds sizes to 8 through 24, so the size list ends at 24. Size 36 is refused
    // with a box answered by the queued OK, and 12 is accepted.
    Dialog->SetOptions(Dialog->Options() + TFontDialogOptions{fdLimitSize});
    Dialog->SetMinFontSize(8);
    Dialog->SetMaxFontSize(24);
    Headless::QueueAnswer(mrOk);
    Headless::OnModal("TFontDialogForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TFontDialogForm&>(F);
        EXPECT_EQ(Form.FontCombo->Text(), "Tahoma");
        EXPECT_EQ(Form.SizeCombo->Items()->Strings(Form.SizeCombo->Items()->Count() - 1), "24");
        Form.FontCombo->UserSelected(Form.FontCombo->Items()->IndexOf("Arial"));
        // Style entry 3 gives bold and italic, and the underline check adds fsUnderline.
        Form.StyleCombo->UserSelected(3);
        Form.UnderlineCheck->SetChecked(true);
        Form.ColorCombo->UserSelected(Form.ColorCombo->Items()->IndexOf("Red"));
        Form.SizeCombo->SetText("36");
        Headless::Click(Form.OkButton);
        EXPECT_EQ(Form.ModalResult(), mrNone);
        Form.SizeCombo->SetText("12");
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->Font()->Name(), "Arial");
    EXPECT_EQ(Dialog->Font()->Size(), 12);
    EXPECT_EQ(Dialog->Font()->Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
    EXPECT_EQ(Dialog->Font()->Color(), clRed);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "Size must be between 8 and 24 points.");
}

TEST_F(DialogsChoices, TheColourDialogReturnsTheColourAndTheCustomColours)
{
    Owned<TColorDialog> Dialog(new TColorDialog(nullptr));
    Dialog->SetColor(clRed);
    // A custom colour entry is a name and a hex value; one that does not parse shows as white.
    Dialog->CustomColors()->Add("ColorB=00FF00");
    Dialog->CustomColors()->Add("ColorC=not a colour");
    Headless::OnModal("TColorDialogForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TColorDialogForm&>(F);
        EXPECT_EQ(Form.BasicCells->Colors()[Form.BasicCells->ItemIndex()], clRed);
        EXPECT_EQ(Form.CustomCells->Colors()[1], clLime);
        EXPECT_EQ(Form.CustomCells->Colors()[2], clWhite);
        EXPECT_FALSE(Form.FullOpen());
        Headless::Click(Form.DefineButton);
        EXPECT_TRUE(Form.FullOpen());
        // Pure red: hue 0, saturation 240, luminosity 120 on the 0..240 scale.
        EXPECT_EQ(Form.HueEdit->Text(), "0");
        EXPECT_EQ(Form.SatEdit->Text(), "240");
        EXPECT_EQ(Form.LumEdit->Text(), "120");
        Form.RedEdit->SetText("10");
        Form.GreenEdit->SetText("20");
        Form.BlueEdit->SetText("30");
        EXPECT_EQ(Form.CurrentColor(), RGB(10, 20, 30));
        Headless::Click(Form.AddButton);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->Color(), RGB(10, 20, 30));
    ASSERT_EQ(Dialog->CustomColors()->Count(), MaxCustomColors);
    // The added colour takes the first slot, written blue first, so RGB(10, 20, 30) gives 1E140A.
    // The returned list has MaxCustomColors entries, and the last, ColorP, is white.
    EXPECT_EQ(Dialog->CustomColors()->Strings(0), "ColorA=1E140A");
    EXPECT_EQ(Dialog->CustomColors()->Strings(1), "ColorB=00FF00");
    EXPECT_EQ(Dialog->CustomColors()->Strings(15), "ColorP=FFFFFF");
}

TEST(DialogsColourScale, HueLuminositySaturationRoundTrip)
{
    const TColor Colors[] = {clBlack, clWhite, clRed, clLime, clBlue, clGray, RGB(10, 20, 30), RGB(200, 120, 40)};
    for (TColor Color : Colors) {
        const TColor Back = HlsToColor(ColorToHls(Color));
        // Each shift picks one colour byte. Converting to hue, luminosity and saturation and back
        // may shift each byte by up to 3.
        for (int Shift : {0, 8, 16})
            EXPECT_NEAR((Back >> Shift) & 0xFF, (Color >> Shift) & 0xFF, 3) << std::hex << Color;
    }
}

TEST_F(DialogsChoices, ThePrintDialogChecksThePageRangeAndReturnsTheChoices)
{
    Owned<TPrintDialog> Dialog(new TPrintDialog(nullptr));
    // poPageNums enables the page range and poPrintToFile shows its check box. Without
    // poSelection, the selection choice stays disabled.
    Dialog->SetOptions({poPageNums, poPrintToFile});
    Dialog->SetMinPage(1);
    Dialog->SetMaxPage(10);
    Dialog->SetFromPage(1);
    Dialog->SetToPage(10);
    Headless::QueueAnswer(mrOk);
    Headless::OnModal("TPrintDialogForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TPrintDialogForm&>(F);
        EXPECT_TRUE(Form.AllRadio->Checked());
        EXPECT_FALSE(Form.SelectionRadio->Enabled());
        EXPECT_TRUE(Form.PrintToFileCheck->Visible());
        EXPECT_EQ(Form.CopiesEdit->Text(), "1");
        Headless::Click(Form.PagesRadio);
        Form.FromEdit->SetText("2");
        // A To page of 11 lies outside 1 to 10, so OK is refused with a box. The queued answer
        // closes the box, and the corrected range is then accepted.
        Form.ToEdit->SetText("11");
        Headless::Click(Form.OkButton);
        EXPECT_EQ(Form.ModalResult(), mrNone);
        Form.ToEdit->SetText("5");
        Form.CopiesEdit->SetText("3");
        Form.CollateCheck->SetChecked(true);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->PrintRange(), prPageNums);
    EXPECT_EQ(Dialog->FromPage(), 2);
    EXPECT_EQ(Dialog->ToPage(), 5);
    EXPECT_EQ(Dialog->Copies(), 3);
    EXPECT_TRUE(Dialog->Collate());
    // PrintToFile stays false because its check box was never ticked.
    EXPECT_FALSE(Dialog->PrintToFile());
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "Enter a number between 1 and 10.");
}

TEST_F(DialogsChoices, ThePrinterSetupDialogReturnsPaperAndOrientation)
{
    Owned<TPrinterSetupDialog> Dialog(new TPrinterSetupDialog(nullptr));
    Headless::OnModal("TPrinterSetupDialogForm", [](TCustomForm& F) {
        auto& Form = dynamic_cast<TPrinterSetupDialogForm&>(F);
        // Portrait is the starting orientation.
        EXPECT_TRUE(Form.PortraitRadio->Checked());
        Form.SizeCombo->UserSelected(Form.SizeCombo->Items()->IndexOf("A4"));
        Headless::Click(Form.LandscapeRadio);
        Headless::Click(Form.OkButton);
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->Orientation(), poLandscape);
    EXPECT_EQ(Dialog->PaperSize(), "A4");
}

// --- Find and replace ---

using DialogsFind = DialogsFixture;

TEST_F(DialogsFind, TheFindDialogIsModelessAndReportsEachSearch)
{
    Owned<TFindDialog> Dialog(new TFindDialog(nullptr));
    Dialog->SetFindText("needle");
    std::vector<std::pair<String, TFindOptions>> Finds;
    Integer Closes = 0;
    Dialog->OnFind = TNotifyEvent([&](TObject*) { Finds.push_back({Dialog->FindText(), Dialog->Options()}); });
    Dialog->OnClose = TNotifyEvent([&](TObject*) { ++Closes; });
    // Execute returns at once with the window open, and the form is reached through FindControl on
    // the handle.
    ASSERT_TRUE(Dialog->Execute());
    auto* Form = dynamic_cast<TFindDialogForm*>(FindControl(Dialog->Handle()));
    ASSERT_NE(Form, nullptr);
    EXPECT_TRUE(Form->Showing());
    EXPECT_EQ(Form->FindEdit->Text(), "needle");
    EXPECT_TRUE(Form->DownRadio->Checked());
    Headless::Click(Form->MatchCaseCheck);
    // Return and the OK button each report a search with frFindNext. frDown goes away once Up is
    // chosen, while match case stays.
    Headless::PressKey(Form->FindEdit, VK_RETURN);
    Headless::Click(Form->UpRadio);
    Form->FindEdit->SetText("pin");
    Headless::Click(Form->OkButton);
    ASSERT_EQ(Finds.size(), 2u);
    EXPECT_EQ(Finds[0].first, "needle");
    EXPECT_EQ(Finds[0].second, (TFindOptions{frDown, frMatchCase, frFindNext}));
    EXPECT_EQ(Finds[1].first, "pin");
    EXPECT_EQ(Finds[1].second, (TFindOptions{frMatchCase, frFindNext}));
    Form->FindEdit->SetText("");
    // An empty search text disables OK.
    EXPECT_FALSE(Form->OkButton->Enabled());

    // Escape closes the window, runs OnClose and clears the handle, and messages are processed
    // before the next Execute.
    Headless::PressKey(Form->FindEdit, VK_ESCAPE);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Dialog->Handle(), 0u);
    Application->ProcessMessages();
    // Shown again: a new window at the place of the last.
    Dialog->SetPosition(Point(100, 50));
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(FindControl(Dialog->Handle())->Left(), 100);
    Dialog->CloseDialog();
    EXPECT_EQ(Closes, 2);
    Application->ProcessMessages();
}

TEST_F(DialogsFind, TheReplaceDialogReportsReplaceAndReplaceAll)
{
    Owned<TReplaceDialog> Dialog(new TReplaceDialog(nullptr));
    std::vector<std::pair<String, TFindOptions>> Replaces;
    Dialog->OnReplace = TNotifyEvent([&](TObject*) {
        Replaces.push_back({Dialog->FindText() + ">" + Dialog->ReplaceText(), Dialog->Options()});
    });
    ASSERT_TRUE(Dialog->Execute());
    auto& Form = dynamic_cast<TReplaceDialogForm&>(*FindControl(Dialog->Handle()));
    // Replace stays disabled until there is find text. Each button reports through OnReplace with
    // frReplace or frReplaceAll, and the whole-word option stays set for later reports.
    EXPECT_FALSE(Form.ReplaceButton->Enabled());
    Form.FindEdit->SetText("old");
    Form.ReplaceEdit->SetText("new");
    Headless::Click(Form.ReplaceButton);
    Headless::Click(Form.WholeWordCheck);
    Headless::Click(Form.ReplaceAllButton);
    ASSERT_EQ(Replaces.size(), 2u);
    EXPECT_EQ(Replaces[0].first, "old>new");
    EXPECT_EQ(Replaces[0].second, (TFindOptions{frDown, frReplace}));
    EXPECT_EQ(Replaces[1].second, (TFindOptions{frDown, frWholeWord, frReplaceAll}));
    // The dialog goes with its window.
    Dialog.reset();
    Application->ProcessMessages();
}

// --- Registration and published properties ---

TEST(DialogsRegistration, TheComponentsAreRegisteredAndPublishTheirStrings)
{
    // Lets GetClass find each dialog class by name.
    RegisterDialogs();
    struct TCase {
        const char* Class;
        std::vector<String> Strings;
    };
    const std::vector<String> FileStrings = {"Name", "DefaultExt", "FileName", "Filter", "InitialDir", "Title"};
    const TCase Cases[] = {{"TOpenDialog", FileStrings},
                           {"TSavePictureDialog", FileStrings},
                           {"TFontDialog", {"Name"}},
                           {"TColorDialog", {"Name"}},
                           {"TPrintDialog", {"Name"}},
                           {"TPrinterSetupDialog", {"Name"}},
                           {"TFindDialog", {"Name", "FindText"}},
                           {"TReplaceDialog", {"Name", "FindText", "ReplaceText"}}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Class);
        TClass Class = GetClass(Case.Class);
        ASSERT_NE(Class, nullptr);
        std::vector<String> Names;
        // tkStrings lists only string properties, in published order. Every dialog also publishes
        // OnShow and HelpContext.
        for (PPropInfo Prop : GetPropList(Class, tkStrings))
            Names.push_back(Prop->Name);
        EXPECT_EQ(Names, Case.Strings);
        EXPECT_NE(GetPropInfo(Class, "OnShow"), nullptr);
        EXPECT_NE(GetPropInfo(Class, "HelpContext"), nullptr);
    }
}

} // namespace
