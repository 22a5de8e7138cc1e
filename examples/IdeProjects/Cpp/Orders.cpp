//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop
USERES("Orders.res");
USEFORM("Main.cpp", frmMain);
USEFORM("Customer.cpp", frmCustomer);
USEFORM("Data.cpp", dmOrders); /* TDataModule: File Type */
USEUNIT("Notices.cpp");
//---------------------------------------------------------------------------
WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try
    {
        Application->Initialize();
        Application->Title = "Orders";
        Application->CreateForm(__classid(TdmOrders), &dmOrders);
        Application->CreateForm(__classid(TfrmMain), &frmMain);
        Application->CreateForm(__classid(TfrmCustomer), &frmCustomer);
        Application->Run();
    }
    catch (Exception &exception)
    {
        Application->ShowException(&exception);
    }
    return 0;
}
//---------------------------------------------------------------------------
