object frmZOrder: TfrmZOrder
  Left = 200
  Top = 100
  AutoScroll = False
  Caption = 'Layers'
  ClientHeight = 120
  ClientWidth = 240
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object lblName: TLabel
    Left = 8
    Top = 8
    Width = 31
    Height = 13
    Caption = 'Name:'
  end
  object lblShade: TFancyLabel
    Left = 6
    Top = 6
    Width = 100
    Height = 20
    Caption = 'Shade'
  end
  object edtName: TEdit
    Left = 48
    Top = 4
    Width = 121
    Height = 21
    TabOrder = 0
  end
  object edtMore: TEdit
    Left = 48
    Top = 32
    Width = 121
    Height = 21
    TabOrder = 1
  end
end
