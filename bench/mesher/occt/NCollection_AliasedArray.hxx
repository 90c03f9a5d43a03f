// Compatibility header for the benchmarks: Debian's OpenCASCADE 7.6.3 development packages ship headers that
// include this one (Poly_ArrayOfNodes.hxx, Poly_ArrayOfUVNodes.hxx) without shipping it. This is our own
// declaration of the array those classes derive from, written to the layout the installed libraries were
// compiled with (data pointer, stride, size, ownership flag; element i at data + i * stride, memory from
// Standard::AllocateAligned), so that objects made inside the libraries read correctly here. It is put on the
// include path only when the system header is missing (bench/CMakeLists.txt); OcctLayout.h beside it checks the
// layout against the libraries when a benchmark starts.
#ifndef _NCollection_AliasedArray_HeaderFile
#define _NCollection_AliasedArray_HeaderFile

#include <NCollection_DefineAlloc.hxx>
#include <Standard.hxx>
#include <Standard_DimensionMismatch.hxx>
#include <Standard_OutOfMemory.hxx>
#include <Standard_OutOfRange.hxx>
#include <Standard_TypeMismatch.hxx>

#include <cstring>
#include <utility>

template <int MyAlignSize = 16>
class NCollection_AliasedArray
{
public:
  DEFINE_STANDARD_ALLOC

  NCollection_AliasedArray (Standard_Integer theStride)
  : myData (NULL), myStride (theStride), mySize (0), myDeletable (Standard_False)
  {
    if (theStride <= 0) { throw Standard_RangeError ("NCollection_AliasedArray, stride should be positive"); }
  }

  NCollection_AliasedArray (Standard_Integer theStride, Standard_Integer theLength)
  : myData (NULL), myStride (theStride), mySize (theLength), myDeletable (Standard_True)
  {
    if (theLength <= 0 || myStride <= 0) { throw Standard_RangeError ("NCollection_AliasedArray, stride and length should be positive"); }
    myData = (Standard_Byte* )Standard::AllocateAligned (SizeBytes(), MyAlignSize);
    if (myData == NULL) { throw Standard_OutOfMemory ("NCollection_AliasedArray, allocation failed"); }
  }

  NCollection_AliasedArray (const NCollection_AliasedArray& theOther)
  : myData (NULL), myStride (theOther.myStride), mySize (theOther.mySize), myDeletable (Standard_False)
  {
    if (mySize != 0)
    {
      myDeletable = Standard_True;
      myData = (Standard_Byte* )Standard::AllocateAligned (SizeBytes(), MyAlignSize);
      if (myData == NULL) { throw Standard_OutOfMemory ("NCollection_AliasedArray, allocation failed"); }
      Assign (theOther);
    }
  }

  NCollection_AliasedArray (NCollection_AliasedArray&& theOther) noexcept
  : myData (theOther.myData), myStride (theOther.myStride), mySize (theOther.mySize), myDeletable (theOther.myDeletable)
  {
    theOther.myDeletable = Standard_False;
  }

  // Wraps a C array of values without copying or owning them.
  template <typename Type_t>
  NCollection_AliasedArray (const Type_t& theBegin, Standard_Integer theLength)
  : myData ((Standard_Byte* )&theBegin), myStride ((int )sizeof(Type_t)), mySize (theLength), myDeletable (Standard_False)
  {
    if (theLength <= 0) { throw Standard_RangeError ("NCollection_AliasedArray, length should be positive"); }
  }

  ~NCollection_AliasedArray()
  {
    if (myDeletable) { Standard::FreeAligned (myData); }
  }

  Standard_Integer Stride() const { return myStride; }
  Standard_Integer Size() const { return mySize; }
  Standard_Integer Length() const { return mySize; }
  Standard_Boolean IsEmpty() const { return mySize == 0; }
  Standard_Integer Lower() const { return 0; }
  Standard_Integer Upper() const { return mySize - 1; }
  Standard_Boolean IsDeletable() const { return myDeletable; }
  Standard_Boolean IsAllocated() const { return myDeletable; }
  Standard_Size SizeBytes() const { return size_t(myStride) * size_t(mySize); }

