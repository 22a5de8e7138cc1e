object frmmlLang: TfrmmlLang
  Left = 200
  Top = 120
  Width = 660
  Height = 360
  Caption = 'TmlLang expert.'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  Position = poScreenCenter
  ShowHint = True
  ActiveControl = lvFormNames
  OnClose = FormClose
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 652
    Height = 60
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    OnMouseMove = sbCaptionsMouseMove
    object sbCaptions: TSpeedButton
      Tag = 1
      Left = 4
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Captions|Translate captions'
      Caption = 'Captions'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbHints: TSpeedButton
      Tag = 2
      Left = 66
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Hints|Translate hints'
      Caption = 'Hints'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbFonts: TSpeedButton
      Tag = 5
      Left = 128
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Fonts|Translate fonts'
      Caption = 'Fonts'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbMultLine: TSpeedButton
      Tag = 6
      Left = 190
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Multilines|Translate multilines'
      Caption = 'Multilines'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbOther: TSpeedButton
      Tag = 8
      Left = 252
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Other strings|Translate other string properties'
      Caption = 'Other'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbCollections: TSpeedButton
      Tag = 11
      Left = 314
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Collections|Translate collections properties'
      Caption = 'Collections'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbLoadAll: TSpeedButton
      Tag = -1
      Left = 384
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Load all|Load localising constants for whole project'
      Caption = 'Load all'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbSaveAll: TSpeedButton
      Tag = -1
      Left = 446
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Save all|Save localising constants for whole project'
      Caption = 'Save all'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbOptions: TSpeedButton
      Left = 516
      Top = 4
      Width = 62
      Height = 24
      Hint = 'Options|Set up TmlLang Expert options'
      Caption = 'Options'
      Flat = True
      OnClick = sbOptionsClick
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbAbout: TSpeedButton
      Left = 578
      Top = 4
      Width = 62
      Height = 24
      Hint = 'About...|Display about box...'
      Caption = 'About'
      Flat = True
      OnClick = sbAboutClick
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbDisplLab: TSpeedButton
      Tag = 3
      Left = 4
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Display Labels|Translate Display Labels'
      Caption = 'Labels'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbStrings: TSpeedButton
      Tag = 4
      Left = 66
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Strings|Translate user defined strings'
      Caption = 'Strings'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbDlgs: TSpeedButton
      Tag = 7
      Left = 128
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Dialogs|Translate standard dialogs'
      Caption = 'Dialogs'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbLocales: TSpeedButton
      Tag = 9
      Left = 190
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Locales|Translate system locales'
      Caption = 'Locales'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbCharSets: TSpeedButton
      Tag = 10
      Left = 252
      Top = 32
      Width = 62
      Height = 24
      Hint = 'CharSets|Translate CharSet values'
      Caption = 'CharSets'
      Flat = True
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbLanguages: TSpeedButton
      Tag = 11
      Left = 314
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Languages|Set up value of NumOfLanguages property for selected form'
      Caption = '0'
      Flat = True
      GroupIndex = 1
      AllowAllUp = True
      OnClick = sbLanguagesClick
      OnMouseMove = sbCaptionsMouseMove
    end
    object edLang: TEdit
      Left = 378
      Top = 33
      Width = 40
      Height = 21
      Hint = 'Languages|Set up value of NumOfLanguages property for selected form'
      MaxLength = 3
      Visible = False
      OnExit = edLangExit
      OnKeyDown = edLangKeyDown
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbSendMail: TSpeedButton
      Left = 428
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Mail|Send comments to tmllang@norvexa.example'
      Caption = 'Mail'
      Flat = True
      OnClick = sbSendMailClick
      OnMouseMove = sbCaptionsMouseMove
    end
    object sbClose: TSpeedButton
      Left = 490
      Top = 32
      Width = 62
      Height = 24
      Hint = 'Close|Close form'
      Caption = 'Close'
      Flat = True
      OnClick = sbCloseClick
      OnMouseMove = sbCaptionsMouseMove
    end
    object imFrm: TImage
      Left = 600
      Top = 30
      Width = 16
      Height = 16
      Visible = False
    end
    object imFrmchk: TImage
      Left = 620
      Top = 30
      Width = 16
      Height = 16
      Visible = False
    end
  end
  object lvFormNames: TListView
    Tag = 1
    Left = 0
    Top = 60
    Width = 652
    Height = 200
    Align = alClient
    Columns = <
      item
        Caption = 'Form name:'
        Width = 100
      end
      item
        Caption = 'Unit name:'
        Width = 75
      end
      item
        Caption = 'File name:'
        Width = 190
      end
      item
        Caption = 'Languages:'
        Width = 80
      end
      item
        Caption = 'TmlLang:'
        Width = 80
      end>
    HideSelection = False
    MultiSelect = True
    PopupMenu = pmEditor
    StateImages = ilState
    TabOrder = 1
    ViewStyle = vsReport
    OnChange = lvFormNamesChange
    OnMouseMove = sbCaptionsMouseMove
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 290
    Width = 652
    Height = 19
    SimplePanel = True
    OnMouseMove = sbCaptionsMouseMove
  end
  object ilState: TImageList
  end
  object mlFormStorage1: TmlFormStorage
    Active = False
    SubKey = '\Software\Borland\TmlLang\ExpertForm'
  end
  object sdSaveAll: TSaveDialog
    DefaultExt = 'ltf'
    Filter = 'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'
  end
  object odLoadAll: TOpenDialog
    DefaultExt = 'ltf'
    Filter = 'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'
  end
  object pmEditor: TPopupMenu
    object Translate2: TMenuItem
      Tag = 111
      Caption = '&Translate'
      object Captions1: TMenuItem
        Tag = 1
        Caption = '&Captions...'
        Default = True
      end
      object Hints1: TMenuItem
        Tag = 2
        Caption = '&Hints...'
      end
      object Fonts1: TMenuItem
        Tag = 5
        Caption = '&Fonts...'
      end
      object Displaylabels1: TMenuItem
        Tag = 3
        Caption = '&Display labels...'
      end
      object Strings1: TMenuItem
        Tag = 4
        Caption = '&Strings...'
      end
      object Dialogs1: TMenuItem
        Tag = 7
        Caption = 'D&ialogs...'
      end
      object Multilines1: TMenuItem
        Tag = 6
        Caption = '&Multilines...'
      end
      object Otherstrings1: TMenuItem
        Tag = 8
        Caption = '&Other strings...'
      end
      object Locales1: TMenuItem
        Tag = 9
        Caption = 'Local&es...'
      end
      object ChaSets1: TMenuItem
        Tag = 10
        Caption = 'Cha&Sets...'
      end
      object Collections2: TMenuItem
        Tag = 11
        Caption = 'Coll&ections...'
      end
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object All2: TMenuItem
      Tag = 111
      Caption = 'All...'
      ShortCut = 16449
    end
    object Languages1: TMenuItem
      Tag = 11
      Caption = '&Languages...'
      OnClick = sbLanguagesClick
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Sendmail1: TMenuItem
      Caption = 'Se&nd mail...'
      OnClick = sbSendMailClick
    end
    object Options1: TMenuItem
      Caption = 'O&ptions...'
      OnClick = sbOptionsClick
    end
    object N10: TMenuItem
      Caption = '-'
      Visible = False
    end
    object Stayontop1: TMenuItem
      Caption = '&Stay on Top'
      Visible = False
      OnClick = Stayontop1Click
    end
    object Docable1: TMenuItem
      Caption = '&Dockable'
      Checked = True
      Visible = False
      OnClick = Docable1Click
    end
    object N3: TMenuItem
      Caption = '-'
    end
    object About1: TMenuItem
      Caption = '&About...'
      OnClick = sbAboutClick
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Translate1: TMenuItem
        Tag = 111
        Caption = '&Translate'
        Enabled = False
        object Captions2: TMenuItem
          Tag = 1
          Caption = '&Captions...'
          Enabled = False
          ShortCut = 24641
        end
        object Hints2: TMenuItem
          Tag = 2
          Caption = '&Hints...'
          Enabled = False
          ShortCut = 24642
        end
        object Fonts2: TMenuItem
          Tag = 5
          Caption = '&Fonts...'
          Enabled = False
          ShortCut = 24643
        end
        object DisplayLabels2: TMenuItem
          Tag = 3
          Caption = '&DisplayLabels...'
          Enabled = False
          ShortCut = 24644
        end
        object Strings2: TMenuItem
          Tag = 4
          Caption = '&Strings...'
          Enabled = False
          ShortCut = 24645
        end
        object Standarddialogs1: TMenuItem
          Tag = 7
          Caption = 'S&tandard dialogs...'
          Enabled = False
          ShortCut = 24646
        end
        object Multilines2: TMenuItem
          Tag = 6
          Caption = '&Multilines...'
          Enabled = False
          ShortCut = 24647
        end
        object Otherstrings2: TMenuItem
          Tag = 8
          Caption = '&Other strings...'
          Enabled = False
          ShortCut = 24648
        end
        object Locales2: TMenuItem
          Tag = 9
          Caption = '&Locales...'
          Enabled = False
          ShortCut = 24649
        end
        object Char1: TMenuItem
          Tag = 10
          Caption = 'Cha&rSets...'
          Enabled = False
          ShortCut = 24650
        end
        object Collections1: TMenuItem
          Tag = 11
          Caption = 'Coll&ections...'
          Enabled = False
          ShortCut = 24651
        end
        object N4: TMenuItem
          Caption = '-'
        end
        object All1: TMenuItem
          Tag = 111
          Caption = '&All...'
          Enabled = False
          ShortCut = 16449
        end
      end
      object SaveLoad1: TMenuItem
        Caption = 'Save/&Load'
        object Saveselectedtofile1: TMenuItem
          Tag = 111
          Caption = '&Save selected to file...'
          Enabled = False
        end
        object Loadselectedfromfile1: TMenuItem
          Tag = 111
          Caption = '&Load selected from file...'
          Enabled = False
        end
        object N5: TMenuItem
          Caption = '-'
        end
        object Savealltofile1: TMenuItem
          Tag = -1
          Caption = 'Sa&ve all to file...'
        end
        object Loadallfromfile1: TMenuItem
          Tag = -1
          Caption = 'Loa&d all from file...'
        end
        object N6: TMenuItem
          Caption = '-'
        end
        object Mergeselectedfromfile1: TMenuItem
          Tag = 112
          Caption = '&Merge selected from file...'
          Enabled = False
        end
        object Mergeallfromfile1: TMenuItem
          Tag = 113
          Caption = 'Mer&ge all from file...'
        end
      end
      object Source1: TMenuItem
        Caption = '&Source'
        object Translatesource1: TMenuItem
          Tag = 111
          Caption = '&With form...'
          Enabled = False
          OnClick = Translatesource1Click
        end
        object TranslateUnit1: TMenuItem
          Caption = 'W&ithout form...'
          OnClick = TranslateUnit1Click
        end
      end
      object Constsection1: TMenuItem
        Caption = '&Const section'
        object WithForm1: TMenuItem
          Tag = 11
          Caption = 'With &Form...'
          Enabled = False
          OnClick = Const1Click
        end
        object WithoutForm1: TMenuItem
          Caption = 'With&out Form...'
          OnClick = WithoutForm1Click
        end
      end
      object N7: TMenuItem
        Caption = '-'
      end
      object miExit: TMenuItem
        Caption = '&Exit'
        OnClick = sbCloseClick
      end
    end
    object Tools1: TMenuItem
      Caption = '&Tools'
      object CheckunusedIDs1: TMenuItem
        Tag = 112
        Caption = '&Check unused IDs'
        Enabled = False
      end
      object ChangeTmlLangtype1: TMenuItem
        Tag = 112
        Caption = 'Change &TmlLang type'
        Enabled = False
      end
      object DictionaryManager1: TMenuItem
        Caption = '&Dictionary Manager'
        ShortCut = 16461
      end
      object N8: TMenuItem
        Caption = '-'
      end
      object miOptions: TMenuItem
        Caption = '&Options...'
        OnClick = sbOptionsClick
      end
      object N9: TMenuItem
        Caption = '-'
      end
      object miSendmail: TMenuItem
        Caption = '&Send mail...'
        OnClick = sbSendMailClick
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object NorvexaHomePage1: TMenuItem
        Caption = '&Norvexa Home Page...'
        OnClick = NorvexaHomePage1Click
      end
      object TmlLangPage1: TMenuItem
        Caption = '&TmlLang Page...'
        OnClick = TmlLangPage1Click
      end
      object N11: TMenuItem
        Caption = '-'
      end
      object miAbout: TMenuItem
        Caption = '&About...'
        OnClick = sbAboutClick
      end
    end
  end
end
