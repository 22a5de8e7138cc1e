object Form1: TFilerForm
  Caption = 'Main window'
  object Panel1: TFilerPanel
    Width = 300
    Align = faTop
    Font.Name = 'Serif'
    Font.Size = 12
    Font.Style = [fsBold, fsItalic]
    Items = <>
    object Button1: TFilerControl
      Caption = 'OK'
      Hotkey = 'K'
      Buddy = Edit1
      OnClick = Button1Click
      Items = <>
    end
  end
  object Edit1: TFilerControl
    Visible = False
    Ratio = 0.500000000000000000
    WideHint = 'Gr'#252#223'e'
    Level = 200
    Serial = 12345678901234
    Lines.Strings = (
      'one'
      'two'
      '')
    Items = <
      item
        Caption = 'A'
      end
      item
        Caption = 'B'
        Width = 80
      end>
  end
end
