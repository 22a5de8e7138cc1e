object dmShared: TdmShared
  Left = 200
  Top = 200
  Height = 150
  Width = 215
  object LangDispatcher: TmlLangDispatcher
    ActiveLanguage = 1
    NumOfLanguages = 3
    LangNames.Strings = (
      'ENGLISH'
      'GERMAN'
      'FRENCH')
    Language = 'ENGLISH'
  end
  object mlLang1: TmlLangRTSE
    DisplayLabels.Strings = (
      'CustomersName'#9'Customer name'#9'Kundenname'#9'Nom du client'#9
      'CustomersCity'#9'City'#9'Wohnort'#9'Ville'#9
      'CustomersSince'#9'Customer since'#9'Kunde seit'#9'Client depuis'#9)
    NumOfLanguages = 3
    LangDispatcher = LangDispatcher
    OnChangeLanguage = LanguageChanged
    LangNames.Strings = (
      'ENGLISH'
      'GERMAN'
      'FRENCH')
    LoadOnCreate = True
  end
  object Customers: TDataSet
    object CustomersName: TStringField
      DisplayLabel = 'Customer name'
      FieldName = 'Name'
      Size = 40
    end
    object CustomersCity: TStringField
      DisplayLabel = 'City'
      FieldName = 'City'
      Size = 30
    end
    object CustomersSince: TDateTimeField
      DisplayLabel = 'Customer since'
      FieldName = 'Since'
    end
  end
end
