object frmLtfEditor: TfrmLtfEditor
  Left = 200
  Top = 120
  Width = 760
  Height = 420
  Caption = 'LTF Editor'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  object sgTexts: TStringGrid
    Left = 0
    Top = 0
    Width = 752
    Height = 350
    Align = alClient
    ColCount = 3
    DefaultRowHeight = 20
    FixedCols = 2
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing, goTabs, goThumbTracking]
    TabOrder = 0
  end
  object pnlBottom: TPanel
    Left = 0
    Top = 350
    Width = 672
    Height = 39
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object lblFile: TLabel
      Left = 8
      Top = 13
      Width = 400
      Height = 13
      AutoSize = False
      Caption = 'File'
    end
    object pnlButtons: TPanel
      Left = 496
      Top = 0
      Width = 176
      Height = 39
      Align = alRight
      BevelOuter = bvNone
      TabOrder = 0
      object btnSave: TButton
        Left = 8
        Top = 7
        Width = 75
        Height = 25
        Caption = '&Save'
        TabOrder = 0
        OnClick = btnSaveClick
      end
      object btnClose: TButton
        Left = 91
        Top = 7
        Width = 75
        Height = 25
        Cancel = True
        Caption = '&Close'
        TabOrder = 1
        OnClick = btnCloseClick
      end
    end
  end
end
