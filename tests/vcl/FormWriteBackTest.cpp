// Forms read from a file and written back: what the reader records of each component's definition
// makes an unchanged form come back as it was and a changed one differ only in what changed. The
// byte-for-byte check of the fixtures is FormCorpusTest's; these are the facts behind it.
#include "FormClassesTestSupport.h"
#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFiles.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TFormPtr = std::unique_ptr<TForm, TFreeDeleter>;

String Fixture(const String& Name)
{
    return String(TML_TEST_DATA) + "/forms/corpus/forms/" + Name;
}

String Crlf(const String& Text)
{
    String Out;
    for (char C : Text)
        Out += C == '\n' ? String("\r\n") : String(1, C);
    return Out;
}

std::vector<String> Lines(const String& Text)
{
    std::vector<String> Out;
    size_t Start = 0;
    for (size_t Break; (Break = Text.find("\r\n", Start)) != String::npos; Start = Break + 2)
        Out.push_back(Text.substr(Start, Break - Start));
    return Out;
}

// The lines of From that To lacks, each as often as it is missing.
std::vector<String> Missing(const std::vector<String>& From, std::vector<String> To)
{
    std::vector<String> Out;
    for (const String& Line : From) {
        auto It = std::find(To.begin(), To.end(), Line);
        if (It == To.end())
            Out.push_back(Line);
        else
            To.erase(It);
    }
    return Out;
}

class FormWriteBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFormClasses();
    }

    // Opens Text as a host opens a developer's form; Errors collects what the reader reports.
    TFormPtr Open(const String& Text, std::vector<String>* Errors = nullptr)
    {
        TFormPtr Form(new TForm(nullptr, 0));
        LoadComponentFromFormFile(ParseFormFile(Text), Form.get(), [Errors](TReader*, const String& Message, bool&) {
            if (Errors)
                Errors->push_back(Message);
        });
        return Form;
    }

    template <class T> static T* Find(TForm* Form, const String& Name)
    {
        auto* Found = dynamic_cast<T*>(Form->FindComponent(Name));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
};

TEST_F(FormWriteBackTest, AnImageListReadByItsBitmapHeadersGivesTheToolBarItsIcons)
{
    TFormPtr Form = Open(ReadFileBytes(Fixture("ImageList.dfm")));
    auto* List = Find<TImageList>(Form.get(), "ilTools");
    ASSERT_EQ(List->Count(), 2);
    const std::uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu;
    EXPECT_EQ(List->Image(0)->Pixel(7, 7), Red);
    EXPECT_EQ(List->Image(0)->Pixel(0, 0) >> 24, 0u) << "the mask makes the border transparent";
    EXPECT_EQ(List->Image(1)->Pixel(7, 7), Blue);
    EXPECT_EQ(Find<TToolBar>(Form.get(), "tbMain")->Images(), List);
}

TEST_F(FormWriteBackTest, ImageListDataThatCannotBeReadIsReportedAndKept)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object ilBroken: TImageList\n"
                             "    Bitmap = {494C010102000400040010001000FFFFFFFF1900FFFFFFFFFFFFFFFF424D}\n"
                             "  end\n"
                             "end\n");
    std::vector<String> Errors;
    TFormPtr Form = Open(Text, &Errors);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].substr(0, 31), "Error reading ilBroken.Bitmap: ");
    EXPECT_EQ(Find<TImageList>(Form.get(), "ilBroken")->Count(), 0);
    EXPECT_EQ(ComponentFormFileBytes(Form.get(), TFormFileLayout::Text()), Text);
}

TEST_F(FormWriteBackTest, TheDesignersColourNamesAndCustomAlignmentAreKnown)
{
    std::vector<String> Errors;
    TFormPtr Form = Open(ReadFileBytes(Fixture("Colours.dfm")), &Errors);
    EXPECT_TRUE(Errors.empty());
    const struct {
        const char* Panel;
        TColor Color;
    } Cases[] = {{"pnlSky", clSkyBlue}, {"pnlMoney", clMoneyGreen}, {"pnlCream", clCream},
                 {"pnlMedium", clMedGray}, {"pnlWeb", RGB(255, 165, 0)}};
    for (const auto& Case : Cases)
        EXPECT_EQ(Find<TPanel>(Form.get(), Case.Panel)->Color(), Case.Color) << Case.Panel;
    EXPECT_EQ(Find<TPanel>(Form.get(), "pnlWeb")->Align(), alCustom);
    EXPECT_EQ(Form->Color(), clBtnFace);
    EXPECT_EQ(Open(ReadFileBytes(Fixture("WindowColor.dfm")))->Color(), clWindow);
}

