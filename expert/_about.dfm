object frmAbout: TfrmAbout
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'About TmlLang Expert'
  ClientHeight = 110
  ClientWidth = 280
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  object mlLabel1: TmlLabel
    Left = 8
    Top = 16
    Width = 264
    Height = 24
    Alignment = taCenter
    AutoSize = False
    Caption = 'TmlLang Expert v.1.8.1'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TextStyle = tsRaised
  end
  object btnOK: TButton
    Left = 102
    Top = 68
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    Cancel = True
    ModalResult = 1
    TabOrder = 0
  end
end
