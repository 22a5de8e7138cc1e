object frmNotes: TfrmNotes
  Left = 240
  Top = 160
  Width = 400
  Height = 300
  Caption = 'Notes'
  Color = clWindow
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesigned
  PixelsPerInch = 96
  TextHeight = 13
end
