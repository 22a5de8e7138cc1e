unit Customer;

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls;

type
  TfrmCustomer = class(TForm)
    gbCustomer: TGroupBox;
    lblName: TLabel;
    edtName: TEdit;
    chkRegular: TCheckBox;
    memNotes: TMemo;
    btnOK: TButton;
    btnCancel: TButton;
    procedure btnOKClick(Sender: TObject);
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  frmCustomer: TfrmCustomer;

implementation

{$R *.DFM}

procedure TfrmCustomer.btnOKClick(Sender: TObject);
begin
  if Trim(edtName.Text) = '' then
  begin
    ShowMessage('Please enter the customer''s name.');
    ModalResult := mrNone;
  end;
end;

end.
