/*
 * Provides the grid editor tests' fixture and line helpers. SetUp builds Form1 with Button1,
 * Button2, Memo1 and a two-language mlLang1, all owned by the form, over an in-memory registry and
 * a reset headless screen; TearDown frees the form and undoes the global settings. Edit hands the
 * editor its inputs through NewCapt's static hand-over fields, registers Act to run when a
 * TDlgForm is shown modally, then opens the editor. Apply and Close are Edit and a click on sbOK
 * or sbCancel.
 */
#include "GridEditorTestSupport.h"

#include "ide/LibIntf.h"

#include "vcl/StdCtrls.h"

// Every '|' becomes a TAB: "Button1|OK|Ja|" turns into Button1, OK and Ja, each followed by a TAB.
String L(String Text)
{
    for (char& C : Text)
        if (C == '|')
            C = '\t';
    return Text;
}

std::vector<String> TabLines(const std::vector<String>& Lines)
{
    std::vector<String> Result;
    for (const String& Line : Lines)
        Result.push_back(L(Line));
    return Result;
}

void SetLines(TStrings* Store, const std::vector<String>& Lines)
{
    Store->Clear();
    for (const String& Line : Lines)
        Store->Add(L(Line));
}

void GridEditorTest::SetUp()
{
    InitApplication();
    RegisterStdCtrls();
    Headless::Reset();
    Registry = RegistryStore::UseMemory();
    Owner.reset(new TForm(nullptr, CreateNew));
    Owner->SetName("Form1");
    for (const char* Name : {"Button1", "Button2"}) {
        auto* Button = new TButton(Owner.get());
        Button->SetName(Name);
        Button->SetParent(Owner.get());
    }
    auto* Memo = new TMemo(Owner.get());
    Memo->SetName("Memo1");
    Memo->SetParent(Owner.get());
    Lang = new TmlLang(Owner.get());
    Lang->SetName("mlLang1");
    Lang->SetNumLang(2);
    NewCapt::ResetHandOver();
}

void GridEditorTest::TearDown()
{
    // The form is freed first; Lang and the other components go with it as their owner.
    Owner.reset();
    NewCapt::ResetHandOver();
    InstallDelphiIDE(nullptr);
    Headless::Reset();
    RegistryStore::Reset();
}

void GridEditorTest::Edit(const String& Caption, TStringsType Type, const std::function<void(TDlgForm&)>& Act,
                          TStrings* Items)
{
    NewCapt::ResetHandOver();
    NewCapt::Comp = Lang;
    NewCapt::ACaption = Caption;
    NewCapt::AStringsType = Type;
    NewCapt::TLVItems = Items;
    // Stays false if no TDlgForm was shown, which fails the test.
    bool Acted = false;
    Headless::OnModal("TDlgForm", [&](TCustomForm& Form) {
        Acted = true;
        Act(dynamic_cast<TDlgForm&>(Form));
    });
    NewCapt::ShowDesigner(Items ? Items : Lang->GetPropListByType(Type));
    EXPECT_TRUE(Acted);
}

void GridEditorTest::Apply(const String& Caption, TStringsType Type, TStrings* Items)
{
    Edit(Caption, Type, [](TDlgForm& Form) { Close(Form, true); }, Items);
}

std::vector<String> GridEditorTest::Row(const TDlgForm& Form, Integer Index)
{
    std::vector<String> Cells;
    for (Integer Col = 0; Col < Form.Grid1->ColCount(); ++Col)
        Cells.push_back(Form.Grid1->Cells(Col, Index));
    return Cells;
}

void GridEditorTest::Close(TDlgForm& Form, bool Applying)
{
    Headless::Click(Applying ? Form.sbOK : Form.sbCancel);
}
