object frmSearch: TfrmSearch
  Left = 200
  Top = 100
  AutoScroll = False
  Caption = 'Search'
  ClientHeight = 200
  ClientWidth = 360
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object grdResults: TFancyGrid
    Left = 8
    Top = 40
    Width = 344
    Height = 120
  end
  object navResults: TFancyNavigator
    Left = 8
    Top = 168
    Width = 240
    Height = 25
  end
  object pnlTop: TPanel
    Left = 8
    Top = 8
    Width = 240
    Height = 25
    BevelOuter = bvNone
    BevelWidth = 0
    TabOrder = 2
  end
  object edtFind: TEdit
    Left = 256
    Top = 8
    Width = 96
    Height = 21
    TabOrder = 3
  end
end
