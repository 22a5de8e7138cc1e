// ToolIntf: the environment's tool services as an add-in reaches them: the project and its
// units, opening, saving and closing files, the modules of open files, the main menu, the add-in
// notifiers and the environment's error report.
//
// Every interface a call returns is the caller's reference (VirtIntf.h). File names are full
// paths and compare ignoring case; a name given relative is taken in the project's folder.
#pragma once

#include "ide/VirtIntf.h"

#include "vcl/Menus.h"

#include <functional>

class TIModuleInterface;
class TIMenuItemIntf;

// What happened to a file or the project, as the add-in notifiers hear it.
enum TFileNotification {
    fnFileOpening, fnFileOpened, fnFileClosing, fnProjectOpening, fnProjectOpened, fnProjectClosing,
    fnAddedToProject, fnRemovedFromProject, fnDefaultDesktopLoad, fnDefaultDesktopSave,
    fnProjectDesktopLoad, fnProjectDesktopSave, fnPackageInstalled, fnPackageUninstalled
};
enum TEventNotification { enBeforeCompile, enAfterCompile };

// An add-in's listener for the environment's file and project events. The environment keeps no
// reference to a registered notifier: the add-in removes it (RemoveNotifier) before freeing it.
class TIAddInNotifier : public TInterface {
public:
    // Cancel is not consulted: the event has happened or will happen anyway.
    virtual void FileNotification(TFileNotification NotifyCode, const String& FileName, bool& Cancel) = 0;
    virtual void EventNotification(TEventNotification NotifyCode, bool& Cancel) = 0;
};

enum TIMenuFlag { mfInvalid, mfEnabled, mfVisible, mfChecked, mfBreak, mfBarBreak, mfRadioItem };
using TIMenuFlags = Set<TIMenuFlag>;

// The click handler of a menu item an add-in inserted: it gets the item.
VCL_EVENT(TIMenuClickEvent, TIMenuItemIntf*);

// An item of the environment's main menu. An item that was destroyed leaves its interfaces
// inert: they answer empty values and false.
class TIMenuItemIntf : public TInterface {
public:
    // Frees the item (and its subitems); true when it was there to free.
    virtual bool DestroyMenuItem() = 0;
    virtual Integer GetIndex() = 0;
    virtual Integer GetItemCount() = 0;
    virtual TIMenuItemIntf* GetItem(Integer Index) = 0;
    virtual String GetName() = 0;
    virtual TIMenuItemIntf* GetParent() = 0;
    virtual String GetCaption() = 0;
    virtual bool SetCaption(const String& Caption) = 0;
    virtual TShortCut GetShortCut() = 0;
    virtual TIMenuFlags GetFlags() = 0;
    virtual Integer GetGroupIndex() = 0;
    virtual String GetHint() = 0;
    virtual Integer GetContext() = 0;
    // Inserts a new subitem at Index (the end when Index is beyond the last); Flags set enabled,
    // visible, checked and radio. The name must be a valid component name not yet used on the
    // main window. Returns the new item, or raises.
    virtual TIMenuItemIntf* InsertItem(Integer Index, const String& Caption, const String& Name, const String& Hint,
                                       TShortCut ShortCut, Integer Context, Integer GroupIndex, TIMenuFlags Flags,
                                       TIMenuClickEvent EventHandler) = 0;
};

class TIMainMenuIntf : public TInterface {
public:
    // The menu's root item: its subitems are the top-level sections.
    virtual TIMenuItemIntf* GetMenuItems() = 0;
    // The item of that name anywhere in the menu (ignoring case), or null.
    virtual TIMenuItemIntf* FindMenuItem(const String& Name) = 0;
};

// Called once per project unit until it answers false.
using TProjectEnumProc =
    std::function<bool(void* Param, const String& FileName, const String& UnitName, const String& FormName)>;

class TIToolServices : public TInterface {
public:
    // The project file, or "" when no project is open.
    virtual String GetProjectName() = 0;
    // Calls Proc for the project source, then every unit of the project in the project's order;
    // false when no project is open or Proc stopped the enumeration.
    virtual bool EnumProjectUnits(const TProjectEnumProc& Proc, void* Param) = 0;
    virtual bool IsFileOpen(const String& FileName) = 0;
    // Opens the unit and its form (or only brings them forward when open); false on failure.
    virtual bool OpenFile(const String& FileName) = 0;
    virtual bool SaveFile(const String& FileName) = 0;
    // Saves the file when it has changes, then closes it; true when it is closed afterwards.
    virtual bool CloseFile(const String& FileName) = 0;
    // The module of an open file, or null.
    virtual TIModuleInterface* GetModuleInterface(const String& FileName) = 0;
    // The open module whose form (or data module) has that name, or null.
    virtual TIModuleInterface* GetFormModuleInterface(const String& FormName) = 0;
    virtual TIMainMenuIntf* GetMainMenu() = 0;
    virtual bool AddNotifier(TIAddInNotifier* AddInNotifier) = 0;
    virtual bool RemoveNotifier(TIAddInNotifier* AddInNotifier) = 0;
    // Reports an add-in's error in the environment.
    virtual void RaiseException(const String& Message) = 0;
};

// The message of the exception being handled ("" outside a handler): what an add-in passes to
// RaiseException from its catch block.
String ReleaseException();
