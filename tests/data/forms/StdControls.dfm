object StdControlsForm: TForm
  Left = 100
  Top = 80
  Caption = 'Every control'
  ClientHeight = 400
  ClientWidth = 500
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Width = 30
    Height = 13
    Hint = 'Your name|The name shown to others'
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object Divider: TBevel
    Left = 8
    Top = 250
    Width = 300
    Height = 2
    Shape = bsTopLine
  end
  object Picture: TImage
    Left = 320
    Top = 200
    Width = 32
    Height = 32
    Center = True
  end
  object Sizer: TSplitter
    Left = 0
    Top = 30
    Width = 3
    Height = 370
  end
  object Canvas1: TPaintBox
    Left = 360
    Top = 200
    Width = 50
    Height = 50
  end
  object NameEdit: TEdit
    Left = 60
    Top = 8
    Width = 121
    Height = 21
    MaxLength = 40
    TabOrder = 0
    Text = 'Anna'
  end
  object NotesMemo: TMemo
    Left = 8
    Top = 40
    Width = 185
    Height = 89
    Lines.Strings = (
      'first'
      'second')
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object OkButton: TButton
    Left = 200
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object SaveCheck: TCheckBox
    Left = 200
    Top = 40
    Width = 97
    Height = 17
    Caption = 'Save'
    Checked = True
    State = cbChecked
    TabOrder = 3
  end
  object OptionsBox: TGroupBox
    Left = 8
    Top = 140
    Width = 185
    Height = 105
    Caption = 'Options'
    TabOrder = 4
    object OptionA: TRadioButton
      Left = 8
      Top = 16
      Width = 113
      Height = 17
      Caption = 'A'
      TabOrder = 0
    end
    object OptionB: TRadioButton
      Left = 8
      Top = 36
      Width = 113
      Height = 17
      Caption = 'B'
      Checked = True
      TabOrder = 1
      TabStop = True
    end
  end
  object ChoiceList: TListBox
    Left = 200
    Top = 64
    Width = 121
    Height = 97
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    MultiSelect = True
    TabOrder = 5
  end
  object KindCombo: TComboBox
    Left = 200
    Top = 170
    Width = 145
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 6
    Text = 'beta'
    Items.Strings = (
      'alpha'
      'beta')
  end
  object TopPanel: TPanel
    Left = 0
    Top = 0
    Width = 500
    Height = 30
    Align = alTop
    BevelOuter = bvLowered
    Caption = 'Panel'
    TabOrder = 7
    object BoldButton: TSpeedButton
      Left = 2
      Top = 2
      Width = 23
      Height = 22
      Hint = 'Bold'
      GroupIndex = 1
      Down = True
      Caption = 'B'
    end
  end
  object SizeGroup: TRadioGroup
    Left = 8
    Top = 260
    Width = 185
    Height = 105
    Caption = 'Size'
    Columns = 2
    ItemIndex = 2
    Items.Strings = (
      'Small'
      'Medium'
      'Large')
    TabOrder = 8
  end
  object OkBtn: TBitBtn
    Left = 400
    Top = 360
    Width = 75
    Height = 25
    Caption = #220'bernehmen'
    TabOrder = 9
    Kind = bkOK
  end
  object Ticker: TTimer
    Enabled = False
    Interval = 250
  end
end
