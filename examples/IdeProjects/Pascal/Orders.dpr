program Orders;

uses
  Forms,
  Main in 'Main.pas' {frmMain},
  Customer in 'Customer.pas' {frmCustomer},
  Data in 'Data.pas' {dmOrders: TDataModule},
  Notices in 'Notices.pas';

{$R *.RES}

begin
  Application.Initialize;
  Application.Title := 'Orders';
  Application.CreateForm(TdmOrders, dmOrders);
  Application.CreateForm(TfrmMain, frmMain);
  Application.CreateForm(TfrmCustomer, frmCustomer);
  Application.Run;
end.
