// The controls example, headless: its View menu and its language box choose which language's
// column the grid shows first, with what was typed into it.
#include "ControlsForm.h"
#include "AcceleratorTestSupport.h"

#include "vcl/Headless.h"

#include <gtest/gtest.h>

namespace {

class ControlsExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterControlsClasses();
        Form = new TControlsForm(nullptr);
    }
    void TearDown() override
    {
        Form->Free();
        Headless::Reset();
    }
    TControlsForm* Form = nullptr;
};

TEST_F(ControlsExample, TheLanguageChosenComesFirstInTheGrid)
{
    TStringGrid* Grid = Form->TextGrid;
    Grid->SetCells(2, 8, "Gespeichert.");
    struct {
        const char* Name;
        std::function<void()> Choose;
        const char* First;
        bool GermanChecked;
        Integer ComboIndex;
    } const Cases[] = {
        {"View > Deutsch", [&] { ASSERT_TRUE(Form->GermanItem->HandleClick()); }, "Deutsch", true, 1},
        {"View > English", [&] { ASSERT_TRUE(Form->EnglishItem->HandleClick()); }, "English", false, 0},
        {"the language box", [&] { Form->LanguageCombo->UserSelected(1); }, "Deutsch", true, 1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Choose();
        EXPECT_EQ(Grid->Cells(1, 0), Case.First);
        EXPECT_EQ(Form->GermanItem->Checked(), Case.GermanChecked);
        EXPECT_EQ(Form->EnglishItem->Checked(), !Case.GermanChecked);
        EXPECT_EQ(Form->LanguageCombo->ItemIndex(), Case.ComboIndex);
        // The typed text moved with its column.
        EXPECT_EQ(Grid->Cells(Case.GermanChecked ? 1 : 2, 8), "Gespeichert.");
        EXPECT_EQ(Grid->Cells(Case.GermanChecked ? 2 : 1, 1), "Dictionary");
    }
}

// Alt+F opens the File menu: no label or button of the window takes a letter of the menu bar.
TEST_F(ControlsExample, TheWindowsAcceleratorsAreUnique)
{
    ExpectUniqueAcceleratorsIn(*Form);
}

} // namespace
