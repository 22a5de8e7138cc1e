object ObjectInspectorForm: TObjectInspectorForm
  Left = 4
  Top = 372
  Caption = 'Object Inspector'
  ClientHeight = 366
  ClientWidth = 260
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnResize = FormResize
  object pnlTop: TPanel
    Left = 0
    Top = 0
    Width = 260
    Height = 28
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object cbComponents: TComboBox
      Left = 2
      Top = 3
      Width = 256
      Height = 21
      Style = csDropDownList
      TabOrder = 0
      OnChange = ComponentsChange
    end
  end
  object sgProperties: TStringGrid
    Left = 0
    Top = 28
    Width = 260
    Height = 338
    Align = alClient
    ColCount = 2
    DefaultRowHeight = 18
    FixedRows = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing]
    ScrollBars = ssVertical
    TabOrder = 1
    OnDrawCell = PropertiesDrawCell
    OnSelectCell = PropertiesSelectCell
    OnTopLeftChanged = PropertiesTopLeftChanged
  end
end
