object dmDaten: TdmDaten
  OldCreateOrder = False
  Left = 300
  Top = 200
  Height = 150
  Width = 215
  object tmrÄnderung: TTimer
    Interval = 2000
    OnTimer = tmrÄnderungTimer
    Left = 24
    Top = 16
  end
end
