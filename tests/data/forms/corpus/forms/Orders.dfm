object frmOrders: TfrmOrders
  Left = 200
  Top = 120
  AutoScroll = False
  Caption = 'Orders'
  ClientHeight = 348
  ClientWidth = 536
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = True
  PixelsPerInch = 96
  TextHeight = 13
  object pnlTop: TPanel
    Left = 0
    Top = 0
    Width = 536
    Height = 41
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object btnRefresh: TSpeedButton
      Left = 8
      Top = 8
      Width = 23
      Height = 22
      Flat = True
      OnClick = btnRefreshClick
    end
    object edtFind: TAdvancedEdit
      Left = 40
      Top = 10
      Width = 200
      Height = 21
      EmptyText = 'Search orders'
      Glyph.Data = {0102030405}
      TabOrder = 0
    end
  end
  object grdOrders: TThirdPartyGrid
    Left = 0
    Top = 41
    Width = 536
    Height = 307
    Align = alClient
    Columns = <
      item
        Caption = 'Number'
        Width = 80
      end
      item
        Caption = 'Customer'
        Width = 240
      end>
    Options = [goEditing, goRowSelect]
    TabOrder = 1
    OnDblClick = grdOrdersDblClick
  end
  object dbConnection: TThirdPartyConnection
    Server = 'localhost'
    Port = 5432
    Left = 480
    Top = 8
  end
end