  // Copies the values of an array of the same stride and length.
  NCollection_AliasedArray& Assign (const NCollection_AliasedArray& theOther)
  {
    if (&theOther == this) { return *this; }
    if (myStride != theOther.myStride) { throw Standard_TypeMismatch ("NCollection_AliasedArray::Assign(), arrays have different stride"); }
    if (mySize != theOther.mySize) { throw Standard_DimensionMismatch ("NCollection_AliasedArray::Assign(), arrays have different size"); }
    if (myData != NULL) { std::memcpy (myData, theOther.myData, SizeBytes()); }
    return *this;
  }

  NCollection_AliasedArray& Move (NCollection_AliasedArray& theOther)
  {
    if (&theOther == this) { return *this; }
    if (myDeletable) { Standard::FreeAligned (myData); }
    myStride = theOther.myStride;
    mySize = theOther.mySize;
    myDeletable = theOther.myDeletable;
    myData = theOther.myData;
    theOther.myDeletable = Standard_False;
    return *this;
  }

  NCollection_AliasedArray& operator= (const NCollection_AliasedArray& theOther) { return Assign (theOther); }
  NCollection_AliasedArray& operator= (NCollection_AliasedArray&& theOther) { return Move (theOther); }

  // A new length; with theToCopyData the values both lengths have stay.
  void Resize (Standard_Integer theLength, Standard_Boolean theToCopyData)
  {
    if (theLength <= 0) { throw Standard_RangeError ("NCollection_AliasedArray::Resize, length should be positive"); }
    if (mySize == theLength && myDeletable) { return; }
    Standard_Byte* anOldData = myData;
    const Standard_Integer anOldSize = mySize;
    const Standard_Boolean wasDeletable = myDeletable;
    mySize = theLength;
    myDeletable = Standard_True;
    myData = (Standard_Byte* )Standard::AllocateAligned (SizeBytes(), MyAlignSize);
    if (myData == NULL) { throw Standard_OutOfMemory ("NCollection_AliasedArray, allocation failed"); }
    if (theToCopyData && anOldData != NULL)
    {
      std::memcpy (myData, anOldData, size_t(myStride) * size_t(anOldSize < theLength ? anOldSize : theLength));
    }
    if (wasDeletable) { Standard::FreeAligned (anOldData); }
  }

  const Standard_Byte* value (Standard_Integer theIndex) const
  {
    Standard_OutOfRange_Raise_if (theIndex < 0 || theIndex >= mySize, "NCollection_AliasedArray::value(), out of range index");
    return myData + size_t(myStride) * size_t(theIndex);
  }

  Standard_Byte* changeValue (Standard_Integer theIndex)
  {
    Standard_OutOfRange_Raise_if (theIndex < 0 || theIndex >= mySize, "NCollection_AliasedArray::changeValue(), out of range index");
    return myData + size_t(myStride) * size_t(theIndex);
  }

  template <typename Type_t> const Type_t& Value (Standard_Integer theIndex) const
  {
    return *reinterpret_cast<const Type_t*> (value (theIndex));
  }

  template <typename Type_t> void Value (Standard_Integer theIndex, Type_t& theValue) const
  {
    theValue = *reinterpret_cast<const Type_t*> (value (theIndex));
  }

  template <typename Type_t> Type_t& ChangeValue (Standard_Integer theIndex)
  {
    return *reinterpret_cast<Type_t*> (changeValue (theIndex));
  }

  template <typename Type_t> void SetValue (Standard_Integer theIndex, const Type_t& theValue)
  {
    *reinterpret_cast<Type_t*> (changeValue (theIndex)) = theValue;
  }

protected:
  Standard_Byte*   myData;
  Standard_Integer myStride;
  Standard_Integer mySize;
  Standard_Boolean myDeletable;
};

#endif // _NCollection_AliasedArray_HeaderFile
