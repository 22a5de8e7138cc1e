/*
 * Loads a form from text with buttons, a check box, a menu item and three actions. It then checks
 * how clients take an action's caption, hint, shortcut, enabled and checked state, and what is
 * written back on save. Further tests cover clicks that run either the action or the client's own
 * handler, auto-checked actions of one group that uncheck each other, and what clients keep when
 * their action is freed. TActionsForm declares its two handlers by name so the reader can bind
 * OnExecute and OnClick to them. The fixture registers the control, menu and action classes before
 * reading, and Save turns the form back into text to compare with the source.
 */
#include "vcl/ActnList.h"
#include "vcl/Filer.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form whose handlers record each call in Log, so the tests can see which handler a click
// reached.
class TActionsForm : public TForm {
    VCL_CLASS(TActionsForm, TForm)
public:
    using TForm::TForm;
    std::vector<String> Log;
    // Sender is the action when the action runs, so the entry reads "open by FileOpen" whichever
    // client was clicked.
    void OpenExecute(TObject* Sender) { Log.push_back("open by " + dynamic_cast<TComponent*>(Sender)->Name()); }
    void OwnClick(TObject*) { Log.push_back("own click"); }
};

VCL_IMPLEMENT_CLASS(TActionsForm);

// Declared by name so that "OnExecute = OpenExecute" and "OnClick = OwnClick" in the text resolve
// to these members.
void TActionsForm::DeclareProperties(TClassInfo& c)
{
    c.Method("OpenExecute", &TActionsForm::OpenExecute);
    c.Method("OwnClick", &TActionsForm::OwnClick);
}

using TFormPtr = std::unique_ptr<TActionsForm, TFreeDeleter>;

// Clients whose properties show the action's store none of them; a client with a caption of its
// own keeps it and stores it.
const String ActionsText = "object ActionsForm: TActionsForm\n"
                           "  Left = 0\n"
                           "  Top = 0\n"
                           "  ClientHeight = 200\n"
                           "  ClientWidth = 300\n"
                           "  Color = clBtnFace\n"
                           "  Font.Charset = DEFAULT_CHARSET\n"
                           "  Font.Color = clWindowText\n"
                           "  Font.Height = -11\n"
                           "  Font.Name = 'Tahoma'\n"
                           "  Font.Style = []\n"
                           "  Menu = MainMenu1\n"
                           "  object OpenButton: TButton\n"
                           "    Left = 8\n"
                           "    Top = 8\n"
                           "    Width = 75\n"
                           "    Height = 25\n"
                           "    Action = FileOpen\n"
                           "    TabOrder = 0\n"
                           "  end\n"
                           "  object OwnButton: TButton\n"
                           "    Left = 8\n"
                           "    Top = 40\n"
                           "    Width = 75\n"
                           "    Height = 25\n"
                           "    Action = FileOpen\n"
                           "    Caption = 'Mine'\n"
                           "    TabOrder = 1\n"
                           "    OnClick = OwnClick\n"
                           "  end\n"
                           "  object WrapCheck: TCheckBox\n"
                           "    Left = 8\n"
                           "    Top = 72\n"
                           "    Width = 97\n"
                           "    Height = 17\n"
                           "    Action = ViewWrap\n"
                           "    State = cbChecked\n"
                           "    TabOrder = 2\n"
                           "  end\n"
                           "  object ActionList1: TActionList\n"
                           "    Left = 16\n"
                           "    Top = 8\n"
                           "    object FileOpen: TAction\n"
                           "      Category = 'File'\n"
                           "      Caption = '&Open...'\n"
                           "      Hint = 'Open|Opens a file'\n"
                           "      ShortCut = 16463\n"
                           "      OnExecute = OpenExecute\n"
                           "    end\n"
                           "    object ViewWrap: TAction\n"
                           "      Category = 'View'\n"
                           "      AutoCheck = True\n"
                           "      Caption = '&Wrap'\n"
                           "      Checked = True\n"
                           "      GroupIndex = 1\n"
                           "    end\n"
                           "    object ViewPlain: TAction\n"
                           "      Category = 'View'\n"
                           "      AutoCheck = True\n"
                           "      Caption = '&Plain'\n"
                           "      GroupIndex = 1\n"
                           "    end\n"
                           "  end\n"
                           "  object MainMenu1: TMainMenu\n"
                           "    Left = 48\n"
                           "    Top = 8\n"
                           "    object File1: TMenuItem\n"
                           "      Caption = '&File'\n"
                           "      object Open1: TMenuItem\n"
                           "        Action = FileOpen\n"
                           "      end\n"
                           "    end\n"
                           "  end\n"
                           "end\n";

