object frmMain: TfrmMain
  Left = 100
  Top = 80
  BorderStyle = bsSingle
  Caption = 'Multilingual demo'
  ClientHeight = 404
  ClientWidth = 740
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'DejaVu Sans'
  Font.Style = []
  Menu = mnuMain
  Position = poScreenCenter
  ShowHint = True
  object lblTitle: TmlLabel
    Left = 12
    Top = 8
    Width = 330
    Height = 27
    Caption = 'Customers and orders'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -20
    Font.Name = 'DejaVu Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TextStyle = tsRaised
  end
  object lblNotes: TLabel
    Left = 12
    Top = 268
    Width = 40
    Height = 15
    Caption = 'Notes'
  end
  object lblCatalog: TLabel
    Left = 354
    Top = 44
    Width = 60
    Height = 15
    Caption = 'Catalogue'
  end
  object lblOrders: TLabel
    Left = 528
    Top = 44
    Width = 45
    Height = 15
    Caption = 'Orders'
  end
  object lblOrderCount: TLabel
    Left = 528
    Top = 264
    Width = 60
    Height = 15
    Caption = '3 orders'
  end
  object gbCustomer: TGroupBox
    Left = 12
    Top = 44
    Width = 330
    Height = 214
    Caption = 'Customer'
    TabOrder = 0
    object lblName: TLabel
      Left = 12
      Top = 26
      Width = 40
      Height = 15
      Hint = 'Name|The customer''s full name'
      Caption = '&Name:'
      FocusControl = edtName
    end
    object lblCity: TLabel
      Left = 12
      Top = 56
      Width = 30
      Height = 15
      Hint = 'City|Where the customer lives'
      Caption = '&City:'
      FocusControl = cbCity
    end
    object lblInterests: TLabel
      Left = 12
      Top = 86
      Width = 60
      Height = 15
      Hint = 'Interests|What the customer likes to buy'
      Caption = '&Interests:'
      FocusControl = lbInterests
    end
    object edtName: TEdit
      Left = 150
      Top = 22
      Width = 166
      Height = 23
      TabOrder = 0
      Text = 'Anna Lindqvist'
    end
    object cbCity: TComboBox
      Left = 150
      Top = 52
      Width = 166
      Height = 23
      Style = csDropDownList
      TabOrder = 1
      Items.Strings = (
        'Berlin'
        'Munich'
        'Cologne'
        'Vienna'
        'Paris'
        'London')
      Text = 'Munich'
    end
    object lbInterests: TListBox
      Left = 150
      Top = 82
      Width = 166
      Height = 84
      TabOrder = 2
      Items.Strings = (
        'Books'
        'Music'
        'Travel'
        'Sports')
    end
    object chkNewsletter: TCheckBox
      Left = 12
      Top = 180
      Width = 304
      Height = 19
      Hint = 'Newsletter|News and offers once a month by e-mail'
      Caption = 'Send me the ne&wsletter'
      Checked = True
      TabOrder = 3
    end
  end
  object memNotes: TMemo
    Left = 12
    Top = 286
    Width = 330
    Height = 80
    Lines.Strings = (
      'Pick a city and the customer''s interests.'
      'The Language menu switches every window at once.')
    ReadOnly = True
    TabOrder = 1
  end
  object tvCatalog: TTreeView
    Left = 354
    Top = 62
    Width = 164
    Height = 196
    Hint = 'Catalogue|What the shop sells'
    TabOrder = 2
    Items.Nodes = <
      item
        Text = 'Products'
        Expanded = True
      end
      item
        Level = 1
        Text = 'Books'
        Expanded = True
      end
      item
        Level = 2
        Text = 'Novels'
      end
      item
        Level = 2
        Text = 'Dictionaries'
      end
      item
        Level = 1
        Text = 'Music'
        Expanded = True
      end
      item
        Level = 2
        Text = 'Classical'
      end
      item
        Level = 2
        Text = 'Jazz'
      end
      item
        Text = 'Services'
        Expanded = True
      end
      item
        Level = 1
        Text = 'Delivery'
      end
      item
        Level = 1
        Text = 'Gift wrapping'
      end>
  end
  object lvOrders: TListView
    Left = 528
    Top = 62
    Width = 200
    Height = 196
    Hint = 'Orders|The customer''s orders'
    Columns = <
      item
        Caption = 'Article'
        Width = 92
      end
      item
        Caption = 'Qty'
        Width = 46
      end
      item
        Caption = 'Price'
        Width = 56
      end>
    Items.Entries = <
      item
        Caption = 'Dictionary'
        SubItems.Strings = (
          '1'
          '24.90')
      end
      item
        Caption = 'Atlas'
        SubItems.Strings = (
          '2'
          '39.00')
      end
      item
        Caption = 'Calendar'
        SubItems.Strings = (
          '1'
          '12.50')
      end>
    RowSelect = True
    ViewStyle = vsReport
    TabOrder = 3
  end
  object btnDetails: TButton
    Left = 420
    Top = 340
    Width = 170
    Height = 27
    Hint = 'Details|Opens the customer''s details'
    Caption = 'Customer &details...'
    TabOrder = 4
    OnClick = DetailsClick
  end
  object btnClose: TButton
    Left = 600
    Top = 340
    Width = 128
    Height = 27
    Hint = 'Close|Ends the program'
    Caption = 'Cl&ose'
    TabOrder = 5
    OnClick = CloseClick
  end
  object sbMain: TStatusBar
    Left = 0
    Top = 385
    Width = 740
    Height = 19
    AutoHint = True
    Panels = <
      item
        Text = 'Ready'
        Width = 420
      end
      item
        Text = 'English'
        Width = 120
      end
      item
        Width = 50
      end>
  end
  object mnuMain: TMainMenu
    object mnuFile: TMenuItem
      Caption = '&File'
      object mnuDetails: TMenuItem
        Caption = 'Customer &details...'
        Hint = 'Details|Opens the customer''s details'
        ShortCut = 16452
        OnClick = DetailsClick
      end
      object mnuSaveTranslations: TMenuItem
        Caption = '&Save translations...'
        Hint = 'Save translations|Saves the translations of every window to a file'
        OnClick = SaveTranslationsClick
      end
      object mnuLoadTranslations: TMenuItem
        Caption = '&Load translations...'
        Hint = 'Load translations|Loads the translations of every window from a file'
        OnClick = LoadTranslationsClick
      end
      object mnuEditLabels: TMenuItem
        Caption = 'Edit field labels in the &translation editor...'
        Hint = 'Edit field labels|Hands the field labels to the translation editor and shows what it saved'
        OnClick = EditLabelsClick
      end
      object mnuSeparator1: TMenuItem
        Caption = '-'
      end
      object mnuExit: TMenuItem
        Caption = 'E&xit'
        Hint = 'Exit|Ends the program'
        OnClick = CloseClick
      end
    end
    object mnuLanguage: TMenuItem
      Caption = '&Language'
      object mnuEnglish: TMenuItem
        Tag = 1
        Caption = '&English'
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = LanguageClick
      end
      object mnuGerman: TMenuItem
        Tag = 2
        Caption = '&Deutsch'
        GroupIndex = 1
        RadioItem = True
        OnClick = LanguageClick
      end
      object mnuFrench: TMenuItem
        Tag = 3
        Caption = '&Français'
        GroupIndex = 1
        RadioItem = True
        OnClick = LanguageClick
      end
    end
    object mnuHelp: TMenuItem
      Caption = '&Help'
      object mnuAbout: TMenuItem
        Caption = '&About...'
        Hint = 'About|Tells what this program shows'
        OnClick = AboutClick
      end
    end
  end
  object dlgSave: TmlSaveDialog
    DefaultExt = 'ltf'
    Filter = 'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Save translations'
    mlLang = mlLang1
  end
  object dlgOpen: TmlOpenDialog
    DefaultExt = 'ltf'
    Filter = 'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
    Title = 'Load translations'
    mlLang = mlLang1
  end
  object mlLang1: TmlLangTLV
    Captions.Strings = (
      'TfrmMain'#9'Multilingual demo'#9'Mehrsprachige Demo'#9'Démo multilingue'#9
      'lblTitle'#9'Customers and orders'#9'Kunden und Bestellungen'#9'Clients et commandes'#9
      'lblNotes'#9'Notes'#9'Hinweise'#9'Remarques'#9
      'lblCatalog'#9'Catalogue'#9'Katalog'#9'Catalogue'#9
      'lblOrders'#9'Orders'#9'Bestellungen'#9'Commandes'#9
      'gbCustomer'#9'Customer'#9'Kunde'#9'Client'#9
      'lblName'#9'&Name:'#9'&Name:'#9'&Nom :'#9
      'lblCity'#9'&City:'#9'&Wohnort:'#9'&Ville :'#9
      'lblInterests'#9'&Interests:'#9'&Interessen:'#9'&Centres d''intérêt :'#9
      'chkNewsletter'#9'Send me the ne&wsletter'#9'News&letter zusenden'#9'Recevoir la lettre d''&information'#9
      'btnDetails'#9'Customer &details...'#9'&Kundendetails...'#9'&Détails du client...'#9
      'btnClose'#9'Cl&ose'#9'S&chließen'#9'F&ermer'#9
      'mnuFile'#9'&File'#9'&Datei'#9'&Fichier'#9
      'mnuDetails'#9'Customer &details...'#9'&Kundendetails...'#9'&Détails du client...'#9
      'mnuSaveTranslations'#9'&Save translations...'#9'Übersetzungen &speichern...'#9'&Enregistrer les traductions...'#9
      'mnuLoadTranslations'#9'&Load translations...'#9'Übersetzungen &laden...'#9'&Charger les traductions...'#9
      'mnuEditLabels'#9'Edit field labels in the &translation editor...'#9'Feldbeschriftungen im Übersetzungs&editor bearbeiten...'#9'Modifier les libellés dans l''éditeur de &traductions...'#9
      'mnuExit'#9'E&xit'#9'&Beenden'#9'&Quitter'#9
      'mnuLanguage'#9'&Language'#9'&Sprache'#9'&Langue'#9
      'mnuHelp'#9'&Help'#9'&Hilfe'#9'&Aide'#9
      'mnuAbout'#9'&About...'#9'&Info...'#9'À &propos...'#9)
    Hints.Strings = (
      'TfrmMain'#9#9
      'lblName'#9'Name|The customer''s full name'#9'Name|Der vollständige Name des Kunden'#9'Nom|Le nom complet du client'#9
      'lblCity'#9'City|Where the customer lives'#9'Wohnort|Wo der Kunde wohnt'#9'Ville|Où habite le client'#9
      'lblInterests'#9'Interests|What the customer likes to buy'#9'Interessen|Was der Kunde gern kauft'#9'Centres d''intérêt|Ce que le client aime acheter'#9
      'chkNewsletter'#9'Newsletter|News and offers once a month by e-mail'#9'Newsletter|Einmal im Monat Neuigkeiten und Angebote per E-Mail'#9'Lettre d''information|Nouveautés et offres une fois par mois par e-mail'#9
      'tvCatalog'#9'Catalogue|What the shop sells'#9'Katalog|Was der Laden verkauft'#9'Catalogue|Ce que vend la boutique'#9
      'lvOrders'#9'Orders|The customer''s orders'#9'Bestellungen|Die Bestellungen des Kunden'#9'Commandes|Les commandes du client'#9
      'btnDetails'#9'Details|Opens the customer''s details'#9'Details|Öffnet die Kundendetails'#9'Détails|Ouvre les détails du client'#9
      'btnClose'#9'Close|Ends the program'#9'Schließen|Beendet das Programm'#9'Fermer|Ferme le programme'#9
      'mnuDetails'#9'Details|Opens the customer''s details'#9'Details|Öffnet die Kundendetails'#9'Détails|Ouvre les détails du client'#9
      'mnuSaveTranslations'#9'Save translations|Saves the translations of every window to a file'#9'Übersetzungen speichern|Speichert die Übersetzungen aller Fenster in einer Datei'#9'Enregistrer les traductions|Enregistre les traductions de toutes les fenêtres dans un fichier'#9
      'mnuLoadTranslations'#9'Load translations|Loads the translations of every window from a file'#9'Übersetzungen laden|Lädt die Übersetzungen aller Fenster aus einer Datei'#9'Charger les traductions|Charge les traductions de toutes les fenêtres depuis un fichier'#9
      'mnuEditLabels'#9'Edit field labels|Hands the field labels to the translation editor and shows what it saved'#9'Feldbeschriftungen bearbeiten|Gibt die Feldbeschriftungen an den Übersetzungseditor und zeigt, was er gespeichert hat'#9'Modifier les libellés|Confie les libellés à l''éditeur de traductions et affiche ce qu''il a enregistré'#9
      'mnuExit'#9'Exit|Ends the program'#9'Beenden|Beendet das Programm'#9'Quitter|Ferme le programme'#9
      'mnuAbout'#9'About|Tells what this program shows'#9'Info|Erklärt, was dieses Programm zeigt'#9'À propos|Explique ce que montre ce programme'#9)
    Strings.Strings = (
      'SAbout'#9'Multilingual demo: one dispatcher switches every window.'#9'Mehrsprachige Demo: ein Verteiler schaltet alle Fenster um.'#9'Démo multilingue : un répartiteur change la langue de toutes les fenêtres.'#9
      'SOrderCount'#9'%d orders'#9'%d Bestellungen'#9'%d commandes'#9
      'SEditorFailed'#9'The translation editor could not edit the field labels: %s'#9'Der Übersetzungseditor konnte die Feldbeschriftungen nicht bearbeiten: %s'#9'L''éditeur de traductions n''a pas pu modifier les libellés : %s'#9
      'SLoadFailed'#9'The translations could not be loaded: %s is not a translation file, or it cannot be read.'#9'Die Übersetzungen konnten nicht geladen werden: %s ist keine Übersetzungsdatei oder lässt sich nicht lesen.'#9'Les traductions n''ont pas pu être chargées : %s n''est pas un fichier de traduction, ou il ne peut pas être lu.'#9)
    Fonts.Strings = (
      'TfrmMain'#9'DejaVu Sans'#9'DejaVu Sans Condensed'#9'DejaVu Sans'#9
      'lblTitle'#9'DejaVu Serif'#9'DejaVu Serif Condensed'#9'DejaVu Serif'#9)
    MultiLines.Strings = (
      'cbCity.Items'#9'Berlin,Munich,Cologne,Vienna,Paris,London'#9'Berlin,München,Köln,Wien,Paris,London'#9'Berlin,Munich,Cologne,Vienne,Paris,Londres'#9
      'lbInterests.Items'#9'Books,Music,Travel,Sports'#9'Bücher,Musik,Reisen,Sport'#9'Livres,Musique,Voyages,Sport'#9
      'memNotes.Lines'#9'"Pick a city and the customer''s interests.","The Language menu switches every window at once."'#9'"Wählen Sie einen Wohnort und die Interessen des Kunden.","Das Menü Sprache schaltet alle Fenster zugleich um."'#9'"Choisissez une ville et les centres d''intérêt du client.","Le menu Langue change la langue de toutes les fenêtres."'#9)
    DlgsCaptions.Strings = (
      'Warning'#9'Warning'#9'Warnung'#9'Avertissement'#9
      'Error'#9'Error'#9'Fehler'#9'Erreur'#9
      'Information'#9'Information'#9'Information'#9'Information'#9
      'Confirm'#9'Confirm'#9'Bestätigen'#9'Confirmation'#9
      'Yes'#9'&Yes'#9'&Ja'#9'&Oui'#9
      'No'#9'&No'#9'&Nein'#9'&Non'#9
      'OK'#9'OK'#9'OK'#9'OK'#9
      'Cancel'#9'Cancel'#9'Abbrechen'#9'Annuler'#9
      'Abort'#9'&Abort'#9'&Abbrechen'#9'&Abandonner'#9
      'Retry'#9'&Retry'#9'&Wiederholen'#9'&Réessayer'#9
      'Ignore'#9'&Ignore'#9'&Ignorieren'#9'&Ignorer'#9
      'All'#9'&All'#9'&Alle'#9'&Tous'#9
      'No To All'#9'N&o To All'#9'N&ein für alle'#9'N&on pour tous'#9
      'Yes To All'#9'Y&es To All'#9'J&a für alle'#9'O&ui pour tous'#9
      'Help'#9'&Help'#9'&Hilfe'#9'&Aide'#9
      'Open'#9'&Open'#9'Ö&ffnen'#9'&Ouvrir'#9
      'Look in:'#9'Look &in:'#9'&Suchen in:'#9'&Regarder dans :'#9
      'File name:'#9'File &name:'#9'Datei&name:'#9'&Nom du fichier :'#9
      'Files of type:'#9'Files of &type:'#9'Datei&typ:'#9'&Type de fichier :'#9
      'Read-only'#9'&Read-only'#9'&Schreibgeschützt'#9'&Lecture seule'#9
      'Save'#9'&Save'#9'&Speichern'#9'&Enregistrer'#9
      'Drives:'#9'&Drives:'#9'&Laufwerke:'#9'&Lecteurs :'#9
      'Save in:'#9'Save &in:'#9'Speichern &in:'#9'Enregistrer &dans :'#9
      'Save as type:'#9'Save as &type:'#9'Datei&typ:'#9'&Type :'#9
      'Basic colors:'#9'&Basic colors:'#9'&Grundfarben:'#9'Couleurs de &base :'#9
      'Custom colors:'#9'&Custom colors:'#9'&Benutzerdefinierte Farben:'#9'Couleurs &personnalisées :'#9
      'Define Custom Colors >>'#9'&Define Custom Colors >>'#9'Farben &definieren >>'#9'&Définir les couleurs personnalisées >>'#9
      'Color'#9'Color'#9'Farbe'#9'Couleur'#9
      '|Solid'#9'|S&olid'#9'|&Basis'#9'|&Unie'#9
      'Hue:'#9'Hu&e:'#9'&Farbton:'#9'&Teinte :'#9
      'Sat:'#9'&Sat:'#9'&Sätt.:'#9'&Satur. :'#9
      'Lum:'#9'&Lum:'#9'&Hell.:'#9'&Lum. :'#9
      'Red:'#9'&Red:'#9'&Rot:'#9'&Rouge :'#9
      'Green:'#9'&Green:'#9'&Grün:'#9'&Vert :'#9
      'Blue:'#9'Bl&ue:'#9'B&lau:'#9'B&leu :'#9
      'Add to Custom Colors'#9'&Add to Custom Colors'#9'Farben &hinzufügen'#9'&Ajouter aux couleurs personnalisées'#9
      'Font:'#9'&Font:'#9'&Schriftart:'#9'&Police :'#9
      'Font style:'#9'Font st&yle:'#9'Schrifts&til:'#9'St&yle :'#9
      'Size:'#9'Si&ze:'#9'&Grad:'#9'&Taille :'#9
      'Color:'#9'&Color:'#9'&Farbe:'#9'&Couleur :'#9
      'Apply'#9'&Apply'#9'&Übernehmen'#9'&Appliquer'#9
      'Effects'#9'Effects'#9'Darstellung'#9'Effets'#9
      'Strikeout'#9'Stri&keout'#9'&Durchgestrichen'#9'&Barré'#9
      'Underline'#9'&Underline'#9'&Unterstrichen'#9'&Souligné'#9
      'Sample'#9'Sample'#9'Beispiel'#9'Aperçu'#9
      'Script:'#9'Sc&ript:'#9'Sk&ript:'#9'&Script :'#9
      'Printer'#9'Printer'#9'Drucker'#9'Imprimante'#9
      'Name:'#9'&Name:'#9'&Name:'#9'&Nom :'#9
      'Properties'#9'&Properties'#9'&Eigenschaften'#9'&Propriétés'#9
      'Status:'#9'Status:'#9'Status:'#9'État :'#9
      'Type:'#9'Type:'#9'Typ:'#9'Type :'#9
      'Where:'#9'Where:'#9'Ort:'#9'Emplacement :'#9
      'Comment:'#9'Comment:'#9'Kommentar:'#9'Commentaire :'#9
      'Paper'#9'Paper'#9'Papier'#9'Papier'#9
      'Source:'#9'&Source:'#9'&Quelle:'#9'&Source :'#9
      'Orientation'#9'Orientation'#9'Orientierung'#9'Orientation'#9
      'Portrait'#9'P&ortrait'#9'&Hochformat'#9'P&ortrait'#9
      'Landscape'#9'L&andscape'#9'&Querformat'#9'P&aysage'#9
      'Print to file'#9'Print to f&ile'#9'Ausgabe in &Datei'#9'Imprimer dans un &fichier'#9
      'Print'#9'Print'#9'Druckbereich'#9'Impression'#9
      'Pages'#9'Pa&ges'#9'&Seiten'#9'Pa&ges'#9
      'Selection'#9'&Selection'#9'&Markierung'#9'&Sélection'#9
      'from:'#9'&from:'#9'&von:'#9'&de :'#9
      'to:'#9'&to:'#9'&bis:'#9'&à :'#9
      'Copies'#9'Copies'#9'Exemplare'#9'Copies'#9
      'Number of copies:'#9'Number of &copies:'#9'&Anzahl Exemplare:'#9'&Nombre de copies :'#9
      'Collate'#9'C&ollate'#9'&Sortieren'#9'Copies ass&emblées'#9
      'Find what:'#9'Fi&nd what:'#9'&Suchen nach:'#9'&Rechercher :'#9
      'Match whole words only'#9'Match &whole words only'#9'Nur &ganzes Wort suchen'#9'&Mot entier uniquement'#9
      'Match case'#9'Match &case'#9'Groß-/Klein&schreibung'#9'Respecter la &casse'#9
      'Direction'#9'Direction'#9'Richtung'#9'Direction'#9
      'Up'#9'&Up'#9'&Aufwärts'#9'Vers le &haut'#9
      'Down'#9'&Down'#9'A&bwärts'#9'Vers le &bas'#9
      'Find Next'#9'&Find Next'#9'&Weitersuchen'#9'&Suivant'#9
      'Replace'#9'&Replace'#9'&Ersetzen'#9'&Remplacer'#9
      'Replace All'#9'Replace &All'#9'&Alle ersetzen'#9'Remplacer &tout'#9
      'Replace with:'#9'Re&place with:'#9'Ersetzen &durch:'#9'Rem&placer par :'#9
      'Picture:'#9'Picture:'#9'Bild:'#9'Image :'#9
      'Preview'#9'Preview'#9'Vorschau'#9'Aperçu'#9)
    OtherStrings.Strings = (
      'cbCity.Text'#9'Munich'#9'München'#9'Munich'#9
      'dlgSave.Filter'#9'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'#9'Übersetzungsdateien (*.ltf)|*.ltf|Alle Dateien (*.*)|*.*'#9'Fichiers de traduction (*.ltf)|*.ltf|Tous les fichiers (*.*)|*.*'#9
      'dlgSave.Title'#9'Save translations'#9'Übersetzungen speichern'#9'Enregistrer les traductions'#9
      'dlgOpen.Filter'#9'Translation files (*.ltf)|*.ltf|All files (*.*)|*.*'#9'Übersetzungsdateien (*.ltf)|*.ltf|Alle Dateien (*.*)|*.*'#9'Fichiers de traduction (*.ltf)|*.ltf|Tous les fichiers (*.*)|*.*'#9
      'dlgOpen.Title'#9'Load translations'#9'Übersetzungen laden'#9'Charger les traductions'#9)
    CharSets.Strings = (
      'TfrmMain'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9
      'lblTitle'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9'DEFAULT_CHARSET'#9)
    Collections.Strings = (
      'sbMain.Panels[0].Text'#9'Ready'#9'Bereit'#9'Prêt'#9
      'sbMain.Panels[1].Text'#9'English'#9'Deutsch'#9'Français'#9
      'lvOrders.Columns[0].Caption'#9'Article'#9'Artikel'#9'Article'#9
      'lvOrders.Columns[1].Caption'#9'Qty'#9'Menge'#9'Qté'#9
      'lvOrders.Columns[2].Caption'#9'Price'#9'Preis'#9'Prix'#9)
    NumOfLanguages = 3
    OnChangeLanguage = LanguageChanged
    DoNotTranslate.Strings = (
      'MNUENGLISH'
      'MNUGERMAN'
      'MNUFRENCH'
      'EDTNAME'
      'LBLORDERCOUNT')
    LangNames.Strings = (
      'ENGLISH'
      'GERMAN'
      'FRENCH')
    ListView_TreeView_Items.Strings = (
      'tvCatalog.Items[0].Text'#9'Products'#9'Produkte'#9'Produits'#9
      'tvCatalog.Items[1].Text'#9'Books'#9'Bücher'#9'Livres'#9
      'tvCatalog.Items[2].Text'#9'Novels'#9'Romane'#9'Romans'#9
      'tvCatalog.Items[3].Text'#9'Dictionaries'#9'Wörterbücher'#9'Dictionnaires'#9
      'tvCatalog.Items[4].Text'#9'Music'#9'Musik'#9'Musique'#9
      'tvCatalog.Items[5].Text'#9'Classical'#9'Klassik'#9'Classique'#9
      'tvCatalog.Items[6].Text'#9'Jazz'#9'Jazz'#9'Jazz'#9
      'tvCatalog.Items[7].Text'#9'Services'#9'Dienstleistungen'#9'Services'#9
      'tvCatalog.Items[8].Text'#9'Delivery'#9'Lieferung'#9'Livraison'#9
      'tvCatalog.Items[9].Text'#9'Gift wrapping'#9'Geschenkverpackung'#9'Emballage cadeau'#9
      'lvOrders.Items[0].Caption'#9'Dictionary'#9'Wörterbuch'#9'Dictionnaire'#9
      'lvOrders.Items[1].Caption'#9'Atlas'#9'Atlas'#9'Atlas'#9
      'lvOrders.Items[2].Caption'#9'Calendar'#9'Kalender'#9'Calendrier'#9)
  end
end
