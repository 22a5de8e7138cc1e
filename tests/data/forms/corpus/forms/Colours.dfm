object frmColours: TfrmColours
  Left = 200
  Top = 100
  AutoScroll = False
  Caption = 'Colours'
  ClientHeight = 120
  ClientWidth = 320
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object pnlSky: TPanel
    Left = 8
    Top = 8
    Width = 60
    Height = 40
    Color = clSkyBlue
    TabOrder = 0
  end
  object pnlMoney: TPanel
    Left = 72
    Top = 8
    Width = 60
    Height = 40
    Color = clMoneyGreen
    TabOrder = 1
  end
  object pnlCream: TPanel
    Left = 136
    Top = 8
    Width = 60
    Height = 40
    Color = clCream
    TabOrder = 2
  end
  object pnlMedium: TPanel
    Left = 200
    Top = 8
    Width = 60
    Height = 40
    Color = clMedGray
    TabOrder = 3
  end
  object pnlWeb: TPanel
    Left = 8
    Top = 56
    Width = 60
    Height = 40
    Align = alCustom
    Color = clWebOrange
    TabOrder = 4
  end
  object lblHot: TLabel
    Left = 80
    Top = 60
    Width = 50
    Height = 13
    AutoSize = False
    Caption = 'Hot'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clHotLight
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
  end
end
