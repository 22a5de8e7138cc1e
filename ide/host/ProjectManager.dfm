object ProjectManagerForm: TProjectManagerForm
  Left = 4
  Top = 118
  Caption = 'Project Manager'
  ClientHeight = 226
  ClientWidth = 372
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ShowHint = True
  object pnlButtons: TPanel
    Left = 0
    Top = 0
    Width = 372
    Height = 30
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object sbOpen: TSpeedButton
      Left = 4
      Top = 3
      Width = 60
      Height = 24
      Hint = 'Open|Opens the selected unit with its form'
      Caption = 'Open'
      Flat = True
      OnClick = OpenClick
    end
    object sbAdd: TSpeedButton
      Left = 66
      Top = 3
      Width = 60
      Height = 24
      Hint = 'Add|Adds a unit to the project'
      Caption = 'Add...'
      Flat = True
      OnClick = AddClick
    end
    object sbRemove: TSpeedButton
      Left = 128
      Top = 3
      Width = 60
      Height = 24
      Hint = 'Remove|Removes the selected unit from the project'
      Caption = 'Remove'
      Flat = True
      OnClick = RemoveClick
    end
  end
  object lvUnits: TListView
    Left = 0
    Top = 30
    Width = 372
    Height = 196
    Align = alClient
    Columns = <
      item
        Caption = 'Unit'
        Width = 90
      end
      item
        Caption = 'Form'
        Width = 100
      end
      item
        Caption = 'Path'
        Width = 170
      end>
    ReadOnly = True
    RowSelect = True
    ViewStyle = vsReport
    TabOrder = 1
    OnDblClick = OpenClick
  end
end
