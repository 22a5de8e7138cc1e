object frmIdeMain: TfrmIdeMain
  Left = 0
  Top = 0
  Caption = 'Development environment'
  ClientHeight = 82
  ClientWidth = 1016
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = mmMain
  ShowHint = True
  OnCloseQuery = FormCloseQuery
  object pnlTools: TPanel
    Left = 0
    Top = 0
    Width = 132
    Height = 62
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 0
    object sbOpenProject: TSpeedButton
      Left = 4
      Top = 4
      Width = 60
      Height = 26
      Hint = 'Open project|Opens a project'
      Caption = 'Open'
      Flat = True
      OnClick = OpenProjectClick
    end
    object sbSaveAll: TSpeedButton
      Left = 66
      Top = 4
      Width = 60
      Height = 26
      Hint = 'Save all|Saves every changed file'
      Caption = 'Save'
      Flat = True
      OnClick = SaveAllClick
    end
    object sbOpenUnit: TSpeedButton
      Left = 4
      Top = 33
      Width = 60
      Height = 26
      Hint = 'Open unit|Opens a unit with its form'
      Caption = 'Unit'
      Flat = True
      OnClick = OpenUnitClick
    end
    object sbRun: TSpeedButton
      Left = 66
      Top = 33
      Width = 60
      Height = 26
      Hint = 'Run|Shows the form as it looks at run time'
      Caption = 'Run'
      Flat = True
      OnClick = RunClick
    end
  end
  object pcPalette: TPageControl
    Left = 132
    Top = 0
    Width = 884
    Height = 62
    Align = alClient
    TabOrder = 1
  end
  object sbStatus: TStatusBar
    Left = 0
    Top = 62
    Width = 1016
    Height = 20
    AutoHint = True
    SimplePanel = True
  end
  object mmMain: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object miOpenProject: TMenuItem
        Caption = '&Open Project...'
        ShortCut = 16506
        OnClick = OpenProjectClick
      end
      object miOpenUnit: TMenuItem
        Caption = 'Open &Unit...'
        ShortCut = 16463
        OnClick = OpenUnitClick
      end
      object miSave: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = SaveClick
      end
      object miSaveAs: TMenuItem
        Caption = 'Save &As...'
        OnClick = SaveAsClick
      end
      object miSaveAll: TMenuItem
        Caption = 'Sa&ve All'
        ShortCut = 24659
        OnClick = SaveAllClick
      end
      object miCloseAll: TMenuItem
        Caption = '&Close All'
        OnClick = CloseAllClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object miExit: TMenuItem
        Caption = 'E&xit'
        OnClick = ExitClick
      end
    end
    object EditMenu: TMenuItem
      Caption = '&Edit'
      object miDelete: TMenuItem
        Caption = '&Delete'
        OnClick = DeleteClick
      end
      object miSelectForm: TMenuItem
        Caption = 'Select &Form'
        OnClick = SelectFormClick
      end
      object miBringToFront: TMenuItem
        Caption = '&Bring to Front'
        OnClick = BringToFrontClick
      end
      object miSendToBack: TMenuItem
        Caption = 'Send to Bac&k'
        OnClick = SendToBackClick
      end
    end
    object SearchMenu: TMenuItem
      Caption = '&Search'
      object miFind: TMenuItem
        Caption = '&Find...'
        ShortCut = 16454
        OnClick = FindClick
      end
      object miFindNext: TMenuItem
        Caption = 'Find &Next'
        ShortCut = 114
        OnClick = FindNextClick
      end
      object miGoToLine: TMenuItem
        Caption = '&Go to Line Number...'
        ShortCut = 32839
        OnClick = GoToLineClick
      end
    end
    object ViewsMenu: TMenuItem
      Caption = '&View'
      object miProjectManager: TMenuItem
        Caption = '&Project Manager'
        ShortCut = 49274
        OnClick = ViewProjectManagerClick
      end
      object miObjectInspector: TMenuItem
        Caption = '&Object Inspector'
        ShortCut = 122
        OnClick = ViewObjectInspectorClick
      end
      object miCodeView: TMenuItem
        Caption = '&Code'
        ShortCut = 123
        OnClick = ViewCodeClick
      end
    end
    object ProjectMenu: TMenuItem
      Caption = '&Project'
      object miAddToProject: TMenuItem
        Caption = '&Add to Project...'
        ShortCut = 24699
        OnClick = AddToProjectClick
      end
      object miRemoveFromProject: TMenuItem
        Caption = '&Remove from Project'
        OnClick = RemoveFromProjectClick
      end
      object miViewSource: TMenuItem
        Caption = '&View Source'
        OnClick = ViewSourceClick
      end
    end
    object RunMenu: TMenuItem
      Caption = '&Run'
      object miRun: TMenuItem
        Caption = '&Run'
        ShortCut = 120
        OnClick = RunClick
      end
      object miProgramReset: TMenuItem
        Caption = 'Program Re&set'
        ShortCut = 16497
        OnClick = ProgramResetClick
      end
    end
    object ComponentMenu: TMenuItem
      Caption = '&Component'
      object miInstalledPackages: TMenuItem
        Caption = 'Installed &Packages...'
        OnClick = InstalledPackagesClick
      end
      object miLoadPackage: TMenuItem
        Caption = '&Load Package...'
        OnClick = LoadPackageClick
      end
      object miPalette: TMenuItem
        Caption = 'Configure Pa&lette...'
        OnClick = PaletteClick
      end
    end
    object ToolsMenu: TMenuItem
      Caption = '&Tools'
      object miExperts: TMenuItem
        Caption = '&Experts...'
        OnClick = ExpertsClick
      end
      object miEnvironment: TMenuItem
        Caption = 'E&nvironment...'
        OnClick = EnvironmentClick
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object miKeyboard: TMenuItem
        Caption = '&Keyboard'
        OnClick = KeyboardClick
      end
      object miAbout: TMenuItem
        Caption = '&About...'
        OnClick = AboutClick
      end
    end
  end
end
