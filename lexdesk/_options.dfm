object frmOptions: TfrmOptions
  Left = 300
  Top = 200
  BorderStyle = bsToolWindow
  Caption = 'Options'
  ClientHeight = 170
  ClientWidth = 300
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  HelpContext = 70
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  object GroupBox1: TGroupBox
    Left = 8
    Top = 6
    Width = 284
    Height = 121
    Caption = 'General options:'
    TabOrder = 0
    object Label1: TLabel
      Left = 12
      Top = 20
      Width = 100
      Height = 13
      Caption = '&Default dictionary:'
      FocusControl = edFileName
    end
    object Label2: TLabel
      Left = 12
      Top = 90
      Width = 70
      Height = 13
      Caption = 'H&ighlighting:'
      FocusControl = cbHighlight
    end
    object edFileName: TEdit
      Left = 12
      Top = 36
      Width = 238
      Height = 21
      TabOrder = 0
      OnKeyDown = edFileNameKeyDown
    end
    object bbFileName: TBitBtn
      Left = 251
      Top = 36
      Width = 21
      Height = 21
      Caption = '...'
      TabOrder = 1
      OnClick = bbFileNameClick
    end
    object ckbColWidth: TCheckBox
      Left = 12
      Top = 64
      Width = 200
      Height = 17
      Caption = '&Store width columns'
      TabOrder = 2
    end
    object cbHighlight: TComboBox
      Left = 90
      Top = 86
      Width = 182
      Height = 22
      Style = csOwnerDrawFixed
      Color = clBtnFace
      ItemHeight = 16
      DropDownCount = 12
      TabOrder = 3
      OnChange = cbHighlightChange
      OnDrawItem = cbHighlightDrawItem
    end
  end
  object bbOK: TBitBtn
    Left = 52
    Top = 136
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object bbCancel: TBitBtn
    Left = 134
    Top = 136
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object bbHelp: TBitBtn
    Left = 216
    Top = 136
    Width = 75
    Height = 25
    Caption = '&Help'
    TabOrder = 3
    OnClick = bbHelpClick
  end
  object ColorDialog1: TColorDialog
  end
end
