#pragma once
// Statistics of one type's pool, taken at one moment.
namespace zt::debuglib {

class Type;

class ReferencePoolInfo {
 public:
  ReferencePoolInfo(const debuglib::Type* type, int unused, int using_count, int acquire, int release,
                    int add, int remove)
      : m_Type(type),
        m_UnusedReferenceCount(unused),
        m_UsingReferenceCount(using_count),
        m_AcquireReferenceCount(acquire),
        m_ReleaseReferenceCount(release),
        m_AddReferenceCount(add),
        m_RemoveReferenceCount(remove) {}

  const debuglib::Type* Type() const { return m_Type; }
  int UnusedReferenceCount() const { return m_UnusedReferenceCount; }
  int UsingReferenceCount() const { return m_UsingReferenceCount; }
  int AcquireReferenceCount() const { return m_AcquireReferenceCount; }
  int ReleaseReferenceCount() const { return m_ReleaseReferenceCount; }
  int AddReferenceCount() const { return m_AddReferenceCount; }
  int RemoveReferenceCount() const { return m_RemoveReferenceCount; }

 private:
  const debuglib::Type* m_Type;
  int m_UnusedReferenceCount;
  int m_UsingReferenceCount;
  int m_AcquireReferenceCount;
  int m_ReleaseReferenceCount;
  int m_AddReferenceCount;
  int m_RemoveReferenceCount;
};

}  // namespace zt::debuglib
