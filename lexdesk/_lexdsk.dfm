object frmLexDesk: TfrmLexDesk
  Left = 192
  Top = 108
  Width = 516
  Height = 382
  Caption = 'TmlLang Dictionary Manager'
  Constraints.MinHeight = 190
  Constraints.MinWidth = 320
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  HelpContext = 20
  Menu = MainMenu1
  ShowHint = True
  OnCloseQuery = FormCloseQuery
  OnCreate = frmLexDeskCreate
  OnDeactivate = FormDeactivate
  OnDestroy = FormDestroy
  object ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 508
    Height = 27
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object sbNew: TSpeedButton
      Left = 2
      Top = 2
      Width = 23
      Height = 22
      Hint = 'New|Create new dictionary'
      Flat = True
      OnClick = New1Click
    end
    object sbOpen: TSpeedButton
      Left = 25
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Open|Open existing dictionary'
      Flat = True
      OnClick = sbOpenClick
    end
    object sbSave: TSpeedButton
      Left = 48
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Save|Save current file'
      Enabled = False
      Flat = True
      OnClick = sbSaveClick
    end
    object sbSaveAs: TSpeedButton
      Left = 71
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Save As...|Save current file under new name'
      Enabled = False
      Flat = True
      OnClick = sbSaveAsClick
    end
    object sbFind: TSpeedButton
      Left = 102
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Find|Find for string in dictionary'
      Enabled = False
      Flat = True
      OnClick = sbFindClick
    end
    object sbAddItem: TSpeedButton
      Left = 125
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Add item|Add new item to dictionary'
      Enabled = False
      Flat = True
      OnClick = sbAddItemClick
    end
    object sbDelItem: TSpeedButton
      Left = 148
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Delete item|Delete selected item from dictionary'
      Enabled = False
      Flat = True
      OnClick = sbDelItemClick
    end
    object sbFont: TSpeedButton
      Left = 171
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Font|Specify font for selected language'
      Enabled = False
      Flat = True
      OnClick = Font1Click
    end
    object sbLangNames: TSpeedButton
      Left = 202
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Language names|Input names of languages'
      Enabled = False
      Flat = True
      OnClick = sbLangNamesClick
    end
    object sbExport: TSpeedButton
      Left = 233
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Export|Export current file to different format'
      Enabled = False
      Flat = True
      OnClick = sbExportClick
    end
    object sbImport: TSpeedButton
      Left = 256
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Import|Import file from different format'
      Flat = True
      OnClick = sbImportClick
    end
    object sbOptions: TSpeedButton
      Left = 287
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Options|Display options dialog'
      Flat = True
      OnClick = Options1Click
    end
    object sbHelp: TSpeedButton
      Left = 318
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Help|Display help file'
      Flat = True
      OnClick = Contents1Click
    end
    object sbExit: TSpeedButton
      Left = 349
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Exit|Exit application'
      Flat = True
      OnClick = sbExitClick
    end
    object Bevel1: TBevel
      Left = 97
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
    object Bevel2: TBevel
      Left = 197
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
    object Bevel3: TBevel
      Left = 228
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
    object Bevel4: TBevel
      Left = 282
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
    object Bevel5: TBevel
      Left = 313
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
    object Bevel6: TBevel
      Left = 344
      Top = 3
      Width = 2
      Height = 20
      Shape = bsLeftLine
    end
  end
  object pnIncSrch: TPanel
    Left = 0
    Top = 27
    Width = 508
    Height = 26
    Align = alTop
    Alignment = taLeftJustify
    Caption = ' Searching for: '
    TabOrder = 1
    Visible = False
    object edIncSrch: TEdit
      Left = 100
      Top = 2
      Width = 200
      Height = 21
      TabOrder = 0
      OnChange = edIncSrchChange
      OnExit = edIncSrchExit
      OnKeyPress = edIncSrchKeyPress
    end
  end
  object pnLangs: TPanel
    Left = 0
    Top = 53
    Width = 508
    Height = 45
    Align = alTop
    BevelOuter = bvNone
    Enabled = False
    TabOrder = 2
    object Label1: TLabel
      Tag = 555
      Left = 4
      Top = 3
      Width = 48
      Height = 13
      Caption = 'Language'
      OnClick = sbLangsClick
    end
    object sbLangs: TSpeedButton
      Tag = 555
      Left = 58
      Top = 2
      Width = 16
      Height = 16
      Flat = True
      OnClick = sbLangsClick
    end
    object sbLangAll: TSpeedButton
      Tag = 555
      Left = 2
      Top = 20
      Width = 87
      Height = 22
      AllowAllUp = True
      GroupIndex = 1
      Down = True
      Caption = '&All'
      Flat = True
      OnClick = sbLangAllClick
    end
  end
  object sgReposit: TStringGrid
    Left = 0
    Top = 98
    Width = 508
    Height = 218
    Align = alClient
    ColCount = 1
    DefaultColWidth = 100
    DefaultDrawing = False
    DefaultRowHeight = 18
    Enabled = False
    FixedCols = 0
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing, goEditing, goThumbTracking]
    PopupMenu = PopupMenu1
    TabOrder = 3
    OnDrawCell = sgRepositDrawCell
    OnGetEditText = sgRepositGetEditText
    OnMouseUp = sgRepositMouseUp
    OnSelectCell = sgRepositSelectCell
    OnSetEditText = sgRepositSetEditText
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 316
    Width = 508
    Height = 19
    Panels = <
      item
        Width = 250
      end
      item
        Text = 'Languages: '
        Width = 100
      end
      item
        Text = 'Items:'
        Width = 100
      end>
  end
  object MainMenu1: TMainMenu
    Images = ImageList1
    object File1: TMenuItem
      Caption = '&File'
      OnClick = File1Click
      object New1: TMenuItem
        Caption = '&New'
        Hint = 'Create new dictionary'
        ImageIndex = 0
        ShortCut = 16462
        OnClick = New1Click
      end
      object Open1: TMenuItem
        Caption = '&Open...'
        Hint = 'Open existing dictionary'
        ImageIndex = 1
        ShortCut = 16463
        OnClick = sbOpenClick
      end
      object Save1: TMenuItem
        Caption = '&Save'
        Hint = 'Save current file'
        ImageIndex = 2
        ShortCut = 16467
        OnClick = sbSaveClick
      end
      object SaveAs1: TMenuItem
        Caption = 'Save &As...'
        Hint = 'Save current file under new name'
        ImageIndex = 3
        OnClick = sbSaveAsClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Export1: TMenuItem
        Caption = '&Export...'
        Hint = 'Export current file to different format'
        ImageIndex = 4
        ShortCut = 16453
        OnClick = sbExportClick
      end
      object Import1: TMenuItem
        Caption = '&Import...'
        Hint = 'Import file from different format'
        ImageIndex = 5
        ShortCut = 16457
        OnClick = sbImportClick
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        Hint = 'Exit application'
        ImageIndex = 6
        OnClick = sbExitClick
      end
    end
    object Edit1: TMenuItem
      Caption = '&Edit'
      OnClick = Edit1Click
      object Cut1: TMenuItem
        Caption = 'Cu&t'
        Hint = 'Cut selected cell to clipboard'
        ImageIndex = 7
        ShortCut = 16472
        OnClick = Cut1Click
      end
      object Copy1: TMenuItem
        Caption = '&Copy'
        Hint = 'Copy selected cell to clipboard'
        ImageIndex = 8
        ShortCut = 16451
        OnClick = Copy1Click
      end
      object Paste1: TMenuItem
        Caption = '&Paste'
        Hint = 'Paste selected cell from clipboard'
        ImageIndex = 9
        ShortCut = 16470
        OnClick = Paste1Click
      end
      object Delete1: TMenuItem
        Caption = '&Delete'
        Hint = 'Cleat selected cell'
        ImageIndex = 10
        ShortCut = 16430
        OnClick = Delete1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Find1: TMenuItem
        Caption = '&Find...'
        Hint = 'Find for string in dictionary'
        ImageIndex = 11
        ShortCut = 16454
        OnClick = sbFindClick
      end
      object FindNext1: TMenuItem
        Caption = 'Find &Next'
        Enabled = False
        Hint = 'Find next matching string'
        ImageIndex = 12
        ShortCut = 114
        OnClick = FindNext1Click
      end
      object Incrementalsearch1: TMenuItem
        Caption = '&Incremental search'
        Hint = 'Incremental search by column...'
        ImageIndex = 13
        ShortCut = 49221
        OnClick = Incrementalsearch1Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object Font1: TMenuItem
        Caption = 'F&ont'
        Hint = 'Specify font for selected language'
        ImageIndex = 14
        ShortCut = 49222
        OnClick = Font1Click
      end
      object Multilineeditor1: TMenuItem
        Caption = '&Multiline editor...'
        ImageIndex = 15
        ShortCut = 16397
        OnClick = Multilineeditor1Click
      end
    end
    object Tools1: TMenuItem
      Caption = '&Tools'
      OnClick = Tools1Click
      object Languagesnames1: TMenuItem
        Caption = '&Languages names...'
        Hint = 'Imput names of languages'
        ImageIndex = 16
        OnClick = sbLangNamesClick
      end
      object N5: TMenuItem
        Caption = '-'
      end
      object Addlanguage1: TMenuItem
        Caption = '&Add language...'
        Hint = 'Add new language to dictionary'
        ImageIndex = 17
        ShortCut = 49217
        OnClick = Addlanguage1Click
      end
      object Removelanguage1: TMenuItem
        Caption = '&Remove language...'
        HelpContext = 60
        Hint = 'Remove language from dictionary'
        ImageIndex = 18
        ShortCut = 49220
        OnClick = Removelanguage1Click
      end
      object RemoveEmptylanguages1: TMenuItem
        Caption = 'Remove &Empty languages'
        Hint = 'Remove all empty languages'
        ImageIndex = 19
        ShortCut = 49229
        OnClick = RemoveEmptylanguages1Click
      end
      object N6: TMenuItem
        Caption = '-'
      end
      object Additem1: TMenuItem
        Caption = 'A&dd item'
        Hint = 'Add new item to dictionary'
        ImageIndex = 20
        ShortCut = 16449
        OnClick = sbAddItemClick
      end
      object Removeitem1: TMenuItem
        Caption = 'Re&move item'
        Hint = 'Delete selected item'
        ImageIndex = 21
        ShortCut = 16452
        OnClick = sbDelItemClick
      end
      object Clear1: TMenuItem
        Caption = '&Clear All'
        ImageIndex = 22
        OnClick = Clear1Click
      end
      object N7: TMenuItem
        Caption = '-'
      end
      object Options1: TMenuItem
        Caption = '&Options...'
        Hint = 'Display options dialog'
        ImageIndex = 23
        ShortCut = 16506
        OnClick = Options1Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object Contents1: TMenuItem
        Caption = '&Contents'
        Hint = 'Show help contents'
        ImageIndex = 24
        OnClick = Contents1Click
      end
      object SearchforHelpOn1: TMenuItem
        Caption = '&Index'
        Hint = 'Search for help on...'
        ImageIndex = 25
        OnClick = SearchforHelpOn1Click
      end
      object N8: TMenuItem
        Caption = '-'
      end
      object NorvexaHomePage1: TMenuItem
        Caption = '&Norvexa Home Page'
        Hint = 'Go to Norvexa home page'
        ImageIndex = 26
        OnClick = NorvexaHomePage1Click
      end
      object TmlLangHomePage1: TMenuItem
        Caption = '&TmlLang Home Page'
        Hint = 'Go to TmlLang home page'
        ImageIndex = 27
        OnClick = TmlLangHomePage1Click
      end
      object N9: TMenuItem
        Caption = '-'
      end
      object About1: TMenuItem
        Caption = '&About...'
        Hint = 'Show about box'
        ImageIndex = 28
        OnClick = About1Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Images = ImageList1
    OnPopup = Edit1Click
    object Cut2: TMenuItem
      Caption = 'C&ut'
      Hint = 'Cut selected cell to clipboard'
      ImageIndex = 29
      ShortCut = 16472
      OnClick = Cut1Click
    end
    object Copy2: TMenuItem
      Caption = '&Copy'
      Hint = 'Copy selected cell to clipboard'
      ImageIndex = 30
      ShortCut = 16451
      OnClick = Copy1Click
    end
    object Paste2: TMenuItem
      Caption = '&Paste'
      Hint = 'Paste selected cell from clipboard'
      ImageIndex = 31
      ShortCut = 16470
      OnClick = Paste1Click
    end
    object Delete2: TMenuItem
      Caption = '&Delete'
      Hint = 'Cleat selected cell'
      ImageIndex = 32
      ShortCut = 46
      OnClick = Delete1Click
    end
    object N10: TMenuItem
      Caption = '-'
    end
    object Find2: TMenuItem
      Caption = '&Find...'
      Hint = 'Find for string in dictionary'
      ImageIndex = 33
      ShortCut = 16454
      OnClick = sbFindClick
    end
    object Findnext2: TMenuItem
      Caption = 'Find &next'
      Enabled = False
      Hint = 'Find next matching string'
      ImageIndex = 34
      ShortCut = 114
      OnClick = FindNext1Click
    end
    object N11: TMenuItem
      Caption = '-'
    end
    object Font2: TMenuItem
      Caption = 'F&ont...'
      Hint = 'Specify font for selected language'
      ImageIndex = 35
      ShortCut = 49222
      OnClick = Font1Click
    end
    object Multilineeditor2: TMenuItem
      Caption = '&Multiline editor...'
      ImageIndex = 36
      ShortCut = 16397
      OnClick = Multilineeditor1Click
    end
  end
  object ImageList1: TImageList
  end
  object odOpen: TOpenDialog
    DefaultExt = 'dic'
    Title = 'Select file...'
  end
  object sdSave: TSaveDialog
    DefaultExt = 'dic'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Select file name...'
  end
  object fdOnGrid: TFindDialog
    Options = [frDown, frHideWholeWord]
    OnFind = fdOnGridFind
  end
  object fdFont: TFontDialog
  end
  object mlFormStorage1: TmlFormStorage
    SubKey = 'Software\Norvexa\Dictionary Manager'
  end
end
