/*
 * Loads a palette icon for each of the eighteen component and dialog classes from the package's
 * own resources and hands it to the environment's palette-image service, keyed by class.
 */
#include "package/mlregres.h"

#include "engine/mlComp.h"
#include "engine/mlCompFormStorage.h"
#include "engine/mlCompLabel.h"
#include "engine/mlDialog.h"
#include "engine/mlLngLnk.h"
#include "engine/mlLngTLV.h"

#include "editors/mlLangRT.h"
#include "editors/rtimelng.h"

#include "ide/LibIntf.h"

#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"

namespace mlregres {

void Register()
{
    for (TClass Class :
         {TmlLang::StaticClass(), TmlLangRTSE::StaticClass(), TmlLangRT::StaticClass(),
          TmlLangLinked::StaticClass(), TmlLangTLV::StaticClass(), TmlLangDispatcher::StaticClass(), TmlLabel::StaticClass(), TmlFormStorage::StaticClass(),
          TmlOpenDialog::StaticClass(), TmlSaveDialog::StaticClass(), TmlColorDialog::StaticClass(),
          TmlFontDialog::StaticClass(), TmlPrinterSetupDialog::StaticClass(), TmlPrintDialog::StaticClass(),
          TmlFindDialog::StaticClass(), TmlReplaceDialog::StaticClass(), TmlOpenPictureDialog::StaticClass(),
          TmlSavePictureDialog::StaticClass()}) {
        // A fresh bitmap for each class, so no setting such as Transparent carries over from the
        // previous one.
        TBitmap Icon;
        // The resource is looked up by the class name in capitals, so TmlLabel needs a bitmap
        // named TMLLABEL.
        Icon.LoadFromResourceName(HInstance, AnsiUpperCase(Class->Name()));
        // The icons' background is the colour of their bottom-left pixel, which is not drawn.
        Icon.Transparent = true;
        PaletteImages().RegisterPaletteImage(Class, Icon);
    }
}

} // namespace mlregres
