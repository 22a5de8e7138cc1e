object AboutBox: TAboutBox
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  Caption = 'About Dictionary Manager'
  ClientHeight = 222
  ClientWidth = 365
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnMouseMove = FormMouseMove
  object Bevel1: TBevel
    Left = 4
    Top = 9
    Width = 104
    Height = 204
  end
  object ProgramIcon: TImage
    Left = 6
    Top = 11
    Width = 100
    Height = 200
  end
  object Label3D1: TmlLabel
    Left = 110
    Top = 0
    Width = 194
    Height = 83
    Caption = 'Dictionary manager'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlack
    Font.Height = -35
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
    Transparent = True
    WordWrap = True
    TextStyle = tsRaised
  end
  object Label3D2: TmlLabel
    Left = 110
    Top = 83
    Width = 80
    Height = 16
    Caption = 'Version 1.1'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ShadowDepth = 0
    TextStyle = tsRaised
  end
  object Label1: TLabel
    Left = 110
    Top = 106
    Width = 140
    Height = 13
    Cursor = -21
    Hint = 'Norvexa on the Web'
    Caption = 'www.norvexa.example'
    OnClick = Label1Click
    OnMouseMove = Label1MouseMove
  end
  object Label2: TLabel
    Left = 110
    Top = 132
    Width = 200
    Height = 13
    Caption = 'Physical Memory Available to Windows:'
  end
  object PhysMem: TLabel
    Left = 122
    Top = 148
    Width = 120
    Height = 13
    Caption = '0 KB'
  end
  object Label3: TLabel
    Left = 110
    Top = 168
    Width = 80
    Height = 13
    Caption = 'Memory in Use:'
  end
  object FreeRes: TLabel
    Left = 200
    Top = 168
    Width = 50
    Height = 13
    Caption = '0 %'
  end
  object OKButton: TButton
    Left = 282
    Top = 190
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
