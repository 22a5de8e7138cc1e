object frmOptions: TfrmOptions
  Left = 200
  Top = 100
  AutoScroll = False
  Caption = 'Options'
  ClientHeight = 240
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
  object splLeft: TSplitter
    Left = 0
    Top = 0
    Height = 240
  end
  object pbLoad: TProgressBar
    Left = 8
    Top = 8
    Width = 150
    Height = 16
    Min = 0
    Max = 100
    Position = 0
    TabOrder = 0
  end
  object edtCount: TEdit
    Left = 8
    Top = 32
    Width = 49
    Height = 21
    Ctl3D = True
    TabOrder = 1
    Text = '0'
  end
  object udCount: TUpDown
    Left = 57
    Top = 32
    Width = 15
    Height = 21
    Associate = edtCount
    Min = 0
    Position = 0
    TabOrder = 2
    Wrap = False
  end
  object tbVolume: TTrackBar
    Left = 8
    Top = 60
    Width = 150
    Height = 45
    Orientation = trHorizontal
    TabOrder = 3
  end
  object cbKind: TComboBox
    Left = 168
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    TabOrder = 4
  end
  object pcPages: TPageControl
    Left = 168
    Top = 40
    Width = 185
    Height = 120
    ActivePage = tsFirst
    TabIndex = 0
    TabOrder = 5
    object tsFirst: TTabSheet
      Caption = 'First'
    end
  end
  object btnOpen: TBitBtn
    Left = 8
    Top = 200
    Width = 75
    Height = 25
    Caption = 'Open'
    Glyph.Data = {
      42000000424D42000000000000003E0000002800000008000000010000000100
      01000000000004000000C40E0000C40E0000020000000000000000000000FFFF
      FF00A0000000}
    Margin = 2
    TabOrder = 6
  end
  object tbActions: TToolBar
    Left = 168
    Top = 168
    Width = 185
    Height = 29
    Align = alNone
    Caption = 'tbActions'
    Images = ilActions
    TabOrder = 7
    object btnSave: TToolButton
      Left = 0
      Top = 2
      Action = actSave
    end
  end
  object alMain: TActionList
    Images = ilActions
    Left = 96
    Top = 200
    object actSave: TAction
      Caption = 'Save'
      ImageIndex = 0
    end
  end
  object ilActions: TImageList
    Left = 128
    Top = 200
  end
end
