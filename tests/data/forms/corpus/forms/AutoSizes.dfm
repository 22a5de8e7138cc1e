object frmSizes: TfrmSizes
  Left = 200
  Top = 100
  Width = 320
  Height = 240
  Caption = 'Sizes'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object lblCaption: TLabel
    Left = 8
    Top = 8
    Width = 99
    Height = 14
    Caption = 'Customer number:'
  end
  object lbItems: TListBox
    Left = 8
    Top = 28
    Width = 121
    Height = 97
    ItemHeight = 16
    Items.Strings = (
      'One'
      'Two')
    TabOrder = 0
  end
  object pnlBottom: TPanel
    Left = 0
    Top = 172
    Width = 312
    Height = 41
    Align = alBottom
    TabOrder = 1
    object btnClose: TButton
      Left = 229
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Close'
      TabOrder = 0
    end
  end
end
