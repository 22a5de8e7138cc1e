inherited frmCustomer: TfrmCustomer
  Caption = 'Customer'
  PixelsPerInch = 96
  TextHeight = 13
  inherited pnlButtons: TPanel
    inherited btnOk: TButton
      Caption = 'Save'
    end
  end
  object edtName: TEdit [1]
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    TabOrder = 1
  end
  inline fraAddress: TfraAddress
    Left = 8
    Top = 40
    Width = 300
    Height = 80
    TabOrder = 2
    inherited edtStreet: TEdit
      Text = 'Main Street'
    end
  end
end
