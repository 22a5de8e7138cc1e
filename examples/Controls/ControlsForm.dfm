object ControlsForm: TControlsForm
  Left = 120
  Top = 80
  Caption = 'Framework controls'
  ClientHeight = 480
  ClientWidth = 760
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  object ToolPanel: TPanel
    Left = 0
    Top = 0
    Width = 760
    Height = 32
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object AlignLeftButton: TSpeedButton
      Left = 4
      Top = 4
      Width = 24
      Height = 24
      Hint = 'Left|Aligns the texts to the left'
      GroupIndex = 1
      Down = True
      Caption = 'L'
    end
    object AlignCenterButton: TSpeedButton
      Left = 28
      Top = 4
      Width = 24
      Height = 24
      Hint = 'Centre|Centres the texts'
      GroupIndex = 1
      Caption = 'C'
    end
    object AlignRightButton: TSpeedButton
      Left = 52
      Top = 4
      Width = 24
      Height = 24
      Hint = 'Right|Aligns the texts to the right'
      GroupIndex = 1
      Caption = 'R'
    end
    object FilterLabel: TLabel
      Left = 90
      Top = 9
      Width = 28
      Height = 13
      Caption = 'F&ilter:'
      FocusControl = FilterEdit
    end
    object FilterEdit: TEdit
      Left = 128
      Top = 5
      Width = 140
      Height = 21
      Hint = 'Filter|Type a part of a key to find it'
      TabOrder = 0
      OnChange = FilterEditChange
    end
    object LanguageCombo: TComboBox
      Left = 280
      Top = 5
      Width = 120
      Height = 21
      Style = csDropDownList
      Hint = 'Language|The language the grid shows first'
      TabOrder = 1
      OnChange = LanguageComboChange
      Items.Strings = (
        'English'
        'Deutsch')
    end
  end
  object ProjectTree: TTreeView
    Left = 0
    Top = 32
    Width = 150
    Height = 429
    Align = alLeft
    Hint = 'Project|The forms and units of the project'
    TabOrder = 1
    Items.Nodes = <
      item
        Text = 'Project'
        Expanded = True
      end
      item
        Level = 1
        Text = 'Forms'
        Expanded = True
      end
      item
        Level = 2
        Text = 'MainForm'
      end
      item
        Level = 2
        Text = 'AboutBox'
      end
      item
        Level = 1
        Text = 'Units'
        Expanded = True
      end
      item
        Level = 2
        Text = 'Strings'
      end
      item
        Level = 2
        Text = 'Messages'
      end>
  end
  object SidePanel: TPanel
    Left = 520
    Top = 32
    Width = 240
    Height = 429
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 3
    object PropertyList: TListView
      Left = 0
      Top = 0
      Width = 240
      Height = 150
      Align = alTop
      Columns = <
        item
          Caption = 'Property'
          Width = 110
        end
        item
          Caption = 'Value'
          Width = 126
        end>
      Items.Entries = <
        item
          Caption = 'Caption'
          SubItems.Strings = (
            'Framework controls')
        end
        item
          Caption = 'Hint'
          SubItems.Strings = (
            'Short|Long')
        end
        item
          Caption = 'Font.Name'
          SubItems.Strings = (
            'MS Sans Serif')
        end>
      RowSelect = True
      ViewStyle = vsReport
      TabOrder = 0
    end
    object NotesMemo: TMemo
      Left = 0
      Top = 150
      Width = 240
      Height = 239
      Align = alClient
      Lines.Strings = (
        'Notes on the translation:'
        ''
        'The grid draws its status column itself.'
        'Type into a cell to change it.')
      ScrollBars = ssVertical
      TabOrder = 1
    end
    object ButtonPanel: TPanel
      Left = 0
      Top = 389
      Width = 240
      Height = 40
      Align = alBottom
      BevelOuter = bvNone
      TabOrder = 2
      object DoneCheck: TCheckBox
        Left = 6
        Top = 12
        Width = 74
        Height = 17
        Caption = '&Reviewed'
        TabOrder = 0
      end
      object AboutButton: TButton
        Left = 82
        Top = 8
        Width = 75
        Height = 25
        Caption = '&About...'
        TabOrder = 1
        OnClick = AboutClick
      end
      object CloseButton: TButton
        Left = 160
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Close'
        TabOrder = 2
        OnClick = ExitClick
      end
    end
  end
  object TextGrid: TStringGrid
    Left = 150
    Top = 32
    Width = 370
    Height = 429
    Align = alClient
    ColCount = 4
    DefaultRowHeight = 20
    FixedCols = 0
    RowCount = 12
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing]
    PopupMenu = GridMenu
    TabOrder = 2
    OnDrawCell = TextGridDrawCell
    OnSetEditText = TextGridSetEditText
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 461
    Width = 760
    Height = 19
    AutoHint = True
    Panels = <
      item
        Width = 160
      end
      item
        Width = 50
      end>
  end
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object NewItem: TMenuItem
        Caption = '&New'
        Hint = 'New|Empties the grid'
        ShortCut = 16462
        OnClick = NewClick
      end
      object Separator1: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        Hint = 'Exit|Ends the program'
        OnClick = ExitClick
      end
    end
    object ViewMenu: TMenuItem
      Caption = '&View'
      object StatusItem: TMenuItem
        Caption = '&Status bar'
        Checked = True
        OnClick = StatusItemClick
      end
      object Separator2: TMenuItem
        Caption = '-'
      end
      object EnglishItem: TMenuItem
        Caption = '&English'
        Checked = True
        GroupIndex = 1
        Hint = 'English|Shows the English texts first'
        RadioItem = True
        OnClick = LanguageItemClick
      end
      object GermanItem: TMenuItem
        Tag = 1
        Caption = '&Deutsch'
        GroupIndex = 1
        Hint = 'Deutsch|Shows the German texts first'
        RadioItem = True
        OnClick = LanguageItemClick
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object AboutItem: TMenuItem
        Caption = '&About...'
        ShortCut = 112
        OnClick = AboutClick
      end
    end
  end
  object GridMenu: TPopupMenu
    object ClearCellItem: TMenuItem
      Caption = '&Clear cell'
      ShortCut = 16430
      OnClick = ClearCellClick
    end
  end
end
