object frmSettings: TfrmSettings
  Left = 192
  Top = 107
  BorderStyle = bsDialog
  Caption = 'Einstellungen f'#252'r das Caf'#233
  ClientHeight = 321
  ClientWidth = 442
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object lblName: TLabel
    Left = 8
    Top = 12
    Width = 30
    Height = 13
    Caption = '&Name:'
    FocusControl = edtName
  end
  object imgLogo: TImage
    Left = 392
    Top = 8
    Width = 2
    Height = 2
    Cursor = crHandPoint
    Picture.Data = {
      0954506E67496D61676589504E470D0A1A0A0000000D49484452000000020000
      00020802000000FDD49A73000000097048597300000EC400000EC401952B0E1B
      0000001649444154089963F8CFC0C0F09F819181E1FFFFFF0C001EF604FD6FE8
      485E0000000049454E44AE426082}
  end
  object edtName: TEdit
    Left = 56
    Top = 8
    Width = 185
    Height = 21
    Hint = 
      'The name the program shows in the title bar of every window and ' +
      'in the reports it prints'
    ParentShowHint = False
    ShowHint = True
    TabOrder = 0
    Text = 'Caf'#233' M'#252'ller'
  end
  object cbxLanguage: TComboBox
    Left = 56
    Top = 36
    Width = 185
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 1
    Items.Strings = (
      'English'
      'Deutsch'
      'Fran'#231'ais'
      #1056#1091#1089#1089#1082#1080#1081)
  end
  object btnOK: TButton
    Left = 272
    Top = 288
    Width = 75
    Height = 25
    Action = actSave
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object btnCancel: TButton
    Left = 360
    Top = 288
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Abbrechen'
    ModalResult = 2
    TabOrder = 3
  end
  object sbStatus: TStatusBar
    Left = 0
    Top = 302
    Width = 442
    Height = 19
    Panels = <>
    SimplePanel = True
    SimpleText = 'Bereit'
  end
  object MainMenu1: TMainMenu
    Left = 16
    Top = 256
    object mnuFile: TMenuItem
      Caption = '&Datei'
      object mnuSave: TMenuItem
        Action = actSave
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object mnuExit: TMenuItem
        Caption = '&Beenden'
        ShortCut = 32883
        OnClick = mnuExitClick
      end
    end
  end
  object alMain: TActionList
    Left = 48
    Top = 256
    object actSave: TAction
      Category = 'Datei'
      Caption = '&Speichern'
      Hint = 'Speichert die Einstellungen'
      ShortCut = 16467
      OnExecute = actSaveExecute
    end
  end
  object tmrClock: TTimer
    Interval = 500
    OnTimer = tmrClockTimer
    Left = 80
    Top = 256
  end
end
