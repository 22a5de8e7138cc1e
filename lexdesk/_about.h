// The about box: the program's name and version as 3-D labels, a link to the maker's web page,
// a picture, and the machine's memory.
#pragma once

#include "engine/mlCompLabel.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TAboutBox : public TForm {
    VCL_CLASS(TAboutBox, TForm)
public:
    explicit TAboutBox(TComponent* AOwner);

    TBevel* Bevel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TmlLabel* Label3D1 = nullptr;
    TmlLabel* Label3D2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* PhysMem = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* FreeRes = nullptr;
    TButton* OKButton = nullptr;

    void FormCreate(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    void Label1MouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    void Label1Click(TObject* Sender);
};
