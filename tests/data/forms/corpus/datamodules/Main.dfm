object dmMain: TdmMain
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Left = 285
  Top = 161
  Height = 250
  Width = 320
  object dlgOpen: TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text files (*.txt)|*.txt|All files (*.*)|*.*'
    Left = 24
    Top = 16
  end
  object tmrSave: TTimer
    Interval = 60000
    Left = 88
    Top = 16
  end
end
