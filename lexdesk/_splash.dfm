object frmSplash: TfrmSplash
  Left = 300
  Top = 250
  BorderStyle = bsNone
  ClientHeight = 53
  ClientWidth = 327
  Color = clBtnFace
  Cursor = -11
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 327
    Height = 53
    Align = alClient
    BevelWidth = 2
    Cursor = -11
    TabOrder = 0
    object Image1: TImage
      Left = 12
      Top = 10
      Width = 32
      Height = 32
      Cursor = -11
      Transparent = True
    end
    object Label1: TLabel
      Left = 60
      Top = 5
      Width = 150
      Height = 24
      Caption = 'Please wait...'
      Cursor = -11
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clRed
      Font.Height = -20
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object lbProgress: TLabel
      Left = 60
      Top = 33
      Width = 255
      Height = 13
      AutoSize = False
      Cursor = -11
    end
  end
end
