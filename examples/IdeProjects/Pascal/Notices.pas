unit Notices;

interface

const
  SOrdersFile = 'orders.txt';
  SWelcome: string = 'Welcome to the order list!';
  SMultiLine: string = 'First line' + #13#10 +
    'Second line';

function OrderSummary(Count: Integer): string;

implementation

uses SysUtils;

function OrderSummary(Count: Integer): string;
begin
  if Count = 1 then
    Result := 'There is one order.'
  else
    Result := 'There are ' + IntToStr(Count) + ' orders.';
end;

end.