// Each test gets a fresh form read from ActionsText.
class ActnListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterMenus();
        RegisterActnList();
        // The reader then fills this existing instance, not one of its own making.
        Form.reset(new TActionsForm(nullptr, 0));
        TReader(ReadTextForm(ActionsText)).ReadRootComponent(Form.get());
    }
    // Null when the name is missing or the component has another class.
    template <class T> T* Find(const char* Name) { return dynamic_cast<T*>(Form->FindComponent(Name)); }
    String Save()
    {
        TWriter Writer;
        Writer.WriteRootComponent(Form.get());
        // Lines end in "\n", as in ActionsText, so Save can be compared with the source character
        // for character.
        return WriteTextForm(Writer.Tree(), {"\n"});
    }
    TFormPtr Form;
};

// The saved text equals the source exactly, so the caption, hint and shortcut shown from FileOpen
// are not stored on OpenButton or Open1. OwnButton's own caption is.
TEST_F(ActnListTest, ClientsShowTheActionAndWriteBackOnlyWhatIsTheirOwn)
{
    auto* Open = Find<TButton>("OpenButton");
    auto* Own = Find<TButton>("OwnButton");
    auto* Item = Find<TMenuItem>("Open1");
    auto* Action = Find<TAction>("FileOpen");
    ASSERT_TRUE(Open && Own && Item && Action);
    EXPECT_EQ(Open->Action(), Action);
    EXPECT_EQ(Open->Caption(), "&Open...");
    EXPECT_EQ(Open->Hint(), "Open|Opens a file");
    EXPECT_EQ(Own->Caption(), "Mine");
    EXPECT_EQ(Item->Caption(), "&Open...");
    EXPECT_EQ(Item->ShortCut(), 16463);
    EXPECT_EQ(Action->ActionList(), Find<TActionList>("ActionList1"));
    // FileOpen is the first action read into ActionList1.
    EXPECT_EQ(Action->Index(), 0);
    EXPECT_EQ(Save(), ActionsText);
}

// Caption and Enabled set on the action reach every client that shows them. OwnButton keeps
// "Mine", because the caption is its own.
TEST_F(ActnListTest, AChangeOfTheActionReachesTheClientsThatShowIt)
{
    auto* Action = Find<TAction>("FileOpen");
    Action->SetCaption("&Öffnen...");
    Action->SetEnabled(false);
    EXPECT_EQ(Find<TButton>("OpenButton")->Caption(), "&Öffnen...");
    EXPECT_EQ(Find<TMenuItem>("Open1")->Caption(), "&Öffnen...");
    EXPECT_EQ(Find<TButton>("OwnButton")->Caption(), "Mine");
    EXPECT_FALSE(Find<TButton>("OpenButton")->Enabled());
    EXPECT_FALSE(Find<TMenuItem>("Open1")->Enabled());
    // Set from code, an action overwrites what the client had.
    auto* Other = new TButton(Form.get());
    Other->SetCaption("x");
    // Unlike a client read from text with a caption of its own, the "x" set earlier is replaced.
    Other->SetAction(Action);
    EXPECT_EQ(Other->Caption(), "&Öffnen...");
}

// OpenButton and Open1 run FileOpen's OnExecute. OwnButton has both an action and an OnClick, and
// only its own handler runs.
TEST_F(ActnListTest, ClickingAClientRunsTheActionUnlessItHasAHandlerOfItsOwn)
{
    Find<TButton>("OpenButton")->Click();
    Find<TMenuItem>("Open1")->Click();
    Find<TButton>("OwnButton")->Click();
    EXPECT_EQ(Form->Log, (std::vector<String>{"open by FileOpen", "open by FileOpen", "own click"}));
}

// The three actions are read with only ViewWrap checked. Executing ViewPlain checks it, unchecks
// ViewWrap in the same GroupIndex, and WrapCheck follows ViewWrap.
TEST_F(ActnListTest, AutoCheckedActionsOfAGroupCheckOneAtATimeAndTheirClientsFollow)
{
    auto* Wrap = Find<TAction>("ViewWrap");
    auto* Plain = Find<TAction>("ViewPlain");
    auto* Check = Find<TCheckBox>("WrapCheck");
    EXPECT_TRUE(Check->Checked());
    // Executed with no client as the source.
    Plain->ExecuteFor(nullptr);
    EXPECT_TRUE(Plain->Checked());
    EXPECT_FALSE(Wrap->Checked());
    EXPECT_FALSE(Check->Checked());
}

// Freeing an action removes it from its list and clears the clients' links. They keep the caption
// they showed, which now counts as their own.
TEST_F(ActnListTest, AnActionThatGoesLeavesItsClientsAsTheyAre)
{
    Find<TAction>("FileOpen")->Free();
    EXPECT_EQ(Find<TButton>("OpenButton")->Action(), nullptr);
    EXPECT_EQ(Find<TMenuItem>("Open1")->Action(), nullptr);
    EXPECT_EQ(Find<TButton>("OpenButton")->Caption(), "&Open...");
    // Three actions were read and one was freed.
    EXPECT_EQ(Find<TActionList>("ActionList1")->ActionCount(), 2);
    // With no action behind it, the button's caption is now written into the form text.
    EXPECT_NE(Save().find("Caption = '&Open...'"), String::npos) << "the caption is the button's now";
}

} // namespace
