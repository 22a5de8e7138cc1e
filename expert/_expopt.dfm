object frmOptions: TfrmOptions
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Options'
  ClientHeight = 196
  ClientWidth = 282
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  object PageControl1: TPageControl
    Left = 6
    Top = 6
    Width = 270
    Height = 148
    ActivePage = tsMain
    TabOrder = 0
    object tsMain: TTabSheet
      Caption = 'Main'
      object Label1: TLabel
        Left = 10
        Top = 12
        Width = 70
        Height = 13
        Caption = '&Menu section:'
        FocusControl = cbMenuItems
      end
      object Label2: TLabel
        Left = 10
        Top = 48
        Width = 50
        Height = 13
        Caption = '&ShortCut:'
        FocusControl = hkInMenu
      end
      object cbMenuItems: TComboBox
        Left = 100
        Top = 8
        Width = 150
        Height = 22
        Style = csOwnerDrawVariable
        Color = clBtnFace
        Items.Strings = (
      'FileMenu'
      'EditMenu'
      'SearchMenu'
      'ViewsMenu'
      'ProjectMenu'
      'RunMenu'
      'ComponentMenu'
      'ToolsMenu'
      'HelpMenu')
        TabOrder = 0
        OnDrawItem = cbMenuItemsDrawItem
        OnMeasureItem = cbMenuItemsMeasureItem
      end
      object hkInMenu: THotKey
        Left = 100
        Top = 44
        Width = 150
        Height = 21
        TabOrder = 1
      end
      object cbOpenAll: TCheckBox
        Left = 10
        Top = 82
        Width = 240
        Height = 17
        Caption = 'O&pen all project forms at startup.'
        TabOrder = 2
      end
      object Image1: TImage
        Left = 10
        Top = 100
        Width = 144
        Height = 16
        Visible = False
      end
    end
    object tsTmlLang: TTabSheet
      Caption = 'TmlLang'
      object Label3: TLabel
        Left = 10
        Top = 8
        Width = 170
        Height = 13
        Caption = 'Default multilanguage component:'
      end
      object Label4: TLabel
        Left = 10
        Top = 56
        Width = 130
        Height = 13
        Caption = '&Default NumOfLanguages:'
        FocusControl = edNLang
      end
      object cbDefTmlLang: TComboBox
        Left = 10
        Top = 24
        Width = 160
        Height = 21
        Style = csDropDownList
        TabOrder = 0
      end
      object edNLang: TEdit
        Left = 10
        Top = 72
        Width = 50
        Height = 21
        MaxLength = 3
        TabOrder = 1
        Text = '1'
        OnKeyPress = edNLangKeyPress
      end
      object udNLang: TUpDown
        Left = 60
        Top = 72
        Width = 15
        Height = 21
        Associate = edNLang
        Min = 1
        Max = 999
        Position = 1
        TabOrder = 2
        Wrap = False
      end
    end
  end
  object btnOK: TButton
    Left = 118
    Top = 164
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object btnCancel: TButton
    Left = 200
    Top = 164
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object ilImages: TImageList
  end
end
