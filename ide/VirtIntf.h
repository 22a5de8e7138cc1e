// VirtIntf: the base of the development environment's interfaces.
//
// An interface object counts its references. It starts with one, held by whoever made it; AddRef
// adds one and Release drops one, freeing the object at zero. Every interface the environment
// returns is the caller's reference, which the caller releases (TInterfaceRef does it at the end
// of a scope). Free is Release, so that code written for the platform's base frees an interface
// the way it frees an object.
//
// The environment counts the interface objects alive (LiveCount), so that a test can check that
// a command released everything it was given.
#pragma once

#include "vcl/System.h"

#include <utility>

class TInterface : public TObject {
public:
    TInterface();
    virtual Integer AddRef();
    virtual Integer Release();
    // Release, not a plain delete: other references may still hold the object.
    void Free() { Release(); }
    Integer RefCount() const { return FRefCount; }

    // The interface objects alive in the program.
    static Integer LiveCount();

protected:
    ~TInterface() override;

private:
    Integer FRefCount = 1;
};

// Releases Intf when it is not null.
inline void ReleaseInterface(TInterface* Intf)
{
    if (Intf)
        Intf->Release();
}

// Holds one reference: it takes over the reference of an interface an environment call returned
// and releases it when it goes.
template <class T> class TInterfaceRef {
public:
    TInterfaceRef() = default;
    explicit TInterfaceRef(T* Adopted) : FIntf(Adopted) {}
    TInterfaceRef(const TInterfaceRef& Other) : FIntf(Other.FIntf)
    {
        if (FIntf)
            FIntf->AddRef();
    }
    TInterfaceRef(TInterfaceRef&& Other) noexcept : FIntf(std::exchange(Other.FIntf, nullptr)) {}
    TInterfaceRef& operator=(TInterfaceRef Other) noexcept
    {
        std::swap(FIntf, Other.FIntf);
        return *this;
    }
    ~TInterfaceRef() { ReleaseInterface(FIntf); }

    T* Get() const { return FIntf; }
    T* operator->() const { return FIntf; }
    T& operator*() const { return *FIntf; }
    explicit operator bool() const { return FIntf != nullptr; }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(FIntf, nullptr); }

private:
    T* FIntf = nullptr;
};
