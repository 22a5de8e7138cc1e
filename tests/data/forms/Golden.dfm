object Form1: TForm1
  Left = 192
  Top = -8
  Caption = 'It'#39's a form'#13#10'second line'
  Color = clBtnFace
  Font.Name = 'Sans'
  Font.Style = [fsBold, fsItalic]
  Anchors = []
  Big = 4294967296
  Mask = -2147483648
  Ratio = 0.100000000000000000
  Third = 0.33333333333333333334
  Whole = 100.000000000000000000
  Scale = 1.5s
  Price = 123456c
  Debt = -70000c
  When = 45000.25d
  Hint = 
    'A long hint that does not fit on one line of the form text, so t' +
    'he writer splits it into pieces joined with a plus sign.'
  Greeting = 'Gr'#252#223'e, '#26085#26412#35486#9'tab'#255
  Visible = False
  Enabled = True
  PopupMenu = nil
  Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    FF80}
  NoData = {}
  Items.Strings = (
    'One'
    'Two'
    '')
  Matrix = (
    1
    (
      2
      [a]
      'x')
    ())
  OnClick = Form1Click
  object Panel1: TPanel
    Align = alTop
    Columns = <
      item
        Width = 40
      end
      item [1]
        Caption = 'B'
        End = 3
      end>
    Empty = <>
    object Button1: TButton
      Object = 1
    end
  end
  inherited Label1: TLabel [2]
    FocusControl = Form2.Edit1
  end
  inline Frame1: TFrame1
  end
  object TTimer
  end
end
