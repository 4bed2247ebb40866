// A table of owned objects named by opaque handle values.
//
// A handle packs a slot index, a table tag and the slot's generation, so a stale
// handle (its object deleted, the slot reused) or a handle from another table
// finds nothing instead of the wrong object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace brisvo {

template <class T>
class HandleTable {
 public:
  explicit HandleTable(std::uint8_t tag) : tag_(tag) {}

  // Takes ownership; returns the new handle value (never 0), or 0 if the table is full.
  std::uintptr_t Add(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    return Encode(index, slot.generation);
  }

  T* Find(std::uintptr_t handle) const {
    const Slot* slot = SlotFor(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Removes the object and hands it back; the handle and any copy of it go stale.
  std::unique_ptr<T> Remove(std::uintptr_t handle) {
    Slot* slot = const_cast<Slot*>(SlotFor(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    slot->generation = (slot->generation + 1) & kGenerationMask;
    free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
    return object;
  }

  template <class F>
  void ForEach(F&& visit) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) visit(Encode(static_cast<std::uint32_t>(i), slots_[i].generation), *slots_[i].object);
  }

  std::size_t Count() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;
  };
  static constexpr std::size_t kMaxSlots = 1u << 20;
  static constexpr std::uint32_t kGenerationMask = 0x7ff;

  // Kept within 32 bits: the program passes some handles through 32-bit fields.
  std::uintptr_t Encode(std::uint32_t index, std::uint32_t generation) const {
    return (static_cast<std::uintptr_t>(generation ? generation : 1) << 21 | (index + 1)) ^
           (static_cast<std::uintptr_t>(tag_) << 24);
  }

  const Slot* SlotFor(std::uintptr_t handle) const {
    if (handle == 0 || handle > 0xffffffffu) return nullptr;
    std::uintptr_t plain = handle ^ (static_cast<std::uintptr_t>(tag_) << 24);
    std::uint32_t index = static_cast<std::uint32_t>(plain & 0x1fffff);
    std::uint32_t generation = static_cast<std::uint32_t>(plain >> 21);
    if (index == 0 || index > slots_.size()) return nullptr;
    const Slot& slot = slots_[index - 1];
    if (!slot.object || (slot.generation ? slot.generation : 1) != generation) return nullptr;
    return &slot;
  }

  std::uint8_t tag_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace brisvo
