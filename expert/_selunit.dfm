object frmTranslUnits: TfrmTranslUnits
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Translating Units without Form'
  ClientHeight = 268
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ActiveControl = edUnitName
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 64
    Height = 13
    Caption = '&Select Unit:'
    FocusControl = edUnitName
  end
  object Label2: TLabel
    Left = 8
    Top = 180
    Width = 140
    Height = 13
    Caption = 'Select &Form with TmlLang:'
    FocusControl = cbFormNames
  end
  object edUnitName: TEdit
    Left = 8
    Top = 26
    Width = 284
    Height = 21
    TabOrder = 0
    OnChange = edUnitNameChange
  end
  object lbUnits: TListBox
    Left = 8
    Top = 52
    Width = 284
    Height = 120
    ItemHeight = 13
    TabOrder = 1
    OnClick = lbUnitsClick
  end
  object cbFormNames: TComboBox
    Left = 8
    Top = 198
    Width = 284
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 2
    OnChange = cbFormNamesChange
  end
  object btOK: TButton
    Left = 120
    Top = 234
    Width = 82
    Height = 25
    Caption = '&OK'
    Default = True
    Enabled = False
    ModalResult = 1
    TabOrder = 3
  end
  object btCancel: TButton
    Left = 210
    Top = 234
    Width = 82
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
    TabOrder = 4
  end
end