// A grid of a newer designer keeps the options it knows, goEditing among them; the one it does
// not know is reported and written back, also when the options change.
TEST_F(FormWriteBackTest, ASetWithAMemberTheTypeLacksKeepsTheOthersAndWritesItBack)
{
    const String Text = Crlf("object Form1: TForm1\n"
                             "  object grdPrices: TStringGrid\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 200\n"
                             "    Height = 120\n"
                             "    Options = [goFixedVertLine, goFixedHorzLine, goEditing, goCellHints]\n"
                             "    TabOrder = 0\n"
                             "  end\n"
                             "end\n");
    std::vector<String> Errors;
    TFormPtr Form = Open(Text, &Errors);
    auto* Grid = Find<TStringGrid>(Form.get(), "grdPrices");
    EXPECT_EQ(Grid->Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goEditing}));
    EXPECT_EQ(Errors, std::vector<String>{"Error reading grdPrices.Options: Invalid property value"});
    EXPECT_EQ(ComponentFormFileBytes(Form.get(), TFormFileLayout::Text()), Text);

    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    const String Changed = ComponentFormFileBytes(Form.get(), TFormFileLayout::Text());
    EXPECT_NE(Changed.find("Options = [goFixedVertLine, goFixedHorzLine, goEditing, goTabs, goCellHints]"),
              String::npos)
        << Changed;
}

// A form read from a file and changed differs from the file in what changed only: the values
// changed, a size recomputed from what changed, a property set since where the designer's order
// puts it.
TEST_F(FormWriteBackTest, AChangedFormDiffersOnlyInWhatChanged)
{
    const struct {
        const char* File;
        std::function<void(TForm*)> Change;
        std::vector<String> Removed, Added;
    } Cases[] = {
        {"Inherited.dfm", [](TForm* F) { F->SetCaption("Client"); }, {"  Caption = 'Customer'"},
         {"  Caption = 'Client'"}},
        {"AutoSizes.dfm", [](TForm* F) { Find<TLabel>(F, "lblCaption")->SetCaption("No.:"); },
         {"    Width = 99", "    Caption = 'Customer number:'"}, {"    Width = 24", "    Caption = 'No.:'"}},
        {"Explicit.dfm", [](TForm* F) { Find<TProgressBar>(F, "pbLoad")->SetPosition(50); },
         {"    Position = 0"}, {"    Position = 50"}},
        {"Explicit.dfm", [](TForm* F) { Find<TUpDown>(F, "udCount")->SetWrap(true); }, {"    Wrap = False"},
         {"    Wrap = True"}},
        {"Colours.dfm", [](TForm* F) { Find<TPanel>(F, "pnlSky")->SetColor(clRed); }, {"    Color = clSkyBlue"},
         {"    Color = clRed"}},
        {"ImageList.dfm", [](TForm* F) { Find<TToolButton>(F, "btnBlue")->SetImageIndex(0); },
         {"      ImageIndex = 1"}, {"      ImageIndex = 0"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.File);
        const String Bytes = ReadFileBytes(Fixture(Case.File));
        TFormPtr Form = Open(Bytes);
        Case.Change(Form.get());
        const String Written = ComponentFormFileBytes(Form.get(), TFormFileLayout::Text());
        EXPECT_EQ(Missing(Lines(Bytes), Lines(Written)), Case.Removed);
        EXPECT_EQ(Missing(Lines(Written), Lines(Bytes)), Case.Added);
    }
}

// Read, the children go back in the order read (the placeholder of a graphic control among
// them); brought to the front since, in the order they are in now.
TEST_F(FormWriteBackTest, ChildrenKeepTheOrderReadUntilTheyAreReordered)
{
    auto Order = [](const String& Text) {
        std::vector<String> Names;
        for (const String& Line : Lines(Text))
            if (Line.starts_with("  object "))
                Names.push_back(Line.substr(9, Line.find(':') - 9));
        return Names;
    };
    const String Bytes = ReadFileBytes(Fixture("ZOrder.dfm"));
    TFormPtr Form = Open(Bytes);
    EXPECT_EQ(Order(ComponentFormFileBytes(Form.get(), TFormFileLayout::Text())),
              (std::vector<String>{"lblName", "lblShade", "edtName", "edtMore"}));
    Find<TEdit>(Form.get(), "edtName")->BringToFront();
    EXPECT_EQ(Order(ComponentFormFileBytes(Form.get(), TFormFileLayout::Text())),
              (std::vector<String>{"lblName", "lblShade", "edtMore", "edtName"}));
}

TEST_F(FormWriteBackTest, APropertySetSinceGoesWhereThePublishedOrderPutsIt)
{
    TFormPtr Form = Open(ReadFileBytes(Fixture("AutoSizes.dfm")));
    Find<TListBox>(Form.get(), "lbItems")->SetSorted(true);
    const String Written = ComponentFormFileBytes(Form.get(), TFormFileLayout::Text());
    EXPECT_NE(Written.find("      'Two')\r\n    Sorted = True\r\n    TabOrder = 0\r\n"), String::npos) << Written;
}

} // namespace
