// The run-time library's base: basic types, TObject with its class information, the root of the
// exception classes, and small sets of enumeration values.
//
// Text is `String`, a std::string holding UTF-8: the framework's 8-bit text on a system whose ANSI
// code page is UTF-8. Positions and lengths of a String count bytes, and index 1 is the first byte,
// as the run-time library's functions do.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <type_traits>

using String = std::string;
using AnsiString = std::string;
using WideString = std::u16string;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using LongInt = std::int32_t;
using LongWord = std::uint32_t;
using SmallInt = std::int16_t;
using ShortInt = std::int8_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Int64 = std::int64_t;
using Boolean = bool;
using Extended = double;
using TDateTime = double;

class TClassInfo;
class TComponent;
// A class reference: the class information of a TObject descendant, usable as a value.
using TClass = const TClassInfo*;

// Declares the class information of a TObject descendant. Put it first in the class body and
// VCL_IMPLEMENT_CLASS(Self) into the class's source file; the class then defines
//   static void DeclareProperties(TClassInfo& c);
// which lists its published properties and methods in published order.
#define VCL_CLASS(Self, Parent)                                                   \
public:                                                                           \
    using inherited = Parent;                                                     \
    static TClass StaticClass();                                                  \
    TClass ClassType() const override { return Self::StaticClass(); }             \
    static void DeclareProperties(TClassInfo& c);                                 \
                                                                                  \
private:

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return TObject::StaticClass(); }
    static void DeclareProperties(TClassInfo&) {}

    String ClassName() const;
    bool InheritsFrom(TClass AClass) const;
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }

    // Runs BeforeDestruction, then deletes the object: the way to destroy a framework object, so
    // that a component can free what it owns while it is still fully alive. Free on null does nothing.
    void Free();
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
};

// Destroys through TObject::Free; for std::unique_ptr of framework objects.
struct TFreeDeleter {
    void operator()(TObject* Obj) const { Obj->Free(); }
};

// Frees an object and clears the pointer.
template <class T> void FreeAndNil(T*& Obj)
{
    T* Doomed = Obj;
    Obj = nullptr;
    if (Doomed)
        Doomed->Free();
}

// The root of the framework's exceptions. Message texts are the framework's own.
class Exception : public std::exception {
public:
    explicit Exception(String Msg) : FMessage(std::move(Msg)) {}
    const String& Message() const { return FMessage; }
    void SetMessage(const String& Msg) { FMessage = Msg; }
    Integer HelpContext = 0;
    const char* what() const noexcept override { return FMessage.c_str(); }
    virtual const char* ClassName() const { return "Exception"; }

private:
    String FMessage;
};

#define VCL_EXCEPTION(Self, Parent)                                                 \
    class Self : public Parent {                                                    \
    public:                                                                         \
        using Parent::Parent;                                                       \
        const char* ClassName() const override { return #Self; }                    \
    }

// A set of enumeration values whose ordinals lie in 0..63, stored as a bit mask; its mask is the
// ordinal value that the property system reads and writes.
template <class E> class Set {
    static_assert(std::is_enum_v<E>);

public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> Items)
    {
        for (E Item : Items)
            FBits |= Bit(Item);
    }
    static constexpr Set FromMask(std::uint64_t Mask)
    {
        Set S;
        S.FBits = Mask;
        return S;
    }
    constexpr std::uint64_t Mask() const { return FBits; }
    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Set& Include(E Item)
    {
        FBits |= Bit(Item);
        return *this;
    }
    constexpr Set& Exclude(E Item)
    {
        FBits &= ~Bit(Item);
        return *this;
    }
    constexpr Set operator+(Set O) const { return FromMask(FBits | O.FBits); }
    constexpr Set operator-(Set O) const { return FromMask(FBits & ~O.FBits); }
    constexpr Set operator*(Set O) const { return FromMask(FBits & O.FBits); }
    constexpr Set& operator+=(Set O)
    {
        FBits |= O.FBits;
        return *this;
    }
    constexpr Set& operator-=(Set O)
    {
        FBits &= ~O.FBits;
        return *this;
    }
    constexpr bool operator==(const Set&) const = default;

private:
    static constexpr std::uint64_t Bit(E Item) { return std::uint64_t(1) << static_cast<unsigned>(Item); }
    std::uint64_t FBits = 0;
};
