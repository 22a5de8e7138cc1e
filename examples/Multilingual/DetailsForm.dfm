object frmDetails: TfrmDetails
  Left = 160
  Top = 140
  BorderStyle = bsSingle
  Caption = 'Customer details'
  ClientHeight = 300
  ClientWidth = 420
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'DejaVu Sans'
  Font.Style = []
  Menu = mnuDetails
  Position = poOwnerFormCenter
  ShowHint = True
  object pcDetails: TPageControl
    Left = 8
    Top = 8
    Width = 404
    Height = 220
    ActivePage = tsGeneral
    TabOrder = 0
    object tsGeneral: TTabSheet
      Caption = 'General'
      object lblFieldName: TLabel
        Left = 12
        Top = 18
        Width = 100
        Height = 15
        Caption = 'Customer name:'
      end
      object lblFieldCity: TLabel
        Left = 12
        Top = 50
        Width = 100
        Height = 15
        Caption = 'City:'
      end
      object lblFieldSince: TLabel
        Left = 12
        Top = 82
        Width = 100
        Height = 15
        Caption = 'Customer since:'
      end
      object lblSource: TLabel
        Left = 12
        Top = 150
        Width = 370
        Height = 15
        Caption = 'These labels come from the shared data module.'
        WordWrap = True
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -12
        Font.Name = 'DejaVu Sans'
        Font.Style = [fsItalic]
        ParentFont = False
      end
      object edtFieldName: TEdit
        Left = 160
        Top = 14
        Width = 220
        Height = 23
        PopupMenu = pmEdit
        TabOrder = 0
        Text = 'Anna Lindqvist'
      end
      object edtFieldCity: TEdit
        Left = 160
        Top = 46
        Width = 220
        Height = 23
        PopupMenu = pmEdit
        TabOrder = 1
        Text = 'Munich'
      end
      object edtFieldSince: TEdit
        Left = 160
        Top = 78
        Width = 220
        Height = 23
        PopupMenu = pmEdit
        TabOrder = 2
        Text = '2019-03-14'
      end
    end
    object tsPayment: TTabSheet
      Caption = 'Payment'
      object rgPayment: TRadioGroup
        Left = 12
        Top = 12
        Width = 370
        Height = 110
        Hint = 'Payment|How the customer pays'
        Caption = 'Payment method'
        ItemIndex = 0
        Items.Strings = (
          'Invoice'
          'Credit card'
          'Direct debit')
        TabOrder = 0
      end
      object chkReceipt: TCheckBox
        Left = 12
        Top = 134
        Width = 370
        Height = 19
        Caption = 'Send a &receipt by e-mail'
        TabOrder = 1
      end
    end
  end
  object btnOK: TButton
    Left = 196
    Top = 240
    Width = 104
    Height = 27
    Hint = 'OK|Keeps the changes'
    Caption = 'OK'
    Default = True
    TabOrder = 1
    OnClick = CloseClick
  end
  object btnCancel: TButton
    Left = 308
    Top = 240
    Width = 104
    Height = 27
    Hint = 'Cancel|Discards the changes'
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 2
    OnClick = CloseClick
  end
  object sbDetails: TStatusBar
    Left = 0
    Top = 281
    Width = 420
    Height = 19
    AutoHint = True
    Panels = <
      item
        Text = 'Editing'
        Width = 200
      end
      item
        Width = 50
      end>
  end
  object mnuDetails: TMainMenu
    object mnuCustomer: TMenuItem
      Caption = '&Customer'
      object mnuSave: TMenuItem
        Caption = '&Save'
        Hint = 'Save|Keeps the changes'
        ShortCut = 16467
        OnClick = CloseClick
      end
      object mnuEditTranslations: TMenuItem
        Caption = 'Edit &translations...'
        Hint = 'Edit translations|Edits the texts of this window in every language'
        OnClick = EditTranslationsClick
      end
      object mnuSeparator1: TMenuItem
        Caption = '-'
      end
      object mnuClose: TMenuItem
        Caption = '&Close'
        Hint = 'Close|Closes this window'
        OnClick = CloseClick
      end
    end
  end
  object pmEdit: TPopupMenu
    object miCopy: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
      OnClick = CopyClick
    end
    object miSelectAll: TMenuItem
      Caption = 'Select &all'
      ShortCut = 16449
      OnClick = SelectAllClick
    end
  end
  object mlLang1: TmlLangRT
    Captions.Strings = (
      'TfrmDetails'#9'Customer details'#9'Kundendetails'#9'Détails du client'#9
      'tsGeneral'#9'General'#9'Allgemein'#9'Général'#9
      'tsPayment'#9'Payment'#9'Zahlung'#9'Paiement'#9
      'lblSource'#9'These labels come from the shared data module.'#9'Diese Beschriftungen kommen aus dem gemeinsamen Datenmodul.'#9'Ces libellés viennent du module de données commun.'#9
      'rgPayment'#9'Payment method'#9'Zahlungsart'#9'Mode de paiement'#9
      'chkReceipt'#9'Send a &receipt by e-mail'#9'&Beleg per E-Mail senden'#9'Envoyer un &reçu par e-mail'#9
      'btnOK'#9'OK'#9'OK'#9'OK'#9
      'btnCancel'#9'Cancel'#9'Abbrechen'#9'Annuler'#9
      'mnuCustomer'#9'&Customer'#9'&Kunde'#9'&Client'#9
      'mnuSave'#9'&Save'#9'&Speichern'#9'&Enregistrer'#9
      'mnuEditTranslations'#9'Edit &translations...'#9'Übersetzungen &bearbeiten...'#9'Modifier les &traductions...'#9
      'mnuClose'#9'&Close'#9'S&chließen'#9'&Fermer'#9
      'miCopy'#9'&Copy'#9'&Kopieren'#9'&Copier'#9
      'miSelectAll'#9'Select &all'#9'&Alles markieren'#9'&Tout sélectionner'#9)
    Hints.Strings = (
      'TfrmDetails'#9#9
      'rgPayment'#9'Payment|How the customer pays'#9'Zahlung|Wie der Kunde bezahlt'#9'Paiement|Comment le client paie'#9
      'btnOK'#9'OK|Keeps the changes'#9'OK|Übernimmt die Änderungen'#9'OK|Garde les modifications'#9
      'btnCancel'#9'Cancel|Discards the changes'#9'Abbrechen|Verwirft die Änderungen'#9'Annuler|Abandonne les modifications'#9
      'mnuSave'#9'Save|Keeps the changes'#9'Speichern|Übernimmt die Änderungen'#9'Enregistrer|Garde les modifications'#9
      'mnuEditTranslations'#9'Edit translations|Edits the texts of this window in every language'#9'Übersetzungen bearbeiten|Bearbeitet die Texte dieses Fensters in jeder Sprache'#9'Modifier les traductions|Modifie les textes de cette fenêtre dans chaque langue'#9
      'mnuClose'#9'Close|Closes this window'#9'Schließen|Schließt dieses Fenster'#9'Fermer|Ferme cette fenêtre'#9)
    Fonts.Strings = (
      'TfrmDetails'#9'DejaVu Sans'#9'DejaVu Sans Condensed'#9'DejaVu Sans'#9)
    MultiLines.Strings = (
      'rgPayment.Items'#9'Invoice,"Credit card","Direct debit"'#9'Rechnung,Kreditkarte,Lastschrift'#9'Facture,"Carte bancaire",Prélèvement'#9)
    CharSets.Strings = (
      'TfrmDetails'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9)
    Collections.Strings = (
      'sbDetails.Panels[0].Text'#9'Editing'#9'Bearbeitung'#9'Modification'#9)
    NumOfLanguages = 3
    OnChangeLanguage = LanguageChanged
    DoNotTranslate.Strings = (
      'LBLFIELDNAME'
      'LBLFIELDCITY'
      'LBLFIELDSINCE'
      'EDTFIELDNAME'
      'EDTFIELDCITY'
      'EDTFIELDSINCE')
    LangNames.Strings = (
      'ENGLISH'
      'GERMAN'
      'FRENCH')
    LoadOnCreate = True
  end
end
