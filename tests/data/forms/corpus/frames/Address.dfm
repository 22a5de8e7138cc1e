object fraAddress: TfraAddress
  Left = 0
  Top = 0
  Width = 320
  Height = 120
  TabOrder = 0
  object lblStreet: TLabel
    Left = 8
    Top = 12
    Width = 36
    Height = 13
    Caption = 'Street'
  end
  object edtStreet: TEdit
    Left = 64
    Top = 8
    Width = 249
    Height = 21
    TabOrder = 0
  end
  object chkAbroad: TCheckBox
    Left = 64
    Top = 40
    Width = 97
    Height = 17
    Caption = 'Abroad'
    TabOrder = 1
  end
end
