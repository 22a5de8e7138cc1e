// The multilingual example and the outside translation editor, end to end on a private session
// bus (run-ltfeditor-tests.sh): the example, headless, hands its field labels to the editor, whose
// window the script of LTFEDITOR_SCRIPT changes, saves and closes; the example shows the change at
// once and again at its next start.
#include "DetailsForm.h"
#include "MainForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"

#include "vcl/Headless.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(OutsideEditorEndToEnd, TheExampleShowsWhatTheEditorSaved)
{
    const char* Editor = std::getenv("TMLTEST_SERVER");
    const char* Script = std::getenv("LTFEDITOR_SCRIPT");
    ASSERT_TRUE(Editor && Script) << "runs on the private bus of run-ltfeditor-tests.sh";
    ASSERT_EQ(std::system((String(Editor) + " /RegServer").c_str()), 0);
    WriteFileAtomically(Script, "set DisplayLabels TdmShared.CustomersName 1 Client name\nsave\nclose\n");

    RegisterMultilingualClasses();
    CreateMultilingualForms();
    EXPECT_EQ(frmDetails->lblFieldName->Caption(), "Customer name:");
    auto* Command = dynamic_cast<TMenuItem*>(frmMain->FindComponent("mnuEditLabels"));
    ASSERT_TRUE(Command && Command->HandleClick());
    for (const Headless::TBoxRecord& Box : Headless::Boxes())
        ADD_FAILURE() << Box.Text;
    EXPECT_EQ(dmShared->CustomersName->DisplayLabel(), "Client name");
    EXPECT_EQ(frmDetails->lblFieldName->Caption(), "Client name:");
    EXPECT_TRUE(frmMain->Enabled());
    EXPECT_TRUE(frmDetails->Enabled());

    FreeMultilingualForms();
    CreateMultilingualForms();
    EXPECT_EQ(frmDetails->lblFieldName->Caption(), "Client name:") << "at the next start";
    FreeMultilingualForms();
}

} // namespace
