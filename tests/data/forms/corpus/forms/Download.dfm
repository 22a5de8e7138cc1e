object frmDownload: TfrmDownload
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Download'
  ClientHeight = 321
  ClientWidth = 305
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object tbMain: TToolBar
    Left = 0
    Top = 0
    Width = 305
    Height = 29
    Caption = 'tbMain'
    TabOrder = 0
    object btnStart: TToolButton
      Left = 0
      Top = 2
      Caption = 'Start'
    end
    object sepMain: TToolButton
      Left = 23
      Top = 2
      Width = 8
      Caption = 'sepMain'
      Style = tbsSeparator
    end
    object btnStop: TToolButton
      Left = 31
      Top = 2
      Caption = 'Stop'
    end
  end
  object tbFlat: TToolBar
    Left = 0
    Top = 29
    Width = 305
    Height = 24
    Caption = 'tbFlat'
    EdgeBorders = []
    Flat = True
    TabOrder = 1
    object btnPause: TToolButton
      Left = 0
      Top = 0
      Caption = 'Pause'
    end
  end
  object pgcMain: TPageControl
    Left = 8
    Top = 60
    Width = 289
    Height = 193
    ActivePage = tabLog
    TabOrder = 2
    object tabLog: TTabSheet
      Caption = 'Log'
      object memLog: TMemo
        Left = 0
        Top = 0
        Width = 281
        Height = 165
        Align = alClient
        TabOrder = 0
      end
    end
  end
  object pbDownload: TProgressBar
    Left = 8
    Top = 264
    Width = 289
    Height = 16
    Max = 100
    Min = 0
    TabOrder = 3
  end
end
