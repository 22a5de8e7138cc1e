unit Data;

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  ExtCtrls;

type
  TdmOrders = class(TDataModule)
    tmrAutoSave: TTimer;
    dlgOpen: TOpenDialog;
    procedure tmrAutoSaveTimer(Sender: TObject);
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.DFM}

procedure TdmOrders.tmrAutoSaveTimer(Sender: TObject);
begin
  dlgOpen.Title := 'Saved automatically';
end;

end.
