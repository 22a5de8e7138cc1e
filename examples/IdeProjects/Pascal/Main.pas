unit Main;

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls;

const
  SAppTitle = 'Orders';
  SConfirmClose = 'Close the order list?';
  SNoOrders: string = 'No orders yet';

type
  TfrmMain = class(TForm)
    lblTitle: TLabel;
    lbOrders: TListBox;
    pnlButtons: TPanel;
    btnNew: TButton;
    btnCustomer: TButton;
    btnClose: TButton;
    procedure FormCreate(Sender: TObject);
    procedure btnNewClick(Sender: TObject);
    procedure btnCustomerClick(Sender: TObject);
    procedure btnCloseClick(Sender: TObject);
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  frmMain: TfrmMain;

implementation

uses Customer, Data, Notices;

{$R *.DFM}

procedure TfrmMain.FormCreate(Sender: TObject);
begin
  Caption := SAppTitle;
  lbOrders.Items.Add(SNoOrders);
end;

procedure TfrmMain.btnNewClick(Sender: TObject);
begin
  if lbOrders.Items[0] = SNoOrders then
    lbOrders.Items.Clear;
  lbOrders.Items.Add('Order ' + IntToStr(lbOrders.Items.Count + 1));
  ShowMessage(OrderSummary(lbOrders.Items.Count));
end;

procedure TfrmMain.btnCustomerClick(Sender: TObject);
begin
  frmCustomer.ShowModal;
end;

procedure TfrmMain.btnCloseClick(Sender: TObject);
begin
  if MessageDlg(SConfirmClose, mtConfirmation, [mbYes, mbNo], 0) = mrYes then
    Close;
end;

end.
