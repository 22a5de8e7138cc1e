object frmBrowser: TfrmBrowser
  Left = 248
  Top = 131
  Width = 544
  Height = 375
  Caption = 'Browser'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = mnuMain
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object pnlButtons: TPanel
    Left = 0
    Top = 269
    Width = 536
    Height = 41
    Align = alBottom
    TabOrder = 0
    object btnClose: TButton
      Left = 448
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Close'
      ModalResult = 2
      TabOrder = 0
    end
    object chkRemember: TCheckBox
      Left = 8
      Top = 12
      Width = 97
      Height = 17
      Caption = 'Remember'
      Checked = True
      State = cbChecked
      TabOrder = 1
    end
    object tvPlaces: TTreeView
      Left = 112
      Top = 4
      Width = 121
      Height = 33
      Indent = 19
      TabOrder = 2
    end
  end
  object sbStatus: TStatusBar
    Left = 0
    Top = 310
    Width = 536
    Height = 19
    Panels = <>
    SimplePanel = False
  end
  object mnuMain: TMainMenu
    Left = 8
    Top = 8
    object mnuFile: TMenuItem
      Caption = '&File'
    end
  end
end
