object frmSplash: TfrmSplash
  Left = 300
  Top = 250
  BorderIcons = []
  BorderStyle = bsNone
  Caption = 'Wait please...'
  ClientHeight = 68
  ClientWidth = 291
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 291
    Height = 68
    Align = alClient
    BevelInner = bvLowered
    TabOrder = 0
    object imScan: TImage
      Left = 12
      Top = 18
      Width = 32
      Height = 32
      Visible = False
    end
    object imWrite: TImage
      Left = 12
      Top = 18
      Width = 32
      Height = 32
      Visible = False
    end
    object lbText: TLabel
      Left = 52
      Top = 27
      Width = 3
      Height = 13
    end
  end
end
