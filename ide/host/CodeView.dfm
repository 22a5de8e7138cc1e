object CodeViewForm: TCodeViewForm
  Left = 384
  Top = 118
  Caption = 'Code'
  ClientHeight = 560
  ClientWidth = 620
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnResize = FormResize
  object pnlTop: TPanel
    Left = 0
    Top = 0
    Width = 620
    Height = 28
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object cbFiles: TComboBox
      Left = 2
      Top = 3
      Width = 360
      Height = 21
      Style = csDropDownList
      TabOrder = 0
      OnChange = FilesChange
    end
    object lblState: TLabel
      Left = 372
      Top = 7
      Width = 4
      Height = 13
    end
  end
  object memCode: TMemo
    Left = 0
    Top = 28
    Width = 620
    Height = 532
    Align = alClient
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Courier New'
    Font.Style = []
    ParentFont = False
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 1
    WordWrap = False
  end
end
