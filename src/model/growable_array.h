#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zeq {

// The model's arrays: plain values copied whole, sized like the framework's CArray.
// Growing may move the storage, so callers never keep a reference across a change of size.
template <typename T>
class GrowableArray {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  T& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  const T& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

  // Elements added get every field 0; a size of 0 releases the storage.
  void SetSize(int m) {
    if (m <= 0) {
      std::vector<T>().swap(items_);
      return;
    }
    items_.resize(static_cast<std::size_t>(m), T{});
  }

  void Add(const T& item) { items_.push_back(item); }

  void RemoveAt(int i) { items_.erase(items_.begin() + i); }

  void InsertAtFront(const T& item) { items_.insert(items_.begin(), item); }

  void Reserve(std::size_t n) { items_.reserve(n); }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Bulk access for the stages that rebuild an array in one pass (assembly keeps
  // the order of what it leaves, so the result equals removal one at a time).
  std::vector<T>& Storage() { return items_; }
  const std::vector<T>& Storage() const { return items_; }

  friend bool operator==(const GrowableArray& a, const GrowableArray& b) = default;

 private:
  std::vector<T> items_;
};

}  // namespace zeq
