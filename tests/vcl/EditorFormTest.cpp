// A window built like a translation editor's: a tool panel with speed buttons, an owner-drawn
// string grid with a popup menu, and a status bar, read from a form definition and driven headless.
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Headless.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// Form class the reader fills by name. The fields and handlers declared in DeclareProperties must
// match the component and method names in EditorFormText.
class TEditorTestForm : public TForm {
    VCL_CLASS(TEditorTestForm, TForm)
public:
    explicit TEditorTestForm(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    TSpeedButton* LoadButton = nullptr;
    TStringGrid* Grid = nullptr;
    TStatusBar* StatusBar = nullptr;
    TMenuItem* CopyItem = nullptr;
    // Log records handler calls in call order. Drawn records the column, row and state of each
    // OnDrawCell call, for the owner-draw test.
    std::vector<String> Log;
    std::vector<std::pair<TPoint, TGridDrawState>> Drawn;

    void LoadButtonClick(TObject*) { Log.push_back("load"); }
    void CopyItemClick(TObject*) { Log.push_back("copy"); }
    void GridDrawCell(TObject*, Integer ACol, Integer ARow, TRect, TGridDrawState State)
    {
        Drawn.push_back({{ACol, ARow}, State});
    }
};
VCL_IMPLEMENT_CLASS(TEditorTestForm);
// The names given here are what the reader matches. "object Grid" is stored into Grid, and
// "OnDrawCell = GridDrawCell" is bound to the member of that name.
void TEditorTestForm::DeclareProperties(TClassInfo& c)
{
    c.Field("LoadButton", &TEditorTestForm::LoadButton);
    c.Field("Grid", &TEditorTestForm::Grid);
    c.Field("StatusBar", &TEditorTestForm::StatusBar);
    c.Field("CopyItem", &TEditorTestForm::CopyItem);
    c.Method("LoadButtonClick", &TEditorTestForm::LoadButtonClick);
    c.Method("CopyItemClick", &TEditorTestForm::CopyItemClick);
    c.Method("GridDrawCell", &TEditorTestForm::GridDrawCell);
}

// The grid names GridMenu before the menu's own definition appears. The reader must therefore
// resolve PopupMenu only after it has read the whole form.
const char* const EditorFormText = R"(object EditorForm: TEditorTestForm
  Caption = 'Captions'
  ClientHeight = 300
  ClientWidth = 400
  object ToolPanel: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 30
    Align = alTop
    object LoadButton: TSpeedButton
      Left = 2
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Load|Loads a translation file'
      GroupIndex = 1
      AllowAllUp = True
      OnClick = LoadButtonClick
    end
  end
  object Grid: TStringGrid
    Left = 0
    Top = 30
    Width = 400
    Height = 240
    ColCount = 3
    RowCount = 3
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing]
    PopupMenu = GridMenu
    OnDrawCell = GridDrawCell
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 270
    Width = 400
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 100
      end>
  end
  object GridMenu: TPopupMenu
    object CopyItem: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
      OnClick = CopyItemClick
    end
  end
end
)";

class EditorForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The control classes are registered so the reader can create each object from the class
        // name in the text. Headless::Reset clears what earlier tests left before the form is read
        // and shown.
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterButtons();
        RegisterComCtrls();
        RegisterGrids();
        RegisterMenus();
        Headless::Reset();
        // ReadRootComponent with nullptr creates the root from its class name. The cast holds
        // because the text's root object is a TEditorTestForm.
        Form.reset(static_cast<TEditorTestForm*>(TReader(ReadTextForm(EditorFormText)).ReadRootComponent(nullptr)));
        Form->Show();
    }
    void TearDown() override
    {
        // The form is freed before the headless state is reset.
        Form.reset();
        Headless::Reset();
    }
    std::unique_ptr<TEditorTestForm, TFreeDeleter> Form;
};

TEST_F(EditorForm, FieldsReferencesAndHandlersAreBoundByName)
{
    ASSERT_TRUE(Form->LoadButton && Form->Grid && Form->StatusBar && Form->CopyItem);
    // GridMenu has no field, so it is looked up by name through CopyItem's owner, which is the
    // form.
    EXPECT_EQ(Form->Grid->PopupMenu(), Form->CopyItem->Owner()->FindComponent("GridMenu"));
    EXPECT_EQ(Form->StatusBar->Panels()->Count(), 1);
    // The hint splits at '|': "Load" is the short part and the rest is the long part.
    EXPECT_EQ(GetShortHint(Form->LoadButton->Hint()), "Load");
    EXPECT_EQ(GetLongHint(Form->LoadButton->Hint()), "Loads a translation file");
}

TEST_F(EditorForm, SpeedButtonClicksToggleInTheirGroup)
{
    // GroupIndex 1 keeps the button down after a click. AllowAllUp lets a second click raise it
    // even though no other button in the group goes down.
    Headless::Click(Form->LoadButton);
    EXPECT_TRUE(Form->LoadButton->Down());
    Headless::Click(Form->LoadButton);
    EXPECT_FALSE(Form->LoadButton->Down()) << "AllowAllUp";
    EXPECT_EQ(Form->Log, (std::vector<String>{"load", "load"}));
}

TEST_F(EditorForm, TheGridsPopupShortcutFiresBeforeTheGrid)
{
    // With focus on the grid, Ctrl+C is sent to it. The popup menu attached to the grid gets the
    // shortcut first.
    Form->Grid->SetFocus();
    int GridKeys = 0;
    Form->Grid->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++GridKeys; };
    EXPECT_TRUE(Headless::PressKey(Form->Grid, 'C', {ssCtrl}));
    EXPECT_EQ(Form->Log, std::vector<String>{"copy"});
    EXPECT_EQ(GridKeys, 0) << "the shortcut swallowed the key";
}

TEST_F(EditorForm, CellsAreOwnerDrawnWithTheirState)
{
    // Painting the grid calls GridDrawCell for each drawn cell, and row 0 is the fixed header row.
    Form->Grid->SetCells(1, 1, "Hello");
    Headless::Paint(Form->Grid);
    ASSERT_FALSE(Form->Drawn.empty());
    bool SawFixedHeader = false, SawSelectedCell = false;
    for (const auto& [Cell, State] : Form->Drawn) {
        if (Cell.Y == 0)
            SawFixedHeader |= State.Contains(gdFixed);
        if (Cell == TPoint{1, 1})
            SawSelectedCell |= State.Contains(gdSelected);
    }
    EXPECT_TRUE(SawFixedHeader);
    EXPECT_TRUE(SawSelectedCell) << "the current cell is drawn selected";
}

} // namespace
