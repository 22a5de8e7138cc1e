program Fixture;

{ A Delphi 3 unit for the source scanner: one-character literals where only a character can
  stand, and look-ups written by hand. Stub declarations above the body let it compile alone. }

type
  TmlLang = class
    function GetText(const Id: string): string;
  end;
  TForm1 = class
    mlLang1: TmlLang;
    procedure Button1Click;
  end;

var
  Form1: TForm1;

function TmlLang.GetText(const Id: string): string; begin Result := Id; end;

procedure TForm1.Button1Click;
const
  cZ = 'z';
var
  C: Char;
  S: string;
begin
  case C of
    'a': S := 'first';
    'b', 'c' : S := 'second';
    'd'..'f', '''', cZ: S := 'third';
    #0 { none }, 'g': ;
  end;
  if C in ['a'..'y', '_'] + ['.'] then
    S := 'letter';
  S := Form1.mlLang1.GetText( 'IDS_1' ) + Form1.mlLang1.GetText(
    'IDS_2');
end;

begin
end.
