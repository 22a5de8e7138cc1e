object frmFound: TfrmFound
  Left = 220
  Top = 140
  Width = 640
  Height = 360
  Caption = 'Found string constants'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  ActiveControl = btOK
  OnClose = FormClose
  OnCreate = FormCreate
  OnShow = FormShow
  object pnNote: TPanel
    Left = 0
    Top = 0
    Width = 632
    Height = 24
    Align = alTop
    Alignment = taLeftJustify
    BevelOuter = bvLowered
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
  end
  object sgStrings: TStringGrid
    Left = 0
    Top = 24
    Width = 632
    Height = 268
    Align = alClient
    ColCount = 4
    DefaultRowHeight = 16
    FixedCols = 0
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving, goEditing]
    PopupMenu = PopupMenu1
    TabOrder = 1
    OnColumnMoved = sgStringsColumnMoved
    OnDrawCell = sgStringsDrawCell
    OnGetEditText = sgStringsGetEditText
    OnMouseDown = sgStringsMouseDown
    OnSetEditText = sgStringsSetEditText
  end
  object pnButtons: TPanel
    Left = 0
    Top = 292
    Width = 632
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object btDelete: TButton
      Left = 8
      Top = 8
      Width = 90
      Height = 25
      Caption = '&Delete'
      TabOrder = 0
      OnClick = btDeleteClick
    end
    object btID: TButton
      Left = 104
      Top = 8
      Width = 90
      Height = 25
      Caption = '&Start ID...'
      TabOrder = 1
      OnClick = StartID1Click
    end
    object btOK: TButton
      Left = 436
      Top = 8
      Width = 90
      Height = 25
      Caption = '&Replace'
      Default = True
      TabOrder = 2
      OnClick = btOKClick
    end
    object btCancel: TButton
      Left = 532
      Top = 8
      Width = 90
      Height = 25
      Cancel = True
      Caption = '&Cancel'
      ModalResult = 2
      TabOrder = 3
    end
  end
  object PopupMenu1: TPopupMenu
    OnPopup = PopupMenu1Popup
    object StartID1: TMenuItem
      Caption = '&Start ID...'
      OnClick = StartID1Click
    end
    object Markfordelete1: TMenuItem
      Caption = '&Mark for delete'
      ShortCut = 16461
      OnClick = Markfordelete1Click
    end
    object Invertselection1: TMenuItem
      Caption = '&Invert selection'
      ShortCut = 16457
      OnClick = Invertselection1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Delete1: TMenuItem
      Caption = '&Delete'
      ShortCut = 16430
      OnClick = btDeleteClick
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object TypecasttoPChar1: TMenuItem
      Caption = '&Typecast to PChar...'
      OnClick = TypecasttoPChar1Click
    end
  end
  object mlFormStorage1: TmlFormStorage
    SubKey = '\Software\Borland\TmlLang\FoundForm'
  end
end
