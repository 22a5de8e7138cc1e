object frmNotTranslate: TfrmNotTranslate
  Left = 280
  Top = 180
  BorderStyle = bsDialog
  Caption = 'Exclude components'
  ClientHeight = 326
  ClientWidth = 379
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  object Label1: TLabel
    Left = 4
    Top = 5
    Width = 240
    Height = 13
    Caption = 'Select components that shouldn'#39't be translated.'
  end
  object Label2: TLabel
    Left = 4
    Top = 26
    Width = 64
    Height = 13
    Caption = 'C&omponents:'
    FocusControl = lbComps
  end
  object Label3: TLabel
    Left = 205
    Top = 26
    Width = 108
    Height = 13
    Caption = '&Selected components:'
    FocusControl = lbSelected
  end
  object sbAdd: TSpeedButton
    Left = 178
    Top = 96
    Width = 23
    Height = 22
    Caption = '>'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = sbAddClick
  end
  object sbAddAll: TSpeedButton
    Left = 178
    Top = 118
    Width = 23
    Height = 22
    Caption = '>>'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = sbAddAllClick
  end
  object sbRemove: TSpeedButton
    Left = 178
    Top = 143
    Width = 23
    Height = 22
    Caption = '<'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = sbRemoveClick
  end
  object sbRemoveAll: TSpeedButton
    Left = 178
    Top = 165
    Width = 23
    Height = 22
    Caption = '<<'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = sbRemoveAllClick
  end
  object Bevel1: TBevel
    Left = 5
    Top = 283
    Width = 369
    Height = 4
    Shape = bsBottomLine
  end
  object lbComps: TListBox
    Left = 4
    Top = 40
    Width = 170
    Height = 239
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 0
    OnDblClick = sbAddClick
  end
  object lbSelected: TListBox
    Left = 205
    Top = 40
    Width = 170
    Height = 239
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 1
    OnDblClick = sbRemoveClick
  end
  object btOK: TButton
    Left = 112
    Top = 296
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object btCancel: TButton
    Left = 192
    Top = 296
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
