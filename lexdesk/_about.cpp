/*
 * Builds the about box from its form resource and fills it when the form is created: the picture
 * from a bitmap resource, the total physical memory in kilobytes and the memory load. Label1
 * behaves as a link: moving over it turns it blue and underlined, moving over the form turns it
 * back, and a click runs the main window's home page command.
 */
#include "_about.h"

#include "_lexdsk.h"

#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

VCL_IMPLEMENT_CLASS(TAboutBox);

void TAboutBox::DeclareProperties(TClassInfo& c)
{
    c.Field("Bevel1", &TAboutBox::Bevel1);
    c.Field("ProgramIcon", &TAboutBox::ProgramIcon);
    c.Field("Label3D1", &TAboutBox::Label3D1);
    c.Field("Label3D2", &TAboutBox::Label3D2);
    c.Field("Label1", &TAboutBox::Label1);
    c.Field("Label2", &TAboutBox::Label2);
    c.Field("PhysMem", &TAboutBox::PhysMem);
    c.Field("Label3", &TAboutBox::Label3);
    c.Field("FreeRes", &TAboutBox::FreeRes);
    c.Field("OKButton", &TAboutBox::OKButton);
    c.Method("FormCreate", &TAboutBox::FormCreate);
    c.Method("FormMouseMove", &TAboutBox::FormMouseMove);
    c.Method("Label1MouseMove", &TAboutBox::Label1MouseMove);
    c.Method("Label1Click", &TAboutBox::Label1Click);
}

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    ReadFormResource();
}

// The memory in 64-bit figures, so that a machine with more than 4 GB shows what it has.
void TAboutBox::FormCreate(TObject*)
{
    ProgramIcon->Picture()->Bitmap()->LoadFromResourceName(HInstance, "ABOUTBMP");
    MEMORYSTATUSEX Status;
    GlobalMemoryStatusEx(Status);
    // The division stays in 64-bit integers before the conversion: 8589934592 bytes give 8388608,
    // shown with thousands separators as "8,388,608 KB".
    PhysMem->SetCaption(FormatFloat("#,##0", static_cast<double>(Status.ullTotalPhys / 1024)) + " KB");
    // The load is a percentage; "%%" writes the literal percent sign after it.
    FreeRes->SetCaption(Format("%d %%", {static_cast<Integer>(Status.dwMemoryLoad)}));
}

void TAboutBox::FormMouseMove(TObject*, TShiftState, Integer, Integer)
{
    Label1->Font()->SetColor(clBlack);
    Label1->Font()->SetStyle({});
}

void TAboutBox::Label1MouseMove(TObject*, TShiftState, Integer, Integer)
{
    Label1->Font()->SetColor(clBlue);
    Label1->Font()->SetStyle({fsUnderline});
}

void TAboutBox::Label1Click(TObject*)
{
    // The main window may not exist while the box is shown, so the click then does nothing.
    if (frmLexDesk)
        frmLexDesk->NorvexaHomePage1Click(this);
}
